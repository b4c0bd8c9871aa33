/*
 * Holds the one shared interview state object and queues the show-screen event for the frame; a
 * null frame gets nothing posted.
 */
#include "screen_protocol.h"

#include <QCoreApplication>
#include <QEvent>

#include "field_store.h"
#include "run_state.h"

TInterviewState InterviewState;

void TInterviewState::Reset()
{
    mayLeave = true;
    screenShowing = false;
    ScreenSection = 0;
    ScreenItem = 0;
    ScreenHistory.clear();
}

void PostShowScreen(QObject* frame)
{
    if (frame)
        QCoreApplication::postEvent(frame, new QEvent(static_cast<QEvent::Type>(kShowScreenMessage)));
}
