/*
 * Passes the exit on to the HUD, storing the scene name there before the cover animation is
 * triggered, because that animation's end uses it.
 */
#include "flow/scene_load_trigger.h"

#include "core/animation/animator.h"
#include "core/bodies/collider_2d.h"
#include "core/scene/game_object.h"
#include "player/new_player.h"
#include "state/game_manager.h"
#include "state/hud.h"

namespace bm {

void SceneLoadTrigger::reflect(ClassBuilder<SceneLoadTrigger>& c) {
    c.field("loadSceneName", &SceneLoadTrigger::loadSceneName);
}

void SceneLoadTrigger::onTriggerEnter(Collider2D& other) {
    Ref<NewPlayer> player = NewPlayer::Instance(engine());
    // Compares the object itself, not a tag, so other colliding objects are ignored even if tagged
    // alike.
    if (!player || &other.gameObject() != &player->gameObject()) return;
    GameManager& manager = *GameManager::Instance(engine());
    HUD& hud = *manager.hud;
    hud.loadSceneName = loadSceneName;
    // Emptied directly: the HUD's item image stays as it is.
    manager.inventory.clear();
    hud.animator->SetTrigger("coverScreen");
    setEnabled(false);
}

}  // namespace bm
