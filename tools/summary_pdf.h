// The summary of a claim to print or keep, as a PDF: "Your year at a glance", the account of the
// claim, the periods of the year with their dates, and every answer in the screens' own words;
// the return's identity text and "Page n of N" on every page.
#pragma once

#include <QString>

// Reads the store (needs a QApplication); false when the file cannot be written.
bool WriteSummaryPdf(const QString& path, const QString& identity);
