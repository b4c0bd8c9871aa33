/*
 * Finds a calculator by trying the preferred programs in order against every folder of PATH, and
 * starts the one found detached through QProcess. A process-wide pointer lets another launcher
 * stand in for the built-in one; CurrentCalculatorLauncher returns the installed launcher, or the
 * built-in one while none is installed.
 */
#include "calculator.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include <QProcess>
#include <QString>
#include <QStringList>

namespace {

// The launcher used while g_launcher is null; g_launcher itself is not owned.
CalculatorLauncher g_realLauncher;
CalculatorLauncher* g_launcher = nullptr;

// Only a regular file that this process may execute passes; directories and missing paths fail.
bool IsExecutableFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

const std::vector<std::string>& CalculatorPrograms()
{
    static const std::vector<std::string> programs{"gnome-calculator", "kcalc", "galculator", "mate-calc",
                                                   "qalculate-gtk", "xcalc"};
    return programs;
}

std::string FindProgramOnPath(const std::vector<std::string>& names, const std::string& searchPath)
{
    // Names form the outer loop, so preference beats folder order: with PATH "/a:/b", kcalc in /a
    // and gnome-calculator in /b, the result is "/b/gnome-calculator".
    for (const std::string& name : names) {
        std::size_t start = 0;
        // The "<=" visits the entry after the last ':'. An empty searchPath gives one empty entry,
        // which is skipped, so the result is empty.
        while (start <= searchPath.size()) {
            std::size_t end = searchPath.find(':', start);
            if (end == std::string::npos)
                end = searchPath.size();
            const std::string folder = searchPath.substr(start, end - start);
            // An empty entry would mean the current folder; a calculator is never looked for there.
            if (!folder.empty()) {
                // A '/' is added only when the folder does not already end in one.
                const std::string path = folder + (folder.back() == '/' ? "" : "/") + name;
                if (IsExecutableFile(path))
                    return path;
            }
            start = end + 1;
        }
    }
    return {};
}

std::string CalculatorLauncher::Find()
{
    // An unset PATH is searched as empty, so nothing is found.
    const char* path = std::getenv("PATH");
    return FindProgramOnPath(CalculatorPrograms(), path ? path : "");
}

bool CalculatorLauncher::Start(const std::string& program, const std::string& folder, std::int64_t& processId)
{
    // processId gets 0 unless Qt reports an id.
    qint64 pid = 0;
    const bool started = QProcess::startDetached(QString::fromLocal8Bit(program), QStringList(),
                                                 QString::fromLocal8Bit(folder), &pid);
    processId = pid;
    return started;
}

CalculatorLauncher* SetCalculatorLauncher(CalculatorLauncher* launcher)
{
    CalculatorLauncher* previous = g_launcher;
    g_launcher = launcher;
    return previous;
}

CalculatorLauncher& CurrentCalculatorLauncher() { return g_launcher ? *g_launcher : g_realLauncher; }
