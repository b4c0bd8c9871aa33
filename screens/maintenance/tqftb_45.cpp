/*
 * Asks one question about every relevant dependant at once, listing them by name in HTML that is
 * rebuilt each time the form shows. Yes starts entry for each dependant from the new-worksheet
 * index and goes to the dependant person screen. No loads each listed dependant's worksheet in
 * turn, marks it answered, offers to clear its data and saves it back. Whether the last
 * dependant's data was kept then decides between the next dependant item and validation.
 */
#include "tqftb_45.h"

#include <QFont>
#include <QTextEdit>

#include "dependant_person.h"
#include "deletion_integrity.h"
#include "field_store.h"
#include "maintenance_common.h"
#include "maintenance_progress.h"
#include "run_state.h"
#include "screen_builder.h"
#include "screen_common.h"
#include "screen_host.h"
#include "screen_items.h"
#include "text_label.h"
#include "validation.h"
#include "win1252.h"

TQFTB_45::TQFTB_45()
{
    setObjectName(QStringLiteral("TQFTB_45"));
    common::SetUpForm(this, 576, kIconQuestion);

    RichEdit1 = maintenance::BuildListedQuestion(this, QRect(8, 8, 614, 340),
                                                 QStringLiteral("Maintenance for any of the dependants listed"));

    TextLblYellowBox = common::YellowBox(
        this, "TextLblYellowBox", QRect(8, 372, 614, 44),
        {R"(<s0;y6;X8>Maintenance income received by or for any dependants not listed will have no bearing on your FTB)",
         R"(<X8>entitlement.)"});
    TextLblYellowBox->SetCurrentSection(0);
}

QString TQFTB_45::QuestionHtml()
{
    QStringList lines;
    // Each name is converted from Windows-1252 and HTML-escaped, so "Ann & Bo" is added as "Ann
    // &amp; Bo" and shows as text rather than markup; with no dependants the red paragraph is
    // empty.
    for (const maintenance::Person& child : maintenance::RelevantDependants())
        lines << QStringLiteral("&nbsp;&nbsp;&bull;&nbsp;&nbsp;&nbsp;") + FromWin1252(child.name).toHtmlEscaped();
    return QStringLiteral("<p>Receipt of maintenance income or entitlement to maintenance income for any of the "
                          "following dependants:</p>"
                          "<p style=\"color:#ff0000; font-weight:bold\">%1</p>"
                          "<p>may affect your FTB entitlement.</p>"
                          "<p style=\"font-weight:bold\">Did you, your spouse, or any of the dependants listed receive "
                          "maintenance income for any of these dependants OR<br>Were you, your spouse, or any of the "
                          "dependants listed entitled to receive maintenance income for any of these dependants?</p>")
        .arg(lines.join(QStringLiteral("<br>")));
}

void TQFTB_45::FormShow()
{
    // Rebuilt on every show so the list follows the current set of relevant dependants.
    RichEdit1->setHtml(QuestionHtml());
    common::ShowYesNo();
}

TAnswer TQFTB_45::Answer(QObject* Sender)
{
    if (common::Backtracking())
        return TAnswer::Stay;
    if (common::AnsweredYes(Sender)) {
        // The index is reset to kNewWorksheetIndex before NextDependantMaintenanceItem runs, and
        // ScreenItem is then set to the dependant person screen.
        SetDependantIndex(kNewWorksheetIndex);
        NextDependantMaintenanceItem();
        ScreenItem = items::kDependantPerson;
    } else {
        // A false result from ConfirmClear counts as kept. The flag is overwritten on each pass,
        // so only the last dependant counts: with three dependants where the first is kept and the
        // last cleared, it ends false and leads to validation.
        bool lastKept = false;
        TScreenHost* host = Host();
        for (const maintenance::Person& child : maintenance::RelevantDependants()) {
            // Without a host no worksheet can be loaded, so the loop stops and lastKept keeps its
            // value from the previous pass.
            if (!host)
                break;
            // Worksheet slots are addressed one-based, hence child.index + 1. The field write and
            // the clear act on the worksheet just loaded, which is saved back to the same slot.
            host->LoadWorksheetDirect(kDependantWorksheetGroup, child.index + 1);
            SetFieldStr(maintenance::kPersonAnswered, "1");
            lastKept = !dependant::ConfirmClear(child.name);
            host->SaveWorksheetDirect(kDependantWorksheetGroup, child.index + 1);
        }
        // If the last dependant kept data, the flow returns to per-dependant entry; otherwise it
        // moves on to validation.
        if (lastKept)
            NextDependantMaintenanceItem();
        else
            ScreenItem = items::kValidate;
    }
    return TAnswer::Go;
}
