#pragma once
// The share sheet: a subject, a text and an optional attached file handed to the system. The game
// does not wait for the outcome; the optional answer only says whether the request was handed
// over. The desktop stand-in writes each share into "shared/" in the data folder, numbered
// share_0001, share_0002, ...: a text file with the subject and text, and a copy of the attachment.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/file_writer.h"
#include "platform/service_slot.h"

namespace platform {

struct ShareRequest {
    std::string subject;
    std::string text;
    std::filesystem::path file; // empty: nothing attached
    std::string mimeType;       // empty: left to the system
};

enum class ShareOutcome { HandedOver, Failed };

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    static ShareSheet& Instance();
    static void Install(std::unique_ptr<ShareSheet> service);

    // `done` runs on a later frame.
    virtual void Share(const ShareRequest& request, std::function<void(ShareOutcome)> done = {}) = 0;
};

struct SharedItem {
    ShareRequest request;
    std::filesystem::path note; // the written text file
    std::filesystem::path copy; // the copied attachment; empty without one
};

class DesktopShareSheet : public ShareSheet {
public:
    static DesktopShareSheet& Current();

    // Every later share fails (tests).
    void SetFailing(bool failing) { failing_ = failing; }
    const std::vector<SharedItem>& Shared() const { return shared_; }
    static std::filesystem::path Folder();

    void Share(const ShareRequest& request, std::function<void(ShareOutcome)> done = {}) override;

private:
    bool Write(const ShareRequest& request, SharedItem& item, eng::FileWriter::Done written);

    bool failing_ = false;
    std::vector<SharedItem> shared_;
    detail::Pending pending_;
};

} // namespace platform
