// Texts of the store are Windows-1252 bytes; the tool's JSON is UTF-8.
#pragma once

#include <string>
#include <string_view>

// Every byte has a character: the five bytes that Windows-1252 leaves undefined map to the C1
// control characters of the same number, so that any text survives the way back.
std::string Cp1252ToUtf8(std::string_view text);

// False, with the reason in `error`, for malformed UTF-8 or a character Windows-1252 lacks.
bool Utf8ToCp1252(const std::string& text, std::string& out, std::string& error);
