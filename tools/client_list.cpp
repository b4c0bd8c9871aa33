/*
 * Turns the text of a client list into one ClientEntry per line that is neither blank nor a #
 * comment. Lines that fail are kept as entries with a problem rather than dropped. ParseClientList
 * cuts the text at newlines, strips a trailing carriage return and a leading byte order mark, and
 * passes each kept line to SplitFields for its comma-separated, optionally quoted fields. Only the
 * first kept line can be taken as a header. An entry with a problem has its identity and path
 * cleared, so no key or path leaves a bad line.
 */
#include "client_list.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "cipher.h"
#include "cp1252_utf8.h"

namespace {

// Strips spaces and tabs at both ends, and gives an empty view when nothing else is there. For "
// a b\t", first is 2 and the last non-blank is 4, giving "a b".
std::string_view TrimSpaces(std::string_view s)
{
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// The fields of one line; nothing (with the reason) when a quote is left open or stray text
// follows a closing quote. Unquoted fields lose their surrounding blanks, quoted ones keep all.
std::optional<std::vector<std::string>> SplitFields(std::string_view line, std::string& problem)
{
    std::vector<std::string> fields;
    std::size_t i = 0;
    for (;;) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::string field;
        if (i < line.size() && line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '"') {
                    // A doubled quote inside a quoted field is one literal quote: "a""b" yields
                    // a"b.
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                field += line[i++];
            }
            if (!closed) {
                problem = "a quoted field is not closed";
                return std::nullopt;
            }
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
            if (i < line.size() && line[i] != ',') {
                problem = "text after a closing quote";
                return std::nullopt;
            }
        } else {
            // An unquoted field runs to the next comma or the end of the line; min turns find's
            // npos into the line's size.
            const std::size_t end = std::min(line.find(',', i), line.size());
            field = TrimSpaces(line.substr(i, end - i));
            i = end;
        }
        fields.push_back(std::move(field));
        // A trailing comma yields one more empty field: "a," gives "a" and "".
        if (i >= line.size()) return fields;
        ++i;  // the comma
    }
}

// Only a two-field line with a non-empty first field can be a header, and only when its second
// field gives no key digits.
bool IsHeader(const std::vector<std::string>& fields)
{
    // An identity without digits keys no file: such a first line names the columns.
    return fields.size() == 2 && KeyDigits(fields[1]).empty() && !fields[0].empty();
}

}  // namespace

std::vector<ClientEntry> ParseClientList(std::string_view text, const std::string& listFolder)
{
    std::vector<ClientEntry> entries;
    bool first = true;
    int number = 0;
    std::size_t pos = 0;
    // pos passes the end after the last newline, so a final newline adds no empty line.
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        // Every physical line is counted, including skipped ones, so entry.line matches the line
        // in the file.
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        if (number == 1 && raw.starts_with("\xEF\xBB\xBF")) raw.remove_prefix(3);  // a byte order mark
        const std::string_view trimmed = TrimSpaces(raw);
        // Skipped lines leave `first` set, so a header after leading comments is still recognised.
        if (trimmed.empty() || trimmed.front() == '#') continue;

        ClientEntry entry;
        entry.line = number;
        const auto fields = SplitFields(raw, entry.problem);
        // A line that fails to split is never a header; it becomes an entry with the splitter's
        // problem.
        const bool header = first && fields && IsHeader(*fields);
        first = false;
        if (header) continue;
        if (fields) {
            entry.file = fields->front();  // never the whole line: it may hold the identity
            if (fields->size() != 2) {
                entry.problem = "expected 2 fields (file, identity), found " + std::to_string(fields->size());
            } else if ((*fields)[0].empty()) {
                entry.problem = "the file is empty";
            } else {
                std::string conversion;
                if (!Utf8ToCp1252((*fields)[1], entry.identity, conversion))
                    entry.problem = "the identity: " + conversion;
                else if (KeyDigits(entry.identity).empty())
                    entry.problem = "the identity has no digits to key the file";
                // A relative file is joined to the list's folder: folder "lists" and file "a.TAX"
                // give "lists/a.TAX".
                entry.path = entry.file.front() == '/' || listFolder.empty() ? entry.file : listFolder + "/" + entry.file;
            }
        }
        // The problem check runs after the path is built, so an identity problem also clears the
        // path.
        if (!entry.problem.empty()) {
            entry.identity.clear();
            entry.path.clear();
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}
