// One client's return as the practice sees it: whether it opens, and what its claim still needs.
// Reads the file and never writes it, nor anything beside it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

enum class ClientState { Complete, ToDo, NoClaim, CannotOpen, Locked, BadLine };

// The words of the report for each state.
const char* ClientStateWords(ClientState state);

// Why a file does not open.
enum class OpenReason { Missing, Unreadable, NotAReturnFile, WrongIdentityOrDamaged, Damaged };
const char* OpenReasonWords(OpenReason reason);
// The reason behind a result of the data file's open (an errno, or one of its kOpen codes other
// than kOpenReadToEnd).
OpenReason ClientOpenReason(int openResult);

// Reads `path` into the store as OpenDataFile does, keyed by IdentityText, but silently and without
// removing the ".SEC" copy an older version may have left beside it. Same results as OpenDataFile.
int OpenClientFileReadOnly(const std::string& path);

struct ClientWarning {
    int screen = 0;      // the screen the warning leads to
    std::string text;    // the claim check's own words (UTF-8)
    std::string person;  // the dependant it concerns, when the check names one by its row (UTF-8)

    bool operator==(const ClientWarning&) const = default;
};

// What the claim holds, for a file that opened.
struct ClientHoldings {
    int spouses = 0;
    int children = 0;
    int payers = 0;              // names in the maintenance payers table
    long double maintenance = 0; // maintenance entered for days of the income year, dollars

    bool operator==(const ClientHoldings&) const = default;
};

struct ClientResult {
    ClientState state = ClientState::CannotOpen;
    std::string reason;  // cannot open, bad list line: why
    std::vector<ClientWarning> warnings;
    std::optional<ClientHoldings> holdings;
    std::string saved;   // the file's last modification, local time "yyyy-mm-dd hh:mm"; empty when unknown

    bool operator==(const ClientResult&) const = default;
};

// Opens `path` with `identity` (Windows-1252) into a fresh store and judges it. Uses the store and
// the run state of this process.
ClientResult CheckClient(const std::string& path, const std::string& identity);

nlohmann::json ClientResultToJson(const ClientResult& result);
// Nothing when the JSON is not a result.
std::optional<ClientResult> ClientResultFromJson(const nlohmann::json& json);
