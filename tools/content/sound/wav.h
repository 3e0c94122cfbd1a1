// 16-bit PCM WAV files at 44.1 kHz.
#pragma once

#include "render.h"

#include <string>

namespace soundgen {

// Writes through a temporary name and a rename, so an interrupted build never leaves half a file.
void writeWav(const std::string& path, const Audio& audio);
// Reads a file written by writeWav; the loop flag is not stored and comes back false.
Audio readWav(const std::string& path);

} // namespace soundgen
