// The report of ftbtool check: one row per client in list order, as aligned text, CSV, JSON or
// one self-contained HTML page.
#pragma once

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "client_check.h"

struct ReportRow {
    int line = 0;      // of the client list
    std::string file;  // as the list writes it (UTF-8)
    ClientResult result;
};

enum class ReportFormat { Table, Csv, Json, Html };

// The order in which states are counted and shown.
inline constexpr std::array<ClientState, 6> kReportStates = {ClientState::Complete, ClientState::ToDo,
                                                              ClientState::NoClaim,  ClientState::Locked,
                                                              ClientState::CannotOpen, ClientState::BadLine};

// "screen 7827: Dependant age missing (Nobody)"
std::string WarningText(const ClientWarning& warning);

void WriteReport(std::ostream& out, ReportFormat format, const std::vector<ReportRow>& rows);
