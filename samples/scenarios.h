// Whole families for the engine's scenario checks, the command tests, the benchmarks and the
// gallery. Every spouse's income is complete, so no message box is raised.
#pragma once

#include "family_builder.h"

namespace fixture {

// A year with a separation and a new partner, FAO payments in April, a blind-rate pension in May,
// and children who start studying, change care, go absent, are born and die during the year.
void SeparatedFamily(Family& f);

// A separation on 1 November, an absence overseas of more than 26 weeks, a baby born in
// January, shared care from 1 March and a death in September.
void LifeEventsFamily(Family& f);

// A claim with gaps: a spouse missing from the marital table, a dependant without a date of birth
// and one without its income amounts, no payers answer.
void IncompleteFamily(Family& f);

// The large family of the benchmark: three spouses, eight dependants each with several changes
// of circumstance and overseas periods, and many maintenance rows.
void LargeFamily(Family& f);

}  // namespace fixture
