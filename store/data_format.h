// The plain (deciphered) data file: signature, interview position, screen history and the field
// records of the store. Pure conversion between bytes in memory and the store; the file system,
// the cipher and the messages to the user belong to data_file.h.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "cipher.h"
#include "field_store.h"

inline constexpr std::string_view kFileSignature = "Vorn Return Keeper'2003 (c) Ovel National Revenue Dept ";
static_assert(kFileSignature.size() == 55);

// Whether a save writes this record at all (empty amounts, texts, lists and unchecked boxes are
// left out, so they read back as absent).
bool RecordIsWritten(const FieldValue& value);

// The record as an open of a file holding `value` loads it: written by the file's writer, read
// back by its reader. A record that is not written reads back as an empty dtNone one. Returns
// `value` itself when it reads back as it is, else `scratch` holding what reads back.
const FieldValue& AsReadBack(const FieldValue& value, FieldValue& scratch);

// The plain file of the store and the run state (ScreenSection, ScreenItem, ScreenHistory), with
// the records in ascending tag order. With `dump`, also appends one readable line per written
// number, text and check box record.
SecureBytes BuildPlainData(std::string* dump = nullptr);

enum class PlainLoadStatus {
    Complete,
    BadSignature,  // nothing was changed
    BadRecord,     // the records before the damaged one were loaded
};

struct PlainLoadResult {
    PlainLoadStatus status = PlainLoadStatus::Complete;
    int badTag = 0;   // the damaged record's tag (0 when not even its tag could be read)
    int lastTag = 0;  // the last record loaded (0 for none)
};

// Loads a plain file into the store, the history and the screen position, clearing them first
// (unless the signature does not match). Each record loaded sets FileLoaded. A record with an
// invalid tag, a type above dtWorksheet, a small string longer than 9 characters, a negative or
// overlong length, or one cut off by the end of the data stops the load there. `tailLost` says
// that the data ended in a damaged block, so even a clean end is reported as damage.
PlainLoadResult LoadPlainData(std::span<const std::uint8_t> plain, bool tailLost = false);

// "Error reading file, field tag = T last tag = L"
std::string BadRecordMessage(const PlainLoadResult& result);
