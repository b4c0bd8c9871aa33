// The four exports and the order of a module run.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <cerrno>
#include <exception>

#include "damaged_answers.h"
#include "data_file.h"
#include "field_store.h"
#include "frame.h"
#include "help_viewer.h"
#include "main_form.h"
#include "prompts.h"
#include "ftb_exports.h"
#include "qt_prompts.h"
#include "run_state.h"
#include "run_state_module.h"
#include "screen_protocol.h"
#include "screen_table.h"

namespace ftbmodule {

QWidget* HostAppWindow = nullptr;
QObject* HostNotifyWindow = nullptr;
std::string HostText;

void NotifyHostClosed(int message)
{
    if (HostNotifyWindow)
        QCoreApplication::postEvent(HostNotifyWindow, new QEvent(static_cast<QEvent::Type>(message)));
}

QPointer<TMainForm> MainForm;

namespace {

// The host's file could not be read at all (wrong identity, not a data file, unreadable): the
// final save must not replace it with the near-empty store of this run.
bool g_keepUnreadableFile = false;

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
        // Windows can only go while the application exists; a host that ends its application
        // first leaves them to the process's end.
        if (QCoreApplication::instance()) {
            delete MainForm.data();  // the frame goes with it
            DestroyHelpWindow();
        }
        // The history and the store are globals of their own, released by their own destructors.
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
        SetModuleScreenTable(ProductionScreenTable());
        InstallQtPromptsIfNone();
        HostText = ShortString(text);
        HostNotifyWindow = static_cast<QObject*>(hostNotifyWindow);
        ScreenHistory.clear();
        CreateFieldStore();
        IdentityText = ShortString(identityText);
        SetFieldStr(1, IdentityText);
        DataFileName = ShortString(dataFilePath);
        FamilyAnswersReadOnly = false;
        // A file that cannot be read is reported by the open; the run goes on with what was read.
        // Damaged family benefit answers stay read-only unless the user took the backup.
        const int opened = OpenRunDataFile(DataFileName);
        g_keepUnreadableFile = opened != kOpenReadToEnd && opened != kOpenBadRecord && opened != ENOENT &&
                               opened != kOpenDamagedAnswers;
        ProcessPendingMessages();
        // The window and its frame outlive a run; a later run starts it afresh.
        if (!MainForm) {
            MainForm = new TMainForm(HostAppWindow);
        } else {
            DataChanged = false;
            CurrentFileName.clear();
        }
        MainForm->show();
        // A file the run could not read is not named: Save then asks where to write.
        if (!g_keepUnreadableFile)
            CurrentFileName = DataFileName;
        MainForm->RefreshCaption();
        ScreenSection = startScreen / 100;
        ScreenItem = startScreen % 100;
        ScreenShowing = false;
        SetApplicationHelpFile(HelpFileName());
        MainForm->Frame()->ShowScreen();
        // The state alone: a first screen outside the module has already closed the window.
        MainForm->setWindowState(maximized   ? Qt::WindowMaximized
                                 : minimized ? Qt::WindowMinimized
                                             : Qt::WindowNoState);
        MainForm->move(left, top);
        MainForm->resize(width, height);
        MainForm->ResizeMain();
    } catch (const std::exception& e) {
        // The host waits for the close notification: tell the user, and let the host go on.
        ShowError(std::string("The Family Tax Benefit interview could not be started: ") + e.what());
        NotifyHostClosed(kFtbClosedByUser);
    }
}

extern "C" FTB_EXPORT std::int32_t GetFailedScreenIndex() { return FrameWnd ? FrameWnd->FailedScreenIndex() : 0; }

extern "C" FTB_EXPORT unsigned char FreeDLLResources()
{
    try {
        // A save that could not be written has been reported to the user; the store is kept so
        // that nothing more is lost, and the host learns that the run did not end cleanly.
        // Damaged answers opened read-only are never written: the user was told so at the start.
        if (!g_keepUnreadableFile && !FamilyAnswersReadOnly && SaveDataFile(DataFileName) != 0)
            return 0;
        g_keepUnreadableFile = false;
        FamilyAnswersReadOnly = false;
        FreeFieldStore();
        ScreenHistory.clear();
        if (FrameWnd)
            FrameWnd->CloseFrame();
        ProcessPendingMessages();
        return 1;
    } catch (const std::exception& e) {
        ShowError(std::string("The Family Tax Benefit interview could not be ended cleanly: ") + e.what());
        return 0;
    }
}
