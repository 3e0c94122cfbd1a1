#pragma once
// Maps a request path onto a file inside the content folder, refusing anything
// that would reach outside it.
#include <filesystem>
#include <optional>
#include <string>

namespace srv {

// relative: the decoded path after the content prefix. None for "..", ".",
// absolute or empty parts, backslashes, control bytes, and for anything that
// resolves (through links too) outside root or to something not a regular file.
std::optional<std::filesystem::path> ResolveContentPath(const std::filesystem::path& root,
                                                        const std::string& relative);

const char* ContentTypeFor(const std::filesystem::path& file);

} // namespace srv
