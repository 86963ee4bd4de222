/*
 * Turns sprite JSON into Sprite objects, either by decoding a text grid into RGBA bytes or by
 * finding a PNG beside the JSON and reading its size from the header. Loading reads the file and
 * hands the JSON to parsing, which checks the field names and the choice of source, then the
 * common fields, then the source itself. The helpers throw FieldError, which parsing turns into an
 * error string and a null result, so the caller gets no half-filled sprite.
 */
#include "core/render/sprite.h"
#include "core/data/read_json_file.h"
#include "core/data/json_limits.h"

#include <array>
#include <fstream>
#include <map>

#include "core/data/read_json_file.h"

namespace bm {

namespace {

using Json = nlohmann::json;

// A text grid is typed by hand; anything larger than this is a mistake, not art.
constexpr int kMaxTextPixels = 1024;
// Larger PNGs would not fit a texture on small devices.
constexpr int kMaxPngPixels = 8192;

// Thrown by the readers below and caught in parse, which puts the file and sprite names in front.
// An empty field stands for the whole document, and the message then leaves out the field part.
struct FieldError {
    std::string field;
    std::string message;
};

// "#rrggbb" or "#rrggbbaa" into RGBA bytes; false when malformed.
bool parseHexColour(const std::string& s, std::array<uint8_t, 4>& out) {
    // Only 7 or 9 characters pass, so the digits after '#' come in whole pairs and s[i + 1] below
    // stays in range.
    if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return false;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Opaque unless a fourth pair overwrites it: "#3a2b1c" gives 58, 43, 28, 255, since 3a is 3 *
    // 16 + 10.
    out[3] = 255;
    for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
        int hi = nibble(s[i]), lo = nibble(s[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out[k] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return true;
}

void readCommon(const Json& j, Sprite& s) {
    if (j.contains("pixelsPerUnit")) {
        const Json& v = j["pixelsPerUnit"];
        // worldSize divides by this value, so 0 is refused along with negatives.
        if (!v.is_number() || jsonFloat(v) <= 0.0f)
            throw FieldError{"pixelsPerUnit", "expected a number above 0, got " + jsonExcerpt(v)};
        s.pixelsPerUnit = jsonFloat(v);
    }
    if (j.contains("pivot")) {
        const Json& v = j["pivot"];
        // Only the shape and the number type are checked; a pivot outside 0 to 1 is accepted and
        // lies outside the picture.
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            throw FieldError{"pivot", "expected [x, y] (fractions of the picture), got " + jsonExcerpt(v)};
        s.pivot = {jsonFloat(v[0]), jsonFloat(v[1])};
    }
}

void readTextPixels(const Json& j, Sprite& s) {
    if (!j.contains("palette")) throw FieldError{"palette", "missing (a text sprite needs one)"};
    const Json& palette = j["palette"];
    if (!palette.is_object()) throw FieldError{"palette", "expected an object of character: colour"};
    std::map<char, std::array<uint8_t, 4>> colours;
    for (auto& [key, value] : palette.items()) {
        std::string field = "palette[\"" + key + "\"]";
        // The size counts bytes, so a character that UTF-8 stores in several bytes is refused; the
        // rows are matched byte by byte too.
        if (key.size() != 1) throw FieldError{field, "a palette key is one character"};
        // Stays all zero for null, which makes the pixel fully transparent.
        std::array<uint8_t, 4> c{0, 0, 0, 0};
        if (!value.is_null() && !(value.is_string() && parseHexColour(value.get<std::string>(), c)))
            throw FieldError{field, "expected \"#rrggbb\", \"#rrggbbaa\" or null (clear), got " + jsonExcerpt(value)};
        colours[key[0]] = c;
    }
    const Json& pixels = j["pixels"];
    if (!pixels.is_array() || pixels.empty()) throw FieldError{"pixels", "expected a list of rows (strings)"};
    if (pixels.size() > static_cast<size_t>(kMaxTextPixels))
        throw FieldError{"pixels", "more than " + std::to_string(kMaxTextPixels) + " rows"};
    for (size_t row = 0; row < pixels.size(); ++row) {
        std::string field = "pixels[" + std::to_string(row) + "]";
        if (!pixels[row].is_string()) throw FieldError{field, "expected a string, got " + jsonExcerpt(pixels[row])};
        const std::string& line = pixels[row].get_ref<const std::string&>();
        // Row 0 fixes the width that the later rows must match. With 6 characters and 2 rows, 6 *
        // 2 * 4 = 48 bytes are reserved, exactly what the appends below fill.
        if (row == 0) {
            if (line.empty() || line.size() > static_cast<size_t>(kMaxTextPixels))
                throw FieldError{field, "a row holds 1 to " + std::to_string(kMaxTextPixels) + " pixels"};
            s.width = static_cast<int>(line.size());
            s.rgba.reserve(static_cast<size_t>(s.width) * pixels.size() * 4);
        } else if (static_cast<int>(line.size()) != s.width) {
            throw FieldError{field,
                             "is " + std::to_string(line.size()) + " pixels wide, row 0 is " + std::to_string(s.width)};
        }
        for (size_t col = 0; col < line.size(); ++col) {
            auto it = colours.find(line[col]);
            if (it == colours.end())
                throw FieldError{field, "character '" + std::string(1, line[col]) + "' at column " +
                                            std::to_string(col) + " is not in the palette"};
            s.rgba.insert(s.rgba.end(), it->second.begin(), it->second.end());
        }
    }
    s.height = static_cast<int>(pixels.size());
}

void readPng(const Json& j, const std::filesystem::path& file, Sprite& s) {
    const Json& v = j["png"];
    if (!v.is_string()) throw FieldError{"png", "expected a file name, got " + jsonExcerpt(v)};
    const std::string wanted = v.get<std::string>();
    if (wanted.empty() || wanted.find('/') != std::string::npos || wanted.find('\\') != std::string::npos ||
        wanted.find("..") != std::string::npos)
        throw FieldError{"png", "'" + wanted + "' must be a plain file name in the sprite's folder (no '/', no '..')"};
    // The name is matched against the folder's listing, never joined onto a path.
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(file.parent_path(), ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        // The comparison is exact, including letter case, and a folder with the right name does
        // not count.
        if (it->path().filename().string() == wanted && it->is_regular_file(ec)) s.pngFile = it->path();
    }
    if (s.pngFile.empty()) throw FieldError{"png", "no file '" + wanted + "' next to the sprite"};
    if (!Sprite::readPngSize(s.pngFile, s.width, s.height))
        throw FieldError{"png", "'" + wanted + "' is not a PNG image"};
    if (s.width > kMaxPngPixels || s.height > kMaxPngPixels)
        throw FieldError{"png", "'" + wanted + "' is larger than " + std::to_string(kMaxPngPixels) + " pixels"};
}

}  // namespace

std::shared_ptr<const Sprite> Sprite::load(const std::filesystem::path& file, std::string& error) {
    const std::string name = file.stem().string();
    Json j;
    if (!readJsonFile(file, j, error)) {
        // The reader's message has to start with the file path: substr drops that many characters
        // so that the sprite name can go between the path and the rest.
        error = file.string() + ": sprite \"" + name + "\"" + error.substr(file.string().size());
        return nullptr;
    }
    return parse(name, j, file, error);
}

std::shared_ptr<const Sprite> Sprite::parse(const std::string& name, const Json& j, const std::filesystem::path& file,
                                            std::string& error) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    try {
        if (!j.is_object()) throw FieldError{"", "expected an object"};
        // Unknown keys are refused so that a misspelt field gives an error instead of silently
        // leaving a default in place.
        for (auto& [key, value] : j.items())
            if (key != "palette" && key != "pixels" && key != "png" && key != "pixelsPerUnit" && key != "pivot")
                throw FieldError{key, "unknown field"};
        const bool text = j.contains("pixels") || j.contains("palette");
        if (text && j.contains("png")) throw FieldError{"png", "a sprite is either pixels with a palette or a PNG"};
        if (!text && !j.contains("png")) throw FieldError{"pixels", "missing (or give \"png\")"};
        readCommon(j, *s);
        if (text)
            readTextPixels(j, *s);
        else
            readPng(j, file, *s);
    } catch (const FieldError& e) {
        error = file.string() + ": sprite \"" + name + "\"" + (e.field.empty() ? "" : ", field \"" + e.field + "\"") +
                ": " + e.message;
        return nullptr;
    }
    return s;
}

// Takes the values as they are: rgba should hold width * height * 4 bytes, top row first, and
// pixelsPerUnit must not be 0 because worldSize divides by it.
std::shared_ptr<const Sprite> Sprite::fromPixels(std::string name, int width, int height, std::vector<uint8_t> rgba,
                                                 float pixelsPerUnit, Vec2 pivot) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->width = width;
    s->height = height;
    s->rgba = std::move(rgba);
    s->pixelsPerUnit = pixelsPerUnit;
    s->pivot = pivot;
    return s;
}

bool Sprite::readPngSize(const std::filesystem::path& file, int& width, int& height) {
    // Signature (8 bytes), then the IHDR chunk: length (4), "IHDR", width and height big-endian.
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::ifstream in(file, std::ios::binary);
    uint8_t head[24];
    // The 24 bytes are 8 + 4 + 4 + 4 + 4, up to the end of the height; a shorter file fails here.
    // width and height are written only on success.
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    for (int i = 0; i < 8; ++i)
        if (head[i] != kSignature[i]) return false;
    if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') return false;
    // Bytes 0, 0, 1, 44 give 1 * 256 + 44 = 300. The casts come before the shifts because a top
    // byte of 128 or more, shifted by 24, would not fit an int.
    auto be32 = [&](int at) {
        return (uint32_t(head[at]) << 24) | (uint32_t(head[at + 1]) << 16) | (uint32_t(head[at + 2]) << 8) |
               uint32_t(head[at + 3]);
    };
    uint32_t w = be32(16), h = be32(20);
    // The upper bound keeps the casts to int below in range, and an empty picture is refused.
    if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace bm
