// Conversion between the store's single-byte Windows-1252 texts and QString, used only where text
// crosses into or out of the widgets. The five codes that Windows-1252 leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) map to the control characters of the same number, so every byte
// survives a round trip.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <QChar>
#include <QString>

QChar Win1252ToChar(unsigned char code);
// The Windows-1252 code of `c`; nothing when the character has none.
std::optional<unsigned char> CharToWin1252(QChar c);
inline bool IsWin1252(QChar c) { return CharToWin1252(c).has_value(); }

QString FromWin1252(std::string_view text);
// Nothing when any character of `text` has no Windows-1252 code.
std::optional<std::string> ToWin1252(const QString& text);
// Characters without a code become `replacement`.
std::string ToWin1252Lossy(const QString& text, char replacement = '?');
