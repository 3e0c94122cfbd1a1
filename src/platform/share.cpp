#include "platform/share.h"

#include "engine/io/file_writer.h"
#include "engine/io/files.h"
#include "engine/io/folders.h"
#include "engine/io/log.h"

#include <cstdio>

namespace platform {

namespace {
using Slot = detail::ServiceSlot<ShareSheet, DesktopShareSheet>;
constexpr const char* kTag = "share";
constexpr int kMaxNumber = 9999;
} // namespace

ShareSheet& ShareSheet::Instance() { return Slot::Get(); }
void ShareSheet::Install(std::unique_ptr<ShareSheet> service) { Slot::Install(std::move(service)); }
DesktopShareSheet& DesktopShareSheet::Current() { return Slot::Current(); }

std::filesystem::path DesktopShareSheet::Folder() { return eng::Folders::Data() / "shared"; }

bool DesktopShareSheet::Write(const ShareRequest& request, SharedItem& item, eng::FileWriter::Done written) {
    // The copy and the note go to disk with the file writer, the note only after the copy.
    auto chain = std::make_shared<eng::WriteChain>();
    std::filesystem::path folder = Folder();
    if (!eng::EnsureFolder(folder)) return false;
    std::optional<std::string> attachment;
    if (!request.file.empty()) {
        attachment = eng::ReadFile(request.file);
        if (!attachment) {
            eng::Log::Error(kTag, "the file to share cannot be read: " + request.file.filename().string());
            return false;
        }
    }
    // The first free number, so the same shares on a fresh folder give the same names.
    std::string stem;
    for (int n = 1; n <= kMaxNumber && stem.empty(); ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "share_%04d", n);
        if (!eng::FileWriter::Exists(folder / (std::string(name) + ".txt"))) stem = name;
    }
    if (stem.empty()) return false;
    if (attachment) {
        std::string fileName = request.file.filename().string();
        auto copy = eng::JoinName(folder, stem + "_" + fileName);
        item.copy = copy ? *copy : folder / (stem + ".bin");
        eng::FileWriter::Replace(item.copy, std::move(*attachment), {}, chain);
    }
    std::string note = "subject: " + request.subject + "\ntext: " + request.text + "\n";
    if (!request.mimeType.empty()) note += "type: " + request.mimeType + "\n";
    if (!item.copy.empty()) note += "attachment: " + item.copy.filename().string() + "\n";
    item.note = folder / (stem + ".txt");
    eng::FileWriter::Replace(item.note, note, std::move(written), chain);
    return true;
}

void DesktopShareSheet::Share(const ShareRequest& request, std::function<void(ShareOutcome)> done) {
    SharedItem item;
    item.request = request;
    // Handed over once the note is on disk.
    auto written = [done](const eng::Status& status) {
        if (done) done(status ? ShareOutcome::HandedOver : ShareOutcome::Failed);
    };
    if (!failing_ && Write(request, item, written)) {
        shared_.push_back(item);
        eng::Log::Info(kTag, "shared as " + item.note.filename().string());
        return;
    }
    pending_.After(0.0, [done = std::move(done)] {
        if (done) done(ShareOutcome::Failed);
    });
}

} // namespace platform
