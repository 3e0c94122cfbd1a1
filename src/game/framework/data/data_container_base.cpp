#include "game/framework/data/data_container_base.h"

#include "engine/io/bzip2.h"
#include "engine/io/files.h"
#include "engine/io/folders.h"

namespace game {

DataContainerBase::DataContainerBase(bool bCompression, std::string name, std::string_view className)
    : compression(bCompression)
    , myLog(className, true)
    , fileName(std::move(name)) {}

eng::Status DataContainerBase::SaveDataToTextFile(std::shared_ptr<eng::WriteChain> chain) {
    auto path = eng::JoinName(eng::Folders::Data(), fileName);
    if (!path) return eng::Status::Fail("unsafe cache file name: " + fileName);
    // A temporary name and a rename: a kill mid-save leaves the old file or the new one.
    eng::FileWriter::Replace(
        *path, EncodeContainerText(ToJsonText(), compression),
        [log = myLog, name = fileName, chain, file = *path](const eng::Status& status) {
            // A file skipped after the one that failed says nothing of its own.
            if (!status && (!chain || chain->failed == file))
                log.LogError("Save failed : " + name + " : " + status.error());
        },
        chain);
    return eng::Status::Ok();
}

std::string EncodeContainerText(std::string_view json, bool compression) {
    return compression ? eng::PackLengthPrefixed(json, 1) : std::string(json);
}

bool DecodeContainerText(std::string_view bytes, bool compression, std::string& json, std::string& error) {
    if (!compression) {
        json.assign(bytes);
        return true;
    }
    eng::Status status = eng::UnpackLengthPrefixed(bytes, json);
    if (!status) error = status.error();
    return status.ok();
}

} // namespace game
