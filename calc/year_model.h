// "Your year at a glance": the income year as lanes of dated bands, one lane per thing that
// changes over the year (the claimant's residency and absences, each partner, each dependant, each
// maintenance payer). Every band comes from the engine's own results (the day tests, the family
// profile and its trace, the maintenance spreading) and says why in the engine's words; every lane
// and band names the screen of the interview where its answers are given.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class BandKind : std::uint8_t {
    Resident,     // the claimant is an Australian resident
    NotResident,
    Overseas,     // a period of the claimant's overseas table
    FaoPaid,      // FTB paid through the Family Assistance Office
    BlindRate,    // a blind rate of pension was received
    Partner,      // the spouse of the lane was the claimant's partner
    Single,       // no partner
    Counted,      // the dependant is counted for the benefit
    NotCounted,   // the dependant failed a test of its own
    NoClaim,      // the claimant could not claim on the day
    Maintenance,  // maintenance counted from a payer
    Capitalised,  // the same, with capitalised maintenance among it
};
inline constexpr int kBandKindCount = 12;

// The legend's words for a kind.
const char* BandKindText(BandKind kind);

enum class LaneOwner : std::uint8_t { Claimant, Spouse, Dependant, Payer };

// A screen of the module's section: 7800 + item, with the spouse (tag 1279) or dependant (tag 1280)
// worksheet it is about, -1 when none.
struct ScreenLink {
    int item = 0;
    int spouse = -1;
    int dependant = -1;
    int Screen() const { return 7800 + item; }
    bool operator==(const ScreenLink&) const = default;
};

struct YearBand {
    int first = 0;  // day numbers, inclusive
    int last = 0;
    BandKind kind = BandKind::Resident;
    std::string reason;  // Windows-1252, as the store holds names
    ScreenLink screen;   // where the answer behind this band is given
};

struct YearLane {
    LaneOwner owner = LaneOwner::Claimant;
    int person = -1;  // 0-based spouse or dependant worksheet, payer position in the payers list
    std::string title;
    ScreenLink screen;
    std::vector<YearBand> bands;
};

// The family income the engine used, constant over first..last.
struct IncomePeriod {
    int first = 0;
    int last = 0;
    long double income = 0;
};

struct YearModel {
    int first = 0;  // the income year
    int last = 0;
    std::vector<YearLane> lanes;
    std::vector<IncomePeriod> income;
};

// Reads the store (one engine operation); writes nothing.
YearModel BuildYearModel();

// The lanes as plain lines, "title: dd/mm/yyyy - dd/mm/yyyy kind: reason", for tools and tests.
std::string YearModelText(const YearModel& model);
