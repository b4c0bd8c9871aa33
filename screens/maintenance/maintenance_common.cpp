/*
 * Shared helpers behind the payer column, the person lists and the side-panel picker of the
 * maintenance screens. The payer list is read from the field store with blank entries filtered
 * out. AddPayer appends to it and re-sorts it, and BuildPayerPanel ties a button to AddPayer and
 * then hands focus back to the grid. The person lists come from the engine's lists as indexed
 * people. The picker helpers drive the host's free-form side panel by its name
 * "PanelFreeFormSelect": they show it, select in it, read from it and hide it.
 */
#include "maintenance_common.h"

#include <QPushButton>
#include <QTextEdit>

#include "field_store.h"
#include "screen_host.h"
#include "maintenance.h"
#include "maintenance_progress.h"
#include "prompts.h"
#include "screen_builder.h"
#include "screen_common.h"
#include "text_label.h"
#include "validation.h"
#include "win1252.h"
#include "xgrid.h"

namespace maintenance {

namespace {

const char* const kAddPayerCaption = "Add Maintenance Payer";
const char* const kAddPayerPrompt = "Enter the name of the new payer below:";
const char* const kPayerTooLong = "Payer name cannot be longer than 30 characters";

const char* const kNoDeleteText =
    "You can not delete maintenance worksheets from this panel, to delete a worksheet select \"No\" for \"Received "
    "or Entitled to Maintenance\"";

// An empty string counts as blank, since find_first_not_of finds nothing in it and returns npos.
bool Blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

const char* const kNoNewWorksheetHere = "Worksheets cannot be added from this screen. Edit existing worksheets only.";

std::vector<std::string> PayerPickList()
{
    std::vector<std::string> payers;
    // A missing field yields an empty list. Blank entries are dropped and the others keep their
    // stored order.
    if (const std::optional<FieldList> list = GetFieldLst(kPayersList))
        for (const std::string& payer : *list)
            if (!Blank(payer))
                payers.push_back(payer);
    return payers;
}

std::vector<std::string> RecipientPickList()
{
    // "You" is always the first choice, followed by the spouses in the order Spouses returns them.
    std::vector<std::string> recipients{"You"};
    for (const Person& spouse : Spouses())
        recipients.push_back(spouse.name);
    return recipients;
}

bool AddPayer(bool limitLength)
{
    std::string initial;
    // The loop repeats only after an over-long name. It offers the refused text again as the
    // starting value, so the user can shorten it instead of retyping it.
    for (;;) {
        const std::optional<std::string> answer = CurrentPrompts().Input(kAddPayerCaption, kAddPayerPrompt, initial);
        if (!answer || Blank(*answer))
            return false;
        // size() counts the bytes of the std::string. With the limit of 30, a 31-byte name is
        // refused and the prompt returns.
        if (limitLength && answer->size() > std::size_t(kPayerNameLimit)) {
            ShowError(kPayerTooLong);
            initial = *answer;
            continue;
        }
        // A missing list starts empty. No check is made for a name that is already in the list
        // before the new one is appended.
        FieldList payers = GetFieldLst(kPayersList).value_or(FieldList{});
        payers.push_back(*answer);
        SortListCaseInsensitive(payers);
        SetFieldLst(kPayersList, payers);
        return true;
    }
}

QPushButton* BuildPayerPanel(QWidget* parent, QRect geometry, TXGrid* grid, bool limitLength)
{
    QWidget* panel = build::Panel(parent, "PanelAddPayer", geometry);
    // The label leaves 120 px on the right for the button, which starts 108 px from the right
    // edge. For a 614-wide panel the label is 494 wide and the button runs from x 506 to 606.
    build::TextLabel(panel, "TextLblAddPayer", QRect(4, 4, geometry.width() - 120, 36),
                     {R"(Click this button if you have forgotten to add a payer)", R"(and need to add them now:)"});
    QPushButton* button =
        build::Button(panel, "BtnAddPayer", QRect(geometry.width() - 108, 8, 100, 25), QStringLiteral("Add Payer"));
    button->setAccessibleName(QStringLiteral("Add Payer"));
    // AddPayer's result is ignored, so focus and the selection of column 0 return to the grid
    // whether or not a payer was added. Since the grid is the connection's context object, Qt
    // drops the connection when the grid is destroyed.
    QObject::connect(button, &QPushButton::clicked, grid, [grid, limitLength] {
        AddPayer(limitLength);
        grid->setFocus(Qt::OtherFocusReason);
        grid->SelectCell(0, grid->Row());
    });
    return button;
}

TAnswer AnswerWhenPassed(bool passed, const std::function<void()>& answered)
{
    if (!passed)
        return TAnswer::Stay;
    answered();
    return TAnswer::Go;
}

std::vector<Person> Spouses()
{
    FieldList lines;
    // SpouseList fills the lines through its out-parameter, and IndexedPeople turns them into
    // index-and-name pairs.
    SpouseList(lines);
    return IndexedPeople(lines);
}

std::vector<Person> RelevantDependants()
{
    FieldList lines;
    MaintenanceRelevantDependants(lines);
    return IndexedPeople(lines);
}

void ShowPersonPicker(const std::vector<Person>& people)
{
    TScreenHost* host = Host();
    if (!host)
        return;
    // The panel is shown before its delete message and entries are set.
    host->ShowFreeFormPanel(QStringLiteral("PanelFreeFormSelect"));
    host->SetFreeFormDeleteMessage(kNoDeleteText);
    std::vector<TFreeFormEntry> entries;
    entries.reserve(people.size());
    for (const Person& person : people)
        entries.push_back({FromWin1252(person.name), person.index});
    host->SetFreeFormEntries(entries);
}

void SelectInPersonPicker(int index)
{
    if (TScreenHost* host = Host())
        host->SelectFreeFormKey(index);
}

std::optional<int> PickedPerson()
{
    TScreenHost* host = Host();
    // Without a host the result is empty, the same as for a pick of the create-new entry.
    return host ? host->PickedFreeFormKey() : std::nullopt;
}

void HidePersonPicker()
{
    TScreenHost* host = Host();
    // The panel is hidden only when it is the one ShowPersonPicker opened, so another screen's
    // free-form panel stays. An empty panel name hides it.
    if (host && host->FreeFormPanelName() == QLatin1String("PanelFreeFormSelect"))
        host->ShowFreeFormPanel(QString());
}

QTextEdit* BuildListedQuestion(QWidget* parent, QRect geometry, const QString& question)
{
    auto* text = new QTextEdit(parent);
    text->setObjectName(QStringLiteral("RichEdit1"));
    text->setGeometry(geometry);
    text->setReadOnly(true);
    // No focus and no text interaction, so this text never takes the keyboard. The transparent
    // viewport lets the parent's background show through.
    text->setFocusPolicy(Qt::NoFocus);
    text->setTextInteractionFlags(Qt::NoTextInteraction);
    text->setFrameShape(QFrame::NoFrame);
    text->viewport()->setAutoFillBackground(false);
    text->document()->setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    text->setAccessibleName(question);
    return text;
}

}  // namespace maintenance
