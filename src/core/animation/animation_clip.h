#pragma once
// An animation clip: a length in seconds, a loop flag, property tracks that set
// values on the animator's object and its children, and events that call a
// named operation at a key time. Files: content/clips/<name>.json, or written
// inline in a controller's state (format in docs/content-format.md).
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/data/load_context.h"
#include "core/data/type_registry.h"

namespace bm {

class AssetLibrary;

enum class TrackProperty { Color, Active, Position, Scale, Float };

struct TrackKey {
    float time = 0.0f;  // seconds from the clip's start
    // Colour r, g, b, a; or x, y of a position or scale; or one float; or 1/0 for a flag.
    std::array<float, 4> value{};
};

struct ClipTrack {
    TrackProperty property = TrackProperty::Float;
    std::string path;            // child path below the animator's object ("Body/Arm"); empty: the object itself
    std::string component;       // registered class name, for colour and float tracks
    std::string field;           // registered field of that class
    bool stepped = false;        // hold each key's value until the next key instead of blending
    std::vector<TrackKey> keys;  // at least one, in time order

    // The value at `time` seconds: held before the first and after the last key.
    std::array<float, 4> sample(float time) const;
};

struct ClipEvent {
    float time = 0.0f;  // seconds from the clip's start, within 0..length
    std::string operation;
    Arg argument;
};

struct AnimationClip {
    std::string name;
    std::string file;
    float length = 1.0f;  // seconds, > 0
    bool loop = false;
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events;  // in time order (file order among equal times)

    // Clip time at `stateTime` seconds since the clip started: wrapped when looping, else held at the end.
    float localTime(double stateTime) const {
        if (loop) return static_cast<float>(std::fmod(stateTime, static_cast<double>(length)));
        return static_cast<float>(std::min(stateTime, static_cast<double>(length)));
    }

    // Calls `fn(event)` in time order for each pass of an event's key time while the
    // state's time goes from `from` to `to` seconds: times in (from, to], or [from, to]
    // when `includeFrom` (the state has just started). A looping clip passes every key
    // once per loop, for at most the last kMaxPassesPerStep loops that one call spans; a
    // clip that does not loop passes each key at most once. `fn` returns false to stop.
    static constexpr int kMaxPassesPerStep = 4;
    template <class F>
    void forEachEventPassed(double from, double to, bool includeFrom, F&& fn) const;

    // Reads a clip from JSON; throws LoadError naming `ctx.file`, the track or event and the field.
    // Colour and float tracks are checked against the classes registered in `types`.
    static std::shared_ptr<const AnimationClip> parse(const nlohmann::json& json, LoadContext& ctx, std::string name,
                                                      const TypeRegistry& types);
    // Loads content/clips/<name>.json; null with `error` set on faulty content.
    static std::shared_ptr<const AnimationClip> load(const std::filesystem::path& path, AssetLibrary& assets,
                                                     const TypeRegistry& types, std::string& error);
};

template <class F>
void AnimationClip::forEachEventPassed(double from, double to, bool includeFrom, F&& fn) const {
    if (events.empty() || to < from) return;
    auto passed = [&](double at) { return (at > from || (includeFrom && at == from)) && at <= to; };
    if (!loop) {
        for (const ClipEvent& e : events)
            if (passed(e.time) && !fn(e)) return;
        return;
    }
    // Playback far faster than the clip (an authored speed of millions) fires the events of
    // the last kMaxPassesPerStep passes only, so a step's work stays bounded.
    const double len = length;
    const double last = std::floor(to / len);
    const double first = std::max(std::floor(from / len), last - (kMaxPassesPerStep - 1));
    for (int pass = 0; pass < kMaxPassesPerStep && first + pass <= last; ++pass) {
        const double k = first + pass;
        for (const ClipEvent& e : events) {
            double at = k * len + e.time;
            if (at > to) break;
            if (passed(at) && !fn(e)) return;
        }
    }
}

}  // namespace bm
