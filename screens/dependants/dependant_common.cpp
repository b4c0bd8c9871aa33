/*
 * Helpers the dependant screens share. They open the worksheet of the dependant whose index is in
 * the field store, send the interview on through the age rule by writing ScreenItem, tie Yes/No
 * check boxes together, and personalise the frame caption.
 */
#include "dependant_common.h"

#include <QCheckBox>

#include "child_form.h"
#include "dependant_rules.h"
#include "field_store.h"
#include "personalise.h"
#include "run_state.h"
#include "screen_host.h"
#include "screen_common.h"
#include "validation.h"
#include "win1252.h"

namespace dependants {

bool OpenCurrentDependant(TChildForm* form)
{
    const int index = DependantIndex();
    TScreenHost* host = Host();
    if (index < 0 || !host)
        return false;
    // The stored index is 0-based, while worksheet numbers start at 1.
    host->OpenWorksheetGroupAt(kGroup, index + 1);
    form->SetWorksheetMarker(kWorksheetMarkerOpen);
    host->HideWorksheetPanel();
    return true;
}

std::optional<int> BirthDate() { return common::CellDate(GetFieldText(kBirthDate)); }

void ApplyAgeRule()
{
    const std::optional<int> birth = BirthDate();
    // With no dependant or no readable birth date, the interview moves on to the next child.
    if (DependantIndex() < 0 || !birth) {
        ScreenItem = kItemAnotherChild;
        return;
    }
    const AgeRoute route = AgeRule(*birth, FieldChecked(kStudyAllYear));
    ScreenItem = route.item;
    // The age reason is written only when the dependant is too old; it is never cleared here.
    if (route.tooOld)
        SetIndexField(kNotQualifyingReason, kReasonAge);
}

void PairChecks(QCheckBox* a, QCheckBox* b)
{
    // Only checking one box clears the other, so both may be left unchecked. The receiver is the
    // connection context, so the link ends when that box is destroyed.
    QObject::connect(a, &QCheckBox::toggled, b, [b](bool on) {
        if (on)
            b->setChecked(false);
    });
    QObject::connect(b, &QCheckBox::toggled, a, [a](bool on) {
        if (on)
            a->setChecked(false);
    });
}

void PersonaliseCaption(TChildForm* form, const char* caption)
{
    // The caption is personalised as Windows-1252 text and converted only for display.
    form->SetCaption(FromWin1252(PersonaliseText(caption, PersonRole::Dependant)));
}

}  // namespace dependants
