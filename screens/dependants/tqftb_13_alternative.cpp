/*
 * Records a table of dated changes in a dependant's circumstances, checked against the initial
 * answers held in six hidden read-only edits. InitialAnswers gathers those edits, and the message,
 * the help box and every circumstances call are based on them. FormShow enables the table only
 * when the initial answers are filled; otherwise a cover catches clicks and shows an error.
 * Leaving a cell checks the date and runs NormaliseRows, which rewrites rows through
 * circumstances::Normalise and shows its notices. Answer saves the worksheet and asks the engine,
 * day by day across the income year, whether the child was ever a dependant.
 */
#include "tqftb_13_alternative.h"

#include <QMouseEvent>

#include <algorithm>
#include <iterator>

#include "claim_facts.h"
#include "day_tests.h"
#include "control_binding.h"
#include "dependant_common.h"
#include "dependant_rules.h"
#include "field_store.h"
#include "personalise.h"
#include "prompts.h"
#include "run_state.h"
#include "screen_builder.h"
#include "screen_common.h"
#include "screen_host.h"
#include "tax_edit.h"
#include "text_label.h"
#include "validation.h"
#include "win1252.h"
#include "xgrid.h"

using namespace dependants;

namespace {

// Row 0 of the table holds the titles, so data rows start at 1, and a table row r is entry r - 1
// of Rows().
constexpr int kDateCol = 0;
constexpr int kEventCol = 1;
constexpr int kCareCol = 2;
constexpr int kColumns = 3;

const char* const kFillInitialFirst = "Fill out all the initial circumstance fields first.";

// Sits over the disabled table. It accepts each press so nothing beneath reacts, and it takes no
// focus, so tabbing skips it.
class ClickCatcher : public QWidget {
public:
    explicit ClickCatcher(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        event->accept();
        ShowError(kFillInitialFirst);
    }
};

// A read-only numeric edit of up to 3 characters, kept hidden, that only carries a stored answer
// under its tag.
TTaxEdit* Hidden(QWidget* parent, const char* name, int tag)
{
    TaxEditSettings s;
    s.NumericType = TNumericType::ntNumeric;
    s.MaxLength = 3;
    s.ReadOnly = true;
    TTaxEdit* edit = build::TaxEdit(parent, name, QRect(0, 0, 20, 20), tag, s);
    edit->setAccessibleName(QString::fromLatin1(name));
    edit->hide();
    return edit;
}

// The text "2" reads as Yes and "1" as No; anything else, blank included, gives 0.
int AnswerIn(const TTaxEdit* edit)
{
    const QString text = edit->text().trimmed();
    return text == QLatin1String("2") ? kAnswerYes : text == QLatin1String("1") ? kAnswerNo : 0;
}

// Splits at CR LF pairs, so a bare CR stays inside a line.
QStringList Lines(const std::string& text) { return FromWin1252(text).split(QStringLiteral("\r\n")); }

}  // namespace

TQFTB_13_Alternative::TQFTB_13_Alternative()
{
    setObjectName(QStringLiteral("TQFTB_13_Alternative"));
    common::SetUpForm(this, 569, kIconForm);
    SetStoredWhenLeft(true);
    OpenCurrentDependant(this);

    LabelName = build::TextLabel(this, "LabelName", QRect(8, 4, 614, 22),
                                 {R"(<T1>Change of circumstance for DName <.>)"});
    TextLblMessage = build::TextLabel(this, "TextLblMessage", QRect(8, 26, 614, 184), {});
    TextLblMessage->SetCurrentSection(0);

    // The column definition counts its pick-list entries before listing them.
    const char* const choices[] = {events::StudyEnd,     events::StudyStart,  events::SupportEnd,
                                   events::SupportStart, events::SchemeEnd,   events::SchemeStart,
                                   events::AbsentEnd,    events::AbsentStart, events::ResidentEnd,
                                   events::ResidentStart, circumstances::kCareChange, circumstances::kDeceased};
    // With twelve choices, the string starts "12|" and every choice, the last included, is
    // followed by "|".
    std::string events = std::to_string(std::size(choices)) + "|";
    for (const char* choice : choices)
        events += std::string(choice) + "|";
    const std::string eventColumn = "New Circumstance|2|0|200|0|F|T|0||||12|1|" + events;
    XGrid1 = build::Table(this, "XGrid1", QRect(8, 214, 614, 170), kChangesTable,
                          {"Date of change\rof circumstance|2|2|10||F|F||-1|0|", eventColumn.c_str(),
                           "% Care|2|1|3|0|F|F|0|F|0|100||-1|0|F|"},
                          6);
    XGrid1->SetTitleLines(2);
    XGrid1->SetDefaultRowHeight(28);
    XGrid1->SetColWidths(kDateCol, 104);
    XGrid1->SetColWidths(kEventCol, 440);
    XGrid1->SetColWidths(kCareCol, 56);
    XGrid1->setAccessibleName(QStringLiteral("Changes of circumstance"));
    // The grid's events are forwarded to the member handlers, with the sender dropped.
    XGrid1->OnEnterCell = [this](QObject*, int col, int row) { XGrid1EnterCell(col, row); };
    XGrid1->OnExitCell = [this](QObject*, int col, int row, int& toCol, int& toRow, bool& enter) {
        XGrid1ExitCell(col, row, toCol, toRow, enter);
    };
    XGrid1->OnPicklistDropdown = [this](QObject*, int col, int row, std::vector<std::string>& list) {
        XGrid1PicklistDropdown(col, row, list);
    };
    DisabledTableCover = new ClickCatcher(this);
    DisabledTableCover->setObjectName(QStringLiteral("DisabledTableCover"));
    // Given the grid's geometry, so the cover lies exactly over the table.
    DisabledTableCover->setGeometry(XGrid1->geometry());
    DisabledTableCover->hide();

    TextLblYellowBox = common::FittedYellowBox(this, "TextLblYellowBox", QRect(8, 392, 614, 40), {});

    TaxEditAgreedPer = Hidden(this, "TaxEditAgreedPer", kCarePercent);
    TaxEditFTEd = Hidden(this, "TaxEditFTEd", kStudyAnswer);
    TaxEditSS = Hidden(this, "TaxEditSS", kSupportAnswer);
    TaxEditAWOL = Hidden(this, "TaxEditAWOL", kAbsenceAnswer);
    TaxEditAussie = Hidden(this, "TaxEditAussie", kResidentAnswer);
    TaxEditPE = Hidden(this, "TaxEditPE", kSchemeAnswer);
}

circumstances::Initial TQFTB_13_Alternative::InitialAnswers() const
{
    circumstances::Initial initial;
    // With no birth date, the first day of the income year stands in, both here and in every
    // caller.
    initial.care = ToWin1252Lossy(TaxEditAgreedPer->text().trimmed());
    initial.study = AnswerIn(TaxEditFTEd);
    initial.support = AnswerIn(TaxEditSS);
    initial.absence = AnswerIn(TaxEditAWOL);
    initial.resident = AnswerIn(TaxEditAussie);
    initial.scheme = AnswerIn(TaxEditPE);
    initial.studyAllYear = FieldChecked(kStudyAllYear);
    initial.birth = BirthDate().value_or(kIncomeYearFirstDay);
    return initial;
}

void TQFTB_13_Alternative::FormShow()
{
    // Without a chosen dependant, it sends the user to the details screen before any answer or row
    // is read.
    if (DependantIndex() < 0) {
        ScreenItem = kItemDetails;
        common::ShowRequestedScreen();
        return;
    }
    const circumstances::Initial initial = InitialAnswers();
    TextLblMessage->SetText(Lines(circumstances::MessageText(initial)));
    TextLblYellowBox->SetText(Lines(circumstances::YellowBoxText(initial.birth)));
    TextLblYellowBox->SetCurrentSection(0);
    // Set only past the index check. Until then, Answer returns None and CanLeave lets the user
    // go.
    answering_ = true;
    PersonaliseForDependant(LabelName);

    // Five hidden answers must be present; TaxEditPE is not among them.
    const bool ready = !TaxEditIsEmpty(TaxEditFTEd) && !TaxEditIsEmpty(TaxEditSS) && !TaxEditIsEmpty(TaxEditAWOL) &&
                       !TaxEditIsEmpty(TaxEditAussie) && !TaxEditIsEmpty(TaxEditAgreedPer);
    XGrid1->setEnabled(ready);
    DisabledTableCover->setVisible(!ready);
    if (!ready)
        return;
    // Care is carried into the current rows, which are written back, and then the whole table is
    // normalised with no row marked as edited (index -1).
    PutRows(circumstances::CarryCare(initial, Rows()));
    NormaliseRows(0);
}

std::vector<circumstances::Row> TQFTB_13_Alternative::Rows() const
{
    std::vector<circumstances::Row> rows;
    for (int r = 1; r < XGrid1->RowCount(); ++r)
        rows.push_back({XGrid1->CellText(kDateCol, r), XGrid1->CellText(kEventCol, r), XGrid1->CellText(kCareCol, r)});
    return rows;
}

void TQFTB_13_Alternative::PutRows(const std::vector<circumstances::Row>& rows)
{
    // Cells are flattened row by row, in date, event and care order.
    std::vector<std::string> cells;
    for (const circumstances::Row& row : rows) {
        cells.push_back(row.date);
        cells.push_back(row.event);
        cells.push_back(row.care);
    }
    // Compared before loading, so DataChanged is raised only when the content really differs.
    if (rows != Rows())
        DataChanged = true;
    XGrid1->LoadFromList(cells);
}

void TQFTB_13_Alternative::NormaliseRows(int row)
{
    const std::vector<circumstances::Row> rows = Rows();
    // An edited row with no date or no event is left alone until both are entered.
    if (row > 0) {
        const circumstances::Row& edited = rows[static_cast<std::size_t>(row - 1)];
        if (common::CellBlank(edited.date) || Trim(edited.event).empty())
            return;
    }
    // Normalise receives the edited row's zero-based index, the text the cell held on entry, and
    // whether a death was already reported. The returned flag is kept for the next call.
    const circumstances::Outcome out =
        circumstances::Normalise(InitialAnswers(), rows, row - 1, remembered_, deathReported_);
    deathReported_ = out.deathReported;
    if (out.rows != rows)
        PutRows(out.rows);
    // Notices are shown in order, errors through ShowError and the rest through ShowInfo.
    for (const circumstances::Notice& notice : out.notices) {
        if (notice.error)
            ShowError(notice.text);
        else
            ShowInfo(notice.text);
    }
}

void TQFTB_13_Alternative::XGrid1EnterCell(int col, int row)
{
    remembered_ = XGrid1->CellText(col, row);
    // The date and event columns pick sections 0 and 1. The care column picks 2 when the row's
    // event is a care change, else 3.
    int section = col;
    if (col == kCareCol)
        section = XGrid1->CellText(kEventCol, row) == circumstances::kCareChange ? 2 : 3;
    TextLblYellowBox->SetCurrentSection(section);
}

void TQFTB_13_Alternative::XGrid1ExitCell(int col, int row, int& toCol, int& toRow, bool& enterExitCell)
{
    // Only a readable date is checked. A refused date keeps the cursor in the cell and skips
    // normalising; an unreadable one goes straight on to NormaliseRows.
    if (col == kDateCol) {
        const std::optional<int> day = common::CellDate(XGrid1->CellText(kDateCol, row));
        if (day) {
            if (const std::optional<std::string> refusal = circumstances::DateRefusal(*day, InitialAnswers().birth)) {
                ShowError(*refusal);
                enterExitCell = false;
                return;
            }
        }
    }
    NormaliseRows(row);
    // Keeps the move inside the data rows (1 up to RowCount - 1) and the three columns.
    toRow = std::clamp(toRow, 1, XGrid1->RowCount() - 1);
    toCol = std::clamp(toCol, 0, kColumns - 1);
}

void TQFTB_13_Alternative::XGrid1PicklistDropdown(int col, int row, std::vector<std::string>& picklist)
{
    if (col != kEventCol)
        return;
    // An event without a date is cleared with an error, and the choices are still built
    // afterwards.
    if (common::CellBlank(XGrid1->CellText(kDateCol, row)) && !Trim(XGrid1->CellText(kEventCol, row)).empty()) {
        ShowError("You can not enter a value unless a date is entered in the left column");
        XGrid1->SetCells(kEventCol, row, QString());
    }
    // The choices depend on the initial answers, all rows and this row's zero-based index.
    picklist = circumstances::EventChoices(InitialAnswers(), Rows(), row - 1);
}

bool TQFTB_13_Alternative::CanLeave()
{
    // Going back never waits on a half-typed row: it is stored as it stands, to finish later.
    if (!answering_ || common::Backtracking())
        return true;
    return CheckRequiredColumns(XGrid1, "", true);
}

TAnswer TQFTB_13_Alternative::Answer(QObject*)
{
    // Before FormShow has passed its checks, there is nothing to answer.
    if (!answering_)
        return TAnswer::None;
    if (common::Backtracking())
        return TAnswer::Stay;
    if (TScreenHost* host = Host())
        host->SaveWorksheet();
    const int d = DependantIndex();
    bool dependant = false;
    {
        // The braces end the engine operation before routing. The loop stops at the first day that
        // passes the test, and otherwise tries every day of the year.
        EngineOperation op;
        for (int day = kIncomeYearFirstDay; day <= kIncomeYearLastDay && !dependant; ++day)
            dependant = engine::DependantTest(op.Context(), d, tkProfile, day);
    }
    if (!dependant) {
        SetIndexField(kNotQualifyingReason, kReasonNeverDependant);
        ScreenItem = kItemNotQualifying;
        return TAnswer::Go;
    }
    const std::optional<int> birth = BirthDate();
    // An age over 5 at the year start leads to the another-child item. An age of 5 or less, or no
    // birth date, leads to the multiple-birth item.
    ScreenItem = birth && AgeAtYearStart(*birth) > 5 ? kItemAnotherChild : kItemMultipleBirth;
    return TAnswer::Go;
}
