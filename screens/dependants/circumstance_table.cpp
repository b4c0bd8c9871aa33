/*
 * Puts a dependant's change-of-circumstance rows right after an edit, and builds the texts of the
 * screen that shows them. Normalise runs its passes in a fixed order: events of a pair repeated
 * without their other event are dropped, then same-day duplicates and opposites, then the care
 * percentage is carried down, the death notice is checked, and finally the rows are sorted by
 * date. The kPairs table ties each end and start event to its answer in Initial, and Opposite,
 * EventChoices and DropRedundant all read it. Rows are taken by value and returned, and notices
 * are collected in the order they are to be shown.
 */
#include "circumstance_table.h"

#include <algorithm>
#include <numeric>

#include "date_text.h"
#include "dependant_rules.h"
#include "engine_types.h"
#include "income_year.h"
#include "text_functions.h"

namespace circumstances {

namespace {

const char* const kYearEndText = "30/06/2003";

// A circumstance that the dependant is in or not: the event that ends it, the one that starts it,
// and the initial answer about it.
struct Pair {
    const char* end;
    const char* start;
    // A pointer to a member, so that one loop can read the matching answer of Initial for every
    // pair.
    int Initial::*answer;
};
constexpr Pair kStudy{events::StudyEnd, events::StudyStart, &Initial::study};
constexpr Pair kSupport{events::SupportEnd, events::SupportStart, &Initial::support};
constexpr Pair kAbsence{events::AbsentEnd, events::AbsentStart, &Initial::absence};
constexpr Pair kResident{events::ResidentEnd, events::ResidentStart, &Initial::resident};
constexpr Pair kScheme{events::SchemeEnd, events::SchemeStart, &Initial::scheme};
// The order of the passes in DropRedundant, and so the order of its notices, follows this array.
constexpr Pair kPairs[] = {kStudy, kSupport, kAbsence, kResident, kScheme};

// A blank or placeholder date gives no day; any other text is left to ParseDateText.
std::optional<int> RowDay(const Row& row)
{
    if (Trim(row.date).empty() || IsBlankDateText(row.date))
        return std::nullopt;
    return ParseDateText(row.date);
}

// A row counts only when it has both a day and a non-blank event.
bool Complete(const Row& row) { return RowDay(row) && !Trim(row.event).empty(); }

// Indices of the dated rows in ascending date order; equal dates in table order, or in reverse
// table order when `lowerFirst`.
std::vector<int> ByDate(const std::vector<Row>& rows, bool completeOnly, bool lowerFirst = false)
{
    std::vector<int> order;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        if (completeOnly ? Complete(rows[i]) : RowDay(rows[i]).has_value())
            order.push_back(i);
    }
    // Every index here has a day, so dereferencing RowDay is valid. Because `order` is already
    // ascending, ties keep table order; `lowerFirst` reverses them, so rows 0 and 2 on one day
    // come out as [2, 0].
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int da = *RowDay(rows[a]);
        const int db = *RowDay(rows[b]);
        if (da != db)
            return da < db;
        return lowerFirst ? a > b : a < b;
    });
    return order;
}

// `gone` must have one flag for each row.
std::vector<Row> Without(const std::vector<Row>& rows, const std::vector<bool>& gone)
{
    std::vector<Row> kept;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!gone[i])
            kept.push_back(rows[i]);
    }
    return kept;
}

// An event of a pair repeated without its other event in between says nothing new.
void DropRedundant(const Initial& initial, std::vector<Row>& rows, std::vector<Notice>& notices)
{
    for (const Pair& pair : kPairs) {
        const int answer = initial.*pair.answer;
        // A pair left unanswered gives no known starting state, so its events are not checked.
        if (answer != dependants::kAnswerYes && answer != dependants::kAnswerNo)
            continue;
        // Yes means the dependant is in the circumstance, so only the end event can come first;
        // after it the start event is due, and so on. With study Yes, the dated sequence StudyEnd,
        // StudyEnd, StudyStart loses its second StudyEnd.
        std::string expected = answer == dependants::kAnswerYes ? pair.end : pair.start;
        std::vector<bool> gone(rows.size(), false);
        // Only complete rows are considered, in date order. A dropped row leaves `expected`
        // unchanged.
        for (int i : ByDate(rows, true)) {
            const std::string& event = rows[i].event;
            if (event != pair.end && event != pair.start)
                continue;
            if (event == expected) {
                expected = Opposite(expected);
                continue;
            }
            notices.push_back({false, "The changes you have made have caused some changes in circumstance to become "
                                      "redundant.\rThat is " + event + " has been entered twice without a " +
                                          expected +
                                          " event being entered in between them. The redundant row will now be "
                                          "deleted."});
            gone[i] = true;
        }
        // Rows are rebuilt after each pair, and ByDate is called again for the next pair, so
        // indices always refer to the current vector.
        rows = Without(rows, gone);
    }
}

// Two events on one day: the same event twice, or an event and its opposite, keep only the first.
void DropSameDayConflicts(std::vector<Row>& rows, std::vector<Notice>& notices)
{
    // The scan restarts after each erase because the indices shift; it ends when a full scan
    // deletes nothing.
    bool deleted = true;
    while (deleted) {
        deleted = false;
        for (std::size_t i = 0; i < rows.size() && !deleted; ++i) {
            if (!Complete(rows[i]))
                continue;
            for (std::size_t j = 0; j < rows.size() && !deleted; ++j) {
                // Dates are compared as cell text, not as day numbers.
                if (j == i || !Complete(rows[j]) || rows[j].date != rows[i].date)
                    continue;
                const std::string& event = rows[i].event;
                const std::string opposite = Opposite(event);
                if (rows[j].event == event) {
                    notices.push_back({false, "There are two identical events (" + event +
                                                  ") occurring on the same day (" + rows[i].date +
                                                  "). One of these events will now be deleted."});
                } else if (opposite != event && rows[j].event == opposite) {
                    notices.push_back(
                        {false, "Opposite change of circumstance events are not permitted to be entered for the same "
                                "day.As you have recorded opposite events (" +
                                    event + "," + opposite + ") occurring on the same day (" + rows[i].date + ").\"" +
                                    opposite + "\" will now be deleted." +
                                    "You should update the change of circumstance table to ensure the event you "
                                    "record for " +
                                    rows[i].date + " is the latest event that occurred on that day."});
                } else {
                    continue;
                }
                // Row i is scanned first, so the row earlier in the table is kept and the later
                // one is erased.
                rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(j));
                deleted = true;
            }
        }
    }
}

bool SamePercent(const std::string& a, const std::string& b)
{
    const std::string ta = Trim(a);
    const std::string tb = Trim(b);
    if (ta == tb)
        return true;
    // Different defaults make two unreadable texts unequal, while "50" and "50.0" match.
    const long double na = NumberOrDefault(ta, -1);
    const long double nb = NumberOrDefault(tb, -2);
    return na == nb;
}

// Carries the care percentage down the dated rows; a row whose percentage was changed by hand
// where no care change was recorded is put back (reported once, when `complain`).
void Care(const Initial& initial, std::vector<Row>& rows, bool complain, const std::string& remembered,
          std::vector<Notice>& notices)
{
    // The value begins with the initial answer and is replaced at each dated care change that has
    // a value.
    std::string current = initial.care;
    bool complained = false;
    for (int i : ByDate(rows, false)) {
        Row& row = rows[i];
        if (row.event == kCareChange && !Trim(row.care).empty()) {
            current = Trim(row.care);
            for (Row& other : rows) {
                // Every dated row on the same day as the change gets the new value, including rows
                // already passed.
                if (RowDay(other) && *RowDay(other) == *RowDay(row))
                    other.care = current;
            }
            continue;
        }
        // At most one notice is given per call, even when several rows differ.
        if (complain && !complained && !Trim(row.care).empty() && !SamePercent(row.care, current)) {
            notices.push_back({true, "You can only change this value when the event you have just entered is "
                                     "Change of shared care %. This value has been changed back to " +
                                         remembered});
            complained = true;
        }
        // Any dated row that is not a valued care change takes the carried value; undated rows are
        // left as they are.
        row.care = current;
    }
}

void ReportDeath(const std::vector<Row>& rows, bool& reported, std::vector<Notice>& notices)
{
    std::optional<int> death;
    for (const Row& row : rows) {
        // Finds the earliest complete Deceased row.
        if (Complete(row) && row.event == kDeceased && (!death || *RowDay(row) < *death))
            death = RowDay(row);
    }
    // `reported` carries across calls through Outcome, so the notice is given once per screen.
    if (!death || reported)
        return;
    // Any dated row, complete or not, counts when it falls strictly after the death; a row on the
    // same day does not.
    const bool after = std::any_of(rows.begin(), rows.end(), [&](const Row& row) {
        const std::optional<int> day = RowDay(row);
        return day && *day > *death;
    });
    if (!after)
        return;
    notices.push_back({true, "You have recorded dependant change of circumstances after \t\rthe date of the "
                             "dependant's death.\t\rThese changes will be ignored by Vorn."});
    reported = true;
}

void SortByDate(std::vector<Row>& rows)
{
    // Dated rows come first in ascending order and undated rows go last; the stable sort keeps
    // table order within each day and among the undated rows.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        const std::optional<int> da = RowDay(a);
        const std::optional<int> db = RowDay(b);
        if (!da || !db)
            return da.has_value() && !db.has_value();
        return *da < *db;
    });
}

std::string Replace(std::string text, const std::string& what, const std::string& with)
{
    // The search resumes after the inserted text, so a replacement that contains `what` is not
    // replaced again.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

}  // namespace

std::string Opposite(const std::string& event)
{
    for (const Pair& pair : kPairs) {
        if (event == pair.end)
            return pair.start;
        if (event == pair.start)
            return pair.end;
    }
    return event;
}

std::vector<std::string> EventChoices(const Initial& initial, const std::vector<Row>& rows, int row)
{
    // Yes offers the end event and anything else offers the start event, as the change the
    // dependant could make next.
    const auto state = [](int answer, const Pair& pair) {
        return std::string(answer == dependants::kAnswerYes ? pair.end : pair.start);
    };
    std::vector<std::string> list;
    if (!initial.studyAllYear)
        list.push_back(state(initial.study, kStudy));
    list.push_back(state(initial.support, kSupport));
    list.push_back(state(initial.scheme, kScheme));
    list.push_back(state(initial.absence, kAbsence));
    list.push_back(state(initial.resident, kResident));
    list.push_back(kCareChange);
    list.push_back(kDeceased);

    // An index out of range or an undated row gets the list as it stood at the start.
    const std::optional<int> day =
        row >= 0 && row < static_cast<int>(rows.size()) ? RowDay(rows[row]) : std::nullopt;
    if (!day)
        return list;
    // Walks the complete rows on or before this row's day, skipping the row itself, with ties
    // taken in reverse table order. Each event found in the list flips that entry. With support
    // Yes, an earlier SupportEnd turns the offered SupportEnd into SupportStart. The care change
    // and the death are their own opposites, so they always stay.
    for (int i : ByDate(rows, true, true)) {
        if (i == row || *RowDay(rows[i]) > *day)
            continue;
        const auto it = std::find(list.begin(), list.end(), rows[i].event);
        if (it != list.end())
            *it = Opposite(*it);
    }
    return list;
}

std::optional<std::string> DateRefusal(int day, int birth)
{
    // A day is accepted only after StartDay and no later than the last day of the income year,
    // which matches the first day the message names.
    if (day > kIncomeYearLastDay || day <= dependants::StartDay(birth))
        return "Please enter a date between " + DateText(dependants::FirstChangeDay(birth)) + " and " + kYearEndText +
               ".";
    return std::nullopt;
}

std::vector<Row> CarryCare(const Initial& initial, std::vector<Row> rows)
{
    std::vector<Notice> none;
    // No complaint is made, so the notices are thrown away.
    Care(initial, rows, false, {}, none);
    return rows;
}

Outcome Normalise(const Initial& initial, std::vector<Row> rows, int editedRow, const std::string& remembered,
                  bool deathReported)
{
    Outcome out;
    out.deathReported = deathReported;
    // Hand edits to the care column are checked only when a row was edited and that row is not
    // itself a care change.
    const bool editedIsChange =
        editedRow >= 0 && editedRow < static_cast<int>(rows.size()) && rows[editedRow].event == kCareChange;
    DropRedundant(initial, rows, out.notices);
    DropSameDayConflicts(rows, out.notices);
    Care(initial, rows, editedRow >= 0 && !editedIsChange, remembered, out.notices);
    ReportDeath(rows, out.deathReported, out.notices);
    // Sorting comes last, so the returned table is in date order after all deletions; the earlier
    // passes order rows through ByDate instead.
    SortByDate(rows);
    out.rows = std::move(rows);
    return out;
}

std::string StatusLines(const Initial& initial)
{
    // Each status line starts on a new line with a marker character and layout tags.
    const auto line = [](const std::string& text) { return "\r\n<X0>\x95<X10>" + text; };
    std::string care;
    const std::string percent = Trim(initial.care);
    // Only exactly "100" or "0", after trimming, count as full or no care; any other text,
    // including an empty one, is shown as shared care with that text.
    if (percent == "100")
        care = "Fully in your care (shared care % = 100)";
    else if (percent == "0")
        care = "Not in your care (shared care % = 0)";
    else
        care = "In shared care (shared care % = " + percent + ")";
    // The order here is study, support, scheme, absence, resident, which differs from kPairs. An
    // unanswered 0 counts as not Yes.
    const bool yes[] = {initial.study == dependants::kAnswerYes, initial.support == dependants::kAnswerYes,
                        initial.scheme == dependants::kAnswerYes, initial.absence == dependants::kAnswerYes,
                        initial.resident == dependants::kAnswerYes};
    std::string text = line(care);
    text += line(initial.studyAllYear
                     ? "Enrolled and remained enrolled in full time education for whole income year"
                     : (yes[0] ? "Enrolled in full time education" : "Not enrolled in full time education"));
    text += line(yes[1] ? "Receiving a pension / benefit / payment under labour market program"
                        : "Not receiving a pension / benefit / payment under labour market program");
    text += line(yes[2] ? "Receiving payments under a prescribed education scheme"
                        : "Not receiving payments under a prescribed education scheme");
    text += line(yes[3] ? "Absent without your consent" : "Not absent without consent");
    text += line(yes[4] ? "Australian resident for social security purposes or living with the claimant"
                        : "Not an Australian resident for social security purposes or living with claimant");
    return text;
}

std::string MessageText(const Initial& initial)
{
    std::string text =
        "<s0><T1;L10;X0>Use the table to indicate any changes in status that occurred between\r\nDayzero and "
        "CurrentYearEnd. If there have been no changes in status\r\nleave this table blank.<.><L12>\r\n<L10><T0>You "
        "have entered the initial circumstances for this dependant as follows: DStatus<.>";
    // Each placeholder word in the template is replaced by its date or by the status lines.
    text = Replace(text, "Dayzero", DateText(dependants::FirstChangeDay(initial.birth)));
    text = Replace(text, "CurrentYearEnd", kYearEndText);
    return Replace(text, "DStatus", StatusLines(initial));
}

std::string YellowBoxText(int birth)
{
    std::string text =
        "<s0>Enter date of change of circumstance (between DayZero and Date2).\r\n<s1>Select the change of "
        "circumstance from the drop down list.\r\n<s2>Enter the new \"Shared care %\" from 0 (no care) to 100 (full "
        "care).\r\n<s3>Change only permitted if \"New Circumstance\" is CCare.";
    text = Replace(text, "DayZero", DateText(dependants::FirstChangeDay(birth)));
    text = Replace(text, "Date2", kYearEndText);
    // The placeholder is replaced by the care-change event name in quotes.
    return Replace(text, "CCare", std::string("\"") + kCareChange + "\"");
}

}  // namespace circumstances
