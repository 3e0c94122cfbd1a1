/*
 * Runs numbered jobs in forked child processes and gathers their results as lines of text over
 * pipes. RunJobs deals out the indices, Launch forks a child that plays its share and writes one
 * encoded line per job, and the parent polls the pipes and decodes whole lines as they arrive. A
 * worker's job list shrinks with each line, so when its pipe ends the list shows which job was in
 * hand and which still have to be played. This depends on a child playing its jobs in list order.
 */
#include "workers.h"

#include "engine/io/folders.h"
#include "engine/render/sprite_atlas.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fmt/format.h>
#include <map>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace playtest {

namespace {

// One line per play: index, outcome, moves left, swaps, item uses, seconds, trace, reason.
std::string Encode(std::size_t index, const PlayResult& r) {
    // A newline ends the record, so one inside the reason would split it in two. The reason goes
    // last because it may hold spaces.
    std::string reason = r.reason;
    for (char& c : reason)
        if (c == '\n') c = ' ';
    return fmt::format("{} {} {} {} {} {:.6f} {} {}\n", index, static_cast<int>(r.outcome), r.movesLeft,
                       r.swaps, r.itemUses, r.seconds, r.trace, reason);
}

bool Decode(const std::string& line, std::size_t& index, PlayResult& r) {
    std::istringstream in(line);
    int outcome = 0;
    if (!(in >> index >> outcome >> r.movesLeft >> r.swaps >> r.itemUses >> r.seconds >> r.trace))
        return false;
    r.outcome = static_cast<Outcome>(outcome);
    std::getline(in, r.reason);
    // The separator before the reason is still in the stream after the last field, so one leading
    // space is dropped; an empty reason comes back empty.
    if (!r.reason.empty() && r.reason.front() == ' ') r.reason.erase(0, 1);
    return true;
}

// A write to a pipe may take only part of the text, so the rest is sent from where it stopped. An
// interrupted call is repeated; any other failure gives up on the remainder.
void WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

struct Worker {
    pid_t pid = -1;
    int fd = -1;
    std::vector<std::size_t> jobs; // indices still to be reported
    // Holds the start of a line whose end has not been read yet.
    std::string buffer;
};

// Forks a worker for these jobs; it plays them in order and writes a line for each.
Worker Launch(const std::function<PlayResult(std::size_t)>& play, std::vector<std::size_t> jobs) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    // Text still waiting in the stdio buffers would be copied into the child and could be printed
    // twice.
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        for (std::size_t index : jobs)
            WriteAll(fds[1], Encode(index, play(index)));
        ::close(fds[1]);
        // Ends the child without running the exit handlers and static destructors it inherited
        // from the parent.
        std::_Exit(0);
    }
    ::close(fds[1]);
    Worker w;
    w.pid = pid;
    // The parent has closed its own write end, so reading here reaches the end of the pipe once
    // the child is gone.
    w.fd = fds[0];
    w.jobs = std::move(jobs);
    return w;
}

// A play that calls exit itself lands in the second case, even with status 0, because its job was
// not reported.
std::string Death(int status) {
    if (WIFSIGNALED(status))
        return fmt::format("the play crashed: signal {} ({})", WTERMSIG(status), strsignal(WTERMSIG(status)));
    return fmt::format("the play ended the worker with status {}", WEXITSTATUS(status));
}

// User and system time together. For RUSAGE_CHILDREN the system counts children that have been
// waited for, so the total is taken after the loop has collected them.
double CpuSeconds(int who) {
    rusage usage{};
    ::getrusage(who, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

Totals RunJobs(std::size_t count, int workers, const std::function<PlayResult(std::size_t)>& play,
               const std::function<void(std::size_t, const PlayResult&)>& report) {
    Totals totals;
    // The art is read once, here, and shared with every worker as it forks.
    if (eng::SpriteAtlas::Count() == 0) eng::SpriteAtlas::Load((eng::Folders::Content() / "art").string());
    std::vector<std::optional<PlayResult>> results(count);
    // No more workers than jobs, but at least one, since the number is also the stride below. With
    // no jobs that one share is empty and nothing is forked.
    workers = std::max(1, std::min<int>(workers, static_cast<int>(count)));
    std::vector<Worker> live;
    for (int k = 0; k < workers; ++k) {
        std::vector<std::size_t> share;
        // Deals the jobs out in turn: seven jobs over three workers become 0 3 6, 1 4 and 2 5.
        for (std::size_t i = static_cast<std::size_t>(k); i < count; i += static_cast<std::size_t>(workers))
            share.push_back(i);
        if (!share.empty()) live.push_back(Launch(play, std::move(share)));
    }
    auto finish = [&](std::size_t index, PlayResult r) {
        results[index] = r;
        report(index, r);
    };
    while (!live.empty()) {
        // Built afresh in the order of live, so that fds[k] belongs to live[k].
        std::vector<pollfd> fds;
        for (const Worker& w : live)
            fds.push_back({w.fd, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        std::vector<Worker> next;
        for (std::size_t k = 0; k < live.size(); ++k) {
            Worker& w = live[k];
            if (!(fds[k].revents & (POLLIN | POLLHUP | POLLERR))) {
                next.push_back(std::move(w));
                continue;
            }
            char chunk[4096];
            ssize_t n = ::read(w.fd, chunk, sizeof chunk);
            if (n > 0) {
                w.buffer.append(chunk, static_cast<std::size_t>(n));
                std::size_t nl;
                // One read may bring several lines or end inside one. Whole lines are taken out
                // and the rest waits for the next read.
                while ((nl = w.buffer.find('\n')) != std::string::npos) {
                    std::size_t index = 0;
                    PlayResult r;
                    if (Decode(w.buffer.substr(0, nl), index, r)) {
                        std::erase(w.jobs, index);
                        finish(index, r);
                    }
                    w.buffer.erase(0, nl + 1);
                }
                next.push_back(std::move(w));
                continue;
            }
            if (n < 0 && errno == EINTR) {
                next.push_back(std::move(w));
                continue;
            }
            // The worker is gone: a clean end has reported everything; otherwise its play in hand
            // broke, and a fresh worker takes the rest.
            ::close(w.fd);
            int status = 0;
            ::waitpid(w.pid, &status, 0);
            if (!w.jobs.empty()) {
                // Reported jobs have left the list, so the front is the one being played. If a
                // worker with 1 4 7 reports 1 and dies, 4 is broken and 7 goes to a new worker.
                std::size_t broken = w.jobs.front();
                PlayResult r;
                r.outcome = Outcome::Broken;
                r.reason = Death(status);
                finish(broken, r);
                w.jobs.erase(w.jobs.begin());
                if (!w.jobs.empty()) next.push_back(Launch(play, std::move(w.jobs)));
            }
        }
        live = std::move(next);
    }
    // The workers' time and this process's own, which read the art they share.
    totals.cpuSeconds = CpuSeconds(RUSAGE_CHILDREN) + CpuSeconds(RUSAGE_SELF);
    // Gives every job an entry, in job order, even when the loop above stopped early on a poll
    // error.
    for (auto& r : results) {
        if (!r) {
            r = PlayResult{};
            r->outcome = Outcome::Broken;
            r->reason = "no worker reported it";
        }
        totals.results.push_back(*r);
    }
    return totals;
}

} // namespace playtest
