/*
 * Sends help requests through a replaceable HelpSystem. The built-in one shows a single
 * HelpViewerWindow, created on first use as a window owned by the host's application window and
 * tracked by a QPointer that reads as null once the window is destroyed. ShowTopic and
 * ShowContents load the file on each call and parse it again. Links with the fragment "contents"
 * or a context number move between pages. InstallInterviewHelp and RemoveInterviewHelp connect the
 * interview's help and claim-account viewers to this path and disconnect them.
 */
#include "help_viewer.h"

#include <dlfcn.h>

#include <fstream>
#include <sstream>

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "field_store.h"
#include "help_file.h"
#include "help_link.h"
#include "prompts.h"
#include "run_state_module.h"
#include "tqftb_38.h"

namespace {

// Set from HelpFileName when the library is loaded; SetApplicationHelpFile replaces it.
std::string g_helpFile = HelpFileName();
HelpSystem* g_installed = nullptr;
QPointer<HelpViewerWindow> g_window;

// The folder of the module library (or of the program it is linked into).
std::string LibraryFolder()
{
    // dladdr on a function of this file names the shared object holding it; when that fails, the
    // application's folder is used.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&LibraryFolder), &info) && info.dli_fname && *info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath().toLocal8Bit().toStdString();
    return QCoreApplication::applicationDirPath().toLocal8Bit().toStdString();
}

HelpViewerWindow* HelpWindow()
{
    if (!g_window) {
        // The QPointer clears itself when the window is destroyed, so the next request creates a
        // new one.
        g_window = new HelpViewerWindow(ftbmodule::HostAppWindow);
    }
    return g_window;
}

class WindowHelpSystem final : public HelpSystem {
public:
    bool Show(const std::string& helpFile, int command, int context) override
    {
        // Any other command returns false without showing anything.
        if (command != kHelpContext && command != kHelpFinder)
            return false;
        HelpViewerWindow* window = HelpWindow();
        const std::string path = HelpFilePath(helpFile);
        const bool shown = command == kHelpFinder ? window->ShowContents(path) : window->ShowTopic(path, context);
        // The window is raised only on success; ShowTopic and ShowContents have already reported a
        // failure.
        if (shown) {
            window->show();
            window->raise();
            window->activateWindow();
        }
        return shown;
    }
    bool ShowPage(const QString& title, const QString& html) override
    {
        HelpViewerWindow* window = HelpWindow();
        window->ShowPage(title, html);
        window->show();
        window->raise();
        window->activateWindow();
        return true;
    }
};

WindowHelpSystem g_windowHelp;

}  // namespace

HelpSystem* SetHelpSystem(HelpSystem* help)
{
    HelpSystem* previous = g_installed;
    g_installed = help;
    return previous;
}

HelpSystem& CurrentHelpSystem() { return g_installed ? *g_installed : g_windowHelp; }

const std::string& ApplicationHelpFile() { return g_helpFile; }
void SetApplicationHelpFile(const std::string& name) { g_helpFile = name; }

std::string HelpFilePath(const std::string& name)
{
    // A path starting with '/' is used as given; any other name, even one with folders, is joined
    // to the library folder.
    if (!name.empty() && name.front() == '/')
        return name;
    return LibraryFolder() + "/" + name;
}

bool FormHelp(int command, int context) { return CurrentHelpSystem().Show(ApplicationHelpFile(), command, context); }

void InstallInterviewHelp()
{
    // FormHelp's result is dropped; a failure has already been reported to the user.
    SetHelpViewer([](int context) { FormHelp(kHelpContext, context); });
    SetClaimAccountViewer([](const QString& title, const QString& html) { CurrentHelpSystem().ShowPage(title, html); });
}

void RemoveInterviewHelp()
{
    SetHelpViewer(nullptr);
    SetClaimAccountViewer(nullptr);
}

HelpViewerWindow* ExistingHelpWindow() { return g_window; }

// Deleting a null pointer does nothing, so this also works when no window was ever made.
void DestroyHelpWindow() { delete g_window.data(); }

HelpViewerWindow::HelpViewerWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(QStringLiteral("Vorn Help"));
    resize(520, 440);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("HelpText"));
    // The browser does not follow links itself; LinkClicked decides what each link does.
    browser_->setOpenLinks(false);
    connect(browser_, &QTextBrowser::anchorClicked, this, &HelpViewerWindow::LinkClicked);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
}

// The file is read on every call; path_ and fileText_ change only after a successful read, so a
// failure leaves the last loaded file in place.
bool HelpViewerWindow::Load(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ShowError("Unable to open the help file " + path + ".");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    path_ = path;
    fileText_ = text.str();
    return true;
}

bool HelpViewerWindow::ShowTopic(const std::string& path, int context)
{
    if (!Load(path))
        return false;
    const std::optional<HelpTopic> topic = FindHelpTopic(ParseHelpFile(fileText_), context);
    if (!topic) {
        ShowError("The help file " + QFileInfo(QString::fromLocal8Bit(path)).fileName().toStdString() +
                  " has no topic for context number " + std::to_string(context) + ".");
        return false;
    }
    context_ = context;
    // Topic text is read as UTF-8, with a link back to the contents placed above it.
    browser_->setHtml(QString::fromUtf8("<p><a href=\"#contents\">Contents</a></p>" + topic->html));
    setWindowTitle(QStringLiteral("Vorn Help - ") + QString::fromUtf8(topic->title));
    return true;
}

bool HelpViewerWindow::ShowContents(const std::string& path)
{
    if (!Load(path))
        return false;
    const std::string name = QFileInfo(QString::fromLocal8Bit(path)).fileName().toStdString();
    // A context of 0 marks a page that is not a topic of the file.
    context_ = 0;
    browser_->setHtml(QString::fromUtf8(HelpContentsHtml(ParseHelpFile(fileText_), name)));
    setWindowTitle(QStringLiteral("Vorn Help - Contents"));
    return true;
}

void HelpViewerWindow::ShowPage(const QString& title, const QString& html)
{
    context_ = 0;
    browser_->setHtml(html);
    setWindowTitle(QStringLiteral("Vorn Help - ") + title);
}

// "#contents" shows the contents and "#542" shows topic 542. A link without a fragment, or with a
// fragment that is not a number, does nothing.
void HelpViewerWindow::LinkClicked(const QUrl& url)
{
    const QString target = url.fragment();
    if (target == QLatin1String("contents")) {
        ShowContents(path_);
        return;
    }
    bool ok = false;
    const int context = target.toInt(&ok);
    if (ok)
        ShowTopic(path_, context);
}
