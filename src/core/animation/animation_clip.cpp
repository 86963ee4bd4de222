/*
 * Builds animation clips from JSON and samples their tracks. load reads a file and hands it to
 * parse, which takes the length first because parseTrack and parseEvent check their times against
 * it. Faulty content throws a LoadError that load turns into a null result with an error text. The
 * checks at parse time establish what sampling relies on without testing again: at least one key
 * per track, with keys in time order.
 */
#include "core/animation/animation_clip.h"

#include <sstream>

#include "core/animation/json_fields.h"
#include "core/data/field_codec.h"
#include "core/data/read_json_file.h"
#include "core/data/json_limits.h"

namespace bm {

using Json = nlohmann::json;

// Needs at least one key. The two early returns also guarantee that the search below finds a later
// key that has another one before it.
std::array<float, 4> ClipTrack::sample(float time) const {
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than time, so among keys that share a time the last one counts:
    // keys at 0, 1, 1, 2 sampled at 1 give the third as a. It also means b.time is above a.time
    // and the division is never by zero.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const TrackKey& k) { return t < k.time; });
    const TrackKey& a = *(next - 1);
    const TrackKey& b = *next;
    if (stepped) return a.value;
    // Keys of value 10 at 1 s and 20 at 3 s, sampled at 1.5 s, give u = 0.25 and the value 12.5.
    float u = (time - a.time) / (b.time - a.time);
    std::array<float, 4> out;
    for (size_t i = 0; i < out.size(); ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * u;
    return out;
}

namespace {

// Seconds as a designer wrote them: "0.5", not "0.500000".
std::string seconds(float s) {
    std::ostringstream out;
    out << s;
    return out.str();
}

TrackProperty parseProperty(JsonFields& f) {
    std::string p = f.name("property");
    if (p == "color") return TrackProperty::Color;
    if (p == "active") return TrackProperty::Active;
    if (p == "position") return TrackProperty::Position;
    if (p == "scale") return TrackProperty::Scale;
    if (p == "float") return TrackProperty::Float;
    f.fail("property", "expected \"color\", \"active\", \"position\", \"scale\" or \"float\", got \"" + p + "\"");
}

// Packs each kind of value into four floats and fills unused slots with 0, so sample can blend all
// four without knowing the property.
std::array<float, 4> parseValue(TrackProperty property, const Json& v, LoadContext& ctx) {
    switch (property) {
        case TrackProperty::Color: {
            Color c = FieldCodec<Color>::load(v, ctx);
            return {c.r, c.g, c.b, c.a};
        }
        case TrackProperty::Active:
            if (!v.is_boolean()) ctx.fail("expected true or false, got " + jsonExcerpt(v));
            return {v.get<bool>() ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f};
        case TrackProperty::Position:
        case TrackProperty::Scale: {
            Vec2 p = FieldCodec<Vec2>::load(v, ctx);
            return {p.x, p.y, 0.0f, 0.0f};
        }
        case TrackProperty::Float:
            if (!v.is_number()) ctx.fail("expected a number, got " + jsonExcerpt(v));
            return {jsonFloat(v), 0.0f, 0.0f, 0.0f};
    }
    ctx.fail("unknown property");
}

ClipTrack parseTrack(const Json& json, LoadContext& ctx, float length, const TypeRegistry& types) {
    JsonFields f(json, ctx, {"property", "path", "component", "field", "interpolation", "keys"});
    ClipTrack track;
    // Read first, because the property decides whether component and field are required or
    // refused, which interpolation is the default and how key values are parsed.
    track.property = parseProperty(f);
    track.path = f.text("path", "");
    bool namesField = track.property == TrackProperty::Color || track.property == TrackProperty::Float;
    if (namesField) {
        track.component = f.name("component");
        track.field = f.name("field");
        const ClassInfo* cls = types.find(track.component);
        if (!cls) f.fail("component", "unknown class '" + track.component + "'");
        const FieldInfo* field = cls->field(track.field);
        if (!field) f.fail("field", "class '" + track.component + "' has no field '" + track.field + "'");
        // Checking the field's type at load keeps a colour track off a float field and the
        // reverse.
        const char* want = track.property == TrackProperty::Color ? FieldCodec<Color>::kType : FieldCodec<float>::kType;
        if (field->type != want)
            f.fail("field", "field '" + track.field + "' of '" + track.component + "' is of type " + field->type +
                                ", not " + want);
    } else if (f.has("component") || f.has("field")) {
        f.fail(f.has("component") ? "component" : "field", "only colour and float tracks name a component and field");
    }
    std::string interpolation =
        f.text("interpolation", track.property == TrackProperty::Active ? "constant" : "linear");
    if (interpolation != "linear" && interpolation != "constant")
        f.fail("interpolation", "expected \"linear\" or \"constant\", got \"" + interpolation + "\"");
    if (track.property == TrackProperty::Active && interpolation != "constant")
        f.fail("interpolation", "an active flag cannot blend; use \"constant\"");
    track.stepped = interpolation == "constant";

    const Json* keys = f.list("keys");
    if (!keys || keys->empty()) f.fail("keys", "a track needs at least one key");
    for (size_t i = 0; i < keys->size(); ++i) {
        const Json& k = (*keys)[i];
        // Set before the checks so that a failure in this key, including one inside parseValue, is
        // reported at its index.
        f.point("keys[" + std::to_string(i) + "]");
        if (!k.is_array() || k.size() != 2 || !k[0].is_number()) ctx.fail("expected [time, value], got " + jsonExcerpt(k));
        TrackKey key;
        key.time = jsonFloat(k[0]);
        if (key.time < 0.0f || key.time > length)
            ctx.fail("key time " + jsonExcerpt(k[0]) + " is outside the clip (0.." + seconds(length) + " s)");
        // Equal times are accepted: two keys at 1 s make a linear track jump there from the first
        // value to the second.
        if (!track.keys.empty() && key.time < track.keys.back().time) ctx.fail("keys must be in time order");
        key.value = parseValue(track.property, k[1], ctx);
        track.keys.push_back(key);
    }
    return track;
}

Arg parseArgument(const Json& v, LoadContext& ctx) {
    if (v.is_null()) return {};
    if (v.is_boolean()) return v.get<bool>();
    // Has to come before is_number(), which is true for integers as well: 2 becomes an int
    // argument, 2.0 a float.
    if (v.is_number_integer()) return v.get<int>();
    if (v.is_number()) return jsonFloat(v);
    if (v.is_string()) return v.get<std::string>();
    ctx.fail("expected a bool, int, float or string argument, got " + jsonExcerpt(v));
}

ClipEvent parseEvent(const Json& json, LoadContext& ctx, float length) {
    JsonFields f(json, ctx, {"time", "operation", "argument"});
    ClipEvent e;
    if (!f.has("time")) f.fail("time", "missing");
    e.time = f.number("time", 0.0f);
    if (e.time < 0.0f || e.time > length)
        f.fail("time", "event time " + seconds(e.time) + " is outside the clip (0.." + seconds(length) + " s)");
    e.operation = f.name("operation");
    if (f.has("argument")) e.argument = parseArgument(f.at("argument"), ctx);
    return e;
}

}  // namespace

std::shared_ptr<const AnimationClip> AnimationClip::parse(const Json& json, LoadContext& ctx, std::string name,
                                                          const TypeRegistry& types) {
    // ctx.object is extended for each track and event so errors name it. Building from the saved
    // text keeps the names from piling up, and the caller gets its own text back after a
    // successful parse.
    const std::string outer = ctx.object;
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->file = ctx.file;
    JsonFields f(json, ctx, {"length", "loop", "tracks", "events"});
    if (!f.has("length")) f.fail("length", "missing");
    clip->length = f.number("length", 0.0f);
    // Written as a negation so that NaN fails too. Looping playback divides by the length, so 0
    // must not get through.
    if (!(clip->length > 0.0f)) f.fail("length", "a clip lasts more than 0 seconds");
    clip->loop = f.flag("loop", false);
    if (const Json* tracks = f.list("tracks"))
        for (size_t i = 0; i < tracks->size(); ++i) {
            ctx.object = outer + (outer.empty() ? "" : " ") + "track " + std::to_string(i);
            clip->tracks.push_back(parseTrack((*tracks)[i], ctx, clip->length, types));
        }
    ctx.object = outer;
    if (const Json* events = f.list("events"))
        for (size_t i = 0; i < events->size(); ++i) {
            ctx.object = outer + (outer.empty() ? "" : " ") + "event " + std::to_string(i);
            clip->events.push_back(parseEvent((*events)[i], ctx, clip->length));
        }
    ctx.object = outer;
    // forEachEventPassed stops a loop pass at the first event beyond its end time, so it needs
    // time order. The stable sort keeps file order for ties: A at 0.5, B at 0.2, C at 0.5 become
    // B, A, C.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    return clip;
}

std::shared_ptr<const AnimationClip> AnimationClip::load(const std::filesystem::path& path, AssetLibrary& assets,
                                                         const TypeRegistry& types, std::string& error) {
    Json json;
    if (!readJsonFile(path, json, error)) return nullptr;
    LoadContext ctx{assets, path.string(), "", "", {}};
    try {
        // The file name without its extension becomes the clip's name. Only LoadError is caught;
        // other exceptions reach the caller.
        return parse(json, ctx, path.stem().string(), types);
    } catch (const LoadError& e) {
        error = e.what();
        return nullptr;
    }
}

}  // namespace bm
