// The change-of-circumstance table of a dependant, without widgets: which events a row may offer,
// which dates it may carry, and how the table is put right after the user changes a row
// (redundant and contradictory rows go, the care percentage is carried down, the rows are sorted
// by date). Rows are the cell texts of the table (Windows-1252, dates "dd/mm/yyyy").
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace circumstances {

struct Row {
    std::string date;
    std::string event;
    std::string care;
    bool operator==(const Row&) const = default;
};

// The initial answers of the dependant: 2 Yes, 1 No, 0 not answered; the care percentage as its
// field shows it (empty when not entered).
struct Initial {
    std::string care;
    int study = 0;
    int support = 0;
    int absence = 0;
    int resident = 0;
    int scheme = 0;
    bool studyAllYear = false;  // enrolled for the whole year: study events are not offered
    int birth = 0;              // day number of the date of birth
};

struct Notice {
    bool error = false;  // an error box; otherwise an information box
    std::string text;
    bool operator==(const Notice&) const = default;
};

inline constexpr const char* kCareChange = "Change of shared care %";
inline constexpr const char* kDeceased = "Deceased";

// The other event of the event's pair; an event without a pair is its own opposite.
std::string Opposite(const std::string& event);

// The events offered for row `row` (0-based): one of each pair as the dependant stands before the
// row's date, then the care change and the death. Without a date in the row, as the dependant
// stood at the start.
std::vector<std::string> EventChoices(const Initial& initial, const std::vector<Row>& rows, int row);

// The refusal of a date cell, or nothing when changes may be dated on that day.
std::optional<std::string> DateRefusal(int day, int birth);

// The table after the user changed row `editedRow` (-1: none, as when the screen is shown; then
// the care column is brought up to date silently). `remembered` is the text the edited cell had
// when the user entered it. The death notice is given once: `deathReported` says whether it was.
struct Outcome {
    std::vector<Row> rows;
    std::vector<Notice> notices;  // in the order they are shown
    bool deathReported = false;
};
Outcome Normalise(const Initial& initial, std::vector<Row> rows, int editedRow, const std::string& remembered,
                  bool deathReported);

// The care column alone brought up to date, without notices.
std::vector<Row> CarryCare(const Initial& initial, std::vector<Row> rows);

// The texts of the screen: the status lines of the initial answers, the message above the table,
// and the yellow box's sections.
std::string StatusLines(const Initial& initial);
std::string MessageText(const Initial& initial);
std::string YellowBoxText(int birth);

}  // namespace circumstances
