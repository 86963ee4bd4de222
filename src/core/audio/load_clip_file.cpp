/*
 * Reads a sound clip's JSON file and builds the clip by one of two routes. loadClipFile parses the
 * file and, when a "wav" field is present, has readWavClip find, decode and scale that file;
 * otherwise readSynth fills a SynthParams for synthesizeLater. The helpers throw a FieldError at
 * the first bad field, and loadClipFile turns it into a failed ClipResult with the path and clip
 * name in front, so they must be called from inside its try block.
 */
#include "core/audio/load_clip_file.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/audio/decode_wav.h"
#include "core/audio/synth_params.h"
#include "core/data/json_limits.h"
#include "core/data/read_json_file.h"

namespace bm {

namespace {

using Json = nlohmann::json;

// 22050 Hz, half the sample rate: the highest frequency that samples at this rate can represent.
constexpr float kMaxFrequency = AudioClip::kSampleRate / 2.0f;

// Every number field of a synthesised clip, its place in SynthParams and its allowed range.
struct NumberField {
    const char* name;
    float SynthParams::*member;
    float min;
    float max;
};

// Both limits are inclusive. readSynth looks each JSON key up here, so a row is all the parsing a
// plain number field needs.
constexpr NumberField kNumberFields[] = {
    {"frequency", &SynthParams::frequency, 1.0f, kMaxFrequency},
    {"slide", &SynthParams::slide, -100000.0f, 100000.0f},
    {"duration", &SynthParams::duration, 0.001f, SynthParams::kMaxLength},
    {"attack", &SynthParams::attack, 0.0f, SynthParams::kMaxLength},
    {"decay", &SynthParams::decay, 0.0f, SynthParams::kMaxLength},
    {"sustain", &SynthParams::sustain, 0.0f, 1.0f},
    {"release", &SynthParams::release, 0.0f, SynthParams::kMaxLength},
    {"volume", &SynthParams::volume, 0.0f, 1.0f},
    {"dutyCycle", &SynthParams::dutyCycle, 0.01f, 0.99f},
    {"vibratoDepth", &SynthParams::vibratoDepth, 0.0f, 48.0f},
    {"vibratoRate", &SynthParams::vibratoRate, 0.0f, 1000.0f},
};

// Thrown only inside this file and caught in loadClipFile, to leave the parse at the first
// error with its field.
struct FieldError {
    std::string field;
    std::string message;
};

std::string describe(const Json& value) {
    switch (value.type()) {
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "true/false";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::null:
            return "null";
        default:
            return "a number";
    }
}

// std::to_string writes six decimals: 0.001 comes as "0.001000" and is cut to "0.001", and 1 comes
// as "1.000000" and ends as "1". The point stops the trimming, so zeros before it, as in 100000,
// are kept.
std::string formatNumber(float value) {
    std::string text = std::to_string(value);
    while (text.size() > 1 && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

float readNumber(const Json& value, const std::string& field, float min, float max) {
    if (!value.is_number()) throw FieldError{field, "expected a number, got " + describe(value)};
    float number = jsonFloat(value);
    // A NaN compares false with both limits and would pass, hence the separate finite test.
    if (!std::isfinite(number) || number < min || number > max)
        throw FieldError{
            field, "must be between " + formatNumber(min) + " and " + formatNumber(max) + ", got " + jsonExcerpt(value)};
    return number;
}

// Errors name the exact entry, such as "notes[2] duration". The length limit applies twice: to
// each note alone and to their sum.
std::vector<SynthNote> readNotes(const Json& value) {
    if (!value.is_array() || value.empty())
        throw FieldError{"notes", "expected a list of [frequency, duration] pairs, got " +
                                      (value.is_array() ? std::string("an empty list") : describe(value))};
    std::vector<SynthNote> notes;
    double total = 0.0;
    for (size_t i = 0; i < value.size(); ++i) {
        const std::string field = "notes[" + std::to_string(i) + "]";
        const Json& pair = value[i];
        if (!pair.is_array() || pair.size() != 2)
            throw FieldError{field, "expected [frequency, duration], got " + jsonExcerpt(pair)};
        SynthNote note;
        // Zero is allowed here, unlike in the "frequency" field, whose range starts at 1.
        note.frequency = readNumber(pair[0], field + " frequency", 0.0f, kMaxFrequency);
        note.duration = readNumber(pair[1], field + " duration", 0.001f, SynthParams::kMaxLength);
        total += note.duration;
        notes.push_back(note);
    }
    if (total > SynthParams::kMaxLength)
        throw FieldError{"notes", "the notes last " + formatNumber(static_cast<float>(total)) + " s, more than " +
                                      formatNumber(SynthParams::kMaxLength)};
    return notes;
}

// Absent fields keep the defaults of SynthParams. Unknown names are errors, so a misspelt field is
// reported rather than silently ignored.
SynthParams readSynth(const Json& root) {
    SynthParams params;
    for (const auto& [key, value] : root.items()) {
        bool known = false;
        for (const NumberField& f : kNumberFields) {
            if (key != f.name) continue;
            params.*f.member = readNumber(value, key, f.min, f.max);
            known = true;
        }
        if (known) continue;
        if (key == "waveform") {
            if (!value.is_string()) throw FieldError{key, "expected a waveform name, got " + describe(value)};
            std::optional<Waveform> waveform = waveformFromName(value.get<std::string>());
            if (!waveform)
                throw FieldError{
                    key, "unknown waveform \"" + value.get<std::string>() + "\" (sine, square, triangle, saw, noise)"};
            params.waveform = *waveform;
        } else if (key == "endFrequency") {
            params.endFrequency = readNumber(value, key, 0.0f, kMaxFrequency);
        } else if (key == "seed") {
            // A value such as 7.0 is stored as a float and refused. Unsigned values too big for
            // int64_t turn negative in the conversion, so the test against 0 catches them as well.
            if (!value.is_number_integer() || value.get<std::int64_t>() < 0 ||
                value.get<std::int64_t>() > std::numeric_limits<std::uint32_t>::max())
                throw FieldError{key, "expected a whole number from 0 to 4294967295, got " + jsonExcerpt(value)};
            params.seed = value.get<std::uint32_t>();
        } else if (key == "notes") {
            params.notes = readNotes(value);
        } else {
            throw FieldError{key, "unknown field"};
        }
    }
    // Rules between fields are checked on the whole object after the loop, so they do not depend
    // on the order of the keys.
    if (root.contains("slide") && root.contains("endFrequency"))
        throw FieldError{"endFrequency", "give either \"slide\" or \"endFrequency\", not both"};
    if (root.contains("notes"))
        for (const char* unused : {"frequency", "duration", "endFrequency"})
            if (root.contains(unused)) throw FieldError{unused, "not used with \"notes\": each note gives its own"};
    return params;
}

// Only a plain file name is accepted, and it is matched against the folder's own listing,
// so content can never reach outside its folder.
std::filesystem::path findWav(const std::filesystem::path& folder, const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find("..") != std::string::npos || name.find('\0') != std::string::npos)
        throw FieldError{"wav", "\"" + name + "\" must be a plain file name in the clip's folder"};
    std::error_code ec;
    // With the error_code overloads a folder that cannot be listed ends the loop and gives the "no
    // file" error below. Names are compared exactly, so a difference in case is a mismatch even
    // where the file system ignores case.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string() == name && it->is_regular_file(ec)) return it->path();
    throw FieldError{"wav", "no file \"" + name + "\" in " + folder.string()};
}

AudioClip readWavClip(const Json& root, const std::filesystem::path& folder, const std::string& name) {
    float volume = 1.0f;
    for (const auto& [key, value] : root.items()) {
        if (key == "volume")
            volume = readNumber(value, key, 0.0f, 1.0f);
        else if (key != "wav")
            throw FieldError{key, "does not apply to a WAV clip (only \"wav\" and \"volume\")"};
    }
    // `root` is const, and nlohmann's const operator[] requires the key to exist; loadClipFile
    // calls this function only after finding "wav".
    const Json& wav = root["wav"];
    if (!wav.is_string()) throw FieldError{"wav", "expected a file name, got " + describe(wav)};
    std::filesystem::path file = findWav(folder, wav.get<std::string>());
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A file that could not be opened has its fail bit set and is reported here, before an empty
    // byte list reaches decodeWav.
    if (!in.good() && !in.eof()) throw FieldError{"wav", "cannot read " + file.string()};
    ClipResult decoded = decodeWav(bytes, name);
    if (!decoded.ok()) throw FieldError{"wav", file.filename().string() + ": " + decoded.error};
    // At full volume the decoded clip is passed on as it is. Otherwise its samples are copied,
    // scaled and put into a new clip of the same name.
    if (volume == 1.0f) return std::move(*decoded.clip);
    std::vector<float> samples = decoded.clip->samples();
    for (float& s : samples) s *= volume;
    return AudioClip(name, std::move(samples));
}

}  // namespace

ClipResult loadClipFile(const std::filesystem::path& path) {
    const std::string name = path.stem().string();
    // For sounds/hit.json with an unknown field "foo" the final message reads: sounds/hit.json:
    // sound clip "hit", field "foo": unknown field.
    const std::string where = path.string() + ": sound clip \"" + name + "\"";
    auto fail = [&](const std::string& message) { return ClipResult::failure(message); };

    Json root;
    // The reader's message starts with the path; the clip's name goes after it.
    if (std::string error; !readJsonFile(path, root, error)) return fail(where + error.substr(path.string().size()));
    if (!root.is_object()) return fail(where + ": expected an object of fields, got " + describe(root));

    try {
        std::filesystem::path folder = path.parent_path();
        // A bare file name has an empty parent path, which cannot be listed; "." is the current
        // folder.
        if (folder.empty()) folder = ".";
        if (root.contains("wav")) return ClipResult::success(readWavClip(root, folder, name));
        return ClipResult::success(synthesizeLater(readSynth(root), name));
    } catch (const FieldError& e) {
        return fail(where + ", field \"" + e.field + "\": " + e.message);
    }
}

}  // namespace bm
