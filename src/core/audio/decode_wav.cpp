/*
 * Turns the bytes of a WAV file into a mono clip at AudioClip::kSampleRate. decodeWav first walks
 * the chunks, noting the format and a view of the sample data, then checks the format as a whole,
 * and last averages the channels of each frame and passes the result through resample. The checks
 * must come before the conversion, which divides by the frame size, channel count and sample rate.
 */
#include "core/audio/decode_wav.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string_view>
#include <vector>

namespace bm {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::uint32_t kMaxSampleRate = 768000;
constexpr std::uint16_t kMaxChannels = 64;
constexpr double kMaxSeconds = 600.0;  // decoded length cap: 10 minutes is 100 MB of floats

std::uint16_t read16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// Little-endian, like read16: the bytes 44 AC 00 00 give 0xAC44, which is 44100.
std::uint32_t read32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

bool isTag(const std::uint8_t* p, std::string_view tag) {
    return std::equal(tag.begin(), tag.end(), p,
                      [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; });
}

struct Format {
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t bits = 0;
};

// One sample of the stored kind at `p`, as -1..1.
float readSample(const Format& f, const std::uint8_t* p) {
    if (f.tag == kFormatFloat) {
        float v = std::bit_cast<float>(read32(p));
        // A NaN would pass through clamp unchanged and spoil the frame's sum, so non-finite values
        // become silence.
        return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
    }
    // Unsigned bytes have their middle at 128: 0 gives -1, 128 gives 0 and 255 gives about 0.992.
    if (f.bits == 8) return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    return static_cast<float>(static_cast<std::int16_t>(read16(p))) / 32768.0f;
}

std::vector<float> resample(const std::vector<float>& in, std::uint32_t rate) {
    if (rate == AudioClip::kSampleRate || in.empty()) return in;
    // Input samples per output sample: at 22050 Hz the step is 0.5, so 100 samples become 200 and
    // output 3 lies at position 1.5, halfway between inputs 1 and 2.
    const double step = static_cast<double>(rate) / AudioClip::kSampleRate;
    const size_t count =
        static_cast<size_t>(std::llround(static_cast<double>(in.size()) * AudioClip::kSampleRate / rate));
    std::vector<float> out(count);
    for (size_t i = 0; i < count; ++i) {
        double position = static_cast<double>(i) * step;
        size_t index = std::min(static_cast<size_t>(position), in.size() - 1);
        float frac = static_cast<float>(position - static_cast<double>(index));
        // In that example output 199 lies at 99.5, past the last input, so sample 99 serves as its
        // own neighbour and its value is held.
        float next = index + 1 < in.size() ? in[index + 1] : in[index];
        out[i] = in[index] + (next - in[index]) * frac;
    }
    return out;
}

}  // namespace

ClipResult decodeWav(std::span<const std::uint8_t> bytes, std::string name) {
    if (bytes.size() < 12 || !isTag(bytes.data(), "RIFF") || !isTag(bytes.data() + 8, "WAVE"))
        return ClipResult::failure("not a WAV file (no RIFF/WAVE header)");

    Format format;
    bool haveFormat = false;
    std::span<const std::uint8_t> data;
    bool haveData = false;
    size_t offset = 12;
    while (offset + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + offset;
        const std::uint32_t size = read32(chunk + 4);
        const size_t bodyStart = offset + 8;
        // The loop condition keeps bodyStart within the file, so this cannot wrap. Sizes are
        // compared with it before they move the offset.
        const size_t available = bytes.size() - bodyStart;
        if (isTag(chunk, "data")) {
            if (size > available)
                return ClipResult::failure("the data chunk is cut short: it declares " + std::to_string(size) +
                                           " bytes, the file holds " + std::to_string(available));
            // A view into the caller's bytes, not a copy. The format may still be unknown here,
            // since the two chunks are accepted in either order.
            data = bytes.subspan(bodyStart, size);
            haveData = true;
        } else if (size > available) {
            // Trailing metadata written badly does not spoil the sound before it.
            if (haveFormat && haveData) break;
            return ClipResult::failure("chunk \"" + std::string(chunk, chunk + 4) + "\" runs past the end of the file");
        } else if (isTag(chunk, "fmt ")) {
            if (size < 16) return ClipResult::failure("the fmt chunk is too short");
            const std::uint8_t* body = chunk + 8;
            format.tag = read16(body);
            format.channels = read16(body + 2);
            format.sampleRate = read32(body + 4);
            format.bits = read16(body + 14);
            if (format.tag == kFormatExtensible) {
                if (size < 40) return ClipResult::failure("the extensible fmt chunk is too short");
                // The real format is the first two bytes of the sub-format GUID.
                format.tag = read16(body + 24);
            }
            haveFormat = true;
        }
        // Chunks are padded to an even size.
        offset = bodyStart + size + (size & 1u);
    }
    if (!haveFormat) return ClipResult::failure("no fmt chunk");
    if (!haveData) return ClipResult::failure("no data chunk");

    if (format.tag != kFormatPcm && format.tag != kFormatFloat)
        return ClipResult::failure("unsupported sample format " + std::to_string(format.tag) +
                                   " (only PCM and 32-bit float are read)");
    if (format.tag == kFormatPcm && format.bits != 8 && format.bits != 16)
        return ClipResult::failure("unsupported " + std::to_string(format.bits) + "-bit PCM (8 and 16 bits are read)");
    if (format.tag == kFormatFloat && format.bits != 32)
        return ClipResult::failure("unsupported " + std::to_string(format.bits) + "-bit float (32 bits are read)");
    if (format.channels == 0 || format.channels > kMaxChannels)
        return ClipResult::failure("bad channel count " + std::to_string(format.channels));
    if (format.sampleRate == 0 || format.sampleRate > kMaxSampleRate)
        return ClipResult::failure("bad sample rate " + std::to_string(format.sampleRate));

    // The checks above leave 1, 2 or 4 bytes per sample and at least one channel, so frameBytes is
    // not zero. For 16-bit stereo it is 4, and 10 data bytes make 2 frames.
    const size_t sampleBytes = format.bits / 8u;
    const size_t frameBytes = sampleBytes * format.channels;
    // A partial frame at the end (a writer's rounding) is dropped.
    const size_t frames = data.size() / frameBytes;
    // Tested before the sample buffers are allocated. A limit in seconds also bounds the resampled
    // length, whatever the file's rate.
    if (static_cast<double>(frames) / format.sampleRate > kMaxSeconds)
        return ClipResult::failure("longer than " + std::to_string(static_cast<int>(kMaxSeconds)) + " s");
    std::vector<float> mono(frames);
    for (size_t i = 0; i < frames; ++i) {
        const std::uint8_t* frame = data.data() + i * frameBytes;
        float sum = 0.0f;
        for (size_t c = 0; c < format.channels; ++c) sum += readSample(format, frame + c * sampleBytes);
        mono[i] = sum / static_cast<float>(format.channels);
    }
    return ClipResult::success(AudioClip(std::move(name), resample(mono, format.sampleRate)));
}

}  // namespace bm
