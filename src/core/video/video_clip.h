#pragma once
// A video clip (content/videos/<name>.json, named after the file): a frame rate
// and a list of frames, each a sprite or a text card, either of which may be
// held for a number of frames. The format is in docs/content-format.md,
// "Video clips".
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/video/video_frame.h"

namespace bm {

class AssetLibrary;

struct VideoClip {
    // About nine hours at 30 frames per second: a longer clip is a fault in the file.
    static constexpr std::uint64_t kMaxFrames = 1'000'000;

    std::string name;
    float frameRate = 30.0f;  // frames per second
    std::vector<VideoFrame> frames;

    std::uint64_t frameCount() const { return frames.size(); }
    // Seconds from the first frame's start to the last frame's end.
    double length() const { return static_cast<double>(frames.size()) / frameRate; }

    // Null with an error naming the file, the frame and the field.
    static std::shared_ptr<const VideoClip> load(const std::filesystem::path& path, AssetLibrary& assets,
                                                 std::string& error);
    static std::shared_ptr<const VideoClip> parse(const nlohmann::json& j, const std::string& name,
                                                  const std::string& file, AssetLibrary& assets, std::string& error);
};

}  // namespace bm
