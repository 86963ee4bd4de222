/*
 * Finds the camera a scene is seen through and converts between screen pixels and world units.
 * Both conversions use viewSize() and centre on position(), the object's real place.
 * drawnPosition() and shownPosition() start from the engine's positions for drawing instead and
 * add the offset of an enabled follow rig on the object or above it.
 */
#include "core/camera/camera.h"

#include <algorithm>

#include "core/camera/camera_follow_rig.h"
#include "core/engine/engine.h"
#include "core/scene/scene_graph.h"

namespace bm {

namespace {

// A screen of no size would divide by zero; it counts as one pixel.
Vec2 usableScreen(Vec2 s) { return {std::max(s.x, 1.0f), std::max(s.y, 1.0f)}; }

}  // namespace

void Camera::reflect(ClassBuilder<Camera>& c) {
    c.field("orthographicSize", &Camera::orthographicSize);
    c.field("screenSize", &Camera::screenSize);
    c.field("backgroundColor", &Camera::backgroundColor);
}

Camera* Camera::main(const SceneGraph& graph) {
    // Asked every frame by the renderer and the camera users: a walk, not a list.
    Camera* first = nullptr;
    for (GameObject* o : graph.objects()) {
        if (!o || o->destroyRequested() || !o->activeInHierarchy()) continue;
        for (auto& c : o->components())
            if (auto* camera = dynamic_cast<Camera*>(c.get()); camera && camera->enabled()) {
                // A tagged camera ends the walk at once, while an untagged one is only remembered,
                // since a tagged one may still follow. The result is null when no camera
                // qualifies.
                if (o->tag == kMainCameraTag) return camera;
                if (!first) first = camera;
            }
    }
    return first;
}

Vec2 Camera::position() const { return transform().position(); }

Vec2 Camera::drawnPosition() const {
    Vec2 p = engine().drawnPosition(gameObject());
    if (const CameraFollowRig* rig = gameObject().getComponentInParent<CameraFollowRig>(); rig && rig->enabled())
        p += rig->drawOffset();
    return p;
}

Vec2 Camera::shownPosition() const {
    const GameClock& clock = engine().clock();
    Vec2 p = engine().shownPosition(gameObject());
    if (const CameraFollowRig* rig = gameObject().getComponentInParent<CameraFollowRig>(); rig && rig->enabled())
        p += rig->shownOffset(clock.frameCount(), clock.frameFraction());
    return p;
}

float Camera::aspect() const {
    Vec2 s = usableScreen(screenSize);
    return s.x / s.y;
}

Vec2 Camera::viewSize() const { return {2.0f * orthographicSize * aspect(), 2.0f * orthographicSize}; }

Vec2 Camera::screenToWorld(Vec2 pixels) const {
    Vec2 s = usableScreen(screenSize);
    Vec2 view = viewSize();
    Vec2 centre = position();
    // Pixel y grows downwards and world y upwards, hence the swapped subtraction. With size 5 on a
    // 1200 by 575 screen the view is about 20.87 by 10, so pixel (0, 0) lies about 10.43 left of
    // the centre and 5 above it.
    return {centre.x + (pixels.x / s.x - 0.5f) * view.x, centre.y + (0.5f - pixels.y / s.y) * view.y};
}

Vec2 Camera::worldToScreen(Vec2 world) const {
    Vec2 s = usableScreen(screenSize);
    Vec2 view = viewSize();
    // Guards the divisions below; written as a negation so that a NaN size also ends up at the
    // middle of the screen.
    if (!(view.x > 0.0f && view.y > 0.0f)) return s * 0.5f;
    Vec2 d = world - position();
    return {(d.x / view.x + 0.5f) * s.x, (0.5f - d.y / view.y) * s.y};
}

}  // namespace bm
