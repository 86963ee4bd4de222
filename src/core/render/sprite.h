#pragma once
// A sprite: a small picture with its size in world units and its pivot.
// Content writes it as pixel art, a text grid with a palette,
//   {"palette": {"#": "#3a2b1c", ".": null}, "pixels": ["..##..", ...],
//    "pixelsPerUnit": 16, "pivot": [0.5, 0]}
// or as a PNG lying in the same folder: {"png": "tree.png"}. A text sprite is
// decoded here into RGBA bytes; a PNG one keeps its file and its size (read from
// the file's header) and is decoded by the front end that draws it, so the
// engine needs no image library.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/math/vec2.h"

namespace bm {

class Sprite : public std::enable_shared_from_this<Sprite> {
public:
    std::string name;
    int width = 0;   // pixels
    int height = 0;  // pixels
    // Row-major RGBA, 4 bytes a pixel, the top row first; empty for a PNG sprite.
    std::vector<uint8_t> rgba;
    std::filesystem::path pngFile;  // empty for a text sprite
    float pixelsPerUnit = 16.0f;
    // Fraction of the picture that sits on the object's position: (0, 0) its
    // bottom-left corner, (0.5, 0) the middle of its bottom edge.
    Vec2 pivot{0.5f, 0.5f};

    // World size of the whole picture.
    Vec2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }

    // Loads content/sprites/<name>.json; null with an error naming the file, the sprite and the field.
    static std::shared_ptr<const Sprite> load(const std::filesystem::path& file, std::string& error);
    // The same from parsed JSON; a PNG is looked up in the folder of `file`.
    static std::shared_ptr<const Sprite> parse(const std::string& name, const nlohmann::json& j,
                                               const std::filesystem::path& file, std::string& error);
    // A sprite made in code from RGBA bytes (tests, built-in pictures).
    static std::shared_ptr<const Sprite> fromPixels(std::string name, int width, int height, std::vector<uint8_t> rgba,
                                                    float pixelsPerUnit, Vec2 pivot);

    // Width and height from a PNG file's header; false when it is not a PNG.
    static bool readPngSize(const std::filesystem::path& file, int& width, int& height);
};

}  // namespace bm
