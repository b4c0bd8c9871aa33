// The commands inside one mark-up tag "<...>" of a label line: letters with short arguments,
// separated by ";".
#pragma once

#include <optional>
#include <vector>

#include <QChar>
#include <QString>
#include <QStringView>

struct MarkupCommand {
    QChar letter;
    QString argument;  // already cut to the letter's limit
};

// How many characters after the letter form its argument; the rest is ignored.
int ArgumentLimit(QChar letter);

// The commands of a tag body in order; empty commands are dropped.
std::vector<MarkupCommand> ParseTagBody(QStringView body);

// A signed decimal integer and nothing else (an optional sign, then at least one digit).
std::optional<int> StrictNumber(QStringView text);

// Splits a text at line breaks ("\r\n", "\n" or "\r"); a final break does not start an empty line.
QStringList SplitLines(const QString& text);
