// The frame's life, showing a screen, the leave check and the interview buttons.
#include "frame.h"
#include "deletion_integrity.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QVariant>

#include <optional>

#include "child_form.h"
#include "control_binding.h"
#include "control_scaling.h"
#include "field_store.h"
#include "form_resizer.h"
#include "help_link.h"
#include "navigator.h"
#include "navigator_bar.h"
#include "prompts.h"
#include "run_state.h"
#include "screen_protocol.h"
#include "text_label.h"
#include "validation.h"

TFrameWnd* FrameWnd = nullptr;

TScreenHost* Host() { return FrameWnd; }

namespace {

// Resets a flag on every way out of a handler.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
};

// The number that a field holds, whichever way it was stored; nothing when it holds none.
std::optional<int> FieldNumber(int tag)
{
    const TDataType type = GetFieldType(tag);
    if (type == dtNumeric || type == dtCurrency || type == dtCurrencyCnt)
        return static_cast<int>(GetFieldInt(tag));
    if (type == dtString || type == dtSmallStr) {
        bool ok = false;
        const int n = QString::fromStdString(GetFieldStr(tag)).trimmed().toInt(&ok);
        if (ok)
            return n;
    }
    return std::nullopt;
}

}  // namespace

TFrameWnd::TFrameWnd(QWidget* parent, TScreenTable screens) : QWidget(parent), screens_(screens)
{
    setObjectName(QStringLiteral("FrameWnd"));
    // Deleting a spouse or dependant first asks about the answers that name them.
    ConfirmWorksheetDeletion = ::ConfirmWorksheetDeletion;
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setFont(QFont(QStringLiteral("Arial"), 8));
    resize(kFrameDesignWidth, kFrameDesignHeight);

    BuildTitleBar();
    BuildImagePanel();
    ClientPanel = new QWidget(this);
    ClientPanel->setObjectName(QStringLiteral("ClientPanel"));
    ClientPanel->setGeometry(162, 24, 630, 477);
    ClientPanel->setAutoFillBackground(true);
    QPalette p = ClientPanel->palette();
    p.setColor(QPalette::Window, Qt::white);
    ClientPanel->setPalette(p);
    ClientPanel->setFocusPolicy(Qt::ClickFocus);
    ClientPanel->setAccessibleName(QStringLiteral("Question"));
    BuildButtonBar();

    backtracking_ = false;
    LoadLogo();
    currentSection_ = -1;
    currentItem_ = -1;
    scaleNumerator_ = 1;
    scaleDenominator_ = 1;
    baseNavigatorFont_ = FontPoints(fcOutlookBar1->Tree()->font());
    baseTitleFont_ = FontPoints(TitleLabel->font());
    baseButtonFont_ = FontPoints(BtnCancel->font());

    resizer_ = new TFormResizer(this);
    resizer_->ResizeFonts = true;
    resizer_->MinFontSize = 8;
    resizer_->MaxFontSize = 48;
    resizer_->Initialise();

    FrameWnd = this;
}

TFrameWnd::~TFrameWnd()
{
    if (FrameWnd == this)
        FrameWnd = nullptr;
    FreeScreen();
}

// --- Showing --------------------------------------------------------------------------------------

bool TFrameWnd::ScreenNumberChanges() const
{
    return (ScreenShowing && ScreenSection != currentSection_) || ScreenItem != currentItem_;
}

void TFrameWnd::ShowScreen()
{
    if (showing_) {
        // A show asked for from inside a show (a box's event loop, a screen's own handler) would
        // free the screen under its feet: it runs once this one has finished.
        showRequested_ = true;
        return;
    }
    {
        FlagScope showing(showing_);
        ShowRequestedScreen();
    }
    if (showRequested_) {
        showRequested_ = false;
        PostShowScreen(this);
    }
}

void TFrameWnd::ShowRequestedScreen()
{
    // The leave check, unless the screen is only being re-created at a new size.
    if (resizePending_) {
        resizePending_ = false;
    } else if (ScreenNumberChanges() && !CanLeaveScreen()) {
        StayOnScreen();
        backtracking_ = false;
        pendingPersons_.reset();
        return;
    }

    // Leave the current screen.
    if (ScreenShowing && screen_) {
        StoreScreen();
        if (CurrentWorksheetGroup != 0)
            CloseWorksheetGroup();
    }
    FreeScreen();
    fcOutlookBar1->hide();

    // Prev brings back the people its entry was shown for, now that the screen left has been
    // stored under the people it was showing.
    if (pendingPersons_) {
        PutFieldRecord(kTagSpouseIndex, pendingPersons_->spouse);
        PutFieldRecord(kTagDependantIndex, pendingPersons_->dependant);
        pendingPersons_.reset();
    }

    // A new section counts as a change of the data.
    if (currentSection_ > 0 && currentSection_ != ScreenSection)
        DataChanged = true;

    // Create the new screen.
    BtnYes->hide();
    BtnNo->hide();
    BtnCancel->show();
    BtnPrev->show();
    const int number = ScreenSection * 100 + ScreenItem;
    screen_.reset(CreateScreen(screens_, number));

    // No screen: the interview leaves the module here.
    if (!screen_) {
        failedScreenIndex_ = number;
        backtracking_ = false;
        emit closeMainWindow(kClosedOutsideModule);
        return;
    }

    // The screen becomes current.
    ScreenShowing = true;
    ++screensShown_;
    if (!fcOutlookBar1->isHidden())
        SyncNavigator(*fcOutlookBar1, number);
    const bool pushed = !backtracking_ && (ScreenSection != currentSection_ || ScreenItem != currentItem_);
    if (pushed)
        PushHistory(number);
    backtracking_ = false;
    currentSection_ = ScreenSection;
    currentItem_ = ScreenItem;
    Label1->setText(QString::number(number));
    BtnIntHelp->show();
    UpdateNextVisibility();

    // Fill it from the store.
    LoadScreen();
    if (CurrentWorksheetGroup != 0)
        screen_->SetWorksheetMarker(kWorksheetMarkerOpen);
    else if (screen_->WorksheetMarker() != kWorksheetMarkerOpen)
        screen_->SetWorksheetMarker(kWorksheetMarkerClosed);

    // Place, scale and show it.
    screen_->setParent(ClientPanel);
    screen_->setGeometry(ClientPanel->rect());
    screenScaled_ = false;
    if (scaleNumerator_ != scaleDenominator_) {
        ScaleBy(screen_.get(), scaleNumerator_, scaleDenominator_);
        screenScaled_ = true;
    }
    screen_->show();
    RunScreenShow();
    if (!screen_)
        return;
    // The screen has opened its person by now (its constructor or its show may move a pointer).
    if (pushed)
        RecordHistoryPersons();
    screen_->raise();
    screen_->update();

    // Title and icon.
    if (!screen_->Caption().isEmpty())
        TitleLabel->setText(screen_->Caption());
    ShowIcon(screen_->IconKind());
    UpdateNextVisibility();

    // Focus.
    FocusScreen();
    rememberedTabOrder_ = 0;
    rememberedInnerTabOrder_ = -1;
}

void TFrameWnd::RunScreenShow()
{
    if (screen_)
        screen_->FormShow();
}

void TFrameWnd::UpdateNextVisibility() { BtnNext->setVisible(BtnNo->isHidden()); }

void TFrameWnd::ShowIcon(int kind)
{
    QuestionIcon->setVisible(kind == kIconQuestion);
    FormIcon->setVisible(kind == kIconForm);
    InfoIcon->setVisible(kind != kIconQuestion && kind != kIconForm && kind != kIconNone);
}

// Focus goes to the control with the remembered tab order (the first one after a normal show);
// inside a group box or scroll box, to its control with the remembered inner tab order. Without
// such a control, to Yes or else to Next.
void TFrameWnd::FocusScreen()
{
    if (!screen_)
        return;
    if (screen_->focusPolicy() != Qt::NoFocus)
        screen_->setFocus(Qt::OtherFocusReason);
    const auto usable = [](const QWidget* w) {
        return w && !w->isWindow() && IsWindowedControl(w) && !w->isHidden() && w->isEnabled();
    };
    const int inner = rememberedInnerTabOrder_ >= 0 ? rememberedInnerTabOrder_ : rememberedTabOrder_;
    QWidget* target = nullptr;
    bool passedOthers = false;
    for (QObject* child : screen_->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (!control || control->isWindow())
            continue;
        if (!usable(control) || TabOrderOf(control) != rememberedTabOrder_) {
            passedOthers = true;
            continue;
        }
        QWidget* container = nullptr;
        if (qobject_cast<QGroupBox*>(control))
            container = control;
        else if (auto* scroll = qobject_cast<QScrollArea*>(control))
            container = scroll->widget();
        if (!container) {
            target = control;
            break;
        }
        for (QObject* innerChild : container->children()) {
            auto* w = qobject_cast<QWidget*>(innerChild);
            if (usable(w) && TabOrderOf(w) == inner) {
                target = w;
                break;
            }
        }
        if (target)
            break;
        passedOthers = true;
    }
    if (target) {
        target->setFocus(Qt::OtherFocusReason);
    } else if (passedOthers) {
        if (!BtnYes->isHidden()) {
            BtnYes->setFocus(Qt::OtherFocusReason);
        } else if (!BtnNext->isHidden()) {
            BtnNext->setEnabled(true);
            BtnNext->setFocus(Qt::OtherFocusReason);
        }
    }
}

// The screen goes without its controls noticing the focus leave: its checks belong to a screen
// that is being left.
void TFrameWnd::FreeScreen()
{
    if (!screen_)
        return;
    QWidget* focus = QApplication::focusWidget();
    if (focus && screen_->isAncestorOf(focus)) {
        freeing_ = screen_.get();
        focus->installEventFilter(this);
        ClientPanel->setFocus(Qt::OtherFocusReason);
        focus->removeEventFilter(this);
        freeing_ = nullptr;
    }
    screen_->hide();
    screen_.reset();
    ScreenShowing = false;
}

bool TFrameWnd::eventFilter(QObject* watched, QEvent* event)
{
    if (freeing_ && (event->type() == QEvent::FocusOut || event->type() == QEvent::FocusIn))
        return true;
    return QWidget::eventFilter(watched, event);
}

bool TFrameWnd::CanLeaveScreen()
{
    if (!ScreenShowing || !screen_)
        return true;
    MayLeave = true;
    const bool passed = screen_->CanLeave();
    MayLeave = true;
    return passed;
}

bool TFrameWnd::LeaveCheckPending() const
{
    return ScreenShowing && screen_ && screen_->StoredWhenLeft();
}

void TFrameWnd::StoreScreen()
{
    if (!screen_)
        return;
    for (QWidget* control : BoundControls(screen_.get()))
        StoreControl(control);
}

void TFrameWnd::LoadScreen()
{
    if (!screen_)
        return;
    for (QWidget* control : BoundControls(screen_.get()))
        LoadControl(control);
    // Screen controls show no hints; a help link in a label opens its topic.
    for (QWidget* control : screen_->findChildren<QWidget*>()) {
        if (!control->toolTip().isEmpty())
            control->setToolTip(QString());
        if (auto* label = qobject_cast<TTextLbl*>(control))
            label->OnJumpClick = [](QObject*, int context) { ShowHelpContext(context); };
    }
}

void TFrameWnd::CloseFrame()
{
    if (CurrentWorksheetGroup != 0)
        CloseWorksheetGroup();
    FreeScreen();
    fcOutlookBar1->hide();
    currentSection_ = -1;
    currentItem_ = -1;
    backtracking_ = false;
    historyPersons_.clear();
    pendingPersons_.reset();
}

bool TFrameWnd::event(QEvent* event)
{
    if (event->type() == static_cast<QEvent::Type>(kShowScreenMessage)) {
        ShowScreen();
        return true;
    }
    return QWidget::event(event);
}

void TFrameWnd::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F4 && (event->modifiers() & Qt::AltModifier)) {
        if (QWidget* main = window(); main && main != this)
            QCoreApplication::postEvent(main, new QEvent(static_cast<QEvent::Type>(kExitMessage)));
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// --- The interview buttons -----------------------------------------------------------------------

void TFrameWnd::BtnNextClick()
{
    if (navigating_ || showing_)
        return;
    FlagScope busy(navigating_);
    switch (AskScreen(BtnNext)) {
    case TAnswer::None: ++ScreenItem; break;
    case TAnswer::Go: break;
    case TAnswer::Stay: StayOnScreen(); return;
    }
    ShowScreen();
}

void TFrameWnd::BtnYesNoClick(QObject* sender)
{
    switch (AskScreen(sender)) {
    case TAnswer::None: break;
    // Posted: the click that called this is still being delivered to a button of the frame.
    case TAnswer::Go: PostShowScreen(this); break;
    case TAnswer::Stay: StayOnScreen(); break;
    }
    BtnNext->setEnabled(true);
}

TAnswer TFrameWnd::AskScreen(QObject* sender)
{
    if (!screen_)
        return TAnswer::None;
    MayLeave = true;
    const TAnswer answer = screen_->Answer(sender);
    MayLeave = true;
    return answer;
}

void TFrameWnd::StayOnScreen()
{
    if (currentItem_ < 0)
        return;
    ScreenSection = currentSection_;
    ScreenItem = currentItem_;
}

// --- The history's people ----------------------------------------------------------------------------

TFrameWnd::HistoryPersons TFrameWnd::CurrentPersons(std::int32_t screen)
{
    return {screen, true, FieldRecord(kTagSpouseIndex), FieldRecord(kTagDependantIndex)};
}

void TFrameWnd::SyncHistoryPersons()
{
    std::size_t same = 0;
    while (same < historyPersons_.size() && same < ScreenHistory.size() &&
           historyPersons_[same].screen == ScreenHistory[same])
        ++same;
    historyPersons_.resize(same);
}

void TFrameWnd::PushHistory(std::int32_t screen)
{
    SyncHistoryPersons();
    for (std::size_t i = historyPersons_.size(); i < ScreenHistory.size(); ++i)
        historyPersons_.push_back({ScreenHistory[i], false, {}, {}});
    ScreenHistory.push_back(screen);
    historyPersons_.push_back(CurrentPersons(screen));
}

void TFrameWnd::RecordHistoryPersons()
{
    SyncHistoryPersons();
    if (!ScreenShowing || ScreenHistory.empty() || historyPersons_.size() != ScreenHistory.size())
        return;
    const int number = currentSection_ * 100 + currentItem_;
    if (ScreenHistory.back() == number)
        historyPersons_.back() = CurrentPersons(number);
}

void TFrameWnd::BtnPrevClick()
{
    if (navigating_ || showing_)
        return;
    FlagScope busy(navigating_);
    if (ScreenSection == kModuleSection) {
        const std::optional<int> refused = FieldNumber(kPrevRefusedTag);
        if (refused && *refused == ScreenItem) {
            ShowInfo("For data integrity reasons the previous button has been disabled.\r\n\r\n"
                     "Please work forward through the screens until you reach navigation screen.");
            return;
        }
    }
    if (ScreenHistory.size() <= 1)
        return;
    // The current screen leaves the history only when the previous one is really shown.
    SyncHistoryPersons();
    const std::int32_t current = ScreenHistory.back();
    std::optional<HistoryPersons> currentPersons;
    if (historyPersons_.size() == ScreenHistory.size()) {
        currentPersons = historyPersons_.back();
        historyPersons_.pop_back();
    }
    ScreenHistory.pop_back();
    const std::int32_t previous = ScreenHistory.back();
    if (historyPersons_.size() == ScreenHistory.size() && historyPersons_.back().known)
        pendingPersons_ = historyPersons_.back();
    const int shown = screensShown_;
    ScreenSection = previous / 100;
    ScreenItem = previous % 100;
    backtracking_ = true;
    ShowScreen();
    if (screensShown_ == shown && ScreenShowing) {  // the screen refused to be left
        ScreenHistory.push_back(current);
        if (currentPersons)
            historyPersons_.push_back(*currentPersons);
        backtracking_ = false;
        pendingPersons_.reset();
    }
}

// Close leaves the interview: the screen must pass its check, and everything on it is kept.
void TFrameWnd::BtnCancelClick()
{
    if (navigating_ || showing_)
        return;
    FlagScope busy(navigating_);
    if (ScreenShowing && screen_) {
        if (!CanLeaveScreen())
            return;
        StoreScreen();
        if (CurrentWorksheetGroup != 0)
            CloseWorksheetGroup();
    }
    CloseFrame();
    emit closeMainWindow(kClosedByUser);
}

void TFrameWnd::BtnIntHelpClick(QObject* sender)
{
    // Another control that calls this handler brings its own help context.
    if (sender && sender != BtnIntHelp) {
        const QVariant context = sender->property("HelpContext");
        if (context.isValid()) {
            ShowHelpContext(context.toInt());
            return;
        }
    }
    if (screen_)
        ShowHelpContext(screen_->HelpContext());
}

void TFrameWnd::MakeCheckBoxesExclusive(QCheckBox* box, QCheckBox* partner)
{
    if (box && partner && partner != box && box->isChecked())
        partner->setChecked(false);
}

// --- What a screen may ask of the frame ------------------------------------------------------------

void TFrameWnd::RequestShowScreen() { PostShowScreen(this); }

void TFrameWnd::ShowYesNoButtons()
{
    BtnYes->show();
    BtnNo->show();
    BtnNext->hide();
}

bool TFrameWnd::IsYesButton(const QObject* sender) const { return sender && sender == BtnYes; }

void TFrameWnd::HideMoreButton() { BtnIntHelp->hide(); }
