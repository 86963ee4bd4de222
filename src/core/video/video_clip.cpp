#include "core/video/video_clip.h"

#include <cmath>

#include "core/data/field_codec.h"
#include "core/data/read_json_file.h"
#include "core/data/json_limits.h"

namespace bm {

using Json = nlohmann::json;

std::shared_ptr<const VideoClip> VideoClip::load(const std::filesystem::path& path, AssetLibrary& assets,
                                                 std::string& error) {
    Json j;
    if (!readJsonFile(path, j, error)) return nullptr;
    return parse(j, path.stem().string(), path.string(), assets, error);
}

std::shared_ptr<const VideoClip> VideoClip::parse(const Json& j, const std::string& name, const std::string& file,
                                                  AssetLibrary& assets, std::string& error) {
    LoadContext ctx{assets, file, name, "", {}};
    auto clip = std::make_shared<VideoClip>();
    clip->name = name;
    try {
        if (!j.is_object()) ctx.fail("expected {\"frameRate\": ..., \"frames\": [...]}");
        for (auto& [key, value] : j.items())
            if (key != "frameRate" && key != "frames") {
                ctx.field = key;
                ctx.fail("unknown key");
            }
        ctx.field = "frameRate";
        if (j.contains("frameRate")) {
            const Json& rate = j["frameRate"];
            if (!rate.is_number() || !(rate.get<double>() > 0.0) || !std::isfinite(rate.get<double>()))
                ctx.fail("expected a number of frames per second above 0, got " + jsonExcerpt(rate));
            clip->frameRate = jsonFloat(rate);
        }
        ctx.field = "frames";
        if (!j.contains("frames") || !j["frames"].is_array() || j["frames"].empty())
            ctx.fail("expected a list of at least one frame");
        const Json& frames = j["frames"];
        for (size_t i = 0; i < frames.size(); ++i) {
            const Json& f = frames[i];
            ctx.field = "frames[" + std::to_string(i) + "]";
            VideoFrame frame;
            std::uint64_t count = 1;
            if (f.is_string()) {
                frame.sprite = f.get<std::string>();
                if (frame.sprite.empty()) ctx.fail("a sprite name cannot be empty");
            } else if (f.is_object()) {
                const std::string at = ctx.field;
                for (auto& [key, value] : f.items()) {
                    ctx.field = at + "." + key;
                    if (key == "sprite" || key == "text") {
                        if (!value.is_string()) ctx.fail("expected a string, got " + jsonExcerpt(value));
                        (key == "sprite" ? frame.sprite : frame.text) = value.get<std::string>();
                    } else if (key == "color") {
                        frame.color = FieldCodec<Color>::load(value, ctx);
                    } else if (key == "background") {
                        frame.background = FieldCodec<Color>::load(value, ctx);
                    } else if (key == "count") {
                        if (!value.is_number_integer() || value.get<std::int64_t>() < 1)
                            ctx.fail("expected a whole number of frames from 1, got " + jsonExcerpt(value));
                        count = value.get<std::uint64_t>();
                    } else {
                        ctx.fail("unknown key");
                    }
                }
                ctx.field = at;
                if (frame.sprite.empty() == !f.contains("text"))
                    ctx.fail("a frame is either a \"sprite\" or a \"text\" card");
            } else {
                ctx.fail("a frame is a sprite name or {\"sprite\"|\"text\": ..., \"count\": n}, got " + jsonExcerpt(f));
            }
            if (count > kMaxFrames - clip->frames.size())
                ctx.fail("the clip would have more than " + std::to_string(kMaxFrames) + " frames");
            clip->frames.insert(clip->frames.end(), count, frame);
        }
    } catch (const LoadError& e) {
        error = e.what();
        return nullptr;
    }
    return clip;
}

}  // namespace bm
