// The store and run state as JSON, for ftbtool: {"section", "item", "history", "fields"}.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

// The records of the store that hold a type (after an open into an empty store: the records of
// the file), tags as decimal strings in ascending order. Texts are converted to UTF-8; numbers
// carry their 10 value bytes as "hex" beside the nearest double in "value".
nlohmann::ordered_json StoreToJson();

// Fills the empty store, ScreenSection, ScreenItem and ScreenHistory from `json`. False, with the
// reason in `error`, when the JSON does not describe a store; the store is then unspecified.
bool StoreFromJson(const nlohmann::json& json, std::string& error);
