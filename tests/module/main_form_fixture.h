// Shared by the main window's suites: a host object that records the close notifications, a
// lodged return, and seams for the help and calculator so that nothing outside the test starts.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QObject>

#include <string>
#include <tuple>
#include <vector>

#include "calculator.h"
#include "field_store.h"
#include "help_viewer.h"

// Records the events posted to the host's notify window.
class HostRecorder : public QObject {
public:
    QList<int> received;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() >= QEvent::User) {
            received.append(int(e->type()));
            return true;
        }
        return QObject::event(e);
    }
};

// Marks the return in the store as lodged, with the details the caption shows.
inline void MakeLodged(const std::string& date = "12/10/2003", const std::string& time = "10:15",
                       const std::string& reference = "12345")
{
    SetFieldStr(1478, date);
    SetFieldStr(1490, time);
    SetFieldStr(1479, reference);
    SetFieldStr(1491, "999999999");
}

// Records what would have been shown instead of opening a help window.
class HelpRecorder final : public HelpSystem {
public:
    HelpRecorder() { previous_ = SetHelpSystem(this); }
    ~HelpRecorder() override { SetHelpSystem(previous_); }
    bool Show(const std::string& file, int command, int context) override
    {
        calls.emplace_back(file, command, context);
        return true;
    }
    std::vector<std::tuple<std::string, int, int>> calls;

private:
    HelpSystem* previous_ = nullptr;
};

// A calculator launcher that finds what it is told to and starts nothing.
class CalculatorRecorder final : public CalculatorLauncher {
public:
    CalculatorRecorder() { previous_ = SetCalculatorLauncher(this); }
    ~CalculatorRecorder() override { SetCalculatorLauncher(previous_); }
    std::string Find() override { return found; }
    bool Start(const std::string& program, const std::string& folder, std::int64_t& processId) override
    {
        started.emplace_back(program, folder);
        processId = 4242;
        return startSucceeds;
    }
    std::string found;
    bool startSucceeds = true;
    std::vector<std::pair<std::string, std::string>> started;

private:
    CalculatorLauncher* previous_ = nullptr;
};
