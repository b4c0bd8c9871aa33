// Run state that only the module's windows need (the host's handles and the frame's outcome).
#pragma once

#include <string>

#include <QPointer>

class QObject;
class QWidget;
class TMainForm;

namespace ftbmodule {

extern QWidget* HostAppWindow;     // owner of the module's windows
extern QObject* HostNotifyWindow;  // receives the close notification
extern std::string HostText;       // handed over by the host, kept, never read
extern QPointer<TMainForm> MainForm;  // the module's window; lives until the library unloads

// Posts the close notification (kFtbClosedOutsideModule or kFtbClosedByUser) to the host.
void NotifyHostClosed(int message);

}  // namespace ftbmodule
