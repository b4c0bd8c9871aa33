/*
 * Asks three yes/no questions about the one spouse and picks the next screen from the answers. The
 * first pair of radio buttons is stored under its own tags. The separated and blended pairs are
 * stored through four hidden check boxes: FormShow copies them into the buttons, and RadioClick
 * copies the buttons back after every click, so the check boxes hold the saved state and the
 * buttons only show it. Answer sends the user either to the marital-status table or past it, and
 * CanLeave stores the screen and then holds the user on it until every pair has an answer.
 */
#include "tqftb_06b.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

#include "deletion_integrity.h"
#include "field_store.h"
#include "run_state.h"
#include "screen_builder.h"
#include "screen_common.h"
#include "screen_host.h"
#include "screen_items.h"
#include "tags.h"
#include "text_label.h"
#include "validation.h"

namespace {

// The first pair's tags: these buttons are stored directly, unlike the other two pairs.
constexpr int kSpouseAtStartYes = tags::claimant::kSpouseOnFirstJuly;
constexpr int kSpouseAtStartNo = tags::claimant::kNoSpouseOnFirstJuly;
constexpr int kSeparatedYes = tags::claimant::kSeparatedYes;
constexpr int kSeparatedNo = tags::claimant::kNotSeparated;
constexpr int kBlendedYes = tags::claimant::kBlendedYes;
constexpr int kBlendedNo = tags::claimant::kNotBlended;

// Shown by CanLeave whenever any of the three pairs is still blank.
const char* const kPairUnanswered = "Please make a selection from each radio button pair before moving on.";

}  // namespace

TQFTB_06b::TQFTB_06b()
{
    setObjectName(QStringLiteral("TQFTB_06b"));
    common::SetUpForm(this, 539, kIconForm);
    SetStoredWhenLeft(true);

    TextLbl1 = build::TextLabel(
        this, "TextLbl1", QRect(8, 16, 480, 220),
        {R"(<T1; X10;S10><Y0>Did you have a spouse on 1 July <V99998>?)",
         R"(<Y75>Were you widowed or did you <C12;T5;J540>separate from your spouse<.;T1;S10>)",
         R"(at any time after 1 July <V99998> (including the period )",
         R"(since the end of the income year)?  )",
         R"(<Y165>Was your family a <C12;T5;J541>blended family<.;T1;S10> at any time during the)",
         R"(period from 1 July <V99998> to 30 June <V99999>?)"});
    // Answers the label's year tags with the two years of the income year.
    common::AnswerYearTags(TextLbl1, {common::kYearFirst, common::kYearSecond});

    // YesNoPair hands the created buttons back through its last two arguments; the button members
    // are still null before this call, and every later use depends on them being set here.
    GroupBoxAtStart = common::YesNoPair(this, "GroupBoxAtStart", 12, "RadioButtonInAtStartYes", kSpouseAtStartYes,
                                        "RadioButtonInatStartNo", kSpouseAtStartNo, RadioButtonInAtStartYes,
                                        RadioButtonInatStartNo);
    // The other two pairs are kept in hidden check boxes; the buttons themselves are not stored.
    GroupBoxSep = common::YesNoPair(this, "GroupBoxSep", 87, "RadioButtonYesSep", 0, "RadioButtonNoSep", 0,
                                    RadioButtonYesSep, RadioButtonNoSep);
    GroupBoxBld = common::YesNoPair(this, "GroupBoxBld", 177, "RadioButtonYesBld", 0, "RadioButtonNoBld", 0,
                                    RadioButtonYesBld, RadioButtonNoBld);

    TextLblYellowBox = common::YellowBox(
        this, "TextLblYellowBox", QRect(8, 340, 614, 82),
        {R"(<y6;X8>A blended family is one in which you or your spouse cared for a child from a previous)",
         R"(relationship. If you separated from your spouse, were widowed, or had a blended family at any time)",
         R"(during the income year, you will be asked for your marital status over the whole year on the next)",
         R"(screen.)"});

    // One box for Yes and one for No per question, so an unanswered question (both unchecked)
    // stays distinct from a No.
    CheckBoxSeparated = build::CheckBox(this, "CheckBoxSeparated", QRect(8, 440, 20, 17), QString(), kSeparatedYes);
    CheckBoxSeparatedNo = build::CheckBox(this, "CheckBoxSeparatedNo", QRect(30, 440, 20, 17), QString(), kSeparatedNo);
    CheckBoxBlended = build::CheckBox(this, "CheckBoxBlended", QRect(52, 440, 20, 17), QString(), kBlendedYes);
    CheckBoxBlendedNo = build::CheckBox(this, "CheckBoxBlendedNo", QRect(74, 440, 20, 17), QString(), kBlendedNo);
    for (QCheckBox* hidden : {CheckBoxSeparated, CheckBoxSeparatedNo, CheckBoxBlended, CheckBoxBlendedNo})
        hidden->hide();

    // All six buttons run RadioClick, though only the four separated and blended buttons have
    // check boxes to update.
    for (QRadioButton* radio : {RadioButtonInAtStartYes, RadioButtonInatStartNo, RadioButtonYesSep, RadioButtonNoSep,
                                RadioButtonYesBld, RadioButtonNoBld})
        connect(radio, &QRadioButton::clicked, this, [this] { RadioClick(); });
    // Each pair is named by its question; its buttons by their captions.
    GroupBoxAtStart->setAccessibleName(QStringLiteral("Did you have a spouse on 1 July 2002?"));
    GroupBoxSep->setAccessibleName(
        QStringLiteral("Were you widowed or did you separate from your spouse at any time after 1 July 2002?"));
    GroupBoxBld->setAccessibleName(QStringLiteral("Was your family a blended family at any time during the income year?"));
}

void TQFTB_06b::FormShow()
{
    // Restores the two mirrored pairs from the stored check boxes; the first pair is stored
    // directly and needs no copying.
    RadioButtonYesSep->setChecked(CheckBoxSeparated->isChecked());
    RadioButtonNoSep->setChecked(CheckBoxSeparatedNo->isChecked());
    RadioButtonYesBld->setChecked(CheckBoxBlended->isChecked());
    RadioButtonNoBld->setChecked(CheckBoxBlendedNo->isChecked());
}

void TQFTB_06b::RadioClick()
{
    // Copies all four buttons at once, so after any click the check boxes match the buttons
    // exactly.
    CheckBoxSeparated->setChecked(RadioButtonYesSep->isChecked());
    CheckBoxSeparatedNo->setChecked(RadioButtonNoSep->isChecked());
    CheckBoxBlended->setChecked(RadioButtonYesBld->isChecked());
    CheckBoxBlendedNo->setChecked(RadioButtonNoBld->isChecked());
}

bool TQFTB_06b::AllAnswered() const
{
    const auto answered = [](const QRadioButton* yes, const QRadioButton* no) {
        return yes->isChecked() || no->isChecked();
    };
    // For example, a first pair answered Yes with the blended pair still blank gives false.
    return answered(RadioButtonInAtStartYes, RadioButtonInatStartNo) && answered(RadioButtonYesSep, RadioButtonNoSep) &&
           answered(RadioButtonYesBld, RadioButtonNoBld);
}

// The same spouse all year, never separated and no blended family: the marital status needs no
// table.
TAnswer TQFTB_06b::Answer(QObject*)
{
    // Going back does not reroute: ScreenItem is left as it was.
    if (common::Backtracking())
        return TAnswer::Stay;
    // Unanswered pairs count as "not Yes" here. With only "spouse on 1 July: Yes" checked and the
    // other pairs blank, the user is routed past the table, but the table is kept because
    // AllAnswered is false.
    if (!RadioButtonYesBld->isChecked() && !RadioButtonYesSep->isChecked() && !RadioButtonInatStartNo->isChecked()) {
        ScreenItem = items::kSpousesDone;
        // Only once the answers are complete: the leave check keeps an unanswered screen, and the
        // table must still be there when the user answers differently.
        if (AllAnswered())
            ClearField(kMaritalStatusTable);
    } else {
        // A separation, a blended family or no spouse on 1 July needs the status over the whole
        // year.
        ScreenItem = items::kMaritalTable;
    }
    return TAnswer::Go;
}

bool TQFTB_06b::CanLeave()
{
    if (common::Backtracking())
        return true;
    // The screen is stored before the check, so a partly answered screen keeps what was entered
    // even when leaving is refused; without a host nothing is stored.
    if (TScreenHost* host = Host())
        host->StoreScreen();
    if (AllAnswered())
        return true;
    ShowError(kPairUnanswered);
    return false;
}
