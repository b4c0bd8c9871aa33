// Starting the platform's calculator for the tool bar's calculator button. Tests replace the
// launcher so that no program starts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The name the user is told about when no calculator is found.
inline constexpr const char* kCalculatorName = "CALC.EXE";

// Known calculator programs, in order of preference.
const std::vector<std::string>& CalculatorPrograms();

// The full path of the first of `names` that is an executable file in a folder of `searchPath`
// (folders separated by ":"); empty when none is.
std::string FindProgramOnPath(const std::vector<std::string>& names, const std::string& searchPath);

class CalculatorLauncher {
public:
    virtual ~CalculatorLauncher() = default;
    // The calculator's full path; empty when there is none.
    virtual std::string Find();
    // Starts `program` detached in `folder`; false when it did not start. `processId` receives
    // the new process's id.
    virtual bool Start(const std::string& program, const std::string& folder, std::int64_t& processId);
};

// Installs `launcher` (not owned); nullptr restores the real one. Returns the previous one.
CalculatorLauncher* SetCalculatorLauncher(CalculatorLauncher* launcher);
CalculatorLauncher& CurrentCalculatorLauncher();
