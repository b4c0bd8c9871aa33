/*
 * Four whole-family scenarios, each written into a Family through its chained setters. Dates are
 * made with Day and stored as Text, and S and E stand for the first and last day of the income
 * year. Each Spouse or Child returns a temporary Sheet that lasts until the end of its full
 * expression, or a named Sheet that lasts until the end of its loop body. Either way each
 * worksheet is saved before the next one is opened.
 */
#include "scenarios.h"

#include <string>

namespace fixture {

void SeparatedFamily(Family& f)
{
    const int S = kIncomeYearFirstDay;
    const int E = kIncomeYearLastDay;
    // Tag 1246 and the other income-screen answers keep the typed zeros that Income wrote; tag 199
    // takes a negative amount.
    f.Income(28000).Num(126, 1000).Num(199, -1500).Str(1269, "1").Str(1257, "1");
    f.Away(Day(1, 2, 2000), Day(20, 3, 2000)).Away(Day(1, 9, 2002), Day(20, 9, 2002));
    // Jo's worksheet gets one 729 row, for payer Bo from the start of the year to 31 December
    // 2002, with amount 920.
    f.Spouse("Jo").SpouseIncome(12000).Str(1106, "1").Row(729, {"Bo", Text(S), Text(Day(31, 12, 2002)), "920"});
    f.Spouse("Sam").SpouseIncome(30000).Str(1106, "1");
    // The three marital rows cover the year with no gap: Jo up to 31 December 2002, then Single
    // for January and February 2003, then Sam from 1 March 2003 to E. Only Jo's row carries a
    // percentage.
    f.Marital("Jo", S, Day(31, 12, 2002), "60").Marital("Single", Day(1, 1, 2003), Day(28, 2, 2003));
    f.Marital("Sam", Day(1, 3, 2003), E);
    f.Row(1252, {Text(Day(1, 4, 2003)), Text(Day(30, 4, 2003))});
    f.Check(1290).Row(1291, {"Sam", Text(Day(1, 5, 2003)), Text(Day(15, 5, 2003))});
    // The payer names Alex and Bo are the ones the 1261, 1260 and 744 rows below refer to.
    f.Table(1264, {"Alex", "Bo"});
    f.Row(1261, {"Alex", Text(S), Text(E), "3650"});
    f.Row(1260, {"Bo", Text(Day(1, 8, 2002)), Text(Day(31, 8, 2002)), "3100", "50"});

    // Ann's care changes to 40 on 1 March and to 100 on 1 May, and her 744 row names Alex for the
    // whole year.
    f.Child("Ann", Day(12, 5, 1997))
        .Str(1106, "1")
        .Event(Day(1, 3, 2003), events::CareChange, "40")
        .Event(Day(1, 5, 2003), events::CareChange, "100")
        .Row(744, {"You", "Alex", Text(S), Text(E), "1825"});
    f.Child("Ben", Day(3, 2, 1985)).Str(1106, "1").Event(Day(1, 2, 2003), events::StudyStart);
    // Cat is born on 15 March 2003, inside the year, and her 743 row starts on the day she is
    // born.
    f.Child("Cat", Day(15, 3, 2003)).Str(1106, "1").Row(743, {"Sam", "Bo", Text(Day(15, 3, 2003)), Text(E), "2000", "75"});
    f.Child("Dan", Day(8, 8, 1993)).Str(1106, "1").Event(Day(1, 9, 2002), events::AbsentStart);
    f.Child("Eve", Day(1, 1, 1999)).Str(1106, "1").Event(Day(10, 10, 2002), events::Deceased);
}

void LifeEventsFamily(Family& f)
{
    const int S = kIncomeYearFirstDay;
    const int E = kIncomeYearLastDay;
    f.Income(35000).Str(1269, "1").Str(1257, "0");
    // This single overseas period runs from 1 August 2002 to 15 March 2003.
    f.Away(Day(1, 8, 2002), Day(15, 3, 2003));
    f.Spouse("Jo").SpouseIncome(20000).Str(1106, "1");
    f.Marital("Jo", S, Day(31, 10, 2002)).Marital("Single", Day(1, 11, 2002), E);
    f.Table(1264, {"Alex"});
    // Baby is born on 20 January 2003 and keeps all of Child's default answers.
    f.Child("Baby", Day(20, 1, 2003)).Str(1106, "1");
    f.Child("Kim", Day(10, 7, 1996)).Str(1106, "1").Event(Day(1, 3, 2003), events::CareChange, "40")
        .Row(744, {"You", "Alex", Text(S), Text(E), "3650"});
    f.Child("Lou", Day(1, 1, 1995)).Str(1106, "1").Event(Day(15, 9, 2002), events::Deceased);
}

void IncompleteFamily(Family& f)
{
    f.Income(20000).Str(1269, "1");
    // Kim gets a worksheet but no marital row below, since only Jo is given one.
    f.Spouse("Jo").SpouseIncome(1000);
    f.Spouse("Kim").SpouseIncome(1000);
    f.Marital("Jo", kIncomeYearFirstDay, kIncomeYearLastDay);
    // Child writes Text(0) into 713 first; Clear then resets that field's type.
    f.Child("Nobody", 0).Clear(713);
    f.Child("Teen", Day(1, 1, 1985)).Clear(723);
    f.Child("Kid", Day(1, 1, 2000));
}

void LargeFamily(Family& f)
{
    const int S = kIncomeYearFirstDay;
    const int E = kIncomeYearLastDay;
    // The 500 in tag 1246 replaces the typed zero that Income has just written there.
    f.Income(25000).Num(1246, 500).Str(1269, "1").Str(1257, "1");
    f.Away(Day(1, 1, 1998), Day(1, 3, 1998)).Away(Day(1, 6, 2001), Day(1, 8, 2001));
    f.Away(Day(5, 10, 2002), Day(25, 10, 2002)).Away(Day(1, 2, 2003), Day(14, 2, 2003));
    f.Num(1268, 0).Row(1266, {"Australian resident", Text(S), Text(E)});
    f.Check(1290).Row(1291, {"Sam", Text(Day(1, 1, 2003)), Text(Day(10, 1, 2003))});

    const char* payers[] = {"Alex", "Bo", "Chris", "Dale", "Eli", "Fran", "Gus", "Hal"};
    // There are eight payers, and the indexes below take them modulo 8 so that every row names one
    // of them.
    f.Table(1264, FieldList(payers, payers + 8));
    const char* spouses[] = {"Jo", "Sam", "Kim"};
    for (int s = 0; s < 3; ++s) {
        Sheet spouse = f.Spouse(spouses[s]);
        spouse.SpouseIncome(4000 + 1000 * s).Str(1106, "1");
        for (int r = 0; r < 6; ++r) {
            // Rows start 60 days apart and run 45 days each; for example, r = 5 gives S+300 to
            // S+345 with amount 450.
            const int start = S + 60 * r;
            // For s = 2 and r = 5 the payer is payers[7], which is Hal.
            spouse.Row(729, {payers[(s + r) % 8], Text(start), Text(start + 45), std::to_string(400 + 10 * r)});
        }
        spouse.Row(728, {payers[s], Text(S), Text(E), "5000", "20"});
        // Because s is below 3, payers[s + 3] stays within Dale, Eli and Fran.
        spouse.Row(728, {payers[s + 3], Text(Day(1, 1, 2003)), Text(E), "1000", "50"});
    }
    f.Marital("Jo", S, Day(31, 10, 2002), "70").Marital("Single", Day(1, 11, 2002), Day(30, 11, 2002));
    f.Marital("Sam", Day(1, 12, 2002), Day(31, 3, 2003)).Marital("Kim", Day(1, 4, 2003), E, "50");
    for (int r = 0; r < 10; ++r) {
        // Each row starts 36 days after the last and runs 41 days, so it overlaps the next by 5
        // days. For r = 9 the row is Bo, from S+324 to S+364, with amount 1900.
        const int start = S + 36 * r;
        f.Row(1261, {payers[r % 8], Text(start), Text(start + 40), std::to_string(1000 + 100 * r)});
    }
    for (int r = 0; r < 4; ++r) {
        // These are four back-to-back 90-day blocks; the last runs from S+270 to S+359.
        f.Row(1260, {payers[r], Text(S + 90 * r), Text(S + 90 * r + 89), "8000", "25"});
    }

    const char* names[] = {"Amy", "Ben", "Cal", "Dee", "Eva", "Fin", "Gil", "Hope"};
    const int born[] = {Day(3, 4, 1990), Day(17, 9, 1992), Day(29, 2, 1996), Day(1, 12, 1997),
                        Day(20, 7, 1999), Day(11, 1, 2001), Day(2, 6, 1986), Day(1, 5, 2003)};
    for (int d = 0; d < 8; ++d) {
        Sheet child = f.Child(names[d], born[d]);
        // The first three dependants get 3 in tag 1136 and the rest get 1.
        child.Str(1106, "1").Num(1136, d < 3 ? 3 : 1);
        // Every date is offset by d, so each child's events fall on different days, and each start
        // comes before its matching end.
        child.Event(S + 20 + d, events::StudyStart).Event(S + 200 + d, events::StudyEnd);
        child.Event(S + 40 + 3 * d, events::CareChange, "80").Event(S + 150 + d, events::CareChange, "60");
        child.Event(S + 100 + d, events::AbsentStart).Event(S + 130 + d, events::AbsentEnd);
        child.Event(S + 250 + d, events::SupportStart).Event(S + 270 + d, events::SupportEnd);
        child.Away(Day(1, 1, 2001) + 10 * d, Day(20, 1, 2001) + 10 * d).Away(S + 300 + d, S + 320 + d);
        for (int r = 0; r < 4; ++r) {
            const int start = S + 90 * r;
            // Even r gives You; odd r gives spouses[r % 3], so r = 1 is Sam and r = 3 is Jo. The
            // payer for d = 7, r = 1 is payers[0], which is Alex.
            child.Row(744, {r % 2 ? spouses[r % 3] : "You", payers[(d + r) % 8], Text(start), Text(start + 89),
                            std::to_string(900 + 10 * d)});
        }
        child.Row(743, {"You", payers[d], Text(S), Text(E), "3000", "40"});
    }
}

}  // namespace fixture
