/*
 * Asks whether the claimant or any spouse received spousal maintenance, listing "you" and each
 * spouse in HTML that is rebuilt on every show. On Yes, the claimant's entry starts if the spousal
 * check is complete; otherwise the next spousal item is chosen. On No, the claimant and each
 * spouse are marked answered and offered a data clear. If anyone's data was kept, the person
 * screen reopens at the claimant; otherwise the spousal part ends.
 */
#include "tqftb_47.h"

#include <QFont>
#include <QTextEdit>

#include "deletion_integrity.h"
#include "field_store.h"
#include "maintenance_common.h"
#include "maintenance_progress.h"
#include "run_state.h"
#include "screen_builder.h"
#include "screen_common.h"
#include "screen_host.h"
#include "screen_items.h"
#include "spousal_person.h"
#include "text_label.h"
#include "validation.h"
#include "win1252.h"

TQFTB_47::TQFTB_47()
{
    setObjectName(QStringLiteral("TQFTB_47"));
    common::SetUpForm(this, 583, kIconQuestion);

    RichEdit1 = maintenance::BuildListedQuestion(this, QRect(8, 8, 614, 300),
                                                 QStringLiteral("Did any of the above individuals receive spousal maintenance"));

    TextLblYellowBox = common::YellowBox(
        this, "TextLblYellowBox", QRect(8, 372, 614, 44),
        {R"(<s0;y6;X8>Spousal maintenance income received by or for any individuals not listed will have no bearing on)",
         R"(<X8>your FTB entitlement.)"});
    TextLblYellowBox->SetCurrentSection(0);
}

QString TQFTB_47::QuestionHtml()
{
    // "you" is always first, so the list is never empty; with one spouse named Sam it has two
    // bullets, "you" and "Sam".
    QString list = QStringLiteral("&nbsp;&nbsp;&bull;&nbsp;&nbsp;&nbsp;you");
    for (const maintenance::Person& spouse : maintenance::Spouses())
        list += QStringLiteral("<br>&nbsp;&nbsp;&bull;&nbsp;&nbsp;&nbsp;") + FromWin1252(spouse.name).toHtmlEscaped();
    return QStringLiteral("<p>Spousal maintenance income received by any of the following individuals:</p>"
                          "<p style=\"color:#ff0000; font-weight:bold\">%1</p>"
                          "<p>may affect your FTB entitlement.</p>"
                          "<p style=\"font-weight:bold\">Did any of the above individuals receive spousal maintenance "
                          "at any time during the income year?</p>")
        .arg(list);
}

void TQFTB_47::FormShow()
{
    RichEdit1->setHtml(QuestionHtml());
    common::ShowYesNo();
}

TAnswer TQFTB_47::Answer(QObject* Sender)
{
    if (common::Backtracking())
        return TAnswer::Stay;
    if (common::AnsweredYes(Sender)) {
        // Once everyone has answered, editing restarts at the claimant's worksheet; before that,
        // NextSpousalMaintenanceItem decides. ScreenItem is set to the person screen afterwards in
        // both cases.
        if (SpousalMaintenanceCheck().complete)
            SetSpouseIndex(kNewWorksheetIndex);
        else
            NextSpousalMaintenanceItem();
        ScreenItem = items::kSpousalPerson;
    } else {
        // The claimant is marked answered before the clear prompt, whatever the choice made there.
        SetFieldStr(maintenance::kClaimantAnswered, "1");
        // kept starts from the claimant's result and is only ever set to true after that, so any
        // one person keeping data is enough.
        bool kept = !spousal::ConfirmClearClaimant();
        TScreenHost* host = Host();
        for (const maintenance::Person& spouse : maintenance::Spouses()) {
            // Without a host the spouses' worksheets cannot be reached, so the loop stops with
            // kept as it stands.
            if (!host)
                break;
            // Spouse slots are one-based; the field write and clear act on this loaded worksheet,
            // which is then saved to the same slot.
            host->LoadWorksheetDirect(kSpouseWorksheetGroup, spouse.index + 1);
            SetFieldStr(maintenance::kPersonAnswered, "1");
            if (!spousal::ConfirmClearSpouse(spouse.name))
                kept = true;
            host->SaveWorksheetDirect(kSpouseWorksheetGroup, spouse.index + 1);
        }
        // Kept data is there to be edited, starting with the claimant.
        if (kept) {
            SetSpouseIndex(kNewWorksheetIndex);
            ScreenItem = items::kSpousalPerson;
        } else {
            ScreenItem = items::kSpousalDone;
        }
    }
    return TAnswer::Go;
}
