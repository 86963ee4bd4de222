#pragma once
// An orthographic 2D camera looking at its object's world position. The view
// is 2 × `orthographicSize` world units high and `aspect` times that wide;
// it fills a screen of `screenSize` pixels whose origin is the top-left
// corner, y down (as pointer positions are). The object's rotation and scale
// do not turn or zoom the view.
//
// The main camera is the first active, enabled Camera tagged "MainCamera",
// else the first active, enabled Camera.
#include "core/data/type_registry.h"
#include "core/scene/component.h"

namespace bm {

class SceneGraph;

class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    static void reflect(ClassBuilder<Camera>& c);

    float orthographicSize = 5.0f;     // world units, half the view height; above 0
    Vec2 screenSize{1200.0f, 575.0f};  // pixels
    Color backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};

    static Camera* main(const SceneGraph& graph);

    Vec2 position() const;
    // Where the picture is drawn from this frame: the position as the drawing's interpolation
    // between physics steps sees it, following the target's drawn position when a
    // CameraFollowRig moves the camera (so the target does not judder on screen).
    Vec2 drawnPosition() const;
    // Where the picture is drawn from now: between the drawn positions at the end of the
    // last two game frames (FrameInterpolator), as the render list shows the world.
    Vec2 shownPosition() const;
    // Width over height of the screen.
    float aspect() const;
    // World units covered by the view (width, height).
    Vec2 viewSize() const;
    Vec2 screenToWorld(Vec2 pixels) const;
    Vec2 worldToScreen(Vec2 world) const;
};

}  // namespace bm
