/*
 * Resolves a clip's tracks into direct targets once, then writes sampled values to them on each
 * call with a clip time. Binding walks each track's path from the root, finds the component by
 * registered class name and its field, and keeps only the tracks that resolve. Applying samples
 * each kept track and writes through the object, its transform or the field's setter. Targets
 * point into the clip's own tracks, so the clip must stay alive until the binding is cleared or
 * bound again.
 */
#include "core/animation/clip_binding.h"

#include "core/engine/engine.h"

namespace bm {

namespace {

// Walks one path segment at a time: for "a/b" it looks up "a", moves begin to 2, looks up "b", and
// stops with begin at 4. An empty path returns the root itself, and a missing child ends the walk
// with null.
GameObject* findPath(GameObject& root, const std::string& path) {
    GameObject* at = &root;
    size_t begin = 0;
    while (at && begin < path.size()) {
        size_t end = path.find('/', begin);
        if (end == std::string::npos) end = path.size();
        at = at->findChild(std::string_view(path).substr(begin, end - begin));
        begin = end + 1;
    }
    return at;
}

}  // namespace

void ClipBinding::bind(const AnimationClip& clip, GameObject& root, Engine& engine, const Warn& warn) {
    targets_.clear();
    if (!ctx_) ctx_ = std::make_unique<LoadContext>(LoadContext{engine.assets(), "", "", "", {}});
    ctx_->file = clip.file;
    if (pathOf_ != &root) {
        ctx_->object = root.path();
        pathOf_ = &root;
    }
    for (size_t i = 0; i < clip.tracks.size(); ++i) {
        const ClipTrack& track = clip.tracks[i];
        // A lambda, so the message text is built only when a track fails.
        auto where = [&] {
            return "clip '" + clip.name + "' track " + std::to_string(i) + " on '" + root.path() + "'";
        };
        GameObject* object = findPath(root, track.path);
        if (!object) {
            warn(where() + ": no child '" + track.path + "'");
            continue;
        }
        Target t;
        t.track = &track;
        t.object = Ref<GameObject>(object);
        // A track without a component name targets the object itself, and its field stays null.
        if (!track.component.empty()) {
            for (auto& c : object->components()) {
                // The class info is read only after describe has run; a component that still has
                // none is passed over. The first component of the class is taken, even if a later
                // one exists.
                engine.types().describe(*c);
                if (c->classInfo() && c->classInfo()->name == track.component) {
                    t.component = Ref<Component>(c.get());
                    t.field = c->classInfo()->field(track.field);
                    break;
                }
            }
            if (!t.component || !t.field) {
                warn(where() + ": '" + object->path() + "' has no " + track.component + " with a field '" +
                     track.field + "'");
                continue;
            }
            // Checked at bind time because apply calls the setter without testing it. Color tracks
            // need setColor, while a track of another kind that names a component needs setFloat.
            const bool writable = track.property == TrackProperty::Color ? bool(t.field->setColor)
                                                                         : bool(t.field->setFloat);
            if (!writable) {
                warn(where() + ": the field '" + track.field + "' of " + track.component + " cannot be animated");
                continue;
            }
        }
        targets_.push_back(std::move(t));
    }
}

void ClipBinding::clear() { targets_.clear(); }

void ClipBinding::apply(float clipTime) {
    // By index, and nothing of `t` is used after a write: a write can switch objects off,
    // and the hooks that runs may clear this binding.
    for (size_t i = 0; i < targets_.size(); ++i) {
        const Target& t = targets_[i];
        GameObject* object = t.object.get();
        if (!object) continue;
        const std::array<float, 4> v = t.track->sample(clipTime);
        switch (t.track->property) {
            case TrackProperty::Active: {
                // A sample of exactly 0.5 counts as off. Comparing with activeSelf keeps a steady
                // value from calling setActive again at each step.
                bool on = v[0] > 0.5f;
                if (object->activeSelf() != on) object->setActive(on);
                break;
            }
            case TrackProperty::Position: {
                Vec2 p{v[0], v[1]};
                if (object->transform().localPosition() != p) object->transform().setLocalPosition(p);
                break;
            }
            case TrackProperty::Scale: {
                Vec2 s{v[0], v[1]};
                if (object->transform().localScale() != s) object->transform().setLocalScale(s);
                break;
            }
            case TrackProperty::Color:
                if (Component* c = t.component.get()) {
                    // Set before the write so that an error raised by the setter names this
                    // track's field. The context exists here because targets are added only by
                    // bind, which creates it first.
                    ctx_->field = t.track->field;
                    t.field->setColor(*c, Color{v[0], v[1], v[2], v[3]}, *ctx_);
                }
                break;
            case TrackProperty::Float:
                if (Component* c = t.component.get()) {
                    ctx_->field = t.track->field;
                    t.field->setFloat(*c, v[0], *ctx_);
                }
                break;
        }
    }
}

}  // namespace bm
