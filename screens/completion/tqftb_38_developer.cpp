// The developer's testing panel of the completion pages: runs the engine's parts on the claim as
// it stands and shows what they produce. Built only in developer mode.
#include <QLabel>
#include <QPushButton>

#include <string>

#include "claim_validation.h"
#include "engine_types.h"
#include "family_profile.h"
#include "maintenance.h"
#include "prompts.h"
#include "screen_builder.h"
#include "tqftb_38.h"
#include "validation.h"

namespace {

// Joins the lines, each ended by CR LF, into one text and shows it in a single information box
// with an OK button, so an empty list gives an empty box.
void ShowLines(const FieldList& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    CurrentPrompts().Message(PromptIcon::None, PromptButtons::Ok, PromptAnswer::Ok, "Vorn", text);
}

}  // namespace

// Builds the grey testing panel near the foot of the page, with a caption label and one row of
// buttons beneath it, and wires each button to one engine call on the claim as it stands.
void TQFTB_38::BuildDeveloperPanel()
{
    Panel1 = build::Panel(this, "Panel1", QRect(16, 420, 598, 48));
    Panel1->setAutoFillBackground(true);
    QPalette p = Panel1->palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    Panel1->setPalette(p);
    Label1 = build::Label(Panel1, "Label1", QRect(6, 2, 300, 16), QStringLiteral("Testing Panel (Development & End FTB  Only) "));

    // Makes a button on the panel in the shared row and connects its click to `action` with the
    // form as context, so the connection ends when the form is destroyed.
    const auto button = [this](const char* name, int x, int width, const QString& caption, auto action) {
        QPushButton* b = build::Button(Panel1, name, QRect(x, 20, width, 24), caption);
        connect(b, &QPushButton::clicked, this, action);
        return b;
    };
    // Runs the payer build only for its side effects; nothing is shown and its result is dropped.
    SpeedButton1 = button("SpeedButton1", 6, 40, QStringLiteral("M"), [] { (void)BuildPayers(); });
    SpeedButton2 = button("SpeedButton2", 50, 40, QStringLiteral("D"), [] {
        FieldList lines;
        MaintenanceRelevantDependants(lines);
        ShowLines(lines);
    });
    SpeedButton3 = button("SpeedButton3", 94, 40, QStringLiteral("S"), [] {
        FieldList lines;
        SpouseList(lines);
        ShowLines(lines);
    });
    SpeedButton4 = button("SpeedButton4", 138, 40, QStringLiteral("P"), [] { (void)BuildDerivedClaimData(); });
    SpeedButton5 = button("SpeedButton5", 182, 40, QStringLiteral("ELS"), [] { (void)BuildDerivedClaimData(); });
    Button1 = button("Button1", 300, 140, QStringLiteral("Show claim check"), [] {
        FieldList lines;
        ValidateClaim(lines);
        ShowLines(lines);
    });
    Button3 = button("Button3", 446, 140, QStringLiteral("Count spouses"), [] {
        // Shows a single line with the highest spouse worksheet number.
        ShowLines({std::to_string(HighestWorksheetNumber(groups::kSpouses))});
    });
}
