/*
 * Collects a dependant's names, sex, date of birth, and Yes/No answers on full-time study and
 * overseas travel, in a worksheet that the constructor opens or reuses. Typing in any of the four
 * detail edits rebuilds a hidden display name, and FormShow uses that name to find a rollover
 * notice. CanLeave refuses to let the user leave while FirstProblem reports a gap, and Answer
 * picks the next screen: another child, not qualifying by age, the overseas table, or the age
 * rule's route. Both CanLeave and Answer run SpouseBirthConfirmed, and confirmedBirth_ keeps the
 * user from being asked twice about the same typed date.
 */
#include "tqftb_09.h"

#include <QCheckBox>
#include <QLabel>

#include <variant>

#include "data_clearing.h"
#include "deletion_integrity.h"
#include "control_binding.h"
#include "dependant_common.h"
#include "dependant_rules.h"
#include "field_store.h"
#include "run_state.h"
#include "screen_builder.h"
#include "screen_common.h"
#include "screen_host.h"
#include "tax_edit.h"
#include "text_functions.h"
#include "text_label.h"
#include "validation.h"
#include "win1252.h"

using namespace dependants;

namespace {

using tags::dependant::kFamilyName;
using tags::dependant::kFemale;
using tags::dependant::kGivenName;
using tags::dependant::kMale;
using tags::dependant::kOtherNames;
using tags::dependant::kOverseasLongNo;
using tags::dependant::kOverseasLongYes;
using tags::dependant::kOverseasThisYearNo;
using tags::dependant::kOverseasThisYearYes;
using tags::dependant::kStudyNotAllYear;

// FormShow joins this prefix to the stored display name to make the key that the rollover notice
// is looked up and taken under.
const char* const kRolloverPrefix = "FTB Dependant details - ";
// EmptiedPersonMayGo asks this when the screen is left holding no data at all.
const char* const kEmptiedDependantQuestion =
    "Every detail of this dependant has been removed. Are you sure you want to delete the selected worksheet?";
const char* const kLateBirth =
    "Check dependant's date of birth. Date of birth cannot be later than the end of the year.";
// ConfirmClearFields shows this in Answer when the two overseas answers are not both Yes.
const char* const kClearOverseas =
    "As you have not answered \"Yes\" to both the questions relating to overseas travel, any time you spent overseas "
    "by this dependant will not affect your FTB claim. The information you have allreay entered in the overseas "
    "travel table (on the next screen) will be deleted. \r\r"
    "If you wish to continue with this deletion select \"Yes\". Select \"No\" and set the answer to both overseas "
    "questions to \"Yes\" before proceeding if you wish to save the information you have already entered in the "
    "overseas periods table.";

// Builds restricted name-text settings with the given length limit: 30 for family and other names,
// 15 for the given name.
TaxEditSettings NameSettings(int length)
{
    TaxEditSettings s;
    s.MaxLength = length;
    s.OvelDataType = TOvelDataType::odRestrictedNameText;
    return s;
}

// Builds a 90 by 20 check box at the given position, with a Latin-1 caption and the given field
// tag.
QCheckBox* Box(QWidget* parent, const char* name, int left, int top, const char* caption, int tag)
{
    return build::CheckBox(parent, name, QRect(left, top, 90, 20), QString::fromLatin1(caption), tag);
}

}  // namespace

TQFTB_09::TQFTB_09()
{
    setObjectName(QStringLiteral("TQFTB_09"));
    common::SetUpForm(this, 550, kIconForm);
    SetEmptyWorksheetGoes(true);
    SetStoredWhenLeft(true);
    if (TScreenHost* host = Host()) {
        host->ShowWorksheetPanel(QStringLiteral("Existing dependants"));
        // An "another worksheet" request becomes a new one. A new request is redirected to the
        // first existing worksheet (index 0) when the group already has rows.
        int index = DependantIndex();
        if (index == kAnotherWorksheetIndex)
            index = kNewWorksheetIndex;
        else if (index == kNewWorksheetIndex && WorksheetHasRows(kGroup))
            index = 0;
        SetDependantIndex(index);
        // Worksheets are numbered from 1 but the index is zero-based, so index 0 opens worksheet
        // 1; LeaveAllowed reverses this by subtracting 1.
        if (index == kNewWorksheetIndex)
            host->OpenWorksheetGroup(kGroup);
        else
            host->OpenWorksheetGroupAt(kGroup, index + 1);
        SetWorksheetMarker(kWorksheetMarkerOpen);
    }

    TextLbl1 = build::TextLabel(this, "TextLbl1", QRect(8, 8, 614, 40),
                                {R"(<T1>Dependant's details<.><L14>)",
                                 R"(<L10>Enter the details of a child you cared for during the income year.)"});

    // The loop at 131 takes its accessible names from these captions by position, so they must
    // stay in the same order as the edits there. Labels sit 2 pixels below each 21-high edit.
    const char* captions[] = {"Family name", "Given name", "Other names", "Date of birth"};
    const int tops[] = {60, 88, 116, 144};
    for (int i = 0; i < 4; ++i)
        build::Label(this, qPrintable(QStringLiteral("LabelField%1").arg(i + 1)), QRect(8, tops[i] + 2, 150, 20),
                     QString::fromLatin1(captions[i]));
    TaxEdit1 = build::TaxEdit(this, "TaxEdit1", QRect(170, 60, 240, 21), kFamilyName, NameSettings(30));
    TaxEdit2 = build::TaxEdit(this, "TaxEdit2", QRect(170, 88, 160, 21), kGivenName, NameSettings(15));
    TaxEdit5 = build::TaxEdit(this, "TaxEdit5", QRect(170, 116, 240, 21), kOtherNames, NameSettings(30));
    TaxEditSettings date;
    date.NumericType = TNumericType::ntDate;
    date.MaxLength = 10;
    TaxEditDOB = build::TaxEdit(this, "TaxEditDOB", QRect(170, 144, 100, 21), kBirthDate, date);
    // Every change to a name or the birth date rebuilds the display name, so ID always reflects
    // the current text.
    for (int i = 0; i < 4; ++i) {
        TTaxEdit* edits[] = {TaxEdit1, TaxEdit2, TaxEdit5, TaxEditDOB};
        edits[i]->setAccessibleName(QString::fromLatin1(captions[i]));
        connect(edits[i], &QLineEdit::textChanged, this, [this] { RebuildDisplayName(); });
    }
    // ID is bound to kName and stays hidden, so the stored name only ever comes from
    // RebuildDisplayName.
    ID = build::TaxEdit(this, "ID", QRect(430, 60, 190, 21), kName);
    ID->setAccessibleName(QStringLiteral("Display name"));
    ID->hide();

    build::Label(this, "LabelSex", QRect(8, 176, 150, 20), QStringLiteral("Sex"));
    chbSexMale = Box(this, "chbSexMale", 170, 176, "Male", kMale);
    chbSexFemale = Box(this, "chbSexFemale", 270, 176, "Female", kFemale);
    PairChecks(chbSexMale, chbSexFemale);

    auto* study = build::TextLabel(
        this, "TextLblEduc", QRect(8, 212, 440, 36),
        {R"(Was this dependant enrolled in <C12;T4;J550>full time study<.> for the whole period)",
         R"(1 July <V99998> to 30 June <V99999>?)"});
    common::AnswerYearTags(study, {common::kYearFirst, common::kYearSecond});
    chbEducYes = Box(this, "chbEducYes", 460, 212, "Yes", kStudyAllYear);
    chbEducNo = Box(this, "chbEducNo", 540, 212, "No", kStudyNotAllYear);
    PairChecks(chbEducYes, chbEducNo);

    auto* overseas = build::TextLabel(
        this, "TextLblOS", QRect(8, 258, 440, 36),
        {R"(Has this dependant travelled overseas for a continuous period of 26 weeks)",
         R"(or more since 1 July <V99997>?)"});
    common::AnswerYearTags(overseas, {common::kYearRuleStart});
    chbOSYes = Box(this, "chbOSYes", 460, 258, "Yes", kOverseasLongYes);
    chbOSNo = Box(this, "chbOSNo", 540, 258, "No", kOverseasLongNo);
    PairChecks(chbOSYes, chbOSNo);

    auto* thisYear = build::TextLabel(
        this, "TextLblOSThisYear", QRect(8, 304, 440, 36),
        {R"(Has this dependant travelled overseas at any time during the income year)",
         R"((1 July <V99998> to 30 June <V99999>)?)"});
    common::AnswerYearTags(thisYear, {common::kYearFirst, common::kYearSecond});
    chbOSThisYearYes = Box(this, "chbOSThisYearYes", 460, 304, "Yes", kOverseasThisYearYes);
    chbOSThisYearNo = Box(this, "chbOSThisYearNo", 540, 304, "No", kOverseasThisYearNo);
    PairChecks(chbOSThisYearYes, chbOSThisYearNo);

    // Each Yes/No box names its question for a screen reader.
    const std::pair<QCheckBox*, const char*> questions[] = {
        {chbEducYes, "Full time study for the whole year: Yes"}, {chbEducNo, "Full time study for the whole year: No"},
        {chbOSYes, "Overseas 26 weeks or more: Yes"},           {chbOSNo, "Overseas 26 weeks or more: No"},
        {chbOSThisYearYes, "Overseas this year: Yes"},           {chbOSThisYearNo, "Overseas this year: No"}};
    for (const auto& [box, name] : questions)
        box->setAccessibleName(QString::fromLatin1(name));

    // Stays hidden until FormShow finds rollover data for this dependant.
    RolloverLbl = build::Label(
        this, "RolloverLbl", QRect(8, 440, 614, 20),
        QStringLiteral("Data on this screen has been rolled over from your 2002 tax return and needs to be reviewed."));
    RolloverLbl->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
    RolloverLbl->hide();
}

void TQFTB_09::FormShow()
{
    // RolloverTake is called whether or not the notice was found.
    const std::string rollover = kRolloverPrefix + GetFieldText(kName);
    RolloverLbl->setVisible(RolloverHas(rollover));
    RolloverTake(rollover);
    // Marks kDetailsVisited each time the screen is shown.
    SetFieldChecked(kDetailsVisited);
}

void TQFTB_09::RebuildDisplayName()
{
    // DisplayName takes given name, other names, family name and birth date in that order, which
    // differs from the order of the fields on screen. Each text is converted lossily to
    // Windows-1252 on the way in and converted back for ID.
    ID->setText(FromWin1252(DisplayName(ToWin1252Lossy(TaxEdit2->text()), ToWin1252Lossy(TaxEdit5->text()),
                                        ToWin1252Lossy(TaxEdit1->text()), ToWin1252Lossy(TaxEditDOB->text()))));
}

bool TQFTB_09::HoldsData() const { return ScreenHasData(this); }

// Checks run in screen order and the first gap wins. For example, with a family name but no given
// name, only the Given Name message comes back. Only the late-birth problem names a control to
// focus.
std::optional<TQFTB_09::Problem> TQFTB_09::FirstProblem() const
{
    if (TaxEditIsEmpty(TaxEdit1))
        return Problem{"Please enter this dependant's \"Family Name\"."};
    if (TaxEditIsEmpty(TaxEdit2))
        return Problem{"Please enter this dependant's \"Given Name\"."};
    if (!chbSexMale->isChecked() && !chbSexFemale->isChecked())
        return Problem{"Please enter this dependant's \"Sex\"."};
    if (TaxEditIsEmpty(TaxEditDOB))
        return Problem{"Please enter this dependant's \"Date of Birth\""};
    if (!chbEducYes->isChecked() && !chbEducNo->isChecked())
        return Problem{"Please enter whether this dependant was in full time education for the whole year."};
    // Leaving either overseas question unanswered gives the same single message.
    if ((!chbOSYes->isChecked() && !chbOSNo->isChecked()) ||
        (!chbOSThisYearYes->isChecked() && !chbOSThisYearNo->isChecked()))
        return Problem{"Please answer both questions pertaining to travel overseas."};
    // A date that CellDate cannot read is not reported here; only a readable date after
    // kIncomeYearLastDay is refused.
    const std::optional<int> birth = common::CellDate(ToWin1252Lossy(TaxEditDOB->text()));
    if (birth && *birth > kIncomeYearLastDay)
        return Problem{kLateBirth, TaxEditDOB};
    return std::nullopt;
}

// Runs going back as well: a half-entered dependant is not left behind.
bool TQFTB_09::CanLeave()
{
    // Set on every call, before any check and whether or not leaving is then allowed.
    SetPrevRefusedItem(kItemDetails);
    // A screen with data must pass FirstProblem and the spouse check. An empty screen needs
    // EmptiedPersonMayGo's consent, and a refusal puts the focus on the family name.
    if (HoldsData()) {
        if (const std::optional<Problem> problem = FirstProblem()) {
            if (problem->focus)
                problem->focus->setFocus(Qt::OtherFocusReason);
            ShowError(problem->message);
            return false;
        }
        if (!SpouseBirthConfirmed())
            return false;
    } else if (!common::EmptiedPersonMayGo(kDependantWorksheetGroup, kEmptiedDependantQuestion)) {
        TaxEdit1->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Reached only when every check has passed.
    LeaveAllowed();
    return true;
}

// A dependant born on a spouse's birthday is more often a slip than a fact: the user confirms it,
// once for each date typed. Dates and names are taken from the same spouse worksheet.
bool TQFTB_09::SpouseBirthConfirmed()
{
    const std::string birthText = Trim(ToWin1252Lossy(TaxEditDOB->text()));
    // The trimmed date is compared, so surrounding spaces do not cause a second question about the
    // same date.
    if (birthText == confirmedBirth_)
        return true;
    // Only spouse values holding a string are compared, and only the first spouse with the same
    // trimmed date triggers the question. The break after a Yes stops further spouses from being
    // asked about.
    for (int s = 0, n = HighestWorksheetNumber(kSpouseWorksheetGroup); s < n; ++s) {
        const WorksheetVariant birth = WorksheetValue(kSpouseWorksheetGroup, s, tags::spouse::kBirthDate);
        const auto* birthOfSpouse = std::get_if<std::string>(&birth);
        if (!birthOfSpouse || Trim(*birthOfSpouse) != birthText)
            continue;
        const WorksheetVariant stored = WorksheetValue(kSpouseWorksheetGroup, s, tags::spouse::kName);
        const auto* storedName = std::get_if<std::string>(&stored);
        // A spouse with no stored name leaves a gap in the question rather than failing.
        const std::string name = storedName ? *storedName : std::string();
        const std::string question =
            "This dependant has the same date of birth as a spouse already entered " + name +
            ".\rAre you sure this dependant's date of birth is correct?\r\rIf there is an error spouse's record "
            "you should go back to the spouse screen and fix this after entering all this dependant's details.";
        // A No returns without recording the date, so the next attempt asks again.
        if (!AskWarningYesNo(question, "Warning"))
            return false;
        break;
    }
    // Recorded both after a Yes and when no spouse shares the date, so neither CanLeave nor Answer
    // repeats the loop for this date.
    confirmedBirth_ = birthText;
    return true;
}

void TQFTB_09::LeaveAllowed()
{
    TScreenHost* host = Host();
    if (!host)
        return;
    // Stores the host's one-based worksheet number as a zero-based dependant index for the
    // following screens, then hides the panel the constructor opened.
    SetDependantIndex(host->GetWorksheetNumber() - 1);
    host->HideWorksheetPanel();
}

// Any refusal is left to the leave check, which shows it: the answer only picks the way on.
TAnswer TQFTB_09::Answer(QObject*)
{
    if (common::Backtracking())
        return TAnswer::Stay;
    const std::optional<int> birth = common::CellDate(ToWin1252Lossy(TaxEditDOB->text()));
    // An unfinished screen, or an unreadable birth date, aims at the another-child item. The leave
    // check then refuses the move and shows why.
    if (!HoldsData() || FirstProblem() || TaxEditIsEmpty(TaxEdit1) || !birth) {
        ScreenItem = kItemAnotherChild;
        return TAnswer::Go;
    }
    if (TScreenHost* host = Host()) {
        // Saved before the index is read, so a newly created worksheet already has its number.
        host->SaveWorksheet();
        SetDependantIndex(host->GetWorksheetNumber() - 1);
    }
    // AgeRule takes the birth day and the whole-year study answer. When it reports tooOld, the age
    // reason is stored for TQFTB_12 to show.
    const AgeRoute route = AgeRule(*birth, chbEducYes->isChecked());
    if (route.tooOld) {
        SetIndexField(kNotQualifyingReason, kReasonAge);
        ScreenItem = kItemNotQualifying;
        return TAnswer::Go;
    }
    // Only two Yes answers lead to the overseas periods table; any other pair falls through to the
    // deletion question.
    if (chbOSYes->isChecked() && chbOSThisYearYes->isChecked()) {
        ScreenItem = kItemOverseas;
        return TAnswer::Go;
    }
    // Asked before anything is deleted: a No keeps the user here with every answer as it was.
    if (!SpouseBirthConfirmed())
        return TAnswer::Stay;
    // When ConfirmClearFields returns true, the age rule's route is taken; otherwise the item
    // returns to these details, so the overseas table is kept.
    ScreenItem = ConfirmClearFields({kOverseasTable}, "Data deletion pending", "", false, kClearOverseas)
                     ? route.item
                     : kItemDetails;
    return TAnswer::Go;
}
