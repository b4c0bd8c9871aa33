// The interview frame: hosts one question screen at a time with the buttons that drive the
// interview, the title bar, the side panel (logo, screen kind, navigator, worksheet lists), the
// screen history, the binding of screen controls to the field store and the worksheet groups.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include <string>

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "child_form.h"
#include "field_store.h"
#include "screen_factory.h"
#include "screen_host.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class TFormResizer;
class TNavigatorBar;
class TTextLbl;

// Asked before a worksheet is deleted (group, 1-based number); false keeps it.
using TWorksheetDeletionCheck = std::function<bool(int group, int number)>;
// Creates the developer's tag inspector, owned by `owner` (the main window).
using TTagInspectorFactory = std::function<QWidget*(QWidget* owner)>;

// Design size of the frame; the client panel in it is the screens' design surface.
constexpr int kFrameDesignWidth = 792;
constexpr int kFrameDesignHeight = 537;

class TFrameWnd : public QWidget, public TScreenHost {
    Q_OBJECT
public:
    // `screens` is the factory table; the module's own unless a test brings its screens.
    explicit TFrameWnd(QWidget* parent = nullptr, TScreenTable screens = ModuleScreenTable());
    ~TFrameWnd() override;

    // --- Showing screens --------------------------------------------------------------------------
    // Leaves the current screen and shows ScreenSection/ScreenItem; a number without a screen
    // becomes FailedScreenIndex and closes the main window (closeMainWindow(1131)).
    void ShowScreen();
    // Runs the current screen's leave check (its CanLeave); false when the screen refused.
    bool CanLeaveScreen();
    // The screen on show has a leave check still to pass, or keeps its answers until it is left:
    // the main window's autosave does not store it.
    bool LeaveCheckPending() const;
    // Copies every bound control of the current screen into the field store.
    void StoreScreen() override;
    // Copies the field store into every bound control of the current screen.
    void LoadScreen() override;
    // Rescales the client panel and the current screen to the frame's size.
    void RescaleClient();
    // Ends the run's use of the frame (the module's FreeDLLResources): closes an open worksheet
    // group and drops the screen without storing it, so that the next run starts afresh.
    void CloseFrame();

    TChildForm* CurrentScreen() const { return screen_.get(); }
    int CurrentSection() const { return currentSection_; }
    int CurrentItem() const { return currentItem_; }
    int FailedScreenIndex() const { return failedScreenIndex_; }
    bool Backtracking() const override { return backtracking_; }
    void RequestShowScreen() override;

    // --- The buttons a screen may change ------------------------------------------------------------
    void ShowYesNoButtons() override;
    bool IsYesButton(const QObject* sender) const override;
    void HideMoreButton() override;

    // --- Worksheets -------------------------------------------------------------------------------
    void OpenWorksheetGroup(int group) override;               // on a new worksheet
    void OpenWorksheetGroupAt(int group, int number) override;  // on worksheet `number` (1-based)
    // Writes the worksheet fields back as the current worksheet (when a group is open).
    void SaveWorksheet() override;
    void CloseWorksheetGroup() override;
    void LoadWorksheetDirect(int group, int number) override;
    void SaveWorksheetDirect(int group, int number) override;
    int GetWorksheetNumber() const override;
    void SetWorksheetNumber(int number);
    // A worksheet group is open on the current screen (the screen carries the worksheet marker).
    bool WorksheetGroupOpen() const;
    const QStringList& WorksheetNames() const override { return worksheetNames_; }
    void ShowWorksheetPanel(const QString& listName) override;
    void HideWorksheetPanel() override;
    int SelectedWorksheet() const { return selectedWorksheet_; }
    TWorksheetDeletionCheck ConfirmWorksheetDeletion;  // the deletion-integrity check; unset: allowed

    // --- Free-form list panel -------------------------------------------------------------------
    // "PanelFreeFormSelect" or "PanelFTBNavigator" configures and shows the panel, an empty name
    // hides it. Clears the selection and the delete message: set the message afterwards.
    void ShowFreeFormPanel(const QString& name) override;
    QString FreeFormSelection() const override { return freeFormSelection_; }
    QString FreeFormPanelName() const override { return freeFormPanelName_; }
    void SetFreeFormDeleteMessage(const std::string& message) override { freeFormDeleteMessage_ = message; }
    void SetFreeFormEntries(const std::vector<TFreeFormEntry>& entries) override;
    void SelectFreeFormKey(int key) override;
    std::optional<int> PickedFreeFormKey() const override;
    TNavigatorBar* Navigator() const override { return fcOutlookBar1; }

    void MakeCheckBoxesExclusive(QCheckBox* box, QCheckBox* partner) override;

    // The current history entry takes the person pointers now in force: a screen that switched to
    // another person (a pick list) is shown with that person when Prev comes back to it.
    void RecordHistoryPersons();

    // --- Developer tools ------------------------------------------------------------------------
    TTagInspectorFactory CreateTagInspector;
    QWidget* TagInspector() const { return tagInspector_; }

    // --- Button handlers (the buttons call them; so may the main window and tests) --------------
    void BtnNextClick();
    void BtnYesNoClick(QObject* sender);
    void BtnPrevClick();
    void BtnCancelClick();
    void BtnIntHelpClick(QObject* sender = nullptr);
    void JumpBtnClick();
    void BtnScanClick();
    void BtnBackClick();
    void BtnShowPrevClick();
    void BtnTagsClick();
    void NavigatorMouseUp(int index);
    void PickListClick(int index);
    void BtnRemoveClick();
    void ListBoxFFSClick(int index);
    void BitBtn2Click();

    // --- Controls, by their design names ----------------------------------------------------------
    QWidget* TitlePanel = nullptr;
    QLabel* TitleLabel = nullptr;
    QPushButton* btnTags = nullptr;
    QPushButton* btnShowPrev = nullptr;
    QPushButton* btnBack = nullptr;
    QPushButton* btnScan = nullptr;
    QPushButton* btnDump = nullptr;
    QPushButton* btnPrint = nullptr;
    QWidget* ImagePanel = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* InfoIcon = nullptr;      // "IImage"
    QLabel* QuestionIcon = nullptr;  // "QImage"
    QLabel* FormIcon = nullptr;      // "FImage"
    QLabel* Label1 = nullptr;
    TNavigatorBar* fcOutlookBar1 = nullptr;
    QWidget* ActionPanel = nullptr;
    TTextLbl* WsheetHdrLbl = nullptr;
    QListWidget* lstPickList = nullptr;
    QPushButton* btnRemove = nullptr;
    QWidget* PanelFreeFormSelect = nullptr;
    TTextLbl* TextLbl3 = nullptr;
    QListWidget* ListBoxFFS = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QWidget* ClientPanel = nullptr;
    QWidget* ButtonPanel = nullptr;
    QWidget* Shape1 = nullptr;
    QPushButton* BtnIntHelp = nullptr;
    QPushButton* BtnYes = nullptr;
    QPushButton* BtnNo = nullptr;
    QPushButton* JumpBtn = nullptr;
    QPushButton* BtnPrev = nullptr;
    QPushButton* BtnNext = nullptr;
    QPushButton* BtnCancel = nullptr;

signals:
    // The frame asks its main window to close: message is 1132 (the frame's Close button) or 1131
    // (a screen outside the module was asked for). The screen has been stored and freed by then
    // (ScreenShowing is false), so the main window's close query lets the close through.
    void closeMainWindow(int message);
    // Jump was used: the main window shows its New, Open, Save, Calculator and Notes buttons.
    void toolButtonsRequested();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Construction (frame_layout.cpp).
    void BuildTitleBar();
    void BuildImagePanel();
    void BuildButtonBar();
    void LoadLogo();
    void AlignAreas();
    void ClientPanelResized();
    void RememberFocus();
    void ApplyFontScale(int numerator, int denominator);

    // Showing (frame.cpp).
    void ShowRequestedScreen();
    void FreeScreen();
    void ShowIcon(int kind);
    void UpdateNextVisibility();
    void FocusScreen();
    void RunScreenShow();
    void JumpTo(int section, int item);
    bool ScreenNumberChanges() const;
    // The screen's own answer (TChildForm::Answer), MayLeave fresh before and at rest after.
    TAnswer AskScreen(QObject* sender);
    // A refused attempt to leave: the requested screen is the current one again.
    void StayOnScreen();

    // The person pointers (spouse 1279, dependant 1280) in force when each history entry was
    // pushed, kept beside ScreenHistory, whose saved format has no room for them. Entries older
    // than this run (a reopened file) have none, and Prev then leaves the pointers as they are.
    struct HistoryPersons {
        std::int32_t screen = 0;
        bool known = false;
        FieldValue spouse;
        FieldValue dependant;
    };
    static HistoryPersons CurrentPersons(std::int32_t screen);
    // Drops the entries that no longer match ScreenHistory (cleared, reloaded or cut short).
    void SyncHistoryPersons();
    void PushHistory(std::int32_t screen);

    // Worksheets (frame_worksheets.cpp).
    void BuildWorksheetNames();
    void LoadWorksheet(int number);
    void FillPickList();
    void FillNavigatorList();
    void PickWorksheet(int index, bool fromNavigator);
    void RestoreWorksheetSelection(bool fromNavigator);
    // SaveWorksheet; true when the worksheet was empty and has gone.
    bool SaveCurrentWorksheet();
    bool ScreenEditsEmpty() const;

    TScreenTable screens_;
    std::unique_ptr<TChildForm> screen_;
    int currentSection_ = -1;
    int currentItem_ = -1;
    int failedScreenIndex_ = 0;
    int screensShown_ = 0;
    bool resizePending_ = false;
    int rememberedTabOrder_ = 0;        // focus target after a re-show
    int rememberedInnerTabOrder_ = -1;  // inside a group box or scroll box; -1: none
    int scaleNumerator_ = 1;
    int scaleDenominator_ = 1;
    int designClientWidth_ = 0;
    int designClientHeight_ = 0;
    int baseNavigatorFont_ = 0;
    int baseTitleFont_ = 0;
    int baseButtonFont_ = 0;
    bool screenScaled_ = false;
    int selectedWorksheet_ = 0;
    QStringList worksheetNames_;
    QString freeFormSelection_;
    std::string freeFormDeleteMessage_;
    QString freeFormPanelName_;
    QPointer<QWidget> tagInspector_;
    TFormResizer* resizer_ = nullptr;

    std::vector<HistoryPersons> historyPersons_;
    // Set by Prev: the pointers to put in force once the current screen has been left and stored.
    std::optional<HistoryPersons> pendingPersons_;

    bool backtracking_ = false;     // Prev is re-showing a screen from the history
    bool navigating_ = false;       // Next or Prev is at work: their clicks are ignored
    bool showing_ = false;          // ShowScreen is at work
    bool showRequested_ = false;    // a show-screen message came while ShowScreen was at work
    QObject* freeing_ = nullptr;    // the screen being freed: its focus events are swallowed
};

// The one frame of the module; screens reach it here.
extern TFrameWnd* FrameWnd;
