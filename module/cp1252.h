// Texts cross into Qt here: the store holds Windows-1252, Qt holds Unicode.
#pragma once

#include <QString>
#include <string>

QString FromCp1252(const std::string& text);
// Characters outside Windows-1252 become '?'.
std::string ToCp1252(const QString& text);
