/*
 * Records a dependant's circumstances at the start of the income year, or on the day of birth if
 * the child was born during it. These are five Yes/No questions, the date of any absence without
 * consent, and the share of care. Each question's radio pair writes kAnswerYes or kAnswerNo into a
 * hidden one-digit edit, and FormShow reads "2" back as Yes and "1" as No. CareChosen and
 * PercentTyped keep the care radios and the Shared care % edit in step in both directions.
 * CanLeave demands every answer, a percentage and, for an absent dependant, a usable absence date.
 * Button1Click clears checked_, so leaving for the shared care calculation skips those checks.
 */
#include "tqftb_49.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "date_text.h"
#include "control_binding.h"
#include "dependant_common.h"
#include "dependant_rules.h"
#include "field_store.h"
#include "personalise.h"
#include "run_state.h"
#include "screen_builder.h"
#include "screen_common.h"
#include "screen_host.h"
#include "screen_protocol.h"
#include "tax_edit.h"
#include "text_label.h"
#include "validation.h"
#include "win1252.h"

using namespace dependants;

namespace {

// Indexes for Questions; kQuestionCount is the number of Yes/No questions, five.
enum QuestionIndex { kStudy, kSupport, kResident, kScheme, kAbsent, kQuestionCount };

const char* const kIneligible =
    "This dependant will be ineligible for FTB unless this circumstance changes at some time during the income year.";
const char* const kIneligibleAtSixteen =
    "After this dependant's sixteenth birthday, this dependant will be ineligible for FTB unless this circumstance "
    "changes at some time during the income year.";
const char* const kSharedCare =
    "You have indicated that this dependant is in shared care. Please enter a shared care % between 1 and 99. If you "
    "need help to work out the percentage, click the \"Calculate Shared Care\" button.";
const char* const kUnanswered = "Please make a selection for all Yes / No answers before moving on.";
const char* const kNoPercent = "Please enter a \"Shared care %\" before moving on.";
const char* const kAbsenceDateMissing =
    "As this dependant has been recorded with an initial circumstance \"Absent without consent\" you must enter the "
    "date they went absent. If this dependant was not initially absent without consent you should select \"No\" for "
    "this option.";
const char* const kAbsenceAfterStart =
    "The date a dependant went absent without consent must be on or before the start of the income year (1/7/2002) "
    "or, if the child was born after the start of the income year, the child's date of birth.";

// The accessible name joins the question and the caption, for example "Absent without consent:
// No".
QRadioButton* Radio(QWidget* box, const char* name, int left, const char* caption, const char* question)
{
    QRadioButton* radio = build::RadioButton(box, name, QRect(left, 3, 56, 18), QString::fromLatin1(caption));
    radio->setAccessibleName(QString::fromLatin1(question) + QStringLiteral(": ") + QString::fromLatin1(caption));
    return radio;
}

// One question: its text on the left, Yes and No on the right in a box of their own.
QGroupBox* YesNoRow(QWidget* parent, const char* boxName, int top, build::Lines text, const char* question,
                    const char* yesName, const char* noName, QRadioButton*& yes, QRadioButton*& no)
{
    build::TextLabel(parent, qPrintable(QStringLiteral("Text%1").arg(QLatin1String(boxName))), QRect(8, top, 470, 32),
                     text);
    // Each row gets its own borderless box, so its Yes and No are exclusive only with each other
    // and not with the other rows' buttons.
    QGroupBox* box = build::GroupBox(parent, boxName, QRect(490, top - 2, 130, 24), QString());
    box->setFlat(true);
    box->setStyleSheet(QStringLiteral("QGroupBox { border: 0px; margin: 0px; padding: 0px; }"));
    yes = Radio(box, yesName, 6, "Yes", question);
    no = Radio(box, noName, 66, "No", question);
    return box;
}

// A hidden one-character holder that stores one question's answer under its tag.
TTaxEdit* AnswerEdit(QWidget* parent, const char* name, int tag)
{
    TaxEditSettings s;
    s.NumericType = TNumericType::ntNumeric;
    s.MaxLength = 1;
    TTaxEdit* edit = build::TaxEdit(parent, name, QRect(0, 0, 20, 20), tag, s);
    edit->setAccessibleName(QString::fromLatin1(name));
    edit->hide();
    return edit;
}

// Answers are compared as trimmed text.
std::string Text(const TTaxEdit* edit) { return ToWin1252Lossy(edit->text().trimmed()); }

}  // namespace

TQFTB_49::TQFTB_49()
{
    setObjectName(QStringLiteral("TQFTB_49"));
    common::SetUpForm(this, 585, kIconForm);
    SetStoredWhenLeft(true);
    OpenCurrentDependant(this);

    TextLblHeading = build::TextLabel(this, "TextLblHeading", QRect(8, 8, 614, 22), {});
    TextLblMessage = build::TextLabel(
        this, "TextLblMessage", QRect(8, 32, 614, 36),
        {R"(<s0>Answer the questions below as this dependant's circumstances stood at the end of 1 July <V99998>.)",
         R"(<s1>Answer the questions below as this dependant's circumstances stood on the day they were born.)"});
    common::AnswerYearTags(TextLblMessage, {common::kYearFirst});

    // The education row sits in a panel so that FormShow can swap the whole row for a plain
    // statement when study covers the whole year.
    PanelFullTimeEd = build::Panel(this, "PanelFullTimeEd", QRect(0, 72, 630, 36));
    YesNoRow(PanelFullTimeEd, "GroupBoxFullTimeEd", 4, {R"(Was this dependant in <T1>full time education<.>?)"},
             "Full time education", "RadioButton5", "RadioButton6", RadioButton5, RadioButton6);
    LabelFullTimeEd = build::Label(this, "LabelFullTimeEd", QRect(8, 76, 614, 20),
                                   QStringLiteral("This dependant was in full time education for the whole income year"));
    LabelFullTimeEd->hide();
    YesNoRow(this, "GroupBoxSS", 112,
             {R"(Was this dependant receiving an income support payment or a payment under a)",
              R"(labour market program?)"},
             "Income support", "RadioButton3", "RadioButton4", RadioButton3, RadioButton4);
    YesNoRow(this, "GroupBoxAussie", 150,
             {R"(Was this dependant an Australian resident for social security purposes or)",
              R"(living with you?)"},
             "Australian resident or living with you", "RadioButton7", "RadioButton9", RadioButton7, RadioButton9);
    YesNoRow(this, "GroupBoxPE", 188,
             {R"(Was this dependant receiving a payment under a prescribed education scheme?)"},
             "Prescribed education scheme", "RadioButton11", "RadioButton10", RadioButton11, RadioButton10);
    YesNoRow(this, "GroupBoxAWOL", 226, {R"(Was this dependant absent without your consent?)"},
             "Absent without consent", "RadioButton1", "RadioButton2", RadioButton1, RadioButton2);

    build::Label(this, "LabelAWOLDate", QRect(40, 262, 300, 20), QStringLiteral("Date the dependant went absent"));
    TaxEditSettings date;
    date.NumericType = TNumericType::ntDate;
    date.MaxLength = 10;
    // Enabled only while the absence answer is Yes; see UpdateAbsenceDate.
    tedAWOLDate = build::TaxEdit(this, "tedAWOLDate", QRect(490, 260, 100, 21), kAbsenceDate, date);
    tedAWOLDate->setAccessibleName(QStringLiteral("Date the dependant went absent"));

    build::TextLabel(this, "TextLblCare", QRect(8, 300, 614, 22), {R"(<T1>Care of this dependant<.>)"});
    // The three care choices share this box, so picking one unchecks the other two.
    QGroupBox* care = build::GroupBox(this, "GroupBoxCare", QRect(8, 322, 400, 26), QString());
    care->setFlat(true);
    care->setStyleSheet(QStringLiteral("QGroupBox { border: 0px; margin: 0px; padding: 0px; }"));
    RBFullCareYes = build::RadioButton(care, "RBFullCareYes", QRect(0, 4, 100, 18), QStringLiteral("Full care"));
    RBFullCareNo =
        build::RadioButton(care, "RBFullCareNo", QRect(110, 4, 140, 18), QStringLiteral("Not in your care"));
    RadioButton8 = build::RadioButton(care, "RadioButton8", QRect(260, 4, 120, 18), QStringLiteral("Shared care"));
    build::Label(this, "LabelAgreedPer", QRect(420, 326, 100, 20), QStringLiteral("Shared care %"));
    TaxEditSettings percent;
    percent.NumericType = TNumericType::ntNumeric;
    percent.MaxLength = 3;
    // The range runs from 0 to 100; PercentTyped reads 0 as not in care and 100 as full care.
    percent.Validate = true;
    percent.MinVal = 0;
    percent.MaxVal = 100;
    TaxEditAgreedPer = build::TaxEdit(this, "TaxEditAgreedPer", QRect(530, 324, 60, 21), kCarePercent, percent);
    TaxEditAgreedPer->setAccessibleName(QStringLiteral("Shared care %"));
    Button1 = build::Button(this, "Button1", QRect(8, 360, 240, 25), QStringLiteral("Calculate your shared care %"));

    TaxEditFTEd = AnswerEdit(this, "TaxEditFTEd", kStudyAnswer);
    TaxEditSS = AnswerEdit(this, "TaxEditSS", kSupportAnswer);
    TaxEditAussie = AnswerEdit(this, "TaxEditAussie", kResidentAnswer);
    TaxEditPE = AnswerEdit(this, "TaxEditPE", kSchemeAnswer);
    TaxEditAWOL = AnswerEdit(this, "TaxEditAWOL", kAbsenceAnswer);

    // clicked fires for user clicks but not for setChecked, so FormShow restoring the buttons does
    // not trigger Answered's messages.
    for (int i = 0; i < kQuestionCount; ++i) {
        const Question q = Questions(i);
        connect(q.yes, &QRadioButton::clicked, this, [this, i] { Answered(i, true); });
        connect(q.no, &QRadioButton::clicked, this, [this, i] { Answered(i, false); });
    }
    for (QRadioButton* r : {RBFullCareYes, RBFullCareNo, RadioButton8})
        connect(r, &QRadioButton::clicked, this, [this, r] { CareChosen(r); });
    // textEdited comes only from typing, so values that CareChosen sets do not loop back into
    // PercentTyped.
    connect(TaxEditAgreedPer, &QLineEdit::textEdited, this, [this] { PercentTyped(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

TQFTB_49::Question TQFTB_49::Questions(int i) const
{
    switch (i) {
    case kStudy: return {RadioButton5, RadioButton6, TaxEditFTEd};
    case kSupport: return {RadioButton3, RadioButton4, TaxEditSS};
    case kResident: return {RadioButton7, RadioButton9, TaxEditAussie};
    case kScheme: return {RadioButton11, RadioButton10, TaxEditPE};
    // kAbsent falls to the default case, and so does any index outside the enum.
    default: return {RadioButton1, RadioButton2, TaxEditAWOL};
    }
}

void TQFTB_49::FormShow()
{
    // Without an open dependant, the screen hands over to the details screen at once. answering_
    // then stays false, so Answer and CanLeave do nothing.
    if (DependantIndex() < 0) {
        ScreenItem = kItemDetails;
        common::ShowRequestedScreen();
        return;
    }
    // Study for the whole year fills in Yes and hides the question.
    const bool wholeYear = FieldChecked(kStudyAllYear);
    if (wholeYear)
        TaxEditFTEd->setText(QString::number(kAnswerYes));
    PanelFullTimeEd->setVisible(!wholeYear);
    LabelFullTimeEd->setVisible(wholeYear);

    const std::optional<int> birth = BirthDate();
    // A child born on the year's first day counts as not born in the year, and the heading shows
    // that day either way. A later birth date shows the birth date in the heading and message
    // section 1.
    const bool bornInYear = birth && *birth > kIncomeYearFirstDay;
    const std::string atStart = bornInYear ? DateText(*birth) : DateText(kIncomeYearFirstDay);
    TextLblHeading->SetText(QStringList{
        FromWin1252(PersonaliseText("<T1>Initial circumstance (" + atStart + ") for DName<.>", PersonRole::Dependant))});
    TextLblMessage->SetCurrentSection(bornInYear ? 1 : 0);

    // An unanswered absence question defaults to No, so the date field starts disabled.
    if (TaxEditIsEmpty(TaxEditAWOL))
        TaxEditAWOL->setText(QString::number(kAnswerNo));
    for (int i = 0; i < kQuestionCount; ++i) {
        const Question q = Questions(i);
        const std::string answer = Text(q.answer);
        q.yes->setChecked(answer == "2");
        q.no->setChecked(answer == "1");
    }
    // Picks the care radio from the stored percentage, then enables or clears the absence date to
    // match the stored answer.
    PercentTyped();
    UpdateAbsenceDate();
    // Set last: from here on, Answer and CanLeave act on this visit.
    answering_ = true;
}

void TQFTB_49::Answered(int question, bool yes)
{
    Questions(question).answer->setText(QString::number(yes ? kAnswerYes : kAnswerNo));
    // A No to residence or a Yes to income support is told at once that FTB would be lost, but the
    // answer still stands.
    if ((question == kResident && !yes) || (question == kSupport && yes)) {
        ShowInfo(kIneligible);
    } else if (question == kScheme && yes) {
        const std::optional<int> birth = BirthDate();
        // A dependant aged 16 or over at the start of the year is ineligible throughout; one who
        // turns 16 during the year is ineligible only after the birthday. Without a birth date, no
        // message shows.
        if (birth && AgeAtYearStart(*birth) >= 16)
            ShowInfo(kIneligible);
        else if (birth && AgeAtYearEnd(*birth) >= 16)
            ShowInfo(kIneligibleAtSixteen);
    } else if (question == kAbsent) {
        UpdateAbsenceDate();
    }
}

void TQFTB_49::CareChosen(QRadioButton* care)
{
    // Full care and not in care fix the percentage at 100 and 0.
    if (care == RBFullCareYes) {
        TaxEditAgreedPer->SetValueText(QStringLiteral("100"));
    } else if (care == RBFullCareNo) {
        TaxEditAgreedPer->SetValueText(QStringLiteral("0"));
        ShowInfo(kIneligible);
    } else {
        const QString percent = TaxEditAgreedPer->text().trimmed();
        // Shared care cannot keep 0 or 100, so such a value is cleared and focus moves to the edit
        // for a new one. Any value in between stays.
        if (percent == QLatin1String("0") || percent == QLatin1String("100")) {
            TaxEditAgreedPer->clear();
            ShowInfo(kSharedCare);
            TaxEditAgreedPer->setFocus(Qt::OtherFocusReason);
        }
    }
}

void TQFTB_49::PercentTyped()
{
    const QString percent = TaxEditAgreedPer->text().trimmed();
    QRadioButton* care = nullptr;
    // For example, "100" checks Full care, "0" checks Not in your care, "45" checks Shared care,
    // and empty text unchecks all three.
    if (percent == QLatin1String("100"))
        care = RBFullCareYes;
    else if (percent == QLatin1String("0"))
        care = RBFullCareNo;
    else if (!percent.isEmpty())
        care = RadioButton8;
    if (care) {
        care->setChecked(true);
        return;
    }
    // None chosen: lift the exclusivity for a moment to clear the group.
    for (QRadioButton* r : {RBFullCareYes, RBFullCareNo, RadioButton8}) {
        // setChecked(false) has no effect on a checked auto-exclusive button, hence the toggle
        // around it.
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
}

void TQFTB_49::UpdateAbsenceDate()
{
    // Any answer other than Yes clears the date as well as disabling it, so no stale date is kept.
    const bool absent = Text(TaxEditAWOL) == "2";
    if (!absent)
        tedAWOLDate->clear();
    tedAWOLDate->setEnabled(absent);
}

// The calculation screen comes back here: the answers are kept as they stand, unchecked.
void TQFTB_49::Button1Click()
{
    if (TScreenHost* host = Host())
        host->SaveWorksheet();
    checked_ = false;
    ScreenItem = kItemSharedCare;
    common::ShowRequestedScreen();
}

TAnswer TQFTB_49::Answer(QObject*)
{
    // Before FormShow has finished, or after it redirected, the screen gives no answer.
    if (!answering_)
        return TAnswer::None;
    if (common::Backtracking())
        return TAnswer::Stay;
    // Moving forward goes on to the table of later changes.
    ScreenItem = kItemChanges;
    return TAnswer::Go;
}

bool TQFTB_49::CanLeave()
{
    // Checks run only when moving forward during an answered visit with checked_ set.
    if (!answering_ || !checked_ || common::Backtracking())
        return true;
    // The loop stops at the first unanswered question, so only one message shows.
    for (int i = 0; i < kQuestionCount && MayLeave; ++i) {
        const std::string answer = Text(Questions(i).answer);
        if (answer != "1" && answer != "2") {
            ShowError(kUnanswered);
            MayLeave = false;
        }
    }
    // The percentage is required whatever the loop found.
    RequireEdit(TaxEditAgreedPer, kNoPercent, true);
    // The date is checked only when everything so far has passed and the absence answer is Yes.
    if (MayLeave && Text(TaxEditAWOL) == "2")
        CheckAbsenceDate();
    return MayLeave;
}

void TQFTB_49::CheckAbsenceDate()
{
    // An empty date stops the check here.
    RequireEdit(tedAWOLDate, kAbsenceDateMissing, true);
    if (!MayLeave)
        return;
    const std::optional<int> absent = common::CellDate(Text(tedAWOLDate));
    const std::optional<int> birth = BirthDate();
    // An unreadable date or an unknown birth date is let through unchecked.
    if (!absent || !birth)
        return;
    const auto refuse = [this](const std::string& message) {
        tedAWOLDate->setFocus(Qt::OtherFocusReason);
        ShowError(message);
        MayLeave = false;
    };
    // For a child born after the year's first day, any date later than the birth date is also
    // after that first day and is refused. Only the birth date itself, once confirmed, can pass.
    if (*absent < *birth) {
        refuse("The date a dependant went absent without consent must be on or after the child's date of birth (" +
               DateText(*birth) + ").");
    } else if (*absent == *birth) {
        // A date equal to the birth date passes only after confirmation; answering No keeps the
        // user on the date field.
        if (!AskWarningYesNo("You have entered the date the dependant went absent as being the same as the "
                             "dependant's date of birth.\rAre you sure this is correct?",
                             "Warning")) {
            tedAWOLDate->setFocus(Qt::OtherFocusReason);
            MayLeave = false;
        }
    } else if (*absent > kIncomeYearFirstDay) {
        refuse(kAbsenceAfterStart);
    }
}
