#pragma once
// The compressed form of the cache files (a 32-bit little-endian length, then a bzip2 stream),
// whole or spread over frames, and the reading of a file that may sit behind an address (the
// packaged folder of some platforms is one).
#include "game/framework/singleton.h"

#include <functional>
#include <string>

namespace game {

class ZipUtil : public Singleton<ZipUtil> {
public:
    // Writes the compressed form of `data` to `fileName`, replacing it. False when it cannot.
    static bool CompressBytesToFile(const std::string& data, const std::string& fileName, int blockSize);
    // The bytes packed in a compressed file; empty (and logged) when it is missing or damaged.
    static std::string DecompressBytesFromFile(const std::string& zipFileName);
    static std::string DecompressBytes(const std::string& data);

    // Passes the text at `filePath` to `callback`: an address ("://") is fetched and answered in
    // a later frame, a plain path within this call; either gives the empty text on failure.
    void DownloadDataFromPath(const std::string& filePath, std::function<void(std::string)> callback);
    // The compressed form with block size 9, fed 1,024 bytes a frame; written when all is fed.
    void CompressBytesToFileStepwise(std::string data, std::string fileName);
    // Reads the compressed form 65,536 bytes a frame and passes its text to `onComplete`
    // (the empty text when it is damaged).
    void AsyncLoadFileData(std::string data, std::function<void(std::string)> onComplete);
};

} // namespace game
