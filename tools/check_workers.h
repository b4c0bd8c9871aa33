// ftbtool check's worker processes. The field store is one per process, so each worker is a
// process of its own that checks one client at a time, read-only; the results come back in list
// order whatever the number of workers.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "client_check.h"
#include "client_list.h"

// Told after each client is done: how many are done of how many.
using CheckProgress = std::function<void(std::size_t done, std::size_t total)>;

// The reason given for a client whose worker ended before reporting on it.
inline constexpr const char* kWorkerFailedReason = "the check stopped on this file";

// One result per entry, in order. Entries with a problem become bad-line rows without a worker.
// `jobs` workers at most (fewer when there are fewer clients). Throws std::runtime_error when no
// worker can be started.
std::vector<ClientResult> CheckInWorkers(const std::vector<ClientEntry>& entries, int jobs,
                                         const CheckProgress& progress);
