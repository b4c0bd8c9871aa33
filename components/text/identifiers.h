// Check digits and display grouping of the Australian identifiers the entry fields hold. Every
// check passes a text that is blank after trimming: whether a field must be filled is the
// field's own rule.
#pragma once

#include <string>
#include <string_view>

enum class IdentifierKind { TFN, ABN, ACN, SFN, DIN, EGN };

bool IsValidTFN(std::string_view text);  // tax file number, 7 to 9 digits
bool IsValidABN(std::string_view text);  // Australian Business Number
bool IsValidACN(std::string_view text);  // company or registered body number (ACN/ARBN)
bool IsValidSFN(std::string_view text);  // superannuation fund number
bool IsValidDIN(std::string_view text);  // document identification number
bool IsValidEGN(std::string_view text);  // employer group number
bool IsValidIdentifier(IdentifierKind kind, std::string_view text);

// Display forms: spaces removed, padded with leading zeros to the kind's fixed length (characters
// beyond it dropped), then grouped with single spaces. An empty text stays empty.
std::string DisplayTFN(std::string_view text);  // 1-3-3, 2-3-3 or 3-3-3; other lengths ungrouped
std::string DisplayABN(std::string_view text);  // 2-3-3-3
std::string DisplayACN(std::string_view text);  // 3-3-3
std::string DisplaySFN(std::string_view text);  // 4-3-2
std::string DisplayDIN(std::string_view text);  // 2-3-3-3
std::string DisplayEGN(std::string_view text);  // 3-3-2
std::string IdentifierDisplay(IdentifierKind kind, std::string_view text);
