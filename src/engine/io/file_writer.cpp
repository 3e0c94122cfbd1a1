#include "engine/io/file_writer.h"

#include "engine/io/files.h"
#include "engine/scene/world.h"

#include <pthread.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

namespace eng {
namespace fs = std::filesystem;

namespace {

enum class Kind { Replace, Remove, Run };

struct Entry {
    Kind kind = Kind::Run;
    fs::path path;
    std::string bytes;
    std::function<Status()> work;
    std::shared_ptr<WriteChain> chain;
    std::vector<std::shared_ptr<WriteTicket>> tickets;
    std::vector<FileWriter::Done> dones;
};

} // namespace

struct FileWriterState {
    std::mutex mutex;
    std::condition_variable wake, idle;
    std::deque<Entry> queue;
    // The entry being written, out of the queue: a reader still sees its bytes.
    std::optional<Entry> current;
    std::vector<std::pair<FileWriter::Done, Status>> ready;
    pid_t worker = 0; // the process whose worker thread runs; 0 for none
    std::thread::id workerThread;

    static void Finish(std::vector<std::shared_ptr<WriteTicket>>& tickets, const Status& status) {
        for (auto& t : tickets) {
            t->result_ = status;
            t->done_.store(true, std::memory_order_release);
        }
    }
};

namespace {

FileWriterState& State();

Status Execute(Entry& entry) {
    if (entry.chain && entry.chain->broken)
        return Status::Fail("not written: an earlier file of its save failed: " + entry.path.string());
    Status status = Status::Ok();
    switch (entry.kind) {
    case Kind::Replace:
        status = WriteFileAtomic(entry.path, entry.bytes);
        break;
    case Kind::Remove:
        status = RemoveFile(entry.path) ? Status::Ok() : Status::Fail("cannot remove " + entry.path.string());
        break;
    case Kind::Run:
        try {
            status = entry.work();
        } catch (const std::exception& e) {
            status = Status::Fail(std::string("write failed: ") + e.what());
        } catch (...) {
            status = Status::Fail("write failed");
        }
        break;
    }
    if (!status && entry.chain) {
        entry.chain->failed = entry.path;
        entry.chain->broken = true;
    }
    return status;
}

void WorkerLoop() {
    FileWriterState& s = State();
    std::unique_lock lock(s.mutex);
    for (;;) {
        s.wake.wait(lock, [&] { return !s.queue.empty(); });
        s.current = std::move(s.queue.front());
        s.queue.pop_front();
        lock.unlock();
        Status status = Execute(*s.current);
        lock.lock();
        FileWriterState::Finish(s.current->tickets, status);
        for (auto& done : s.current->dones)
            if (done) s.ready.emplace_back(std::move(done), status);
        s.current.reset();
        if (s.queue.empty()) s.idle.notify_all();
    }
}

// Under the lock. A forked child has no worker of its parent's: it starts its own.
void EnsureWorker(FileWriterState& s) {
    if (s.worker == ::getpid()) return;
    s.worker = ::getpid();
    std::thread thread(WorkerLoop);
    s.workerThread = thread.get_id();
    thread.detach();
}

void Push(Entry entry) {
    FileWriterState& s = State();
    std::lock_guard lock(s.mutex);
    if (entry.kind != Kind::Run) {
        // The waiting write of the same file is dropped; whoever waited on it waits on this one.
        for (auto it = s.queue.begin(); it != s.queue.end(); ++it) {
            if (it->kind == Kind::Run || it->path != entry.path) continue;
            entry.tickets.insert(entry.tickets.begin(), it->tickets.begin(), it->tickets.end());
            entry.dones.insert(entry.dones.begin(), std::make_move_iterator(it->dones.begin()),
                               std::make_move_iterator(it->dones.end()));
            s.queue.erase(it);
            break; // at most one waits per file
        }
    }
    s.queue.push_back(std::move(entry));
    EnsureWorker(s);
    s.wake.notify_one();
}

FileWriter::Ticket Queue(Entry entry, FileWriter::Done done) {
    auto ticket = std::make_shared<WriteTicket>();
    entry.tickets.push_back(ticket);
    entry.dones.push_back(std::move(done));
    Push(std::move(entry));
    return ticket;
}

FileWriterState& State() {
    // Made once and never freed: the worker may outlive every static destructor.
    static FileWriterState* state = [] {
        auto* s = new FileWriterState; // kept across resets: the reset hook below empties it
        // A fork while the worker holds the lock would leave the child locked out: the lock is
        // taken over the fork, and the child starts a worker of its own for what is queued. The
        // waits are made anew there: a parent's worker waiting at the fork is still counted in
        // them, and would take the child's wake-up with it.
        ::pthread_atfork([] { State().mutex.lock(); }, [] { State().mutex.unlock(); },
                         [] {
                             FileWriterState& st = State();
                             if (st.current) st.queue.push_front(std::move(*st.current));
                             st.current.reset();
                             st.worker = 0;
                             new (&st.wake) std::condition_variable;
                             new (&st.idle) std::condition_variable;
                             st.mutex.unlock();
                         });
        return s;
    }();
    return *state;
}

} // namespace

FileWriter::Ticket FileWriter::Replace(fs::path path, std::string bytes, Done done,
                                       std::shared_ptr<WriteChain> chain) {
    Entry entry;
    entry.kind = Kind::Replace;
    entry.path = std::move(path);
    entry.bytes = std::move(bytes);
    entry.chain = std::move(chain);
    return Queue(std::move(entry), std::move(done));
}

FileWriter::Ticket FileWriter::Remove(fs::path path, Done done) {
    Entry entry;
    entry.kind = Kind::Remove;
    entry.path = std::move(path);
    return Queue(std::move(entry), std::move(done));
}

FileWriter::Ticket FileWriter::Run(std::function<Status()> work, Done done) {
    Entry entry;
    entry.kind = Kind::Run;
    entry.work = std::move(work);
    return Queue(std::move(entry), std::move(done));
}

namespace {

// Under the lock: the newest write or removal of the file still to reach the disk, if any.
const Entry* Newest(const FileWriterState& s, const fs::path& path) {
    for (auto it = s.queue.rbegin(); it != s.queue.rend(); ++it)
        if (it->kind != Kind::Run && it->path == path) return &*it;
    if (s.current && s.current->kind != Kind::Run && s.current->path == path) return &*s.current;
    return nullptr;
}

} // namespace

std::optional<std::string> FileWriter::Read(const fs::path& path) {
    {
        FileWriterState& s = State();
        std::lock_guard lock(s.mutex);
        if (const Entry* entry = Newest(s, path))
            return entry->kind == Kind::Remove ? std::nullopt : std::optional<std::string>(entry->bytes);
    }
    return ReadFile(path);
}

bool FileWriter::Exists(const fs::path& path) {
    {
        FileWriterState& s = State();
        std::lock_guard lock(s.mutex);
        if (const Entry* entry = Newest(s, path)) return entry->kind == Kind::Replace;
    }
    return FileExists(path);
}

void FileWriter::Drain() {
    FileWriterState& s = State();
    std::unique_lock lock(s.mutex);
    if (s.worker == ::getpid() && std::this_thread::get_id() == s.workerThread) return; // from a job
    if (!s.queue.empty()) EnsureWorker(s);
    s.idle.wait(lock, [&] { return s.queue.empty() && !s.current; });
}

void FileWriter::Reset() {
    Drain();
    {
        FileWriterState& s = State();
        std::lock_guard lock(s.mutex);
        s.ready.clear();
    }
    SetDurableWriteDelay(std::chrono::milliseconds(0));
}

void FileWriter::Deliver() {
    std::vector<std::pair<Done, Status>> due;
    {
        FileWriterState& s = State();
        std::lock_guard lock(s.mutex);
        due.swap(s.ready);
    }
    for (auto& [done, status] : due) {
        try {
            done(status);
        } catch (...) {
            World::ReportException("file writer completion");
        }
    }
}

std::size_t FileWriter::Pending() {
    FileWriterState& s = State();
    std::lock_guard lock(s.mutex);
    return s.queue.size() + (s.current ? 1 : 0) + s.ready.size();
}

} // namespace eng
