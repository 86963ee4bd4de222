/*
 * Turns script text into a list of input events and plays them into an Input one frame at a time.
 * parse reads line by line and gives up at the first error; load adds file reading and puts the
 * path into the message. The closing sort in parse and the insertion in add keep events_ ordered
 * by frame, which the binary search in apply and the last-element lookup in lastFrame depend on.
 */
#include "core/input/input_script.h"
#include "core/data/read_text_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <sstream>

namespace bm {

namespace {

// Empty when `name` is one of `known`; otherwise why not, with the names there are.
template <std::size_t N>
std::string unknownName(const std::string& name, const std::array<std::string_view, N>& known, const char* kind,
                        const char* kinds) {
    std::string list;
    std::string nearly;
    for (std::string_view k : known) {
        if (k == name) return {};
        list += (list.empty() ? "" : ", ") + std::string(k);
        // The cast to unsigned char is needed because tolower is undefined for negative char
        // values. With it, "space" finds "Space" and the message can suggest the right spelling.
        const bool sameLetters = k.size() == name.size() && std::equal(k.begin(), k.end(), name.begin(), [](char a, char b) {
                                     return std::tolower(static_cast<unsigned char>(a)) ==
                                            std::tolower(static_cast<unsigned char>(b));
                                 });
        if (sameLetters) nearly = std::string(k);
    }
    std::string why = "unknown " + std::string(kind) + " '" + name + "'";
    if (!nearly.empty()) why += " (names are case-sensitive: '" + nearly + "')";
    return why + "; the " + kinds + " are " + list;
}

}  // namespace

std::optional<InputScript> InputScript::parse(const std::string& text, std::string& error) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        // Everything from '#' on is dropped before splitting, so a line holding just a comment
        // counts toward lineNo but yields no event.
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream in(line);
        std::string first;
        if (!(in >> first)) continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        };
        uint64_t frame = 0;
        try {
            size_t used = 0;
            long long f = std::stoll(first, &used);
            // stoll stops at the first character that is not a digit, so "12x" gives 12 with used
            // = 2; comparing used with the length 3 rejects it.
            if (used != first.size() || f < 1) return fail("frame must be a whole number from 1");
            frame = static_cast<uint64_t>(f);
        } catch (...) {
            // stoll throws when there is no number at all or when it does not fit a long long;
            // both get the same message.
            return fail("frame must be a whole number from 1");
        }
        std::string verb;
        in >> verb;
        Input::Layer layer = Input::Layer::Device;
        if (verb == "onscreen") {
            // If nothing follows "onscreen", the failed read leaves verb as it was and the line
            // ends as an unknown command 'onscreen'.
            layer = Input::Layer::OnScreen;
            in >> verb;
        }
        Event e{Event::Kind::Key, frame, layer, "", 0.0f, {}, 0};
        if (verb == "key" || verb == "tap") {
            std::string state;
            if (!(in >> e.name)) return fail("'" + verb + "' needs a key name");
            if (auto why = unknownName(e.name, Input::kKeyNames, "key", "keys"); !why.empty()) return fail(why);
            if (verb == "key") {
                if (!(in >> state) || (state != "down" && state != "up"))
                    return fail("'key' needs 'down' or 'up'");
                e.value = state == "down" ? 1.0f : 0.0f;
                script.events_.push_back(e);
            } else {
                // A tap is two events: "5 tap E" presses E at frame 5 and releases it at frame 6,
                // so the key is held for one frame.
                e.value = 1.0f;
                script.events_.push_back(e);
                e.frame = frame + 1;
                e.value = 0.0f;
                script.events_.push_back(e);
            }
        } else if (verb == "axis") {
            e.kind = Event::Kind::Axis;
            if (!(in >> e.name >> e.value)) return fail("'axis' needs a name and a value");
            if (auto why = unknownName(e.name, Input::kAxisNames, "axis", "axes"); !why.empty()) return fail(why);
        } else if (verb == "pointer") {
            e.kind = Event::Kind::Pointer;
            if (!(in >> e.point.x >> e.point.y)) return fail("'pointer' needs x and y in pixels");
        } else if (verb == "button") {
            e.kind = Event::Kind::Button;
            std::string state;
            if (!(in >> e.button >> state) || (state != "down" && state != "up") || e.button < 0 || e.button > 2)
                return fail("'button' needs 0, 1 or 2 and 'down' or 'up'");
            e.value = state == "down" ? 1.0f : 0.0f;
        } else {
            return fail("unknown command '" + verb + "'");
        }
        // Key and tap pushed their events above, since a tap needs two; the other verbs push their
        // single event here.
        if (verb != "key" && verb != "tap") script.events_.push_back(e);
        std::string extra;
        // Events of this line are already in the script, but failing returns nothing, so the
        // partial script is discarded.
        if (in >> extra) return fail("unexpected '" + extra + "'");
    }
    // One sort at the end: lines out of frame order cost n log n, not an insertion each.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& path, std::string& error) {
    std::string text;
    if (!readTextFile(path, text, error)) {
        // The reason is what follows the path and two separator characters in the reader's
        // message; substr throws if that message is shorter than the prefix.
        std::string why = error.substr(path.size() + 2);
        error = "cannot read input script '" + path + "'" + (why == "cannot be read" ? "" : ": " + why);
        return std::nullopt;
    }
    auto script = parse(text, error);
    if (!script) error = path + ": " + error;
    return script;
}

void InputScript::add(Event e) {
    // upper_bound lands behind events of the same frame, so an added event is applied after those
    // already there, matching the stable order from parse.
    auto at = std::upper_bound(events_.begin(), events_.end(), e.frame,
                               [](uint64_t f, const Event& x) { return f < x.frame; });
    events_.insert(at, std::move(e));
}

void InputScript::apply(uint64_t frame, Input& input) const {
    // Only an exact frame match is written. Events of a frame that the caller skips are not caught
    // up later, so call this for each frame in turn.
    auto it = std::lower_bound(events_.begin(), events_.end(), frame,
                               [](const Event& x, uint64_t f) { return x.frame < f; });
    for (; it != events_.end() && it->frame == frame; ++it) {
        switch (it->kind) {
            case Event::Kind::Key: input.setKey(it->layer, it->name, it->value > 0.5f); break;
            case Event::Kind::Axis: input.setAxis(it->layer, it->name, it->value); break;
            case Event::Kind::Pointer: input.setPointerPosition(it->point); break;
            case Event::Kind::Button: input.setPointerButton(it->button, it->value > 0.5f); break;
        }
    }
}

// The list is sorted, so the last event has the highest frame. An empty script gives 0, below the
// first frame that parse accepts.
uint64_t InputScript::lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }

}  // namespace bm
