/*
 * Works out where each kind of folder lives: an override wins, else the environment or the
 * program's own place decides. The settings sit in one state behind a mutex; getters copy values
 * out under the lock and touch the disk after releasing it. Paths are worked out afresh on each
 * call, so a changed setting does not move paths already handed out.
 */
#include "engine/io/folders.h"

#include <unistd.h>

#include <cstdlib>
#include <mutex>

#include "engine/io/files.h"

namespace eng {
namespace fs = std::filesystem;
namespace {

struct FolderState {
    std::mutex mutex;
    std::string appName = "gablemoor";
    FolderOverrides overrides;
};

// Built at first use, so it is ready even for a call made during static initialisation.
FolderState& State() {
    static FolderState state;
    return state;
}

std::string AppName() {
    std::lock_guard lock(State().mutex);
    return State().appName;
}

// The mutex is not recursive: never call this or AppName while holding it.
std::optional<fs::path> Override(std::optional<fs::path> FolderOverrides::* member) {
    std::lock_guard lock(State().mutex);
    return State().overrides.*member;
}

fs::path Created(fs::path path) {
    EnsureFolder(path);
    return path;
}

} // namespace

// With HOME=/home/u and XDG_DATA_HOME unset or empty, Data gives /home/u/.local/share/gablemoor;
// with XDG_DATA_HOME=/srv/d it gives /srv/d/gablemoor.
fs::path Folders::XdgFolder(const char* variable, const char* homeFallback) {
    const char* value = std::getenv(variable);
    // The XDG rules say relative values are to be ignored.
    if (value && value[0] == '/') return fs::path(value) / AppName();
    const char* home = std::getenv("HOME");
    fs::path base = (home && home[0] == '/') ? fs::path(home) : fs::temp_directory_path();
    return base / homeFallback / AppName();
}

fs::path Folders::ProgramFolder() {
    std::error_code ec;
    // The link names the running binary, so the answer does not depend on the current folder
    // unless reading it fails.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::current_path(ec);
    return exe.parent_path();
}

fs::path Folders::Data() {
    if (auto path = Override(&FolderOverrides::data)) return Created(*path);
    return Created(XdgFolder("XDG_DATA_HOME", ".local/share"));
}

fs::path Folders::Cache() {
    if (auto path = Override(&FolderOverrides::cache)) return Created(*path);
    return Created(XdgFolder("XDG_CACHE_HOME", ".cache"));
}

fs::path Folders::Config() {
    if (auto path = Override(&FolderOverrides::config)) return Created(*path);
    return Created(XdgFolder("XDG_CONFIG_HOME", ".config"));
}

fs::path Folders::Content() {
    if (auto path = Override(&FolderOverrides::content)) return *path;
    // Folds the ".." as text: /opt/game/bin leads to /opt/game/content.
    return (ProgramFolder() / ".." / "content").lexically_normal();
}

void Folders::SetAppName(std::string name) {
    std::lock_guard lock(State().mutex);
    // The name becomes a path component, so one with a separator, or an empty one, falls back to
    // the default.
    State().appName = IsSafeName(name) ? std::move(name) : std::string("gablemoor");
}

void Folders::SetOverrides(const FolderOverrides& overrides) {
    std::lock_guard lock(State().mutex);
    // Replaces all four at once; a member left empty clears an earlier override.
    State().overrides = overrides;
}

void Folders::SetData(fs::path path) {
    std::lock_guard lock(State().mutex);
    State().overrides.data = std::move(path);
}

void Folders::SetCache(fs::path path) {
    std::lock_guard lock(State().mutex);
    State().overrides.cache = std::move(path);
}

void Folders::SetConfig(fs::path path) {
    std::lock_guard lock(State().mutex);
    State().overrides.config = std::move(path);
}

void Folders::SetContent(fs::path path) {
    std::lock_guard lock(State().mutex);
    State().overrides.content = std::move(path);
}

void Folders::Reset() {
    std::lock_guard lock(State().mutex);
    State().overrides = {};
    State().appName = "gablemoor";
}

} // namespace eng
