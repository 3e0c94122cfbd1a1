#pragma once
// Whole-file reads, atomic whole-file writes, and path joining that never lets
// a name from outside (a server, a manifest, a download) leave its folder.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/status.h"

namespace eng {

// The file's bytes, or none when it is missing or unreadable.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

// Replaces the file whole: the bytes go to a temporary name in the same folder,
// are flushed to disk, and the temporary is renamed over the target. A reader
// sees the old file or the new one, never a part. The folder must exist. It waits for the disk:
// the game calls it only from the writer's thread (FileWriter), never in a frame.
Status WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

// Writes the file whole without waiting for the disk: for scratch files that are made again from
// what they came from whenever they are missing. The folder must exist.
Status WriteScratchFile(const std::filesystem::path& path, std::string_view bytes);

// Makes every WriteFileAtomic take this much longer before its flush, as a slow disk would; for
// tests and benchmarks. A process reset sets it back to none.
void SetDurableWriteDelay(std::chrono::milliseconds delay);
std::chrono::milliseconds DurableWriteDelay();

// Removes what WriteFileAtomic leaves behind when its process dies mid-write: temporaries in the
// folder (and below it) whose writing process is gone. Answers how many were removed.
int RemoveStaleTemporaries(const std::filesystem::path& folder);

bool FileExists(const std::filesystem::path& path);
// Creates the folder and its parents; true when it exists afterwards.
bool EnsureFolder(const std::filesystem::path& path);
// Removes a file; true when it is gone afterwards (also when it never existed).
bool RemoveFile(const std::filesystem::path& path);

// One path component that is safe to use as a file or folder name: not empty,
// not "." or "..", no separators, no control characters.
bool IsSafeName(std::string_view name);

// base / name, or none when `name` is not a safe single component.
std::optional<std::filesystem::path> JoinName(const std::filesystem::path& base, std::string_view name);

// base / a/b/c for a relative path whose every '/'-separated part is a safe
// name. Absolute paths, "..", "." and empty parts are refused.
std::optional<std::filesystem::path> JoinRelative(const std::filesystem::path& base,
                                                  std::string_view relative);

} // namespace eng
