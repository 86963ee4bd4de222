/*
 * Turns clip JSON into a flat list of still frames. `load` reads the file and hands the document
 * to `parse`, which checks the top-level keys and then takes each entry as a sprite name, a sprite
 * or text card with options, or a shot. A shot's JSON is read twice: parseShot validates it and
 * fills a template, then expandShot reads it again without checks, so it relies on parseShot
 * having run first. One LoadContext is shared throughout, and its `field` moves along with the
 * reading so that an error names the right place.
 */
#include "core/video/video_clip.h"

#include <cmath>

#include "core/data/field_codec.h"
#include "core/data/read_json_file.h"
#include "core/data/json_limits.h"

namespace bm {

using Json = nlohmann::json;

namespace {

// Also used for `every`, so a zero never reaches the division in expandShot. A value above
// INT64_MAX becomes negative in the signed comparison and is refused along with 0 and -1.
std::uint64_t readCount(const Json& value, LoadContext& ctx) {
    if (!value.is_number_integer() || value.get<std::int64_t>() < 1)
        ctx.fail("expected a whole number of frames from 1, got " + jsonExcerpt(value));
    return value.get<std::uint64_t>();
}

Vec2 readPoint(const Json& value, LoadContext& ctx) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        ctx.fail("expected [x, y] in screen pixels, got " + jsonExcerpt(value));
    return {value[0].get<float>(), value[1].get<float>()};
}

// The keys every kind of frame may have: its text, colours and count. False for other keys.
bool readFrameKey(const std::string& key, const Json& value, VideoFrame& frame, std::uint64_t& count,
                  LoadContext& ctx) {
    if (key == "text") {
        if (!value.is_string()) ctx.fail("expected a string, got " + jsonExcerpt(value));
        frame.text = value.get<std::string>();
    } else if (key == "color") {
        frame.color = FieldCodec<Color>::load(value, ctx);
    } else if (key == "background") {
        frame.background = FieldCodec<Color>::load(value, ctx);
    } else if (key == "count") {
        // Left untouched when the key is absent, so the caller's starting value of 1 stands.
        count = readCount(value, ctx);
    } else {
        return false;
    }
    return true;
}

// Checks a shot's keys and its layers; the layers' places are worked out per frame by expandShot.
void parseShot(const Json& f, VideoFrame& frame, std::uint64_t& count, LoadContext& ctx) {
    // Copied, because ctx.field is overwritten for each key and layer below.
    const std::string at = ctx.field;
    for (auto& [key, value] : f.items()) {
        ctx.field = at + "." + key;
        // "layers" is let through here and checked after the loop; "sprite" is refused, so a shot
        // never has a sprite of its own.
        if (!readFrameKey(key, value, frame, count, ctx) && key != "layers")
            ctx.fail("unknown key (a shot has \"layers\", \"background\", \"text\", \"color\", \"count\")");
    }
    // Indexing a const document needs the key to exist; parse calls this just for objects that
    // contain "layers".
    const Json& layers = f["layers"];
    ctx.field = at + ".layers";
    if (!layers.is_array() || layers.empty()) ctx.fail("expected a list of at least one layer");
    for (size_t i = 0; i < layers.size(); ++i) {
        const Json& l = layers[i];
        const std::string place = at + ".layers[" + std::to_string(i) + "]";
        ctx.field = place;
        if (!l.is_object()) ctx.fail("expected {\"sprite\": name, \"from\": [x, y], ...}, got " + jsonExcerpt(l));
        VideoLayer layer;
        for (auto& [key, value] : l.items()) {
            ctx.field = place + "." + key;
            if (key == "sprite") {
                if (!value.is_string() || value.get<std::string>().empty()) ctx.fail("expected a sprite name");
                layer.sprite = value.get<std::string>();
            } else if (key == "sprites") {
                if (!value.is_array() || value.empty()) ctx.fail("expected a list of at least one sprite name");
                for (const Json& name : value)
                    if (!name.is_string() || name.get<std::string>().empty()) ctx.fail("expected sprite names");
                // A starting value; expandShot picks the sprite again for each frame.
                layer.sprite = value[0].get<std::string>();
            } else if (key == "every") {
                // Checked and dropped: VideoLayer has no place for it, so expandShot reads it from
                // the JSON again. The same goes for "to".
                readCount(value, ctx);
            } else if (key == "from") {
                layer.position = readPoint(value, ctx);
            } else if (key == "to") {
                readPoint(value, ctx);
            } else if (key == "scale") {
                // Written as a negated comparison so that NaN is refused too.
                if (!value.is_number() || !(value.get<double>() > 0.0) || !std::isfinite(value.get<double>()))
                    ctx.fail("expected screen pixels per sprite pixel above 0, got " + jsonExcerpt(value));
                layer.scale = value.get<float>();
            } else if (key == "flipX") {
                if (!value.is_boolean()) ctx.fail("expected true or false, got " + jsonExcerpt(value));
                layer.flipX = value.get<bool>();
            } else {
                ctx.fail("unknown key (a layer has \"sprite\" or \"sprites\", \"every\", \"from\", \"to\", "
                         "\"scale\", \"flipX\")");
            }
        }
        ctx.field = place;
        // Equal answers mean both keys or neither, and both cases are errors.
        if (l.contains("sprite") == l.contains("sprites")) ctx.fail("a layer has either \"sprite\" or \"sprites\"");
        if (!l.contains("from")) ctx.fail("a layer needs \"from\": [x, y]");
        // One layer per JSON entry, in order; expandShot pairs the two lists by index.
        frame.layers.push_back(layer);
    }
}

// One frame per video frame: each layer slides evenly from `from` (first frame) to `to` (last
// frame) and shows its sprites in turn, `every` frames each.
void expandShot(const Json& f, const VideoFrame& shot, std::uint64_t count, std::vector<VideoFrame>& out) {
    const Json& layers = f["layers"];
    for (std::uint64_t k = 0; k < count; ++k) {
        // The copy carries over text, colours, scale and flip; just position and sprite change per
        // frame.
        VideoFrame frame = shot;
        // With count 5, t runs 0, 0.25, 0.5, 0.75, 1, so the last frame lands on `to`. A single
        // frame stays at `from`, which avoids dividing by zero.
        const float t = count > 1 ? static_cast<float>(k) / static_cast<float>(count - 1) : 0.0f;
        for (size_t i = 0; i < frame.layers.size(); ++i) {
            const Json& l = layers[i];
            VideoLayer& layer = frame.layers[i];
            const Vec2 from{l["from"][0].get<float>(), l["from"][1].get<float>()};
            const Vec2 to = l.contains("to") ? Vec2{l["to"][0].get<float>(), l["to"][1].get<float>()} : from;
            layer.position = from + (to - from) * t;
            if (l.contains("sprites")) {
                const std::uint64_t every = l.value("every", std::uint64_t{8});
                const Json& names = l["sprites"];
                // With the default of 8 and two sprites, frames 0 to 7 show the first, 8 to 15 the
                // second, and 16 starts over.
                layer.sprite = names[(k / every) % names.size()].get<std::string>();
            }
        }
        out.push_back(std::move(frame));
    }
}

}  // namespace

std::shared_ptr<const VideoClip> VideoClip::load(const std::filesystem::path& path, AssetLibrary& assets,
                                                 std::string& error) {
    Json j;
    if (!readJsonFile(path, j, error)) return nullptr;
    // The clip's name is the file name without its extension; the full path goes along for error
    // messages.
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
            } else if (f.is_object() && f.contains("layers")) {
                parseShot(f, frame, count, ctx);
            } else if (f.is_object()) {
                const std::string at = ctx.field;
                for (auto& [key, value] : f.items()) {
                    ctx.field = at + "." + key;
                    if (key == "sprite") {
                        if (!value.is_string()) ctx.fail("expected a string, got " + jsonExcerpt(value));
                        frame.sprite = value.get<std::string>();
                    } else if (!readFrameKey(key, value, frame, count, ctx)) {
                        ctx.fail("unknown key");
                    }
                }
                ctx.field = at;
                // Fails when there is neither a sprite nor a text key (true == true) and when
                // there are both (false == false). An empty sprite name counts as none.
                if (frame.sprite.empty() == !f.contains("text"))
                    ctx.fail("a frame is either a \"sprite\" or a \"text\" card");
            } else {
                ctx.fail("a frame is a sprite name or {\"sprite\"|\"text\": ..., \"count\": n}, got " + jsonExcerpt(f));
            }
            // The remaining room is compared before any frame is made, so a huge count is refused
            // without allocating. The subtraction cannot wrap, as this check keeps the list within
            // kMaxFrames. With 999,990 frames so far, a count of 10 fits and 11 is refused.
            if (count > kMaxFrames - clip->frames.size())
                ctx.fail("the clip would have more than " + std::to_string(kMaxFrames) + " frames");
            if (frame.isShot())
                expandShot(f, frame, count, clip->frames);
            else
                clip->frames.insert(clip->frames.end(), count, frame);
        }
    } catch (const LoadError& e) {
        // A mistake in one frame discards the whole clip, including the frames read so far.
        error = e.what();
        return nullptr;
    }
    return clip;
}

}  // namespace bm
