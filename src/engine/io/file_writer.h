#pragma once
// The one writer that makes files durable, on a thread of its own, so that no frame waits for the
// disk. Writes go out in the order they were queued; a newer write of a file replaces one of the
// same file still waiting and takes its place at the back, so what was queued before it still
// reaches the disk first. Each write may have a completion, which runs on the main thread in the
// frame's network phase once the file is on disk (or the write failed). A reader of a file that
// goes through the writer asks it (Read, Exists) and sees the newest queued bytes.
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/io/status.h"

namespace eng {

// The outcome of one queued write, readable from any thread.
class WriteTicket {
public:
    bool IsDone() const { return done_.load(std::memory_order_acquire); }
    // Valid once done.
    const Status& Result() const { return result_; }

private:
    friend class FileWriter;
    friend struct FileWriterState;
    Status result_ = Status::Ok();
    std::atomic<bool> done_{false};
};

// Writes queued together under one chain stop at the first that fails: the ones after it are
// not written (a save stops at its failing file, and the files before it stay written).
struct WriteChain {
    std::atomic<bool> broken{false};
    // The file whose write broke the chain (set before `broken`); the others were skipped.
    std::filesystem::path failed;
};

class FileWriter {
public:
    using Done = std::function<void(const Status&)>;
    using Ticket = std::shared_ptr<const WriteTicket>;

    // The bytes replace the file whole (WriteFileAtomic). The caller makes the folder: a folder
    // removed meanwhile (a test's, at its end) is never made again from here.
    static Ticket Replace(std::filesystem::path path, std::string bytes, Done done = {},
                          std::shared_ptr<WriteChain> chain = {});
    // Removes the file, in order with the writes; a write of it still waiting is dropped.
    static Ticket Remove(std::filesystem::path path, Done done = {});
    // Work of the caller's own on the writer's thread, in order with the writes (an append, a
    // clean-up after a write). It must not queue anything itself.
    static Ticket Run(std::function<Status()> work, Done done = {});

    // The file as it will be once the queue is done: the newest queued bytes, none for a queued
    // removal, else the file on disk.
    static std::optional<std::string> Read(const std::filesystem::path& path);
    static bool Exists(const std::filesystem::path& path);

    // Blocks until every queued write is on disk. Their completions still run at the next
    // delivery: at quit and when going to the background, the game waits here.
    static void Drain();
    // Runs the completions that are due (the frame does this, after the network's).
    static void Deliver();
    // For the world's reset: waits for what earlier code queued, so that its files are whole,
    // drops the completions, which belong to objects that are gone, and the write delay.
    static void Reset();
    // Writes queued or under way, and completions still to run.
    static std::size_t Pending();
};

} // namespace eng
