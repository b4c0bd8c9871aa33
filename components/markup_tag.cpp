/*
 * Parses the contents of label mark-up. A tag body is split into single-letter commands, each with
 * an argument cut to a per-letter length. A strict decimal reader handles numeric arguments, and a
 * line splitter accepts any of the three break styles.
 */
#include "markup_tag.h"

#include <QStringList>

int ArgumentLimit(QChar letter)
{
    // Letters not listed get 0, so their argument is always empty.
    switch (letter.unicode()) {
    case 'A': return 1;
    case 'C':
    case 'L': return 2;
    case 'S':
    case 'T': return 3;
    case 'X':
    case 'Y':
    case 'x':
    case 'y': return 4;
    case 'G':
    case 'J':
    case 'V':
    case 'c':
    case 's':
    case 'v': return 5;
    case 'F': return 30;
    default: return 0;
    }
}

std::vector<MarkupCommand> ParseTagBody(QStringView body)
{
    std::vector<MarkupCommand> commands;
    // The split keeps empty pieces, so "A1;;C" yields an empty middle part, which is skipped.
    for (QStringView part : body.split(u';')) {
        if (part.isEmpty()) {
            continue;
        }
        const QChar letter = part.front();
        // mid stops at the end of the part. For example, "S12345" gives letter S with argument
        // "123", and "S1" gives "1".
        commands.push_back({letter, part.mid(1, ArgumentLimit(letter)).toString()});
    }
    return commands;
}

std::optional<int> StrictNumber(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // A lone sign or an empty text has no digits and is refused.
    if (i == text.size()) {
        return std::nullopt;
    }
    long long value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        value = value * 10 + (c - u'0');
        // The check runs after each digit, so the value never grows past about ten times the
        // limit. Magnitudes above 2147483647 are refused in either sign.
        if (value > 2147483647LL) {
            return std::nullopt;
        }
    }
    return static_cast<int>(negative ? -value : value);
}

QStringList SplitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            // CR LF counts as one break. For example, "a\r\n\r\nb" gives "a", "", "b".
            i += (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    // Only text after the last break adds a line, so empty text gives an empty list.
    if (start < text.size()) {
        lines.append(text.mid(start));
    }
    return lines;
}
