// Run state that only the module's windows need (the host's handles and the frame's outcome).
#pragma once

#include <string>

class QObject;
class QWidget;

namespace ftbmodule {

extern QWidget* HostAppWindow;     // owner of the module's windows
extern QObject* HostNotifyWindow;  // receives the close notification
extern std::string HostText;       // handed over by the host, kept, never read

// Posts the close notification (kFtbClosedOutsideModule or kFtbClosedByUser) to the host.
void NotifyHostClosed(int message);

}  // namespace ftbmodule
