/*
 * Runs the check command over a practice's client list. CheckCommand parses its own options, reads
 * and parses the list, and refuses an --out that names the list or any client's file. It then
 * checks every entry in worker processes and writes the report to standard output or to the named
 * file. Results come back one per entry and are paired with the entries by index to make the
 * report rows. Progress is drawn on standard error only when it is a terminal. The exit code ranks
 * the outcomes: a file that cannot be opened or a bad line outranks things to do, which outranks
 * all done.
 */
#include "ftbtool_check.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "check_report.h"
#include "check_workers.h"
#include "client_list.h"

namespace {

struct CheckOptions {
    std::string clients;
    // Stays 0 only until ParseOptions replaces it with the core count.
    int jobs = 0;  // 0: one per core
    ReportFormat format = ReportFormat::Table;
    std::string out;
};

int Usage(std::ostream& err, const std::string& problem)
{
    err << "ftbtool: " << problem << '\n' << CheckUsage();
    return kCheckUsage;
}

std::optional<ReportFormat> FormatNamed(const std::string& name)
{
    if (name == "table") return ReportFormat::Table;
    if (name == "csv") return ReportFormat::Csv;
    if (name == "json") return ReportFormat::Json;
    if (name == "html") return ReportFormat::Html;
    return std::nullopt;
}

// Nothing after telling `err` why (the caller returns kCheckUsage).
std::optional<CheckOptions> ParseOptions(const std::vector<std::string>& args, std::ostream& err)
{
    CheckOptions o;
    bool haveClients = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // Only words starting with "--" are split at "=": "--jobs=4" gives "--jobs" and "4", while
        // "-x=1" stays whole and is refused as unknown.
        if (const auto eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        if (name != "--clients" && name != "--jobs" && name != "--format" && name != "--out") {
            Usage(err, args[i].starts_with("-") ? "unknown option " + args[i] : "unexpected argument " + args[i]);
            return std::nullopt;
        }
        // The next word is taken as the value even if it looks like an option: "--out --jobs" sets
        // out to "--jobs".
        if (!value) {
            if (i + 1 >= args.size()) {
                Usage(err, name + " needs a value");
                return std::nullopt;
            }
            value = args[++i];
        }
        // A repeated option keeps its last value.
        if (name == "--clients") {
            o.clients = *value;
            haveClients = true;
        } else if (name == "--jobs") {
            char* end = nullptr;
            errno = 0;
            const long jobs = std::strtol(value->c_str(), &end, 10);
            // Refuses an empty value, trailing text such as "4x", overflow (reported through
            // errno) and anything outside 1 to 256.
            if (value->empty() || *end != '\0' || errno != 0 || jobs < 1 || jobs > 256) {
                Usage(err, "--jobs takes a whole number from 1 to 256, not " + *value);
                return std::nullopt;
            }
            o.jobs = static_cast<int>(jobs);
        } else if (name == "--format") {
            const auto format = FormatNamed(*value);
            if (!format) {
                Usage(err, "--format is table, csv, json or html, not " + *value);
                return std::nullopt;
            }
            o.format = *format;
        } else {
            o.out = *value;
        }
    }
    // "--clients=" counts as given but is empty, so it is still refused.
    if (!haveClients || o.clients.empty()) {
        Usage(err, "--clients LIST.csv is needed");
        return std::nullopt;
    }
    if (o.jobs == 0) {
        // sysconf gives -1 when it cannot tell, which falls back to one worker; the cap of 256
        // matches the --jobs range.
        const long cores = ::sysconf(_SC_NPROCESSORS_ONLN);
        o.jobs = cores > 0 ? static_cast<int>(std::min(cores, 256L)) : 1;
    }
    return o;
}

// Compares device and inode, so two spellings or links of one file match. It is false when either
// path cannot be stat'ed, so a new --out file never clashes.
bool SameFile(const std::string& a, const std::string& b)
{
    struct stat sa {};
    struct stat sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// done/total, files per second and time left, over itself on one line of a terminal.
class ProgressLine {
public:
    explicit ProgressLine(std::ostream& err) : err_(err), start_(Clock::now()), last_(start_) {}

    void Update(std::size_t done, std::size_t total)
    {
        const auto now = Clock::now();
        // Redraws at most every 100 ms, but the call with done equal to total is always drawn, so
        // the final count shows.
        if (done < total && now - last_ < std::chrono::milliseconds(100)) return;
        last_ = now;
        const double seconds = std::chrono::duration<double>(now - start_).count();
        const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
        char text[160];
        // For example, 30 of 100 done in 10 s gives 3.0 files/s and 70/3 + 0.5 = 23.8, shown as
        // "about 24 s left".
        if (rate > 0 && done < total) {
            std::snprintf(text, sizeof text, "\r%zu/%zu checked, %.1f files/s, about %.0f s left ", done, total, rate,
                          static_cast<double>(total - done) / rate + 0.5);
        } else {
            std::snprintf(text, sizeof text, "\r%zu/%zu checked, %.1f files/s ", done, total, rate);
        }
        std::string line = text;
        // Pads to the widest line drawn so far, so after the carriage return a shorter line fully
        // covers the longer one before it.
        if (line.size() < width_) line.append(width_ - line.size(), ' ');
        width_ = std::max(width_, line.size());
        err_ << line << std::flush;
        shown_ = true;
    }
    void Finish()
    {
        // Ends the line only if something was drawn, so nothing that follows lands on top of the
        // progress text.
        if (shown_) err_ << '\n' << std::flush;
    }

private:
    using Clock = std::chrono::steady_clock;
    std::ostream& err_;
    Clock::time_point start_;
    Clock::time_point last_;
    std::size_t width_ = 0;
    bool shown_ = false;
};

std::optional<std::string> ReadList(const std::string& path, std::string& problem)
{
    struct stat st {};
    // A folder is refused by stat before it is opened, with its own message; a failed stat leaves
    // the open to report the error.
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        problem = "it is a folder";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = std::strerror(errno);
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // Reading to the end always sets eof and fail, so only bad() marks a real read error.
    if (in.bad()) {
        problem = "read error";
        return std::nullopt;
    }
    return text;
}

int ExitCode(const std::vector<ReportRow>& rows)
{
    int code = kCheckAllDone;
    for (const ReportRow& row : rows) {
        const ClientState s = row.result.state;
        // The first file that cannot be opened, or the first bad line, decides the code at once.
        // Locked, NoClaim and Complete leave the all-done code unchanged.
        if (s == ClientState::CannotOpen || s == ClientState::BadLine) return kCheckCannotOpen;
        if (s == ClientState::ToDo) code = kCheckThingsToDo;
    }
    return code;
}

}  // namespace

std::string CheckUsage()
{
    return "usage: ftbtool check --clients LIST.csv [--jobs N] [--format table|csv|json|html] [--out FILE]\n"
           "  Checks every client of LIST.csv: one client a line, the data file and the identity text,\n"
           "  comma-separated (\"quoted\" fields allowed; relative paths start at the list's folder); an\n"
           "  optional header line, blank lines and # comments are skipped. Client files are only read.\n"
           "  --jobs N     worker processes (default: one per core)\n"
           "  --format F   table (default), csv, json, or html (one self-contained page)\n"
           "  --out FILE   the report goes to FILE instead of standard output\n"
           "  A row per client, in list order: complete, to do (the claim check's warnings and their\n"
           "  screens), no claim, locked/lodged, cannot open (missing, unreadable, not a return file,\n"
           "  wrong identity or damaged, damaged) or bad list line.\n"
           "  Exit codes: 0 every client complete, without a claim or lodged; 1 some claims have things\n"
           "  to do; 3 some files cannot be opened or some list lines are bad; 2 usage errors (or the list\n"
           "  cannot be read); 4 the report cannot be written.\n";
}

int CheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const std::optional<CheckOptions> options = ParseOptions(args, err);
    if (!options) return kCheckUsage;

    std::string problem;
    const std::optional<std::string> text = ReadList(options->clients, problem);
    if (!text) {
        err << "ftbtool: cannot read the client list " << options->clients << ": " << problem << '\n';
        return kCheckUsage;
    }
    const std::size_t slash = options->clients.rfind('/');
    // The list's folder: "a.csv" gives "", "/a.csv" gives "/", and "lists/a.csv" gives "lists".
    const std::string folder = slash == std::string::npos ? "" : slash == 0 ? "/" : options->clients.substr(0, slash);
    const std::vector<ClientEntry> entries = ParseClientList(*text, folder);

    // Checked before any worker runs, so the report cannot overwrite what it reads. Entries with a
    // problem have an empty path and are passed over.
    if (!options->out.empty()) {
        bool clash = SameFile(options->out, options->clients);
        for (const ClientEntry& e : entries) clash = clash || (!e.path.empty() && SameFile(options->out, e.path));
        if (clash) return Usage(err, "--out " + options->out + " is the client list or a client's file");
    }

    std::optional<ProgressLine> progress;
    if (::isatty(STDERR_FILENO)) progress.emplace(err);
    std::vector<ClientResult> results;
    try {
        results = CheckInWorkers(entries, options->jobs, [&](std::size_t done, std::size_t total) {
            if (progress) progress->Update(done, total);
        });
    } catch (const std::runtime_error& e) {
        err << "ftbtool: " << e.what() << '\n';
        return kCheckCannotOpen;
    }
    if (progress) progress->Finish();

    std::vector<ReportRow> rows;
    rows.reserve(entries.size());
    // Relies on the results holding one entry per list entry, in list order.
    for (std::size_t i = 0; i < entries.size(); ++i) rows.push_back({entries[i].line, entries[i].file, std::move(results[i])});

    if (options->out.empty()) {
        WriteReport(out, options->format, rows);
        if (!out.flush()) {
            err << "ftbtool: cannot write the report\n";
            return kCheckReportUnwritten;
        }
    } else {
        // trunc empties an existing report. Checking the stream after close catches a failed open,
        // write or close alike.
        std::ofstream file(options->out, std::ios::binary | std::ios::trunc);
        if (file) WriteReport(file, options->format, rows);
        file.close();
        if (!file) {
            err << "ftbtool: cannot write the report to " << options->out << '\n';
            return kCheckReportUnwritten;
        }
    }
    // The code comes from the results only once the report has been written.
    return ExitCode(rows);
}

std::optional<int> RunCheckCommandLine(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Any other first word gives nothing, so main tries its other commands; check sees only the
    // words after its name.
    if (args.empty() || args[0] != "check") return std::nullopt;
    return CheckCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
}
