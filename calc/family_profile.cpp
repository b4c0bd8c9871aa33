/*
 * Builds the family profile for the income year day by day and writes it, with the derived claim
 * data, into the host worksheets. BuildProfileHeaders splits the days on which the claimant passes
 * the profile tests into periods with one spouse and one agreed percentage. AddDependantDay then
 * grows each dependant's periods inside a header, one day at a time, and BuildFamilyProfiles drops
 * headers that end up with no child. BuildDerivedClaimData marks the current spouse, writes the
 * profiles, builds the payers and then fills the claimant, spouse and dependant worksheets,
 * invalidating the context after each batch of saves. Each public wrapper opens its own
 * EngineOperation and delegates to engine::.
 */
#include "family_profile.h"

#include <algorithm>

#include "date_text.h"
#include "day_tests.h"
#include "maintenance.h"
#include "trace.h"
#include "tags.h"

namespace {

constexpr const char* kNoSpouse = "No Spouse";

void TraceProfiles(const TAllFamilyProfiles& profiles)
{
    // The HTML text is built only when tracing is on: one line per profile, followed by one line
    // per dependant period.
    if (!TraceEnabled()) return;
    std::string text = "<BR><BR>";
    for (const TFamilyProfile& p : profiles) {
        text += TraceEscape(p.spouseName) + ": " + DateText(p.start) + " ~ " + DateText(p.end) + " " +
                std::to_string(p.percentage) + "<BR>";
        for (const TDependantPeriod& d : p.dependants) {
            text += TraceEscape(d.name) + " " + DateText(d.start) + " " + DateText(d.end) + " " + d.code + " " +
                    std::to_string(d.care) + "<BR>";
        }
        text += "<BR><BR>";
    }
    TraceLine(text);
}

// A type-preserving copy of one claimant field into the open worksheet.
void CopyField(int source, int target)
{
    // The target is always cleared first. Numeric and currency types carry their type across;
    // strings, checkboxes and lists are written with their setter alone; dtNone and dtWorksheet
    // leave the target cleared.
    const TDataType type = GetFieldType(source);
    ClearField(target);
    switch (type) {
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt:
        SetFieldType(target, type);
        SetFieldVal(target, GetFieldVal(source));
        break;
    case dtString:
    case dtSmallStr: SetFieldStr(target, GetFieldStr(source)); break;
    case dtCheckbox:
        if (FieldChecked(source)) {
            SetFieldChecked(target);
        } else {
            SetFieldUnchecked(target);
        }
        break;
    case dtList:
        // When the source gives no list, the target stays cleared.
        if (auto lines = GetFieldLst(source)) SetFieldLst(target, std::move(lines));
        break;
    case dtNone:
    case dtWorksheet: break;
    }
}

// Written tags are cleared and retyped first: a worksheet row may have left any type in them.
void PutList(int tag, FieldList lines)
{
    ClearField(tag);
    SetFieldType(tag, dtList);
    SetFieldLst(tag, std::move(lines));
}

void PutNumber(int tag, long double value, TDataType type = dtCurrency)
{
    ClearField(tag);
    SetFieldType(tag, type);
    SetFieldVal(tag, value);
}

}  // namespace

bool MergeCodes(std::string& periodCode, const std::string& dayCode)
{
    // Equal codes continue. Otherwise a day code continues only if it is the period code plus "B":
    // period "S" with day "SB" becomes "SB", but period "SB" with day "S" does not continue.
    if (periodCode == dayCode) return true;
    if (dayCode.find('B') == std::string::npos || dayCode != periodCode + "B") return false;
    periodCode = dayCode;
    return true;
}

namespace engine {

void BuildProfileHeaders(EngineContext& ctx, TAllFamilyProfiles& profiles)
{
    TraceLine("<BR><B><I>Building Family Profile Headers</B></I><BR>");
    for (int x = kIncomeYearFirstDay; x <= kIncomeYearLastDay; ++x) {
        TraceDate(x);
        TraceWho(0);
        // Days the claimant fails are skipped, which leaves gaps; because a profile only extends
        // when its end is the previous day or later, a gap starts a new profile.
        if (!ClaimantTests(ctx, tkProfile, x)) continue;
        const int s = SpouseAt(ctx, x);
        // SpouseAt gives -1 for no spouse, which becomes spouse number 0 below.
        const std::string name = s == -1 ? std::string(kNoSpouse) : ctx.Spouse(s)->name;
        const int percentage = AgreedPercentageAt(ctx, x);
        // By worksheet number: a spouse whose name is another's (or "No Spouse") keeps apart.
        const auto it = std::find_if(profiles.begin(), profiles.end(), [&](const TFamilyProfile& p) {
            // Days arrive in ascending order, so `end >= x - 1` means the profile ended the day
            // before. If spouse 1 at 100% covers up to day 36000, day 36001 at 100% extends it,
            // and day 36002 at 50% starts a new profile.
            return p.spouseNumber == s + 1 && p.percentage == percentage && p.end >= x - 1;
        });
        if (it != profiles.end()) {
            it->end = x;
        } else {
            profiles.push_back({s + 1, name, x, x, percentage, {}});
        }
    }
}

void AddDependantDay(EngineContext& ctx, TFamilyProfile& profile, int x)
{
    TraceLine("<BR><B><I>Updating With Dependants</B></I><BR>");
    for (int d = 0, n = ctx.DependantCount(); d < n; ++d) {
        const auto dep = ctx.Dependant(d);
        const int death = DeathDate(*dep);
        TraceWho(d + 1);
        // A dependant is dropped after its death date; on the death date itself it still counts
        // and its code gets "B".
        if (!DependantTest(*dep, tkProfile, x) || x > death) continue;
        // The dependant is a student if it studies all year, or if its study state on `x` is on
        // according to the study answer and the StudyStart and StudyEnd events.
        const bool student = dep->studyAllYear || EventState(*dep, tags::dependant::kStudyAnswer, {CircumstanceEvent::StudyStart, {}}, x,
                                                             {CircumstanceEvent::StudyEnd, {}});
        std::string code = student ? "S" : "";
        if (x == death) code += "B";
        const int care = SharedCareAt(*dep, x);

        // Periods are the dependant's own by worksheet number (two children may share a name).
        // The code is merged only into the period that continues; one that merely would merge
        // but ended earlier keeps its own.
        bool continued = false;
        for (TDependantPeriod& period : profile.dependants) {
            // Only a period of the same dependant with the same care percentage that reaches the
            // previous day can be continued.
            if (period.number != d + 1 || period.care != care || period.end < x - 1) continue;
            std::string merged = period.code;
            // The merge is tried on a copy, so a failed merge leaves the period's code as it was.
            if (!MergeCodes(merged, code)) continue;
            period.end = x;
            period.code = std::move(merged);
            continued = true;
            break;
        }
        // Otherwise a one-day period opens with the day's own code.
        if (!continued) profile.dependants.push_back({d + 1, dep->name, x, x, code, care});
    }
}

TAllFamilyProfiles BuildFamilyProfiles(EngineContext& ctx)
{
    TAllFamilyProfiles profiles;
    // Headers must exist first: dependant days are then examined only within each header's own
    // range.
    BuildProfileHeaders(ctx, profiles);
    for (TFamilyProfile& profile : profiles) {
        for (int x = profile.start; x <= profile.end; ++x) {
            TraceDate(x);
            AddDependantDay(ctx, profile, x);
        }
    }
    // A header in which no child qualified on any day is removed before tracing and returning.
    std::erase_if(profiles, [](const TFamilyProfile& p) { return p.dependants.empty(); });
    TraceProfiles(profiles);
    return profiles;
}

void MarkCurrentSpouse(EngineContext& ctx)
{
    // With no spouse on the last day, `current` is -1 and every spouse is unchecked.
    const int current = SpouseAt(ctx, kIncomeYearLastDay);
    const int count = ctx.SpouseCount();
    for (int i = 1; i <= count; ++i) {
        LoadWorksheetQuiet(groups::kSpouses, i);
        constexpr int kMark = tags::spouse::kSpouseOnLastDay;
        // A spouse worksheet with no family name is skipped without being saved.
        if (FieldEmpty(tags::spouse::kFamilyName)) continue;  // loaded and left unsaved
        // An older "Y"/"N" small-string mark is turned into a checkbox before it is set.
        if (GetFieldType(kMark) == dtSmallStr && (GetFieldStr(kMark) == "Y" || GetFieldStr(kMark) == "N")) {
            ClearField(kMark);
            SetFieldType(kMark, dtCheckbox);
        }
        if (i - 1 == current) {
            SetFieldChecked(kMark);
        } else {
            SetFieldUnchecked(kMark);
        }
        SaveWorksheetQuiet(groups::kSpouses, i);
    }
    ctx.Invalidate();
}

}  // namespace engine

void WriteFamilyProfiles(const TAllFamilyProfiles& profiles)
{
    // The whole profile group is cleared and retyped, then rows are written numbered from 1 in
    // profile order.
    ClearField(kWorksheetTagBase + groups::kProfiles);
    SetFieldType(kWorksheetTagBase + groups::kProfiles, dtWorksheet);
    int number = 0;
    for (const TFamilyProfile& p : profiles) {
        ++number;
        LoadWorksheetQuiet(groups::kProfiles, number);
        SetFieldInt(tags::profile::kNumber, number);
        // The spouse number is written only when there is a spouse, and the percentage only when
        // it lies strictly between 0 and 100.
        if (p.spouseNumber != 0) SetFieldInt(tags::profile::kSpouseNumber, p.spouseNumber);
        SetFieldStr(tags::profile::kStart, DateText(p.start));
        SetFieldStr(tags::profile::kEnd, DateText(p.end));
        if (p.percentage > 0 && p.percentage < 100) SetFieldInt(tags::profile::kPercentage, p.percentage);
        FieldList lines;
        for (const TDependantPeriod& d : p.dependants) {
            // Each dependant period becomes five list lines: number, start, end, code and care.
            lines.push_back(std::to_string(d.number));
            lines.push_back(DateText(d.start));
            lines.push_back(DateText(d.end));
            lines.push_back(d.code);
            lines.push_back(std::to_string(d.care));
        }
        SetFieldLst(tags::profile::kDependantPeriods, std::move(lines));
        SaveWorksheetQuiet(groups::kProfiles, number);
    }
}

bool BuildDerivedClaimData()
{
    EngineOperation op;
    EngineContext& ctx = op.Context();

    EmptyWorksheetFields();
    // When pensions, foreign income and maintenance paid are all empty, only the derived claimant
    // group is cleared: no profiles, payers or figures are written, and the result is still true.
    if (FieldEmpty(tags::claimant::kPensions) && FieldEmpty(tags::claimant::kForeignIncome) && FieldEmpty(tags::claimant::kMaintenancePaid)) {
        ClearField(kWorksheetTagBase + groups::kClaimantDerived);
        return true;
    }

    // The spouse mark is saved first, then the profiles; the context is invalidated before
    // BuildPayers reads it.
    engine::MarkCurrentSpouse(ctx);
    WriteFamilyProfiles(engine::BuildFamilyProfiles(ctx));
    ctx.Invalidate();
    const TPayersArray payers = engine::BuildPayers(ctx);

    ClearField(kWorksheetTagBase + groups::kClaimantDerived);
    SetFieldType(kWorksheetTagBase + groups::kClaimantDerived, dtWorksheet);
    LoadWorksheetQuiet(groups::kClaimantDerived, 1);
    namespace d = tags::derived;
    for (int i = 0; i < d::kHostCopies; ++i) CopyField(tags::host::kFirstCopied + i, d::kFirstHostCopy + i);
    CopyField(tags::claimant::kPensions, d::kPensions);
    CopyField(tags::claimant::kForeignIncome, d::kForeignIncome);
    CopyField(tags::claimant::kMaintenancePaid, d::kMaintenancePaid);
    CopyField(tags::claimant::kOverseasTable, d::kOverseasTable);
    // Recipient 0 is the claimant's own share of the payer summaries.
    PutList(d::kPayerPeriods, PayerPeriodLines(payers, 0));
    PutList(d::kPayerTotals, PayerTotalLines(payers, 0));
    SaveWorksheetQuiet(groups::kClaimantDerived, 1);

    const int spouses = ctx.SpouseCount();
    for (int r = 1; r <= spouses; ++r) {
        LoadWorksheetQuiet(groups::kSpouses, r);
        // Spouse worksheet `r` is recipient `r`, matching the recipient numbers used when
        // maintenance is spread.
        PutNumber(tags::spouse::kRecipientNumber, r, dtNumeric);
        PutList(tags::spouse::kPayerPeriods, PayerPeriodLines(payers, r));
        PutList(tags::spouse::kPayerTotals, PayerTotalLines(payers, r));
        SaveWorksheetQuiet(groups::kSpouses, r);
    }
    ctx.Invalidate();

    const int dependants = ctx.DependantCount();
    int multiples = 0;
    for (int d = 0; d < dependants; ++d) {
        // Counts the dependants whose multiple-birth answer is above 2.
        if (ctx.Dependant(d)->AnswerOf(tags::dependant::kMultipleBirth).number > 2) ++multiples;
    }
    for (int k = 1; k <= dependants; ++k) {
        LoadWorksheetQuiet(groups::kDependants, k);
        const long double births = GetFieldVal(tags::dependant::kMultipleBirth);
        // Only when three or more dependants have such an answer does each dependant get its own
        // entered figure; otherwise every dependant gets 1.
        PutNumber(tags::dependant::kMultipleBirthFigure, multiples >= 3 ? births : 1.0L);
        PutNumber(tags::dependant::kWorksheetNumber, k);
        SaveWorksheetQuiet(groups::kDependants, k);
    }
    ctx.Invalidate();
    return true;
}

// --- Public operations ---------------------------------------------------------------------------------

void BuildProfileHeaders(TAllFamilyProfiles& profiles)
{
    // Each public wrapper opens its own EngineOperation for the duration of the call.
    EngineOperation op;
    engine::BuildProfileHeaders(op.Context(), profiles);
}

void AddDependantDay(TFamilyProfile& profile, int x)
{
    EngineOperation op;
    engine::AddDependantDay(op.Context(), profile, x);
}

TAllFamilyProfiles BuildFamilyProfiles()
{
    EngineOperation op;
    return engine::BuildFamilyProfiles(op.Context());
}

void MarkCurrentSpouse()
{
    EngineOperation op;
    engine::MarkCurrentSpouse(op.Context());
}
