/*
 * Turns the results of a client check into a report in one of four formats, chosen by WriteReport.
 * Every writer takes the per-row text from CellsOf: line, file, state words, holdings counts,
 * maintenance at two decimals and the saved path. Reasons and warnings come from Details or
 * WarningText, so the formats agree on those values. The table, JSON and HTML writers count states
 * in kReportStates order. The HTML page also links each problem row to a section listing its
 * details, and its script sorts the table in the browser.
 */
#include "check_report.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "trace.h"

namespace {

// Counts the rows whose result has exactly this state. It is called once per state in
// kReportStates, so each summary scans all rows six times.
std::size_t CountOf(const std::vector<ReportRow>& rows, ClientState state)
{
    return static_cast<std::size_t>(
        std::count_if(rows.begin(), rows.end(), [state](const ReportRow& r) { return r.result.state == state; }));
}

// Always gives two decimals, e.g. 1234.5 becomes "1234.50". snprintf truncates to the 64-byte
// buffer rather than overrunning it.
std::string Money(long double amount)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2Lf", amount);
    return text;
}

// What a row needs looked at, one item a line.
std::vector<std::string> Details(const ClientResult& r)
{
    std::vector<std::string> details;
    // The reason comes first, then each warning as WarningText. An empty result leaves the Details
    // cell blank.
    if (!r.reason.empty()) details.push_back(r.reason);
    for (const ClientWarning& w : r.warnings) details.push_back(WarningText(w));
    return details;
}

// Column text shared by all formats. The four holdings columns stay empty strings when the result
// has no holdings.
struct Cells {
    std::string line, file, state, spouses, children, payers, maintenance, saved;
};

Cells CellsOf(const ReportRow& row)
{
    // The aggregate order must match the field order of Cells; the four empty braces are spouses,
    // children, payers and maintenance.
    Cells c{std::to_string(row.line), row.file, ClientStateWords(row.result.state), {}, {}, {}, {}, row.result.saved};
    // The holdings fields are only filled when the result's holdings test true.
    if (const auto& h = row.result.holdings) {
        c.spouses = std::to_string(h->spouses);
        c.children = std::to_string(h->children);
        c.payers = std::to_string(h->payers);
        c.maintenance = Money(h->maintenance);
    }
    return c;
}

// Characters, not bytes, so that names with accents line up.
std::size_t Width(const std::string& utf8)
{
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx). For example, "é" is two
    // bytes but counts as one.
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Each row prints as one line, plus one more line per further detail. Those extra lines leave
// every cell but Details empty, so all nine columns stay aligned.
void WriteTable(std::ostream& out, const std::vector<ReportRow>& rows)
{
    const std::vector<std::string> titles = {"Line", "File", "State", "Spouses", "Children", "Payers", "Maintenance", "Saved", "Details"};
    std::vector<std::vector<std::string>> lines;
    for (const ReportRow& row : rows) {
        const Cells c = CellsOf(row);
        const std::vector<std::string> details = Details(row.result);
        lines.push_back({c.line, c.file, c.state, c.spouses, c.children, c.payers, c.maintenance, c.saved,
                         details.empty() ? std::string() : details.front()});
        for (std::size_t i = 1; i < details.size(); ++i)
            lines.push_back({"", "", "", "", "", "", "", "", details[i]});
    }
    // Widths start at the titles and grow to the widest cell in each column; every line has nine
    // cells, like the titles.
    std::vector<std::size_t> widths;
    for (const std::string& t : titles) widths.push_back(Width(t));
    for (const auto& l : lines) {
        for (std::size_t i = 0; i < l.size(); ++i) widths[i] = std::max(widths[i], Width(l[i]));
    }
    const auto print = [&](const std::vector<std::string>& cells) {
        std::string text;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            text += cells[i];
            // Every cell but the last is padded to its column width plus two spaces. For example,
            // "12" in a column of width 5 gets 3 + 2 = 5 spaces.
            if (i + 1 < cells.size()) text.append(widths[i] - Width(cells[i]) + 2, ' ');
        }
        // Drops the padding left by empty trailing cells. A line of spaces only becomes empty,
        // because npos + 1 wraps to 0.
        text.erase(text.find_last_not_of(' ') + 1);
        out << text << '\n';
    };
    print(titles);
    for (const auto& l : lines) print(l);
    // The separator is one space before the first count and a comma with a space before each later
    // one.
    out << '\n' << rows.size() << " clients:";
    const char* separator = " ";
    for (ClientState state : kReportStates) {
        out << separator << CountOf(rows, state) << ' ' << ClientStateWords(state);
        separator = ", ";
    }
    out << '\n';
}

// A field is quoted when it holds a comma, quote, CR or LF, or when it starts or ends with a
// space. Inner quotes are doubled, e.g. a"b becomes "a""b". An empty field stays unquoted.
std::string CsvField(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos && (text.empty() || (text.front() != ' ' && text.back() != ' ')))
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

void WriteCsv(std::ostream& out, const std::vector<ReportRow>& rows)
{
    // Rows end in CRLF. Unlike the table, the reason gets its own column here and all warnings
    // share one field, joined by "; ".
    out << "line,file,state,reason,warnings,spouses,children,payers,maintenance,saved\r\n";
    for (const ReportRow& row : rows) {
        const Cells c = CellsOf(row);
        std::string warnings;
        for (const ClientWarning& w : row.result.warnings) warnings += (warnings.empty() ? "" : "; ") + WarningText(w);
        const std::vector<std::string> fields = {c.line, c.file, c.state, row.result.reason, warnings, c.spouses,
                                                 c.children, c.payers, c.maintenance, c.saved};
        for (std::size_t i = 0; i < fields.size(); ++i) out << (i ? "," : "") << CsvField(fields[i]);
        out << "\r\n";
    }
}

// ordered_json keeps keys in insertion order, so each object prints its keys in the order they are
// set here.
void WriteJson(std::ostream& out, const std::vector<ReportRow>& rows)
{
    using Json = nlohmann::ordered_json;
    Json counts = Json::object();
    for (ClientState state : kReportStates) counts[ClientStateWords(state)] = CountOf(rows, state);
    Json clients = Json::array();
    for (const ReportRow& row : rows) {
        const ClientResult& r = row.result;
        Json client{{"line", row.line}, {"file", row.file}, {"state", ClientStateWords(r.state)}};
        // Optional keys are left out rather than written empty: reason, a warning's person, and
        // the four holdings keys when there are no holdings.
        if (!r.reason.empty()) client["reason"] = r.reason;
        Json warnings = Json::array();
        for (const ClientWarning& w : r.warnings) {
            Json warning{{"screen", w.screen}, {"text", w.text}};
            if (!w.person.empty()) warning["person"] = w.person;
            warnings.push_back(std::move(warning));
        }
        client["warnings"] = std::move(warnings);
        if (const auto& h = r.holdings) {
            client["spouses"] = h->spouses;
            client["children"] = h->children;
            client["payers"] = h->payers;
            // Maintenance is written as a two-decimal string, matching the other formats, not as a
            // JSON number.
            client["maintenance"] = Money(h->maintenance);
        }
        // An empty saved path becomes JSON null, not an empty string.
        client["saved"] = r.saved.empty() ? Json(nullptr) : Json(r.saved);
        clients.push_back(std::move(client));
    }
    // The dump indents by 2 and keeps UTF-8 unescaped. The replace handler swaps invalid UTF-8,
    // for example in a file name, for U+FFFD instead of throwing.
    out << Json{{"clients", rows.size()}, {"counts", counts}, {"rows", clients}}.dump(2, ' ', false,
                                                                                    Json::error_handler_t::replace)
        << '\n';
}

// Names and texts inside the page: attributes are double-quoted.
std::string Html(const std::string& text) { return TraceEscape(text); }

// Builds a CSS class from the state words, with spaces and slashes turned into hyphens. The result
// must match the .s-* rules in kHtmlHead, or the state shows uncoloured.
std::string StateClass(ClientState state)
{
    std::string words = ClientStateWords(state);
    for (char& c : words) {
        if (c == ' ' || c == '/') c = '-';
    }
    return "s-" + words;
}

// Only these three states get a link in the table and a section under "Clients with problems".
bool HasProblems(const ClientResult& r)
{
    return r.state == ClientState::ToDo || r.state == ClientState::CannotOpen || r.state == ClientState::BadLine;
}

// The aria-sort rules show the arrow that the script sets on the sorted heading.
constexpr const char* kHtmlHead = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Family tax benefit claims of the client list</title>
<style>
body { font-family: "Liberation Sans", Arial, sans-serif; margin: 24px; color: #222; }
h1 { font-size: 22px; margin: 0 0 16px; }
h2 { font-size: 17px; margin: 28px 0 8px; }
.counts { display: flex; gap: 12px; flex-wrap: wrap; margin-bottom: 20px; }
.count { border: 1px solid #ccc; border-radius: 6px; padding: 8px 14px; min-width: 90px; }
.count b { display: block; font-size: 22px; }
table { border-collapse: collapse; width: 100%; }
th, td { border-bottom: 1px solid #ddd; padding: 5px 8px; text-align: left; vertical-align: top; }
th { background: #f0f0f0; cursor: pointer; user-select: none; white-space: nowrap; }
th[aria-sort="ascending"]::after { content: " \25B2"; }
th[aria-sort="descending"]::after { content: " \25BC"; }
td.num { text-align: right; }
td a { color: inherit; }
.s-complete { color: #1d6b2c; }
.s-to-do { color: #9a5b00; }
.s-no-claim { color: #555; }
.s-locked-lodged { color: #245a9e; }
.s-cannot-open, .s-bad-list-line { color: #b00020; font-weight: bold; }
section { border-left: 4px solid #ddd; padding: 2px 12px; margin: 10px 0; }
section ul { margin: 4px 0; }
</style>
</head>
<body>
<h1>Family tax benefit claims of the client list</h1>
)";

// Compares by data-key when a cell has one, otherwise by its text. Two values are compared as
// numbers when both parse with parseFloat, else with localeCompare. Empty holdings cells therefore
// sort as text.
constexpr const char* kHtmlScript = R"(<script>
// Sorts the clients by the column whose heading is clicked; a second click reverses the order.
document.querySelectorAll("#clients th").forEach(function (th, column) {
  th.addEventListener("click", function () {
    var body = document.querySelector("#clients tbody");
    var ascending = th.getAttribute("aria-sort") !== "ascending";
    document.querySelectorAll("#clients th").forEach(function (h) { h.removeAttribute("aria-sort"); });
    th.setAttribute("aria-sort", ascending ? "ascending" : "descending");
    var rows = Array.prototype.slice.call(body.rows);
    rows.sort(function (a, b) {
      var x = a.cells[column].getAttribute("data-key") || a.cells[column].textContent;
      var y = b.cells[column].getAttribute("data-key") || b.cells[column].textContent;
      var nx = parseFloat(x), ny = parseFloat(y);
      var order = !isNaN(nx) && !isNaN(ny) ? nx - ny : x.localeCompare(y);
      return ascending ? order : -order;
    });
    rows.forEach(function (r) { body.appendChild(r); });
  });
});
</script>
)";

void WriteHtml(std::ostream& out, const std::vector<ReportRow>& rows)
{
    out << kHtmlHead << "<div class=\"counts\">\n<div class=\"count\"><b>" << rows.size() << "</b>clients</div>\n";
    for (ClientState state : kReportStates) {
        out << "<div class=\"count " << StateClass(state) << "\"><b>" << CountOf(rows, state) << "</b>"
            << Html(ClientStateWords(state)) << "</div>\n";
    }
    out << "</div>\n<table id=\"clients\">\n<thead><tr><th>Line</th><th>File</th><th>State</th><th>Spouses</th>"
           "<th>Children</th><th>Payers</th><th>Maintenance</th><th>Saved</th></tr></thead>\n<tbody>\n";
    for (const ReportRow& row : rows) {
        const Cells c = CellsOf(row);
        // A problem state links to the "line-N" section written further down. The line is digits
        // only, so it needs no escaping in the href.
        const std::string state = HasProblems(row.result)
                                      ? "<a href=\"#line-" + c.line + "\">" + Html(c.state) + "</a>"
                                      : Html(c.state);
        out << "<tr><td class=\"num\">" << c.line << "</td><td>" << Html(c.file) << "</td><td class=\""
            << StateClass(row.result.state) << "\" data-key=\"" << Html(c.state) << "\">" << state
            << "</td><td class=\"num\">" << c.spouses << "</td><td class=\"num\">" << c.children
            << "</td><td class=\"num\">" << c.payers << "</td><td class=\"num\">" << c.maintenance << "</td><td>"
            << Html(c.saved) << "</td></tr>\n";
    }
    out << "</tbody>\n</table>\n";
    // The heading is printed once, just before the first problem row, and not at all when there
    // are no problems.
    bool heading = false;
    for (const ReportRow& row : rows) {
        if (!HasProblems(row.result)) continue;
        if (!heading) out << "<h2>Clients with problems</h2>\n";
        heading = true;
        // The section id must equal the anchor used in the table. An empty file name is shown as
        // "(no file)" so the heading is never blank.
        out << "<section id=\"line-" << row.line << "\"><h3>" << Html(row.file.empty() ? "(no file)" : row.file)
            << " <small>line " << row.line << ", <span class=\"" << StateClass(row.result.state) << "\">"
            << Html(ClientStateWords(row.result.state)) << "</span></small></h3>\n<ul>\n";
        for (const std::string& d : Details(row.result)) out << "<li>" << Html(d) << "</li>\n";
        out << "</ul></section>\n";
    }
    // The script comes after the table so that its querySelectorAll finds the headings when it
    // runs.
    out << kHtmlScript << "</body>\n</html>\n";
}

}  // namespace

// For example, screen 12, text "x" and an empty person give "screen 12: x".
std::string WarningText(const ClientWarning& warning)
{
    std::string text = "screen " + std::to_string(warning.screen) + ": " + warning.text;
    if (!warning.person.empty()) text += " (" + warning.person + ")";
    return text;
}

// A value outside the four formats writes nothing.
void WriteReport(std::ostream& out, ReportFormat format, const std::vector<ReportRow>& rows)
{
    switch (format) {
    case ReportFormat::Table: WriteTable(out, rows); break;
    case ReportFormat::Csv: WriteCsv(out, rows); break;
    case ReportFormat::Json: WriteJson(out, rows); break;
    case ReportFormat::Html: WriteHtml(out, rows); break;
    }
}
