#pragma once
// The parent of a parallax background's layers. At each physics step it
// compares the main camera's position with the one it saw last and, when the
// camera moved, raises `onCameraMove` with old minus new; its own MoveLayer
// (subscribed at creation) passes that to every ParallaxLayer among its direct
// children, found by FindLayers at creation (children added later are moved
// only after FindLayers runs again).
#include <vector>

#include "core/data/type_registry.h"
#include "core/math/vec2.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"
#include "scenery/parallax_camera_delegate.h"

namespace bm {

class Camera;
class ParallaxLayer;

class ParallaxController : public Behaviour {
public:
    static void reflect(ClassBuilder<ParallaxController>& c);

    ParallaxCameraDelegate onCameraMove;
    Vec2 oldCameraPosition{};
    std::vector<Ref<ParallaxLayer>> parallaxLayers;
    Ref<Camera> cam;  // the main camera, found at creation

    void start() override;
    void fixedUpdate() override;

    void FindLayers();
    void MoveLayer(float positionChangeX, float positionChangeY);
};

}  // namespace bm
