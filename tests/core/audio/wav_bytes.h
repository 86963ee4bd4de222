/*
 * Turns float samples into the bytes of a complete WAV file held in a vector. WavFormat describes
 * the layout, encodeSamples converts the samples to it, and wavFile puts the headers around them,
 * using the small put functions for little-endian output. The format isn't validated, so a test
 * can also ask for unusual combinations and pass raw data bytes of its own.
 */
#pragma once
// Builds WAV files in memory for the audio tests, so every decoder case is made from known
// samples instead of shipped recordings.
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace bm::test {

// The defaults describe 16-bit mono PCM at 44100 Hz, so a test names just the fields it wants to
// differ.
struct WavFormat {
    std::uint16_t formatTag = 1;  // 1 PCM, 3 float
    std::uint16_t channels = 1;
    std::uint32_t sampleRate = 44100;
    std::uint16_t bits = 16;
    bool extensible = false;  // write the real format in an extensible header's GUID
};

// Low byte first, as RIFF requires. Bits above the lowest 16 are dropped, which lets callers pass
// wider values without a cast.
inline void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

inline void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    // Exactly four characters are written, without the terminating zero, so a tag must have at
    // least four.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// Encodes interleaved samples in -1..1 the way the format stores them.
inline std::vector<std::uint8_t> encodeSamples(const WavFormat& format, const std::vector<float>& samples) {
    std::vector<std::uint8_t> out;
    for (float s : samples) {
        if (format.formatTag == 3) {
            // Float samples keep their exact bit pattern, so they are neither scaled nor rounded.
            put32(out, std::bit_cast<std::uint32_t>(s));
        } else if (format.bits == 8) {
            // 8-bit WAV samples are unsigned with silence at 128: 0 is stored as 128, 0.5 as 192
            // and -1 as 0.
            out.push_back(static_cast<std::uint8_t>(std::lround(s * 128.0f) + 128));
        } else if (format.bits == 24) {
            // The cast to unsigned keeps the two's complement bits, so the shifts below work for
            // negative samples too. For -1 the value is 0xFF800001, stored as 01 00 80.
            std::uint32_t v = static_cast<std::uint32_t>(std::lround(s * 8388607.0f));
            out.push_back(static_cast<std::uint8_t>(v));
            put16(out, v >> 8);
        } else {
            put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(s * 32767.0f))));
        }
    }
    return out;
}

// A whole file: RIFF header, fmt chunk, optional chunk before the data, then the data chunk.
inline std::vector<std::uint8_t> wavFile(const WavFormat& format, const std::vector<std::uint8_t>& data,
                                         const std::string& extraChunkBody = {}) {
    std::vector<std::uint8_t> out;
    putTag(out, "RIFF");
    put32(out, 0);  // patched below
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    // The extensible chunk has 40 bytes: the 16 common ones, a 2-byte size field and the 22 bytes
    // it announces.
    put32(out, format.extensible ? 40 : 16);
    put16(out, format.extensible ? 0xFFFE : format.formatTag);
    put16(out, format.channels);
    put32(out, format.sampleRate);
    // Bytes per frame over all channels; 16-bit stereo gives 4, and at 44100 Hz that makes 176400
    // bytes per second.
    const std::uint32_t block = format.channels * (format.bits / 8u);
    put32(out, format.sampleRate * block);
    put16(out, block);
    put16(out, format.bits);
    if (format.extensible) {
        // Counts what follows in this chunk: 2 bytes of valid bits, 4 of channel mask and 16 of
        // GUID.
        put16(out, 22);
        put16(out, format.bits);
        put32(out, format.channels == 2 ? 3 : 4);
        // The real format tag forms the first two bytes of the GUID; the 14 fixed bytes below
        // complete it.
        put16(out, format.formatTag);
        static const std::uint8_t kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                   0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        out.insert(out.end(), kGuidTail, kGuidTail + 14);
    }
    if (!extraChunkBody.empty()) {
        putTag(out, "LIST");
        put32(out, static_cast<std::uint32_t>(extraChunkBody.size()));
        out.insert(out.end(), extraChunkBody.begin(), extraChunkBody.end());
        // RIFF chunks start at even offsets, so an odd body gets a padding byte that its size
        // field doesn't count: a body of 3 bytes states 3 and takes up 4.
        if (extraChunkBody.size() % 2) out.push_back(0);
    }
    putTag(out, "data");
    put32(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    // The RIFF size leaves out its own tag and size field, 8 bytes in all, and is known only once
    // the data is in place. Three 16-bit mono samples make a file of 50 bytes and a size of 42.
    const std::uint32_t riffSize = static_cast<std::uint32_t>(out.size() - 8);
    for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<std::uint8_t>(riffSize >> (8 * i));
    return out;
}

// Shortcut for tests that think in samples; it adds no extra chunk.
inline std::vector<std::uint8_t> wavFile(const WavFormat& format, const std::vector<float>& samples) {
    return wavFile(format, encodeSamples(format, samples));
}

}  // namespace bm::test
