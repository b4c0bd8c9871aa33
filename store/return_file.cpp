/*
 * Reads the lodgment fields and the rollover list from the field store. Every rollover query goes
 * through RolloverLines, which treats an empty list like an absent one, so the three rollover
 * calls share one notion of "no list".
 */
#include "return_file.h"

#include <algorithm>
#include <optional>

#include "field_store.h"
#include "prompts.h"
#include "tags.h"

namespace {

constexpr const char* kLodgedText = "999999999";

// The rollover lines; nothing for an absent or empty list.
std::optional<FieldList> RolloverLines()
{
    std::optional<FieldList> list = GetFieldLst(tags::file::kRollover);
    // Dropping the empty list here lets callers test only for presence, so an empty list answers
    // false in every query.
    if (list && list->empty()) list.reset();
    return list;
}

}  // namespace

bool IsLodged()
{
    using namespace tags::file;
    // The marker must equal the fixed text exactly, while the other three tags only need to be
    // filled.
    return FieldFilled(kLodgeReference) && FieldFilled(kLodgeDate) && FieldFilled(kLodgeTime) &&
           GetFieldText(kLodgedMarker) == kLodgedText;
}

void ShowLodgedMessage()
{
    CurrentPrompts().Message(PromptIcon::Information, PromptButtons::Ok, PromptAnswer::Ok, "Information",
                             "This data file has been lodged and is locked to preserve your lodgment details."
                             "\r\n\r\n"
                             "You will not be able to change the information contained in this file."
                             "\r\n\r\n"
                             "However, you can continue to view the details of this file.");
}

bool RolloverHas(const std::string& label)
{
    const auto list = RolloverLines();
    return list && std::find(list->begin(), list->end(), label) != list->end();
}

bool RolloverTake(const std::string& label)
{
    auto list = RolloverLines();
    if (!list) return false;
    const auto it = std::find(list->begin(), list->end(), label);
    if (it == list->end()) return false;
    list->erase(it);
    // Writes back the edited copy. Removing the last line stores an empty list, which later reads
    // treat as no list.
    SetFieldLst(tags::file::kRollover, std::move(list));
    return true;
}

bool RolloverHasPrefix(const std::string& prefix)
{
    const auto list = RolloverLines();
    return list && std::any_of(list->begin(), list->end(),
                               [&](const std::string& line) { return line.starts_with(prefix); });
}

std::string HelpFileName() { return "FTB" + std::to_string(2003) + ".HLP"; }
