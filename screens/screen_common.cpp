/*
 * Helpers shared by the question screens, reaching the frame through Host(); those that need it do
 * nothing or return false when there is no host. EndClaim deletes every FTB answer and then leaves
 * for the next section, and YesEndsTheClaim builds on it for questions whose Yes ends the claim.
 * StateCodeForKey is a pure mapping from one key to a state code. StateCodeFilter applies that
 * mapping to a line edit's key presses.
 */
#include "screen_common.h"

#include <algorithm>
#include <vector>

#include <QColor>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QString>

#include "child_form.h"
#include "data_clearing.h"
#include "date_text.h"
#include "deletion_integrity.h"
#include "field_store.h"
#include "screen_host.h"
#include "prompts.h"
#include "run_state.h"
#include "screen_protocol.h"
#include "text_functions.h"
#include "text_label.h"

namespace common {

void SetUpForm(TChildForm* form, int helpContext, int iconKind)
{
    form->SetCaption(QString::fromLatin1(kCaption));
    form->SetHelpContext(helpContext);
    form->SetIconKind(iconKind);
}

bool Backtracking() { return Host() && Host()->Backtracking(); }

TAnswer YesEndsTheClaim(QObject* sender, int noItem)
{
    if (Backtracking())
        return TAnswer::Stay;
    if (AnsweredYes(sender)) {
        // If the deletion is refused, the user stays on the question, and ScreenSection and
        // ScreenItem are left unchanged.
        if (!EndClaim())
            return TAnswer::Stay;
    } else {
        ScreenItem = noItem;
    }
    return TAnswer::Go;
}

bool EmptiedPersonMayGo(int group, const char* question)
{
    TScreenHost* host = Host();
    if (!host)
        return true;
    const int number = host->GetWorksheetNumber();
    const int stored = static_cast<int>(host->WorksheetNames().size()) - 1;
    // Only worksheet numbers from 1 to the name count minus one are asked about; e.g. with four
    // names, number 4 or 0 goes without a question.
    if (number < 1 || number > stored)
        return true;
    const PromptAnswer answer =
        CurrentPrompts().Message(PromptIcon::Question, PromptButtons::YesNo, PromptAnswer::Yes, "Confirm", question);
    // Both the prompt and the group's deletion check must agree; either refusal reloads the
    // screen.
    if (answer == PromptAnswer::Yes && ConfirmWorksheetDeletion(group, number))
        return true;
    host->LoadScreen();
    return false;
}

void ShowYesNo()
{
    if (TScreenHost* host = Host())
        host->ShowYesNoButtons();
}

bool AnsweredYes(const QObject* sender) { return Host() && Host()->IsYesButton(sender); }

std::optional<bool> StoredYesNo(int tag)
{
    // Any other text, empty included, gives no answer.
    const std::string value = GetFieldStr(tag);
    if (value == "1")
        return true;
    if (value == "0")
        return false;
    return std::nullopt;
}

std::optional<bool> StoredCheck(int tag)
{
    // An empty field is kept apart from an unchecked one: the first gives no answer, the second
    // gives false.
    if (FieldEmpty(tag))
        return std::nullopt;
    return FieldChecked(tag);
}

void ShowRequestedScreen()
{
    if (TScreenHost* host = Host())
        host->RequestShowScreen();
}

void LeaveForNextSection()
{
    // Moves two sections on; item 1 is where the reached section begins.
    ScreenSection += 2;
    ScreenItem = 1;
}

bool EndClaim()
{
    // Deletion comes first, so a refused deletion leaves the section and the item untouched.
    if (!DeleteAllFTBData())
        return false;
    LeaveForNextSection();
    return true;
}

void AnswerYearTags(TTextLbl* label, std::initializer_list<int> tags)
{
    const std::vector<int> answered(tags);
    // The ids are copied into the lambda, because the initializer_list's storage ends with this
    // call.
    label->OnScreenTag = [answered](QObject*, int id, QString& tag) {
        if (std::find(answered.begin(), answered.end(), id) == answered.end())
            return;
        switch (id) {
        case kYearRuleStart: tag = QStringLiteral("1999"); break;
        case kYearFirst: tag = QStringLiteral("2002"); break;
        case kYearSecond: tag = QStringLiteral("2003"); break;
        default: break;
        }
    };
}

TTextLbl* YellowBox(QWidget* parent, const char* name, QRect geometry, build::Lines lines)
{
    TTextLbl* box = build::TextLabel(parent, name, geometry, lines);
    box->SetColor(QColor(255, 255, 192));
    // A sunken edge in greys: the usual white highlight would vanish against the white screen.
    QPalette edge = box->palette();
    edge.setColor(QPalette::Dark, QColor(128, 128, 128));
    edge.setColor(QPalette::Light, QColor(192, 192, 192));
    box->setPalette(edge);
    box->SetBevelOuter(TBevelCut::bvLowered);
    return box;
}

TTextLbl* FittedYellowBox(QWidget* parent, const char* name, QRect geometry, build::Lines lines)
{
    TTextLbl* box = YellowBox(parent, name, geometry, lines);
    box->SetLineSpacing(12);
    box->SetCalculateHeight(true);
    box->SetBottomMargin(8);
    return box;
}

QGroupBox* YesNoPair(QWidget* parent, const char* boxName, int top, const char* yesName, int yesTag,
                     const char* noName, int noTag, QRadioButton*& yes, QRadioButton*& no)
{
    // Qt makes radio buttons exclusive among siblings, so each pair's own parent box keeps it
    // separate from every other pair on the screen.
    QGroupBox* box = build::GroupBox(parent, boxName, QRect(500, top, 120, 24), QString());
    box->setFlat(true);
    box->setStyleSheet(QStringLiteral("QGroupBox { border: 0px; margin: 0px; padding: 0px; }"));
    // Button positions are relative to the box: Yes at x 12 and No at x 66.
    yes = build::RadioButton(box, yesName, QRect(12, 3, 50, 18), QStringLiteral("Yes"), yesTag);
    no = build::RadioButton(box, noName, QRect(66, 3, 50, 18), QStringLiteral("No"), noTag);
    return box;
}

std::optional<int> CellDate(const std::string& cell)
{
    if (CellBlank(cell))
        return std::nullopt;
    return ParseDateText(cell);
}

bool CellBlank(const std::string& cell) { return Trim(cell).empty() || IsBlankDateText(cell); }

std::optional<StateCodeEntry> StateCodeForKey(const QString& text, int caret, int selectionStart,
                                              int selectionLength, QChar key)
{
    // After an N the next key completes NT or keeps NSW: the caret stands after the N, or the N
    // alone is selected.
    const bool afterN = text.startsWith(QLatin1Char('N')) &&
                        (caret == 1 || (selectionStart == 0 && selectionLength == 1));
    switch (key.toUpper().unicode()) {
    case 'A': return StateCodeEntry{QStringLiteral("ACT")};
    case 'W': return StateCodeEntry{QStringLiteral("WA")};
    case 'Q': return StateCodeEntry{QStringLiteral("QLD")};
    case 'V': return StateCodeEntry{QStringLiteral("VIC")};
    // The N is selected, so the next key replaces the text: e.g. "NSW" with selection 0,1 and key
    // 't' gives afterN true and so "NT".
    case 'N': return StateCodeEntry{QStringLiteral("NSW"), true};
    // E.g. empty text and key 's' give "SA"; text "N" with the caret at 1 gives "NSW".
    case 'S': return StateCodeEntry{afterN ? QStringLiteral("NSW") : QStringLiteral("SA")};
    case 'T': return StateCodeEntry{afterN ? QStringLiteral("NT") : QStringLiteral("TAS")};
    default: return std::nullopt;
    }
}

namespace {

class StateCodeFilter : public QObject {
public:
    // The filter is parented to the edit, so Qt deletes it together with the field.
    explicit StateCodeFilter(QLineEdit* edit) : QObject(edit), edit_(edit) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only key presses on the watched edit are handled; every other event passes through.
        if (watched != edit_ || event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // Backspace and Delete empty the whole field rather than removing one letter.
        if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) {
            edit_->clear();
            return true;
        }
        if (key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Cut))
            return true;
        const QString typed = key->text();
        if (typed.size() != 1 || typed[0].unicode() < 32 || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;  // moving the focus, the buttons' accelerators
        const std::optional<StateCodeEntry> code =
            StateCodeForKey(edit_->text(), edit_->cursorPosition(), edit_->selectionStart(),
                            static_cast<int>(edit_->selectedText().size()), typed[0]);
        // An unknown printable key is swallowed without changing the text, so typing cannot put
        // other text into the field.
        if (code) {
            edit_->setText(code->text);
            if (code->selectFirst)
                edit_->setSelection(0, 1);
        }
        return true;
    }

private:
    QLineEdit* edit_;
};

}  // namespace

void InstallStateCodeFilter(QLineEdit* edit)
{
    // Without a context menu, the mouse cannot paste or cut either, just as the filter stops those
    // keys.
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    edit->installEventFilter(new StateCodeFilter(edit));
}

}  // namespace common
