/*
 * Turns movement of the main camera into shifts of the parallax layers. start finds the camera,
 * subscribes MoveLayer, collects the layers and records a first position; fixedUpdate then
 * measures against that record. The camera has to exist when start runs, because its position is
 * read there.
 */
#include "scenery/parallax_controller.h"

#include "core/camera/camera.h"
#include "core/engine/engine.h"
#include "scenery/parallax_layer.h"

namespace bm {

void ParallaxController::reflect(ClassBuilder<ParallaxController>& c) {
    c.field("oldCameraPosition", &ParallaxController::oldCameraPosition);
    c.field("parallaxLayers", &ParallaxController::parallaxLayers);
    c.field("cam", &ParallaxController::cam);
    c.operation("FindLayers", &ParallaxController::FindLayers);
}

void ParallaxController::start() {
    cam = Ref<Camera>(Camera::main(engine().graph()));
    // Each run of start adds another subscription, so a second run would move the layers twice per
    // change.
    onCameraMove.subscribe([this](float dx, float dy) { MoveLayer(dx, dy); });
    FindLayers();
    oldCameraPosition = cam->position();
}

void ParallaxController::FindLayers() {
    parallaxLayers.clear();
    for (GameObject* child : gameObject().children())
        if (ParallaxLayer* layer = child->getComponent<ParallaxLayer>()) parallaxLayers.emplace_back(layer);
}

void ParallaxController::fixedUpdate() {
    Vec2 now = cam->position();
    if (now.x == oldCameraPosition.x && now.y == oldCameraPosition.y) return;
    // A camera going from x 2 to x 3 reports -1.
    if (onCameraMove.hasSubscribers()) onCameraMove(oldCameraPosition.x - now.x, oldCameraPosition.y - now.y);
    oldCameraPosition = now;
}

void ParallaxController::MoveLayer(float positionChangeX, float positionChangeY) {
    for (const Ref<ParallaxLayer>& layer : parallaxLayers) layer->MoveLayer(positionChangeX, positionChangeY);
}

}  // namespace bm
