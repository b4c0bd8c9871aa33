/*
 * Checks clients in parallel in forked worker processes, each joined to the parent by two pipes.
 * The parent writes client indexes one per line, keeping at most two in flight per worker. Each
 * worker runs CheckClient and sends back one JSON line, which the parent matches to the front of
 * that worker's busyWith queue. A poll loop reads answers, refills workers and handles a worker
 * that ends: its current client fails, its unstarted ones are requeued and a new worker is
 * spawned.
 */
#include "check_workers.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <iostream>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "prompts.h"

namespace {

// Nobody can answer a box in a worker; the report says what matters.
class SilentPrompts final : public Prompts {
public:
    // Every box gets its default answer, and every input request gets no answer.
    PromptAnswer Message(PromptIcon, PromptButtons, PromptAnswer defaultAnswer, const std::string&,
                         const std::string&) override
    {
        return defaultAnswer;
    }
    std::optional<std::string> Input(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
};

// Retries after EINTR and after short writes. It returns false on any other error or a zero-byte
// write; with SIGPIPE ignored, a closed reader gives EPIPE.
bool WriteAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Reads client numbers, one a line, and answers each with one JSON line.
[[noreturn]] void WorkerLoop(const std::vector<ClientEntry>& entries, int in, int out)
{
    // prompts stays installed for the life of the worker, since this function only leaves through
    // _exit.
    SilentPrompts prompts;
    SetPrompts(&prompts);
    std::string buffer;
    char chunk[4096];
    for (;;) {
        // The buffer keeps a partial line across reads, and every complete line in it is answered
        // in turn.
        const ssize_t n = ::read(in, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        // End of input means the parent closed its end, so the worker exits with 0. _exit skips
        // flushing the stdio buffers copied from the parent.
        if (n <= 0) ::_exit(0);
        buffer.append(chunk, static_cast<std::size_t>(n));
        std::size_t eol;
        while ((eol = buffer.find('\n')) != std::string::npos) {
            const std::size_t index = std::stoul(buffer.substr(0, eol));
            buffer.erase(0, eol + 1);
            const ClientEntry& e = entries.at(index);
            // The answer carries the index, but the parent matches answers by their order.
            const nlohmann::json answer{{"index", index}, {"result", ClientResultToJson(CheckClient(e.path, e.identity))}};
            // If the parent can no longer read, the worker exits with 1.
            if (!WriteAll(out, answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n"))
                ::_exit(1);
        }
    }
}

// A pid or fd of -1 means none. busyWith holds at most kInFlight indexes.
struct Worker {
    pid_t pid = -1;
    int toWorker = -1;
    int fromWorker = -1;
    std::deque<std::size_t> busyWith;  // handed over, answers still to come, in order
    std::string buffer;
};

// Setting -1 makes a second call harmless, which Reap and feed rely on.
void CloseFd(int& fd)
{
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// The pipes are close-on-exec so no other program inherits them. Output is flushed before fork so
// buffered text is not written twice, once by each process.
bool Spawn(Worker& w, const std::vector<ClientEntry>& entries, std::vector<Worker>& all)
{
    int down[2];
    int up[2];
    if (::pipe2(down, O_CLOEXEC) != 0) return false;
    if (::pipe2(up, O_CLOEXEC) != 0) {
        ::close(down[0]);
        ::close(down[1]);
        return false;
    }
    std::cout.flush();
    std::cerr.flush();
    const pid_t pid = ::fork();
    if (pid < 0) {
        for (int fd : {down[0], down[1], up[0], up[1]}) ::close(fd);
        return false;
    }
    if (pid == 0) {
        // Only this worker's own ends stay open, so every worker sees the end of its input.
        for (Worker& other : all) {
            CloseFd(other.toWorker);
            CloseFd(other.fromWorker);
        }
        ::close(down[1]);
        ::close(up[0]);
        WorkerLoop(entries, down[0], up[1]);
    }
    ::close(down[0]);
    ::close(up[1]);
    // Replaces w's fields outright, so the caller must have reaped any earlier process in w.
    w.pid = pid;
    w.toWorker = down[1];
    w.fromWorker = up[0];
    w.busyWith.clear();
    w.buffer.clear();
    return true;
}

// Closing the input first lets a live worker see end of input and exit, so the waitpid that
// follows can return. The wait retries after EINTR.
void Reap(Worker& w)
{
    CloseFd(w.toWorker);
    CloseFd(w.fromWorker);
    if (w.pid > 0) {
        while (::waitpid(w.pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    w.pid = -1;
}

}  // namespace

std::vector<ClientResult> CheckInWorkers(const std::vector<ClientEntry>& entries, int jobs,
                                         const CheckProgress& progress)
{
    // results is index-aligned with entries.
    std::vector<ClientResult> results(entries.size());
    std::deque<std::size_t> queue;
    std::size_t done = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Lines the list could not parse are settled here without a worker and counted as done at
        // once.
        if (entries[i].problem.empty()) {
            queue.push_back(i);
        } else {
            results[i].state = ClientState::BadLine;
            results[i].reason = entries[i].problem;
            ++done;
        }
    }
    if (progress && done > 0) progress(done, entries.size());
    if (queue.empty()) return results;

    // A worker that has gone must not take the whole run with it.
    struct sigaction ignore {};
    // Ignoring SIGPIPE makes writing to a dead worker fail with EPIPE instead of killing this
    // process. The previous action is restored before returning or throwing below.
    ignore.sa_handler = SIG_IGN;
    struct sigaction previous {};
    ::sigaction(SIGPIPE, &ignore, &previous);

    // Uses between 1 and queue-size workers, e.g. jobs 8 with 3 queued gives 3, and jobs 0 gives
    // 1.
    std::vector<Worker> workers(static_cast<std::size_t>(std::max(1, std::min<int>(jobs, static_cast<int>(queue.size())))));
    for (Worker& w : workers) {
        // Stops at the first failed spawn; the rest keep pid -1 and are skipped. Only a failure of
        // the very first worker is an error.
        if (!Spawn(w, entries, workers)) break;
    }
    if (workers.front().pid < 0) {
        ::sigaction(SIGPIPE, &previous, nullptr);
        throw std::runtime_error(std::string("cannot start a worker process: ") + std::strerror(errno));
    }

    // Each worker holds the next file while it checks one, so that it never waits on this
    // process between two files.
    constexpr std::size_t kInFlight = 2;
    const auto feed = [&](Worker& w) {
        // Writing stops when the worker holds kInFlight indexes, the queue is empty or the pipe
        // has been closed.
        while (w.toWorker >= 0 && w.busyWith.size() < kInFlight && !queue.empty()) {
            const std::size_t index = queue.front();
            if (!WriteAll(w.toWorker, std::to_string(index) + "\n")) {
                CloseFd(w.toWorker);
                return;
            }
            queue.pop_front();
            w.busyWith.push_back(index);
        }
        if (queue.empty())
            CloseFd(w.toWorker);  // the worker ends once it has read everything
    };
    for (Worker& w : workers) {
        if (w.pid > 0) feed(w);
    }

    for (;;) {
        std::vector<pollfd> fds;
        std::vector<Worker*> owners;
        for (Worker& w : workers) {
            if (w.fromWorker >= 0) {
                fds.push_back({w.fromWorker, POLLIN, 0});
                owners.push_back(&w);
            }
        }
        // The loop ends once every worker's answer pipe has been closed.
        if (fds.empty()) break;
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (std::size_t k = 0; k < fds.size(); ++k) {
            // POLLHUP and POLLERR also set revents; the read then returns 0 or an error, which is
            // handled as the worker ending.
            if (fds[k].revents == 0) continue;
            Worker& w = *owners[k];
            char chunk[65536];
            const ssize_t n = ::read(w.fromWorker, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n > 0) {
                w.buffer.append(chunk, static_cast<std::size_t>(n));
                std::size_t eol;
                while ((eol = w.buffer.find('\n')) != std::string::npos) {
                    // Parsing does not throw: a malformed line is discarded and counts as a failed
                    // check.
                    const nlohmann::json answer = nlohmann::json::parse(w.buffer.substr(0, eol), nullptr, false);
                    w.buffer.erase(0, eol + 1);
                    std::optional<ClientResult> result;
                    if (!answer.is_discarded() && answer.contains("result"))
                        result = ClientResultFromJson(answer["result"]);
                    // Answers arrive in the order the indexes were sent, so the front of busyWith
                    // is the client this line answers.
                    if (w.busyWith.empty()) continue;  // an answer nobody asked for
                    const std::size_t index = w.busyWith.front();
                    w.busyWith.pop_front();
                    if (result) {
                        results[index] = std::move(*result);
                    } else {
                        results[index].state = ClientState::CannotOpen;
                        results[index].reason = kWorkerFailedReason;
                    }
                    if (progress) progress(++done, entries.size());
                    // Refills right after each answer to keep kInFlight indexes queued in the
                    // worker.
                    feed(w);
                }
                continue;
            }
            // The worker ended: the file it was on counts as failed, the ones it had not begun go
            // back to the queue, and a new worker takes the rest.
            const bool lost = !w.busyWith.empty();
            if (lost) {
                const std::size_t index = w.busyWith.front();
                w.busyWith.pop_front();
                results[index].state = ClientState::CannotOpen;
                results[index].reason = kWorkerFailedReason;
                if (progress) progress(++done, entries.size());
                // Requeued at the front, in their order, so they are handed out before clients
                // further back.
                queue.insert(queue.begin(), w.busyWith.begin(), w.busyWith.end());
                w.busyWith.clear();
            }
            Reap(w);
            // A replacement is started only when clients were lost and work remains. If Spawn
            // fails, w stays reaped and is no longer polled.
            if (lost && !queue.empty() && Spawn(w, entries, workers)) feed(w);
        }
    }
    // Closes every remaining pipe and waits for every worker still running.
    for (Worker& w : workers) Reap(w);
    // Whatever no worker could take is reported, never dropped.
    for (std::size_t index : queue) {
        results[index].state = ClientState::CannotOpen;
        results[index].reason = kWorkerFailedReason;
    }
    ::sigaction(SIGPIPE, &previous, nullptr);
    return results;
}
