#pragma once
// Base of every cached container: knows its file and whether the file is compressed. Only what a
// container declares with ENG_FIELDS reaches the file; these members never do.
#include "engine/io/file_writer.h"
#include "engine/io/status.h"
#include "game/framework/log.h"

#include <memory>
#include <string>
#include <string_view>

namespace game {

class DataContainerBase {
public:
    DataContainerBase(bool bCompression, std::string fileName, std::string_view className);
    virtual ~DataContainerBase() = default;
    DataContainerBase(const DataContainerBase&) = default;
    DataContainerBase& operator=(const DataContainerBase&) = default;

    // Queues the container with the file writer for the data folder under FileName, replacing the
    // file whole; a failure is logged once the writer has tried. In a chain, the save stops at
    // the first file that fails. Fails at once only for a name that cannot be a file there.
    virtual eng::Status SaveDataToTextFile(std::shared_ptr<eng::WriteChain> chain = nullptr);
    // The container's stored members as compact JSON text.
    virtual std::string ToJsonText() const = 0;

    bool Compression() const { return compression; }
    const std::string& FileName() const { return fileName; }
    bool IsDataReady = false;

protected:
    bool compression;
    TLog myLog;

private:
    std::string fileName;
};

// The file form of a container: the text itself, or the length-prefixed bzip2 form.
std::string EncodeContainerText(std::string_view json, bool compression);
// False (with `error`) when compressed bytes do not unpack.
bool DecodeContainerText(std::string_view bytes, bool compression, std::string& json, std::string& error);

} // namespace game
