/*
 * Shows who counts as a maintenance recipient and collects every maintenance payer's name in a
 * one-column list. The recipient list is rebuilt on each FormShow, and the label below it is moved
 * down to fit, all inside a scroll area. A payer already present becomes read-only when its cell
 * is entered. Next sorts the list and chooses the following item by whether any payer was saved.
 */
#include "tqftb_32.h"

#include <QScrollArea>

#include "maintenance_common.h"
#include "prompts.h"
#include "run_state.h"
#include "screen_builder.h"
#include "screen_common.h"
#include "screen_items.h"
#include "text_label.h"
#include "xgrid.h"
#include "win1252.h"

namespace {

// A name longer than kNameSplit characters wraps once, and each recipient line is kLineHeight
// pixels tall.
constexpr int kNameSplit = 70;
constexpr int kLineHeight = 20;

const char* const kNoEditing =
    "You cannot delete or edit records already in this table.\r\n\r\nIf you have added a payer incorrectly, and you "
    "do not enter their name in later screens Vorn will ignore the incorrect payer.";

}  // namespace

TQFTB_32::TQFTB_32()
{
    setObjectName(QStringLiteral("TQFTB_32"));
    common::SetUpForm(this, 573, kIconForm);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setGeometry(8, 8, 614, 196);
    ScrollBox1->setFrameShape(QFrame::StyledPanel);
    ScrollBox1->setFocusPolicy(Qt::NoFocus);
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inner = new QWidget;
    inner->setObjectName(QStringLiteral("ScrollBoxInner"));
    TextLbl1 = build::TextLabel(inner, "TextLbl1", QRect(4, 4, 580, 24),
                                {R"(<T1>Maintenance received throughout the year by the following individuals:<.>)"});
    TextLblRecipients = build::TextLabel(inner, "TextLblRecipients", QRect(4, 28, 580, kLineHeight), {""});
    TextLbl2 = build::TextLabel(
        inner, "TextLbl2", QRect(4, 48, 580, 84),
        {R"(may affect your FTB entitlement. Maintenance received by anyone not listed above does not)",
         R"(affect your entitlement.)",
         R"()",
         R"(<T1>Enter below the names of <C12;T5;J573>all<.;T1> the people who paid maintenance to any of the)",
         R"(individuals listed above at any time during the income year 1 July <V99998> to 30 June <V99999>.<.>)"});
    common::AnswerYearTags(TextLbl2, {common::kYearFirst, common::kYearSecond});
    ScrollBox1->setWidget(inner);

    XGrid1 = build::Table(this, "XGrid1", QRect(8, 214, 279, 203), maintenance::kPayersList,
                          {"Payer|2|0|0|0|F|F|0||||0|0|0|"}, 10);
    XGrid1->SetColWidths(0, 276);
    XGrid1->setAccessibleName(QStringLiteral("Maintenance payers"));
    // A payer already in the table is kept as it is: the later tables name payers by their text.
    // One typed on this visit stays editable until the user leaves its cell.
    XGrid1->OnEnterCell = [this](QObject*, int col, int row) {
        // Only the row being entered can be read-only; moving to a blank cell resets this to -1.
        enteredFilledRow_ = XGrid1->CellText(col, row).empty() ? -1 : row;
    };
    XGrid1->RowReadOnly = [this](int row) { return row == enteredFilledRow_; };
    XGrid1->OnReadOnlyKey = [](QObject*, int, int) { ShowError(kNoEditing); };
}

std::vector<std::string> TQFTB_32::RecipientLines()
{
    // "you" comes first, then the spouses, then the relevant dependants, in the order those lists
    // give.
    std::vector<std::string> names{"you"};
    for (const maintenance::Person& spouse : maintenance::Spouses())
        names.push_back(spouse.name);
    for (const maintenance::Person& dependant : maintenance::RelevantDependants())
        names.push_back(dependant.name);
    std::vector<std::string> lines;
    for (const std::string& name : names) {
        lines.push_back("  \x95   " + name.substr(0, kNameSplit));
        // Only one continuation line is made, so a 150-character name gives a bulleted line of 70
        // and an indented line of 80.
        if (name.size() > std::size_t(kNameSplit))
            lines.push_back("       " + name.substr(kNameSplit));
    }
    return lines;
}

void TQFTB_32::FillRecipients()
{
    QStringList lines;
    for (const std::string& line : RecipientLines()) {
        // Names are shown as text, never read as mark-up; each line has its own 20 pixels.
        QString text = FromWin1252(line);
        text.replace(QLatin1Char('<'), QChar(0x2039)).replace(QLatin1Char('>'), QChar(0x203A));
        // Each line gets a Y offset of its index times 20. For example, three names give offsets
        // 0, 20 and 40 and a height of 60.
        lines << QStringLiteral("<Y%1>").arg(int(lines.size()) * kLineHeight) + text;
    }
    const int height = int(lines.size()) * kLineHeight;
    TextLblRecipients->SetText(lines);
    TextLblRecipients->setGeometry(4, 28, 580, height);
    // TextLbl2 follows the list. The inner widget grows to hold both labels plus one spare line,
    // so the scroll area can reach the end.
    TextLbl2->move(4, 28 + height);
    ScrollBox1->widget()->resize(590, TextLbl1->height() + height + TextLbl2->height() + kLineHeight);
}

void TQFTB_32::FormShow()
{
    FillRecipients();
    XGrid1->setFocus(Qt::OtherFocusReason);
    XGrid1->EnterCell(0, 1);
}

TAnswer TQFTB_32::Answer(QObject*)
{
    // Sorting happens before the backtracking check, so the list is sorted even when going back.
    XGrid1->SortByColumns("0");
    if (common::Backtracking())
        return TAnswer::Stay;
    // An empty saved list means no payers were entered, so the nobody-received item follows.
    ScreenItem = XGrid1->SaveToList().empty() ? items::kNobodyReceived : items::kPayersDone;
    return TAnswer::Go;
}
