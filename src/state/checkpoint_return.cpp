#include "state/checkpoint_return.h"

#include "bosses/activate_boss1.h"
#include "core/bodies/box_collider_2d.h"
#include "core/camera/camera_follow_rig.h"
#include "core/engine/engine.h"
#include "player/new_player.h"
#include "state/game_manager.h"

namespace bm {

void CheckpointReturn::reflect(ClassBuilder<CheckpointReturn>& c) {
    c.field("checkpoint", &CheckpointReturn::checkpoint);
    c.operation("ReturnToCheckpoint", &CheckpointReturn::ReturnToCheckpoint);
}

void CheckpointReturn::ReturnToCheckpoint() {
    if (!checkpoint || !GameManager::Instance(engine())->holds(kItem)) return;
    Ref<NewPlayer> player = NewPlayer::Instance(engine());
    if (!player) return;
    GameObject& body = player->gameObject();
    // Her box's bottom on the flag's ground, one contact gap above it, as a level places her at the start.
    float feet = 0.0f;
    if (const auto* box = body.getComponent<BoxCollider2D>())
        feet = body.transform().position().y -
               body.transform().transformPoint(box->offset() - Vec2{0.0f, box->size().y * 0.5f}).y;
    body.transform().setPosition(returnSpot() + Vec2{0.0f, feet + PhysicsObject::shellRadius});
    // A fall's speed would carry her on through the ground the first step; a run's would slide her off.
    player->velocity = {};
    player->targetVelocity = {};
    // A teleport: never drawn sweeping there, and the view is there when the cover lifts.
    engine().motion().snap(body);
    if (auto* rig = engine().graph().findObjectOfType<CameraFollowRig>(); rig && rig->target.get() == &body)
        rig->snapToTarget();
}

Vec2 CheckpointReturn::returnSpot() const {
    // A fight that is on has shut its gates, the way in as well: back at the flag she could never
    // reach the boss again. She comes back at the fight's start area, inside the gates, and the
    // fight goes on as it stands. Its gates open when the boss dies, and then the flag counts again.
    for (const ActivateBoss1* start : engine().graph().findObjectsOfType<ActivateBoss1>())
        if (start->BossBlock && start->BossBlock->activeInHierarchy()) return start->transform().position();
    return checkpoint->transform().position();
}

}  // namespace bm
