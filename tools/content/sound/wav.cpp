/*
 * Turns Audio into the bytes of a little-endian WAV file and back. The writer builds the header
 * and samples in memory before it touches the disk. The reader loads the whole file, walks its
 * chunks and accepts only 16-bit PCM at kSampleRate with one or two channels. Both report trouble
 * by throwing RecipeError.
 */
#include "wav.h"

#include "dsp.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

namespace soundgen {

namespace {

void put32(std::vector<char>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void put16(std::vector<char>& b, uint16_t v) {
    b.push_back(static_cast<char>(v & 0xFF));
    b.push_back(static_cast<char>(v >> 8));
}
uint32_t get32(const unsigned char* p) {
    // The top byte is widened to unsigned first, since 128 or more shifted up 24 bits does not fit
    // a signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t get16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

} // namespace

void writeWav(const std::string& path, const Audio& a) {
    uint32_t dataBytes = static_cast<uint32_t>(a.samples.size() * 2);
    uint16_t channels = static_cast<uint16_t>(a.channels);
    std::vector<char> b;
    b.reserve(44 + dataBytes);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // Counts the bytes after this field: the 44-byte header less its first 8, plus the samples.
    // 100 stereo frames make 400 data bytes, so 436 goes here.
    put32(b, 36 + dataBytes);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(b, 16);
    put16(b, 1); // PCM
    put16(b, channels);
    put32(b, kSampleRate);
    put32(b, kSampleRate * channels * 2u);
    put16(b, static_cast<uint16_t>(channels * 2));
    put16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put32(b, dataBytes);
    for (int16_t s : a.samples)
        put16(b, static_cast<uint16_t>(s));
    std::string tmp = path + ".tmp";
    {
        // The enclosing scope closes the stream, and so flushes it, before the rename.
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) throw RecipeError("cannot write " + tmp);
        f.write(b.data(), static_cast<std::streamsize>(b.size()));
        if (!f) throw RecipeError("cannot write " + tmp);
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0)
        throw RecipeError("cannot rename " + tmp + " to " + path);
}

Audio readWav(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) throw RecipeError("cannot read " + path);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        throw RecipeError(path + " is not a WAV file");
    }
    Audio a;
    size_t pos = 12;
    bool haveFormat = false;
    while (pos + 8 <= b.size()) {
        uint32_t size = get32(&b[pos + 4]);
        // The loop condition keeps this subtraction from wrapping below zero; once past it, the
        // reads from the body stay inside the buffer.
        if (size > b.size() - pos - 8) throw RecipeError(path + " has a cut-off chunk");
        const unsigned char* body = &b[pos + 8];
        if (std::memcmp(&b[pos], "fmt ", 4) == 0 && size >= 16) {
            if (get16(body) != 1 || get16(body + 14) != 16 || get32(body + 4) != kSampleRate) {
                throw RecipeError(path + " is not 16-bit PCM at 44.1 kHz");
            }
            a.channels = get16(body + 2);
            if (a.channels < 1 || a.channels > 2)
                throw RecipeError(path + " has an unexpected channel count");
            haveFormat = true;
        } else if (std::memcmp(&b[pos], "data", 4) == 0 && haveFormat) {
            a.samples.resize(size / 2);
            for (size_t i = 0; i < a.samples.size(); ++i)
                a.samples[i] = static_cast<int16_t>(get16(body + 2 * i));
            return a;
        }
        // A chunk of odd length is followed by a pad byte: size 5 moves on by 8 + 5 + 1 = 14.
        // Unknown chunks, and data met before a format, are stepped over here.
        pos += 8 + size + (size & 1);
    }
    throw RecipeError(path + " has no data");
}

} // namespace soundgen
