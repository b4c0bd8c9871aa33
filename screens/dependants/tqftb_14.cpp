/*
 * Asks whether the current child came from a single or a multiple birth, and keeps the answer as a
 * one-digit birth count in a hidden edit bound to kMultipleBirth. Each of the four radio buttons
 * writes its own number into that edit when it is switched on. FormShow goes the other way and
 * checks the button whose number matches the stored count. Answer saves the worksheet and moves on
 * to the question about another child.
 */
#include "tqftb_14.h"

#include <QRadioButton>

#include "control_binding.h"
#include "dependant_common.h"
#include "dependant_rules.h"
#include "run_state.h"
#include "screen_builder.h"
#include "screen_common.h"
#include "screen_host.h"
#include "tax_edit.h"
#include "text_label.h"

using namespace dependants;

namespace {
// The length of "RadioButton", so mid(11) on "RadioButton3" leaves "3".
constexpr int kRadioPrefix = 11;  // "RadioButton" before the birth count
}

TQFTB_14::TQFTB_14()
{
    setObjectName(QStringLiteral("TQFTB_14"));
    common::SetUpForm(this, 571, kIconForm);
    OpenCurrentDependant(this);

    TextLbl1 = build::TextLabel(this, "TextLbl1", QRect(8, 8, 614, 22),
                                {R"(<T1>Indicate below if this child is from a single or multiple birth. <.>)"});
    TextLbl2 = build::TextLabel(
        this, "TextLbl2", QRect(8, 40, 614, 40),
        {R"(The multiple birth allowance may increase your entitlement for children under 6 years of age born as)",
         R"(triplets, quadruplets or more.)"});

    TaxEditSettings count;
    count.NumericType = TNumericType::ntNumeric;
    count.ValidChars = "0..9";
    count.MaxLength = 1;
    TaxEditMultiBirth = build::TaxEdit(this, "TaxEditMultiBirth", QRect(0, 0, 20, 20), kMultipleBirth, count);
    TaxEditMultiBirth->setAccessibleName(QStringLiteral("Multiple birth"));
    TaxEditMultiBirth->hide();

    const char* captions[] = {"Single Birth (not eligible for MBA)", "Twins (not eligible for MBA)",
                              "Triplets (may be eligible for MBA)", "Quadruplets or greater (may be eligible for MBA)"};
    // Pointers to the members let one loop create the four buttons and still fill each named
    // field.
    QRadioButton** radios[] = {&RadioButton1, &RadioButton2, &RadioButton3, &RadioButton4};
    for (int i = 0; i < 4; ++i) {
        const QString name = QStringLiteral("RadioButton%1").arg(i + 1);
        QRadioButton* radio =
            build::RadioButton(this, qPrintable(name), QRect(40, 100 + 30 * i, 400, 20), QString::fromLatin1(captions[i]));
        // Switching one button on also fires toggled(false) on the one switched off, so only the
        // button being switched on writes. Its number becomes the count: for example, Triplets
        // (RadioButton3) stores "3".
        connect(radio, &QRadioButton::toggled, this, [this, radio](bool on) {
            if (on)
                TaxEditMultiBirth->SetValueText(radio->objectName().mid(kRadioPrefix));
        });
        *radios[i] = radio;
    }
}

void TQFTB_14::FormShow()
{
    // An empty count defaults to a single birth, so one button is always shown chosen for a fresh
    // child.
    if (TaxEditIsEmpty(TaxEditMultiBirth))
        TaxEditMultiBirth->SetValueText(QStringLiteral("1"));
    // The match ignores case, so "Radiobutton" matches "RadioButton". A count with no button, such
    // as "5", leaves all four unchecked. Checking a button fires toggled, which writes the same
    // count back.
    const QString wanted = QStringLiteral("Radiobutton") + TaxEditMultiBirth->text().trimmed();
    for (QRadioButton* radio : {RadioButton1, RadioButton2, RadioButton3, RadioButton4}) {
        if (radio->objectName().compare(wanted, Qt::CaseInsensitive) == 0)
            radio->setChecked(true);
    }
}

TAnswer TQFTB_14::Answer(QObject*)
{
    // Going back leaves the screen without saving or choosing the next item.
    if (common::Backtracking())
        return TAnswer::Stay;
    if (TScreenHost* host = Host())
        host->SaveWorksheet();
    ScreenItem = kItemAnotherChild;
    return TAnswer::Go;
}
