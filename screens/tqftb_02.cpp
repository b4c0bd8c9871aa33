/*
 * Asks whether the FTB claim is excluded for the whole income year, and routes on the answer. The
 * Yes and No buttons and, once the form is shown, the Next button all go to ChildFormYesNoClick.
 * Yes deletes every FTB answer, if the user agrees, and leaves for the next section; No moves on
 * to the next screen of this section.
 */
#include "tqftb_02.h"

#include "data_clearing.h"
#include "opening_common.h"
#include "run_state.h"
#include "screen_protocol.h"
#include "text_label.h"

TQFTB_02::TQFTB_02()
{
    setObjectName(QStringLiteral("QFTB_02"));
    SetCaption(QStringLiteral("Family Tax Benefit"));
    SetHelpContext(584);
    SetIconKind(kIconQuestion);
    ShowYesButton = true;
    ShowNoButton = true;
    OnYesNoClick = [this](QObject* sender) { ChildFormYesNoClick(sender); };

    TextLbl1 = build::TextLabel(this, "TextLbl1", QRect(8, 16, 614, 200), {
        R"(<T1>Does the following apply for the whole of the <V99998>-<V99999> income year?<.;L14>)",
        R"(<L12><X10>•<X25>You, or another person, have already claimed 100% of the FTB for your children)",
        R"(as a <C12;T4;J524>direct payment through the Family Assistance Office<.> (FAO);)",
        R"(<X10>•<X25>another person (for example a former spouse) claims, or intends to claim, 100% of)",
        R"(the FTB for your children through the tax system; or)",
        R"(<X10>•<X25>you have waived your eligibility for FTB for all of your dependants.)",
        R"()",
        R"(<X0>If any of these applies for the whole income year, answer <T1>Yes<.>. You then cannot complete)",
        R"(an FTB claim through the tax system, and Vorn will take you to the next section of your return.)",
        R"()",
        R"(If none of them applies for the whole year, answer <T1>No<.> to go on with your claim.)",
    });
    // The label asks for its year tags through this hook; they are answered from opening::Year2002
    // and opening::Year2003.
    TextLbl1->OnScreenTag = [this](QObject* s, int id, QString& tag) { TextLblScreenTag(s, id, tag); };

    TextLbl2 = opening::YellowBox(this, "TextLbl2", QRect(8, 226, 614, 62), {
        R"(<X8;y6;T1>Note<.>)",
        R"(<X8>FTB paid to you directly by the FAO for a period cannot also be claimed through the tax)",
        R"(<X8>system for that same period.)",
    });
}

void TQFTB_02::TextLblScreenTag(QObject*, int ScreenTagID, QString& Tag)
{
    opening::AnswerYears(opening::Year2002 | opening::Year2003, ScreenTagID, Tag);
}

void TQFTB_02::FormShow()
{
    opening::ShowYesNo();
    // Next is routed through the same handler as the Yes and No buttons.
    NextHook = OnYesNoClick;
}

// Yes: no claim can be made through the tax system this year, so nothing entered for it is kept.
void TQFTB_02::ChildFormYesNoClick(QObject* Sender)
{
    // Going back neither deletes data nor moves on.
    if (opening::Backtracking())
        return;
    if (opening::AnsweredYes(Sender)) {
        if (!DeleteAllFTBData())
            return;  // the user kept the data: stay on the question
        opening::LeaveForNextSection();
    } else {
        // No: the next screen in this section.
        ScreenItem += 1;
    }
    // Reached after either answer, unless the deletion was refused.
    opening::ShowRequestedScreen();
}
