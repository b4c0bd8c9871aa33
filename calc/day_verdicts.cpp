/*
 * Turns the name of a failed day test into wording for the taxpayer. ClaimantReason maps claimant
 * test names to a fixed phrase. DependantReason maps dependant test names and adds figures for day
 * `x` from the dependant's facts: birth date, care percentage, absence start, death date or
 * income. Names it does not know fall back to a general phrase, which is kNotAChild for
 * dependants.
 */
#include "day_verdicts.h"

#include <optional>

#include "amount_text.h"
#include "date_text.h"
#include "day_tests.h"

namespace verdicts {

namespace {

// The age at which the child last left full-time education on or before `x`, if it did.
std::optional<int> LeftEducationAge(const DependantFacts& dep, int x)
{
    // Keeps the latest dated StudyEnd on or before `x` and skips undated rows; with StudyEnd rows
    // on days 100 and 200 and x = 150, leftOn is 100.
    std::optional<int> leftOn;
    for (const EventRow& row : dep.events) {
        if (row.event == CircumstanceEvent::StudyEnd && row.date && *row.date <= x && (!leftOn || *row.date > *leftOn)) {
            leftOn = *row.date;
        }
    }
    if (!leftOn) return std::nullopt;
    return AgeAt(dep.birthDate, *leftOn);
}

std::string IncomeReason(const DependantFacts& dep, int x)
{
    const int age = AgeAt(dep.birthDate, x);
    // From 25 on, neither study nor income is mentioned.
    if (age >= 25) return "aged 25 or over";
    const bool studying = engine::InFullTimeEducation(dep, x);
    // Study changes the wording only at ages 5–15 and 21–24, so at 16–20 "not in full-time
    // education" is never added.
    const bool studyMatters = (age >= 5 && age <= 15) || (age >= 21 && age <= 24);
    std::string text;
    // A leaving date is used only while the child is not studying on `x`, so a child who left and
    // then resumed is described by age.
    if (const auto left = LeftEducationAge(dep, x); left && !studying) {
        text = "left full-time education at " + std::to_string(*left);
    } else {
        text = "aged " + std::to_string(age);
        if (!studying && studyMatters) text += " and not in full-time education";
    }
    // Follows the shared reading of the limit: an income of exactly 8347 fails and reads "is not
    // below the"; anything higher reads "is above the".
    if (!BelowDependantIncomeLimit(dep.ati)) {
        text += " and the income of " + AmountText(dep.ati) +
                (dep.ati > DependantIncomeLimit ? " is above the " : " is not below the ") +
                AmountText(DependantIncomeLimit) + " limit";
    }
    return text;
}

}  // namespace

std::string FromTo(int start, int end) { return "from " + DateText(start) + " to " + DateText(end); }

std::string ClaimantReason(std::string_view test)
{
    if (test == "Fao") return "Family Tax Benefit was paid to you through the Family Assistance Office";
    if (test == "Residency") return "you were not an Australian resident";
    // Matched by prefix, so any test name that begins with these words gets the same wording.
    if (test.starts_with("Greater than 3 Years OS")) return "you had been overseas for more than three years";
    if (test.starts_with("Overseas Permanent Departure")) return "you had left Australia permanently";
    return "you did not meet the conditions to claim";
}

std::string DependantReason(std::string_view test, const DependantFacts& dep, int x)
{
    if (test == "Born") return "not yet born (born " + DateText(dep.birthDate) + ")";
    if (test == "Permanent Departure") return "left Australia permanently";
    if (test == "Prescribed education scheme") return "received payments under a prescribed education scheme";
    if (test == "In receipt of Social security") return "received a pension, benefit or labour market program payment";
    if (test.starts_with("Shared care")) {
        const int care = engine::SharedCareAt(dep, x);
        // A negative value from SharedCareAt is reported as no agreed percentage rather than as a
        // number.
        if (care < 0) return "no care percentage was given";
        return "in your care " + std::to_string(care) + "% of the time, less than the 10% needed";
    }
    if (test == "Absent Without consent") {
        return "absent without your consent for more than 14 weeks (since " +
               DateText(engine::AbsenceStart(dep, x)) + ")";
    }
    if (test == "Overseas More than 3 years") return "overseas for more than three years";
    if (test == "Australian Residency") return "not an Australian resident or not living with you";
    if (test == "Alive") return "died on " + DateText(engine::DeathDate(dep));
    if (test == "Income Thresholds") return IncomeReason(dep, x);
    return kNotAChild;
}


}  // namespace verdicts
