/*
 * Checks the text of a relative path part by part, then resolves it on disk and accepts it if it
 * is still under the root. The content type comes from the file's extension alone.
 */
#include "content_path.h"

#include <algorithm>
#include <string_view>

namespace srv {

namespace fs = std::filesystem;

std::optional<fs::path> ResolveContentPath(const fs::path& root, const std::string& relative) {
    if (relative.empty() || relative.front() == '/') return std::nullopt;
    fs::path rel;
    size_t start = 0;
    while (start <= relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string::npos) end = relative.size();
        std::string_view part(relative.data() + start, end - start);
        // An empty part also catches a doubled or trailing slash, as in "a//b" or "a/".
        if (part.empty() || part == "." || part == "..") return std::nullopt;
        for (char c : part) {
            if (c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return std::nullopt;
        }
        rel /= std::string(part);
        start = end + 1;
    }
    std::error_code ec;
    fs::path base = fs::canonical(root, ec);
    if (ec) return std::nullopt;
    // canonical follows links and fails on a path that does not exist, so an absent file ends
    // here.
    fs::path full = fs::canonical(base / rel, ec);
    if (ec) return std::nullopt;
    // Compared part by part, not as text, so that "/data/content2" does not pass as lying under
    // "/data/content".
    auto [baseEnd, fullIt] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
    if (baseEnd != base.end()) return std::nullopt;
    if (!fs::is_regular_file(full, ec)) return std::nullopt;
    return full;
}

const char* ContentTypeFor(const fs::path& file) {
    const std::string ext = file.extension().string();
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    if (ext == ".json" || ext == ".dat") return "application/json";
    if (ext == ".csv") return "text/csv; charset=utf-8";
    if (ext == ".html") return "text/html; charset=utf-8";
    if (ext == ".txt") return "text/plain; charset=utf-8";
    return "application/octet-stream";
}

} // namespace srv
