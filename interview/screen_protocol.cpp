#include "screen_protocol.h"

#include <QCoreApplication>
#include <QEvent>

TNotifyHook NextHook;
TLeaveHook LeaveHook;
TNotifyHook ListHook;
bool MayLeave = true;
bool ScreenShowing = false;

void PostShowScreen(QObject* frame)
{
    if (frame)
        QCoreApplication::postEvent(frame, new QEvent(static_cast<QEvent::Type>(kShowScreenMessage)));
}
