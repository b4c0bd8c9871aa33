// Clearing answers only with the user's consent.
#include "data_clearing.h"

#include <algorithm>

#include "family_check.h"
#include "field_store.h"
#include "personalise.h"

const char* const kDeleteAllFTBDataText =
    "You have previously entered FTB data, are you sure you want to continue with this deletion?\r"
    "If you select \"Yes\" all FTB data will be lost.";
const char* const kDeleteAllFTBDataCaption = "Warning You Are About to Delete Data";

namespace {

// Kept through a full deletion: the residency and spouse answers, and the interview's own
// bookkeeping.
constexpr int kKeptTags[] = {1268, 1269, 1270, 1274, 1277, 1281, 1297, 1298};
// Dependants, spouses, derived claimant data, family profiles.
constexpr int kGroupTags[] = {773, 770, 771, 777};

void ClearFields(const std::vector<int>& tags)
{
    bool changed = false;
    for (int tag : tags) {
        changed = changed || FieldFilled(tag);
        ClearField(tag);
    }
    // ClearField leaves DataChanged alone; the autosave must still see the loss.
    if (changed)
        DataChanged = true;
}

}  // namespace

bool ConfirmClearFields(const std::vector<int>& tags, const std::string& caption, const std::string& replacement,
                        bool useReplacement, const std::string& text)
{
    const bool allEmpty = std::all_of(tags.begin(), tags.end(), [](int tag) { return FieldEmpty(tag); });
    if (allEmpty)
        return true;
    const std::string shownCaption = useReplacement ? ReplaceAllIgnoreCase(caption, "XXX", replacement) : caption;
    const std::string shownText = useReplacement ? ReplaceAllIgnoreCase(text, "XXX", replacement) : text;
    if (!AskWarningYesNo(shownText, shownCaption))
        return false;
    ClearFields(tags);
    return true;
}

std::vector<int> FTBDataFields()
{
    std::vector<int> tags;
    for (int tag = 1242; tag <= 1299; ++tag) {
        if (std::find(std::begin(kKeptTags), std::end(kKeptTags), tag) == std::end(kKeptTags))
            tags.push_back(tag);
    }
    tags.insert(tags.end(), std::begin(kGroupTags), std::end(kGroupTags));
    return tags;
}

bool DeleteAllFTBData()
{
    // The check value is no answer: it alone asks nothing, and it goes with the answers it covers
    // (the next save writes it afresh).
    std::vector<int> held;
    for (int tag : FTBDataFields()) {
        if (tag != kFamilyCheckTag && FieldFilled(tag))
            held.push_back(tag);
    }
    if (held.empty())
        return true;
    if (!AskWarningYesNo(kDeleteAllFTBDataText, kDeleteAllFTBDataCaption))
        return false;
    held.push_back(kFamilyCheckTag);
    ClearFields(held);
    ClearScreenHistory();
    return true;
}
