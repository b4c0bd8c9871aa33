// The module's help: topics by context number from its help file, shown in a help window of the
// module. Everything opens help through FormHelp, the application's help handler; tests replace
// the help system so that no window opens.
#pragma once

#include <memory>
#include <string>

#include <QWidget>

class QTextBrowser;

// Help commands, numbered as the system help viewer numbers them.
inline constexpr int kHelpContext = 1;  // the topic of a context number
inline constexpr int kHelpFinder = 11;  // the contents of the file

class HelpSystem {
public:
    virtual ~HelpSystem() = default;
    // Shows `context` of `helpFile` (kHelpContext) or the file's contents (kHelpFinder); false
    // when it could not, after telling the user why.
    virtual bool Show(const std::string& helpFile, int command, int context) = 0;
    // Shows a page the module made (title, HTML body); false when it could not.
    virtual bool ShowPage(const QString& title, const QString& html)
    {
        (void)title;
        (void)html;
        return false;
    }
};

// Installs `help` (not owned); nullptr restores the help window. Returns the previous one.
HelpSystem* SetHelpSystem(HelpSystem* help);
HelpSystem& CurrentHelpSystem();

// The application's help file: a bare name is looked for beside the module library.
const std::string& ApplicationHelpFile();
void SetApplicationHelpFile(const std::string& name);
// The full path of a help file name.
std::string HelpFilePath(const std::string& name);

// The application's help handler: `command` with the application's help file. True when the
// help was shown.
bool FormHelp(int command, int context);
// Makes the interview (the frame's More button, mark-up help links) open topics through FormHelp,
// and the completion page's account of the claim through the help system's page.
void InstallInterviewHelp();
void RemoveInterviewHelp();

// The help window: one topic at a time, links between topics and to the contents.
class HelpViewerWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewerWindow(QWidget* parent = nullptr);

    // Reads `path` (again when it changed) and shows the topic or the contents; false, with a
    // message, when the file or the topic is missing.
    bool ShowTopic(const std::string& path, int context);
    bool ShowContents(const std::string& path);
    // A page made by the module rather than read from the help file.
    void ShowPage(const QString& title, const QString& html);
    int CurrentContext() const { return context_; }
    QTextBrowser* Browser() const { return browser_; }

private:
    bool Load(const std::string& path);
    void LinkClicked(const QUrl& url);

    QTextBrowser* browser_ = nullptr;
    std::string path_;
    std::string fileText_;
    int context_ = 0;
};

// The module's help window, created on first use; nullptr before.
HelpViewerWindow* ExistingHelpWindow();
// Closes and destroys the help window (library unload).
void DestroyHelpWindow();
