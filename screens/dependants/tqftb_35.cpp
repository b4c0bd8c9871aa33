#include "tqftb_35.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include "dependant_common.h"
#include "dependant_rules.h"
#include "personalise.h"
#include "prompts.h"
#include "run_state.h"
#include "screen_builder.h"
#include "screen_common.h"
#include "screen_host.h"
#include "tags.h"
#include "tax_edit.h"
#include "text_label.h"

using namespace dependants;

namespace {

using tags::interview::kNightsInCare;
using tags::interview::kNightsInPeriod;
// The most nights that either count may hold.
constexpr int kMostNights = 365;
// Shown in place of a result. Answer takes any other text as a finished calculation.
const QString kNoResult = QStringLiteral("??");

TaxEditSettings Nights()
{
    TaxEditSettings s;
    s.NumericType = TNumericType::ntNumeric;
    // Three digits allow up to 999 to be typed; Button1Click refuses anything over kMostNights.
    s.MaxLength = 3;
    return s;
}

}  // namespace

TQFTB_35::TQFTB_35()
{
    setObjectName(QStringLiteral("TQFTB_35"));
    common::SetUpForm(this, 570, kIconForm);
    SetStoredWhenLeft(true);
    SetCaption(QStringLiteral("Shared Care and Shared Care Percentage"));
    OpenCurrentDependant(this);

    TextLbl1 = build::TextLabel(
        this, "TextLbl1", QRect(8, 8, 614, 140),
        {R"(<T1>Shared care<.><L14>)",
         R"(<L10>A child is in shared care when more than one person cares for the child. Your shared care percentage)",
         R"(is your share of the child's care during the assessment period. It can be worked out in one of three ways:)",
         R"(<X0>•<X10>from a family law order or a registered parenting plan;)",
         R"(<X0>•<X10>from the arrangements agreed between you and the other carers; or)",
         R"(<X0>•<X10>from the number of nights the child was in your care.)",
         R"()",
         R"(<X0>To work it out from the nights in care, enter the nights below and click <T1>Calculate<.>.)"});

    build::TextLabel(this, "TextLblInCare", QRect(8, 220, 430, 34),
                     {R"(<S10;AR;X420>Enter the number of nights during your assessment period)",
                      R"(<S10;AR;X420>you cared for this dependant:)"});
    TaxEditInCare = build::TaxEdit(this, "TaxEditInCare", QRect(450, 226, 60, 21), kNightsInCare, Nights());
    TaxEditInCare->setAccessibleName(
        QStringLiteral("Enter the number of nights during your assessment period you cared for this dependant"));
    build::TextLabel(this, "TextLblWholeTime", QRect(8, 264, 430, 34),
                     {R"(<S10;AR;X420>Enter the total number of nights during the assessment period)",
                      R"(<S10;AR;X420>(if you cared for this dependant for the whole year enter 365):)"});
    TaxEditWholeTime = build::TaxEdit(this, "TaxEditWholeTime", QRect(450, 270, 60, 21), kNightsInPeriod, Nights());
    TaxEditWholeTime->setAccessibleName(QStringLiteral("Enter the total number of nights during the assessment period"));

    Button1 = build::Button(this, "Button1", QRect(450, 310, 100, 25), QStringLiteral("Calculate"));
    build::Label(this, "LabelResultCaption", QRect(8, 350, 430, 20), QStringLiteral("Shared care percentage:"))
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelResult = build::Label(this, "LabelResult", QRect(450, 350, 60, 20), kNoResult);

    TaxEditSettings hidden;
    hidden.NumericType = TNumericType::ntNumeric;
    hidden.MaxLength = 3;
    hidden.ReadOnly = true;
    // Hidden and read-only, so the user never types here; Answer sets it from the result. It is
    // bound to kCarePercent, the same tag as the Shared care % edit on the initial-circumstances
    // screen.
    TaxEditCarePer = build::TaxEdit(this, "TaxEditCarePer", QRect(0, 0, 20, 20), kCarePercent, hidden);
    TaxEditCarePer->setAccessibleName(QStringLiteral("Shared care %"));
    TaxEditCarePer->hide();

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // A changed total makes any percentage already shown stale.
    connect(TaxEditWholeTime, &QLineEdit::textChanged, this, [this] { ResetResult(); });
    // Focus arriving on the nights-in-care edit is caught in eventFilter, which also resets the
    // result.
    TaxEditInCare->installEventFilter(this);
}

// The nights only serve the calculation: they go whenever the screen is left.
bool TQFTB_35::CanLeave()
{
    TaxEditInCare->clear();
    TaxEditWholeTime->clear();
    return true;
}

bool TQFTB_35::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TaxEditInCare && event->type() == QEvent::FocusIn)
        ResetResult();
    // Every event is passed on, so the filter only watches and never swallows input.
    return TChildForm::eventFilter(watched, event);
}

void TQFTB_35::ResetResult() { LabelResult->setText(kNoResult); }

void TQFTB_35::Button1Click()
{
    const long double inCare = TaxEditInCare->NumValue();
    const long double total = TaxEditWholeTime->NumValue();
    const auto refuse = [](TTaxEdit* edit, const std::string& message) {
        edit->setFocus(Qt::OtherFocusReason);
        ShowError(message);
    };
    // A value below 0.0011 counts as not filled, which catches both empty edits and zero. The
    // checks run in order and only the first failure is shown; each later refusal also moves focus
    // to the edit at fault.
    if (inCare <= 0.0011L || total <= 0.0011L) {
        ShowError("You must fill in both fields prior to calculating.");
    } else if (inCare > kMostNights) {
        refuse(TaxEditInCare, "Number of nights in an assessment period cannot exceed " + std::to_string(kMostNights));
    } else if (total > kMostNights) {
        refuse(TaxEditWholeTime,
               "The maximum number of nights in an assessment period is " + std::to_string(kMostNights));
    } else if (total < inCare) {
        refuse(TaxEditInCare, "The number of nights you cared for this dependant must be less than or equal to the "
                              "number of nights in the assessment period.");
    } else {
        // Both counts are truncated to whole nights before SharedCarePercent runs.
        LabelResult->setText(
            QString::number(SharedCarePercent(static_cast<int>(inCare), static_cast<int>(total))));
    }
}

TAnswer TQFTB_35::Answer(QObject*)
{
    const QString result = LabelResult->text();
    // Only a calculated result is offered. Whether the user accepts or declines, the screen goes
    // on to the initial circumstances item.
    if (result != kNoResult &&
        AskYesNo("You have calculated a shared care percentage of " + result.toStdString() +
                 ". Do you wish to make this value the initial shared care percentage for " +
                 CurrentDependantName() + "?")) {
        TaxEditCarePer->SetValueText(result);
        if (TScreenHost* host = Host())
            host->SaveWorksheet();
    }
    ScreenItem = kItemInitial;
    return TAnswer::Go;
}
