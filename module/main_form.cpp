/*
 * Builds the module's fixed-size main window: a tool bar of buttons above the interview frame,
 * plus the logic that saves the taxpayer's data file and decides when the window may close. One
 * timer serves two phases. After a programmatic show it fires once to StartTimers, which rewires
 * it into the one-minute autosave tick that calls SaveToFileName once enough ticks have passed.
 * Manual saves go through SaveWithDialog. Both save paths first have the frame store the shown
 * screen and the notes window store its memo. A close runs through FormCloseQuery unless the frame
 * asked for it, and ends by notifying the host.
 */
#include "main_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include "calculator.h"
#include "data_file.h"
#include "field_store.h"
#include "frame.h"
#include "help_viewer.h"
#include "notes_form.h"
#include "prompts.h"
#include "run_state.h"
#include "run_state_module.h"
#include "save_box.h"
#include "save_name.h"
#include "screen_protocol.h"
#include "tag_inspector.h"
#include "text_functions.h"
#include "win1252.h"

namespace {

constexpr int kIncomeYear = 2003;
constexpr int kToolBarHeight = 35;

void Warn(const std::string& text)
{
    CurrentPrompts().Message(PromptIcon::Warning, PromptButtons::Ok, PromptAnswer::Ok, "Warning", text);
}

// The tool bar shows the first part of a hint "short|long".
QString ShortHint(const QString& hint) { return hint.section(QLatin1Char('|'), 0, 0); }

// Draws the calculator icon on a 24 by 24 pixmap: a grey body at (4,1) sized 16 by 22, a green
// display strip, and a 3 by 3 grid of 3-pixel keys spaced 4 pixels apart, so the key columns start
// at x 6, 10 and 14 and the rows at y 10, 14 and 18.
QIcon CalculatorIcon()
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(4, 1, 16, 22);
    p.setBrush(QColor(170, 220, 170));
    p.drawRect(6, 3, 12, 5);
    p.setBrush(Qt::white);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col)
            p.drawRect(6 + col * 4, 10 + row * 4, 3, 3);
    }
    return QIcon(pixmap);
}

QIcon HelpIcon()
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 80, 170));
    p.drawEllipse(2, 2, 20, 20);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(16);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(2, 2, 20, 20), Qt::AlignCenter, QStringLiteral("?"));
    return QIcon(pixmap);
}

}  // namespace

// Index 0 is the program itself, so only the first real argument counts; it is upper-cased before
// the comparison, so the keyword matches in any letter case, and with no further arguments the
// result is false.
bool DeveloperKeywordGiven(const QStringList& arguments)
{
    return arguments.size() > 1 && arguments.at(1).toUpper() == QLatin1String(kDeveloperKeyword);
}

// Example: with CurrentFileName "a.dat" and neither flag set the caption is "Vorn 2003 - a.dat";
// when lodged, three store fields are trimmed and spliced into the lodgment text, which follows
// the read-only note when both apply.
std::string BuildCaption()
{
    std::string caption = "Vorn " + std::to_string(kIncomeYear) + " - " + CurrentFileName;
    if (FamilyAnswersReadOnly)
        caption += " (read-only: damaged family benefit answers)";
    if (IsLodged()) {
        caption += " (Lodged on " + Trim(GetFieldText(1478)) + " at " + Trim(GetFieldText(1490)) +
                   ".  Ref:" + Trim(GetFieldText(1479)) + ")";
    }
    return caption;
}

TMainForm::TMainForm(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                         Qt::WindowContextHelpButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Vorn'2003"));
    // The date and number conventions (dd/mm/yyyy, "/", ".", the 89-year window for two-digit
    // years) are fixed in the date and number functions; nothing global is set, so the host's own
    // locale stays as it is.
    DeveloperMode = DeveloperKeywordGiven(QCoreApplication::arguments());

    // The main panel starts just below the 35-pixel tool bar and fills the rest of the window;
    // ResizeMain keeps it matching the window size.
    MainPanel_ = new QFrame(this);
    MainPanel_->setObjectName(QStringLiteral("MainPanel"));
    MainPanel_->setGeometry(0, kToolBarHeight, kMainFormWidth, kMainFormHeight - kToolBarHeight);

    SpeedPanel_ = new QFrame(this);
    SpeedPanel_->setObjectName(QStringLiteral("SpeedPanel"));
    SpeedPanel_->setFrameShape(QFrame::Panel);
    SpeedPanel_->setFrameShadow(QFrame::Raised);
    SpeedPanel_->setGeometry(0, 0, kMainFormWidth, kToolBarHeight);

    NewBtn_ = AddButton("NewBtn", 7, 32, QStringLiteral("New"),
                        QStringLiteral("Click on this button if you wish to start a new Tax Return. You will be asked "
                                       "if you want to disregard the one you are working on right now."));
    NewBtn_->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    NewBtn_->setEnabled(false);
    OpenBtn_ = AddButton("OpenBtn", 38, 32, QStringLiteral("Open"), QStringLiteral("Open an existing tax return|"));
    OpenBtn_->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    OpenBtn_->setEnabled(false);
    SaveBtn_ = AddButton("SaveBtn", 69, 32, QStringLiteral("Save"), QStringLiteral("Save your tax return|"));
    SaveBtn_->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    connect(SaveBtn_, &QToolButton::clicked, this, &TMainForm::SaveBtnClick);
    InterviewBtn_ = AddButton("InterviewBtn", 140, 161, QStringLiteral("View Tax Return"),
                              QStringLiteral("Click on this button to switch between the 'interview' and 'form' views."));
    InterviewBtn_->setText(QStringLiteral("View Tax Return"));
    InterviewBtn_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    InterviewBtn_->setEnabled(false);
    CalculBtn_ = AddButton("CalculBtn", 306, 32, QStringLiteral("Calculator"),
                           QStringLiteral("Click on this button to use the standard Windows Calculator."));
    CalculBtn_->setIcon(CalculatorIcon());
    connect(CalculBtn_, &QToolButton::clicked, this, &TMainForm::CalculBtnClick);
    NotesBtn_ = AddButton("NotesBtn", 336, 32, QStringLiteral("Notes"),
                          QStringLiteral("Clicking on this button will allow you to compose your own notes for your tax "
                                         "return (use this feature as a handy jotter)."));
    NotesBtn_->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // The Tag property mirrors whether a notes window exists: 0 here and in NotesClosed, 1 once
    // NotesClick creates one.
    NotesBtn_->setProperty("Tag", 0);
    // Held down while the notes window is open.
    NotesBtn_->setCheckable(true);
    connect(NotesBtn_, &QToolButton::clicked, this, &TMainForm::NotesClick);
    // The tool bar takes no focus, so the keyboard reaches the notes through a shortcut.
    auto* notesKey = new QShortcut(QKeySequence(QString::fromLatin1(kNotesShortcut)), this);
    notesKey->setObjectName(QStringLiteral("NotesShortcut"));
    connect(notesKey, &QShortcut::activated, this, &TMainForm::NotesClick);
    NotesBtn_->setToolTip(NotesBtn_->toolTip() + QStringLiteral(" (%1)").arg(QString::fromLatin1(kNotesShortcut)));
    HelpBtn_ = AddButton("HelpBtn", 753, 32, QStringLiteral("Help"),
                         QStringLiteral("Click on this button to display Vorn's Table of Contents (Help)."));
    HelpBtn_->setIcon(HelpIcon());
    connect(HelpBtn_, &QToolButton::clicked, this, &TMainForm::HelpBtnClick);

    // The same timer is first armed by showEvent as a single shot for StartTimers, which then
    // turns it into the repeating autosave tick.
    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    Timer1_->setInterval(kAutosaveIntervalMs);

    frame_ = new TFrameWnd(this);
    connect(frame_, &TFrameWnd::closeMainWindow, this, &TMainForm::FrameAskedToClose);
    connect(frame_, &TFrameWnd::toolButtonsRequested, this, &TMainForm::ShowToolButtons);
    frame_->CreateTagInspector = [](QWidget* owner) -> QWidget* {
        return DeveloperMode ? new TfrmGetTag(owner) : nullptr;
    };

    // Only 800 x 575 is accepted: the window manager and resize() both keep to it.
    setFixedSize(kMainFormWidth, kMainFormHeight);
    // On a screen taller than 600 pixels the window is centred; on a 1920 by 1080 screen at the
    // origin, the centre (959, 539) minus (400, 287) puts the top-left at (559, 252). Smaller
    // screens place it at the origin.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen && screen->geometry().height() > 600)
        move(screen->geometry().center() - QPoint(kMainFormWidth / 2, kMainFormHeight / 2));
    else
        move(0, 0);
    // frame_ exists by now, so the frame gets its first geometry here; resizeEvent does not call
    // ResizeMain until StartTimers has run.
    ResizeMain();

    InstallInterviewHelp();
    autosaveTicks_ = 0;
    DataChanged = false;
    CurrentFileName.clear();
    // The hook lets the data-file code call RefreshCaption; the destructor clears it first, so no
    // call can reach a window being torn down.
    DataFileCaptionHook = [this] { RefreshCaption(); };
    RefreshCaption();
}

TMainForm::~TMainForm()
{
    DataFileCaptionHook = nullptr;
    RemoveInterviewHelp();
    Timer1_->stop();
    // The frame goes first, while this window can still take its signals.
    disconnect(frame_, nullptr, this, nullptr);
    delete frame_;
    frame_ = nullptr;
}

// Each button is a child of the tool bar panel, one pixel below its top and 32 pixels high, at the
// given x. Only the text before '|' becomes the tooltip: "Open an existing tax return|" yields
// "Open an existing tax return", and a hint without '|' is kept whole.
QToolButton* TMainForm::AddButton(const char* name, int left, int width, const QString& caption, const QString& hint)
{
    auto* button = new QToolButton(SpeedPanel_);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(left, 1, width, 32);
    button->setAutoRaise(true);
    button->setIconSize(QSize(24, 24));
    button->setAccessibleName(caption);
    button->setToolTip(ShortHint(hint));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// BuildCaption returns Windows-1252 bytes, which FromWin1252 turns into the QString the title
// needs.
void TMainForm::RefreshCaption() { setWindowTitle(FromWin1252(BuildCaption())); }

// With the fixed 800 by 575 size the frame gets y 36 and height 539, one pixel below where the
// main panel starts. RescaleClient runs only while a screen is showing.
void TMainForm::ResizeMain()
{
    if (!frame_)
        return;
    const int top = kToolBarHeight + 1;
    frame_->setGeometry(0, top, width(), height() - top);
    MainPanel_->setGeometry(0, kToolBarHeight, width(), height() - kToolBarHeight);
    if (ScreenShowing)
        frame_->RescaleClient();
}

void TMainForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system, for example a restore from minimised, and
    // must not restart the start-up delay.
    if (event->spontaneous())
        return;
    // The autosave and the layout start once the window has settled.
    Timer1_->stop();
    // Dropping every earlier timeout connection means a later programmatic show re-arms the single
    // shot rather than adding a second slot.
    disconnect(Timer1_, &QTimer::timeout, this, nullptr);
    connect(Timer1_, &QTimer::timeout, this, &TMainForm::StartTimers);
    Timer1_->setSingleShot(true);
    Timer1_->start(kStartTimersDelayMs);
}

void TMainForm::StartTimers()
{
    Timer1_->stop();
    // Without this disconnect StartTimers would still be attached and would run again on every
    // autosave tick.
    disconnect(Timer1_, &QTimer::timeout, this, nullptr);
    connect(Timer1_, &QTimer::timeout, this, &TMainForm::Timer1Timer);
    Timer1_->setSingleShot(false);
    Timer1_->start(kAutosaveIntervalMs);
    resizeHandled_ = true;
    ResizeMain();
}

void TMainForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (resizeHandled_)
        ResizeMain();
}

void TMainForm::Timer1Timer()
{
    // The open notes are stored on every tick, even when no save follows, so a modified memo sets
    // DataChanged before the check below.
    StoreOpenNotes();
    ++autosaveTicks_;
    // Worked example: with a 60-second interval and kAutosaveTicks of 5, changed data is first
    // saved on the fifth tick, about five minutes after StartTimers. While nothing has changed the
    // count keeps growing past 5, so the first tick after a change saves at once.
    if (!DataChanged || IsLodged() || FamilyAnswersReadOnly || autosaveTicks_ < kAutosaveTicks)
        return;
    // No tick may arrive while the save runs (it can ask the user through the dialog).
    const bool running = Timer1_->isActive();
    Timer1_->stop();
    SaveToFileName(CurrentFileName);
    // The timer restarts only if it was active on entry, and the tick count resets whatever the
    // save's outcome.
    if (running)
        Timer1_->start();
    autosaveTicks_ = 0;
}

void TMainForm::SaveToFileName(const std::string& name)
{
    // A lodged return is never rewritten; clearing DataChanged stops each later tick from trying
    // again.
    if (IsLodged()) {
        DataChanged = false;
        return;
    }
    if (name.empty()) {
        SaveWithDialog();
        return;
    }
    // The name is recorded before the checks below, so it is current even when this call returns
    // without writing.
    CurrentFileName = name;
    // A screen that checks its answers, or holds an open worksheet, is saved when it is left.
    if (ScreenShowing && (frame_->LeaveCheckPending() || frame_->WorksheetGroupOpen()))
        return;
    if (ScreenShowing)
        frame_->StoreScreen();
    StoreOpenNotes();
    // A failed save tells the user why and leaves DataChanged set.
    SaveDataFile(name);
}

bool TMainForm::SaveWithDialog()
{
    // Each refusal returns false before any dialog opens, in this order: lodged, read-only family
    // answers, an open worksheet, then a screen whose leave check fails.
    if (IsLodged()) {
        ShowLodgedMessage();
        return false;
    }
    if (FamilyAnswersReadOnly) {
        ShowError(kReadOnlyAnswersText);
        return false;
    }
    if (ScreenShowing) {
        if (frame_->WorksheetGroupOpen()) {
            Warn(kCompleteSectionMessage);
            return false;
        }
        if (!frame_->CanLeaveScreen())
            return false;
    }
    QToolTip::hideText();
    if (ScreenShowing) {
        frame_->StoreScreen();
        if (frame_->WorksheetGroupOpen())
            frame_->SaveWorksheet();
    }
    // The save box is created on first use, parented to this window, and reused by every later
    // save.
    if (!saveBox_)
        saveBox_ = new TfrmSaveBox(this);
    saveBox_->PrepareSave(FromWin1252(FileNamePart(CurrentFileName)));
    if (!RunSaveBox(*saveBox_))
        return false;
    const std::string chosen = saveBox_->ChosenName();
    StoreOpenNotes();
    // The caption names the file only once it holds the return.
    if (SaveDataFile(chosen) != 0)
        return false;
    CurrentFileName = chosen;
    DataChanged = false;
    RefreshCaption();
    return true;
}

void TMainForm::SaveBtnClick() { SaveWithDialog(); }

// Closing is allowed only while no interview screen shows; otherwise the user is told to finish
// the section and the close is refused.
bool TMainForm::FormCloseQuery()
{
    if (!ScreenShowing)
        return true;
    Warn(kCompleteSectionMessage);
    return false;
}

void TMainForm::FrameAskedToClose(int message)
{
    // The frame's Close button has run the screen's own leave check; a screen number outside the
    // module still goes through the close query.
    if (message != kClosedByUser && !FormCloseQuery())
        return;
    // closeMessage_ is nonzero only for the span of close(), so closeEvent can tell a
    // frame-requested close, which skips the query and passes this message on, from a title-bar
    // close.
    closeMessage_ = message;
    close();
    closeMessage_ = 0;
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // A close from the window system has closeMessage_ 0, so it is reported as kClosedByUser and
    // must pass FormCloseQuery first; an ignored event keeps the window open.
    const int message = closeMessage_ ? closeMessage_ : kClosedByUser;
    if (!closeMessage_ && !FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose(message);
    event->accept();
}

void TMainForm::FormClose(int message)
{
    // The host saves once it hears of the close: the notes go into the store first.
    if (notes_)
        notes_->close();
    ftbmodule::NotifyHostClosed(message);
}

bool TMainForm::event(QEvent* event)
{
    // A custom event whose type equals kExitMessage is consumed here and never reaches QWidget.
    if (event->type() == static_cast<QEvent::Type>(kExitMessage)) {
        Exit();
        return true;
    }
    return QWidget::event(event);
}

void TMainForm::Exit()
{
    // The screen is stored without the leave check that SaveWithDialog runs; close() then goes
    // through closeEvent like any other close.
    if (ScreenShowing) {
        frame_->StoreScreen();
        if (frame_->WorksheetGroupOpen())
            frame_->SaveWorksheet();
    }
    close();
}

void TMainForm::CalculBtnClick()
{
    // The button stays disabled through the launch, and processEvents handles queued input while
    // it still is, so clicks made meanwhile cannot start a second launch.
    CalculBtn_->setEnabled(false);
    CalculatorLauncher& launcher = CurrentCalculatorLauncher();
    const std::string program = launcher.Find();
    if (program.empty()) {
        CurrentPrompts().Message(PromptIcon::Information, PromptButtons::Ok, PromptAnswer::Ok, "Information",
                                 std::string("Can't find ") + kCalculatorName + "...");
    } else {
        // The working folder is the path up to the last '/'. For example, "/usr/bin/calc" gives
        // "/usr/bin", while a program directly under root gives an empty folder, which becomes
        // "/".
        const std::string folder = program.substr(0, program.find_last_of('/'));
        std::int64_t process = 0;
        // Only a successful start records the process id; a failed start keeps the previous one.
        if (launcher.Start(program, folder.empty() ? "/" : folder, process))
            calculatorProcess_ = process;
        else
            ShowError("Unable to start " + program + ".");
    }
    QCoreApplication::processEvents();
    CalculBtn_->setEnabled(true);
}

void TMainForm::HelpBtnClick()
{
    // The tool bar's Help shows the contents of the host's help file, then the module's own help
    // file is the application's again.
    SetApplicationHelpFile("VORN" + std::to_string(kIncomeYear) + ".HLP");
    FormHelp(kHelpFinder, 0);
    SetApplicationHelpFile(HelpFileName());
}

void TMainForm::NotesClick()
{
    // notes_ is a QPointer and the notes window deletes itself on close, so it is null after a
    // close. A click then builds a fresh window, while a click with one open only brings it
    // forward.
    if (!notes_) {
        notes_ = new TNotesForm(this);
        connect(notes_, &TNotesForm::closed, this, &TMainForm::NotesClosed);
        NotesBtn_->setProperty("Tag", 1);
    }
    // The click has already toggled the checkable button, so forcing it checked keeps it held down
    // even when the user clicked it while it was down.
    NotesBtn_->setChecked(true);
    notes_->show();
    notes_->raise();
    notes_->activateWindow();
}

TNotesForm* TMainForm::NotesWindow() const { return notes_; }

void TMainForm::NotesClosed()
{
    notes_ = nullptr;
    NotesBtn_->setProperty("Tag", 0);
    NotesBtn_->setChecked(false);
}

void TMainForm::StoreOpenNotes()
{
    if (notes_)
        notes_->StoreNotes();
}

// Shows five of the seven buttons; the interview switch and Help are left as they are.
void TMainForm::ShowToolButtons()
{
    for (QToolButton* button : {NewBtn_, OpenBtn_, SaveBtn_, CalculBtn_, NotesBtn_})
        button->show();
}
