// TMainForm: the module's top-level window. A tool bar over the interview frame; it saves the
// taxpayer's data file (Save with its dialog, the autosave timer, the caption naming the file and
// any lodgment) and decides when the window may close.
#pragma once

#include <cstdint>
#include <string>

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QFrame;
class QTimer;
class QToolButton;
class TFrameWnd;
class TNotesForm;
class TfrmSaveBox;

// The window's only accepted size; every other resize is refused.
inline constexpr int kMainFormWidth = 800;
inline constexpr int kMainFormHeight = 575;
// Minutes of the autosave timer between saves of changed data.
inline constexpr int kAutosaveTicks = 5;
// Opens the notes window from the keyboard; the tool bar buttons take no focus.
inline constexpr const char* kNotesShortcut = "Ctrl+Shift+N";
inline constexpr int kAutosaveIntervalMs = 60000;
inline constexpr int kStartTimersDelayMs = 2000;

// The host's first command-line argument switches on developer mode when it is this keyword.
inline constexpr const char* kDeveloperKeyword = "QUILLBAR";
bool DeveloperKeywordGiven(const QStringList& arguments);

// "Vorn 2003 - " and CurrentFileName, with the lodgment details when the return has been lodged.
std::string BuildCaption();

inline constexpr const char* kCompleteSectionMessage = "You must complete this section before saving.";

class TMainForm : public QWidget {
    Q_OBJECT
public:
    // FormCreate: the main window with its interview frame; `owner` is the host's window.
    explicit TMainForm(QWidget* owner = nullptr);
    ~TMainForm() override;

    TFrameWnd* Frame() const { return frame_; }

    // Sets the caption by BuildCaption.
    void RefreshCaption();

    // The Save button: asks for a name and saves; false when nothing was saved.
    bool SaveWithDialog();
    // Saves to `name` (the autosave); an empty name asks through the dialog.
    void SaveToFileName(const std::string& name);

    // One tick of the autosave timer.
    void Timer1Timer();
    // Two seconds after the first show: the autosave timer starts and the frame is laid out.
    void StartTimers();
    int AutosaveTicks() const { return autosaveTicks_; }
    QTimer* Timer() const { return Timer1_; }

    // Gives the frame the client area below the tool bar and rescales the shown screen.
    void ResizeMain();

    // The close query: false (with a warning) while a screen shows.
    bool FormCloseQuery();
    // Leaves the interview: stores the screen (and its worksheet) and closes the window.
    void Exit();

    // Tool bar buttons.
    void SaveBtnClick();
    void CalculBtnClick();
    void HelpBtnClick();
    void NotesClick();
    // Shows the tool bar's file and tool buttons (developer Jump).
    void ShowToolButtons();

    // The process id of the last calculator started; 0 when none was.
    std::int64_t CalculatorProcess() const { return calculatorProcess_; }

    // The notes window while it is open.
    TNotesForm* NotesWindow() const;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QToolButton* AddButton(const char* name, int left, int width, const QString& caption, const QString& hint);
    void FrameAskedToClose(int message);
    // Posts the close notification and hides the window.
    void FormClose(int message);
    // Puts what the open notes window holds into the store, so that a save writes it.
    void StoreOpenNotes();
    void NotesClosed();

    QFrame* SpeedPanel_ = nullptr;
    QToolButton* NewBtn_ = nullptr;
    QToolButton* OpenBtn_ = nullptr;
    QToolButton* SaveBtn_ = nullptr;
    QToolButton* InterviewBtn_ = nullptr;
    QToolButton* CalculBtn_ = nullptr;
    QToolButton* NotesBtn_ = nullptr;
    QToolButton* HelpBtn_ = nullptr;
    QFrame* MainPanel_ = nullptr;
    QTimer* Timer1_ = nullptr;
    TFrameWnd* frame_ = nullptr;
    TfrmSaveBox* saveBox_ = nullptr;
    QPointer<TNotesForm> notes_;

    int autosaveTicks_ = 0;
    std::int64_t calculatorProcess_ = 0;
    bool shownOnce_ = false;
    bool resizeHandled_ = false;   // ResizeMain follows resizes once the timers started
    int closeMessage_ = 0;         // set while the frame closes the window
};
