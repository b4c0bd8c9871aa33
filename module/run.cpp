// The four exports and the order of a module run.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <exception>

#include "field_store.h"
#include "ftb_exports.h"
#include "qt_prompts.h"
#include "run_state.h"
#include "run_state_module.h"

namespace ftbmodule {

QWidget* HostAppWindow = nullptr;
QObject* HostNotifyWindow = nullptr;
std::string HostText;
bool ScreenShowing = false;
int FailedScreenIndex = 0;

void NotifyHostClosed(int message)
{
    if (HostNotifyWindow)
        QCoreApplication::postEvent(HostNotifyWindow, new QEvent(static_cast<QEvent::Type>(message)));
}

namespace {

std::string ShortString(const unsigned char* s)
{
    if (!s)
        return {};
    return std::string(reinterpret_cast<const char*>(s + 1), s[0]);
}

void ProcessPendingMessages()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

// Releases what a run leaves behind when the library goes away; nothing is saved here.
struct UnloadGuard {
    ~UnloadGuard()
    {
        ScreenHistory.clear();
        ScreenHistory.shrink_to_fit();
        ProcessPendingMessages();
    }
} g_unloadGuard;

}  // namespace
}  // namespace ftbmodule

using namespace ftbmodule;

extern "C" FTB_EXPORT std::int16_t CheckVersion(std::int16_t hostVersion)
{
    if (hostVersion == kFtbInterfaceVersion)
        return 0;
    return hostVersion < kFtbInterfaceVersion ? 1 : -1;
}

extern "C" FTB_EXPORT void RunFTBModule(void* hostAppWindow, void* hostNotifyWindow, const unsigned char* dataFilePath,
                                        const unsigned char* identityText, const unsigned char* text,
                                        std::int32_t startScreen, std::int32_t left, std::int32_t top,
                                        std::int32_t width, std::int32_t height, unsigned char maximized,
                                        unsigned char minimized)
{
    // An exception must never cross into the host.
    try {
        HostAppWindow = static_cast<QWidget*>(hostAppWindow);
        InstallQtPromptsIfNone();
        HostText = ShortString(text);
        HostNotifyWindow = static_cast<QObject*>(hostNotifyWindow);
        ScreenHistory.clear();
        CreateFieldStore();
        IdentityText = ShortString(identityText);
        SetFieldStr(1, IdentityText);
        DataFileName = ShortString(dataFilePath);
        // Still to come here: the data file is opened into the store.
        ProcessPendingMessages();
        // Still to come here: the main window (with the interview frame) is created and shown and
        // its caption set from CurrentFileName.
        CurrentFileName = DataFileName;
        ScreenSection = startScreen / 100;
        ScreenItem = startScreen % 100;
        ScreenShowing = false;
        // Still to come here: the frame shows the first screen; the window takes its state and
        // geometry (left, top, height, width) and lays out the frame.
        (void)left, (void)top, (void)width, (void)height, (void)maximized, (void)minimized;
    } catch (const std::exception&) {
    }
}

extern "C" FTB_EXPORT std::int32_t GetFailedScreenIndex() { return FailedScreenIndex; }

extern "C" FTB_EXPORT unsigned char FreeDLLResources()
{
    try {
        // Still to come here, first: the store is saved to DataFileName.
        FreeFieldStore();
        ScreenHistory.clear();
        // Still to come here: the interview frame is closed.
        ProcessPendingMessages();
        return 1;
    } catch (const std::exception&) {
        return 0;
    }
}
