#pragma once
// A level reduced to what the HUD and the inventory touch: a game manager with
// its sound source, a player held frozen (so its controller leaves the numbers
// alone and the tests set coins, health and ammunition by hand), and a HUD with
// its animator, coin label, item slot, ammunition bar and four hearts.
#include <memory>
#include <string>
#include <vector>

#include "core/animation/animation_types.h"
#include "core/animation/animator.h"
#include "core/animation/animator_controller.h"
#include "core/render/sprite.h"
#include "core/store/store_system.h"
#include "core/ui/image.h"
#include "core/ui/text.h"
#include "player/new_player.h"
#include "state/game_manager.h"
#include "state/hud.h"
#include "support/scene_fixture.h"

namespace bm::test {

class HudScene {
public:
    struct Options {
        int storedCoins = 0;
        bool withAmmoBar = true;
        std::string slotSprite = "slot_blank";
        // The HUD's object comes before the player's, so the HUD starts first.
        bool hudFirst = false;
    };

    explicit HudScene(Options options) {
        for (const char* name : {"slot_blank", "item_a", "item_b"}) addSprite(name);
        addControllers();
        if (options.storedCoins) f.engine().system<StoreSystem>()->setInt("NumberOfCoins", options.storedCoins);
        f.load(sceneJson(options));
        f.step();  // the start stage, in scene order: by default the player, then the HUD
        hud = Ref<HUD>(f.find("HUD")->getComponent<HUD>());
        player = NewPlayer::Instance(f.engine());
        manager = GameManager::Instance(f.engine());
    }
    HudScene() : HudScene(Options{}) {}

    std::shared_ptr<const Sprite> sprite(const std::string& name) {
        std::string error;
        return f.engine().assets().get<Sprite>(name, error);
    }
    const std::string& slotShows() const { return hud->inventoryItemGraphic->sprite; }
    const std::string& label() const { return hud->coinsMesh->text; }
    // True when the trigger was set since the last call (it is cleared here).
    bool fired(const std::string& trigger) {
        bool set = hud->animator->GetTrigger(trigger);
        hud->animator->ResetTrigger(trigger);
        return set;
    }
    int storedCoins() { return f.engine().system<StoreSystem>()->getInt("NumberOfCoins", -1); }

    SceneFixture f;
    Ref<HUD> hud;
    Ref<NewPlayer> player;
    Ref<GameManager> manager;

private:
    void addSprite(const std::string& name) {
        f.engine().assets().add<Sprite>(name,
                                        Sprite::fromPixels(name, 1, 1, {255, 255, 255, 255}, 16.0f, {0.5f, 0.5f}));
    }
    // Only the parameters matter here; nothing consumes the triggers, so a test can see each one.
    void addControllers() {
        addController("hud_test", R"({"parameters": [{"name": "hurt", "type": "trigger"},
            {"name": "getGem", "type": "trigger"}, {"name": "coverScreen", "type": "trigger"},
            {"name": "showTitle", "type": "bool"}], "states": [{"name": "idle"}]})");
        // What the player's Freeze writes.
        addController("player_test", R"({"parameters": [{"name": "grounded", "type": "bool"},
            {"name": "velocityX", "type": "float"}, {"name": "velocityY", "type": "float"},
            {"name": "moveDirection", "type": "int"}], "states": [{"name": "idle"}]})");
    }
    void addController(const std::string& name, const char* json) {
        LoadContext ctx{f.engine().assets(), name + ".json", "", "", {}};
        f.engine().assets().add<AnimatorController>(
            name, AnimatorController::parse(nlohmann::json::parse(json), ctx, name, stateHooks(f.engine()),
                                            f.engine().types()));
    }
    static std::string sceneJson(const Options& o) {
        std::string slot = o.slotSprite.empty() ? "" : R"(, "fields": {"sprite": ")" + o.slotSprite + R"("})";
        std::string hearts;
        for (int i = 0; i < 4; ++i)
            hearts += R"({"id": "heart)" + std::to_string(i) + R"(", "name": "Heart)" + std::to_string(i) +
                      R"(", "components": [{"type": "Image"}]},)";
        const std::string player = R"(
          {"id": "player", "name": "Player", "tag": "Player", "components": [
             {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic"}},
             {"type": "BoxCollider2D"},
             {"type": "RecoveryCounter"},
             {"type": "Animator", "fields": {"controller": "player_test"}},
             {"type": "NewPlayer", "fields": {"animator": {"ref": "player"}, "frozen": true, "maxHealth": 4, "maxAmmo": 100, "ammo": 100}}]})";
        const std::string hud =
            R"(
          {"id": "hud", "name": "HUD", "components": [
             {"type": "Animator", "fields": {"controller": "hud_test"}},
             {"type": "HUD", "fields": {"animator": {"ref": "hud"}, "coinsMesh": {"ref": "label"},
                "inventoryItemGraphic": {"ref": "slot"},)" +
            std::string(o.withAmmoBar ? R"("ammoBar": {"ref": "bar"},)" : "") +
            R"("hearts": [{"ref": "heart0"}, {"ref": "heart1"}, {"ref": "heart2"}, {"ref": "heart3"}]}}],
           "children": [)" +
            hearts + R"(
             {"id": "label", "name": "Label", "components": [{"type": "Text"}]},
             {"id": "slot", "name": "Slot", "components": [{"type": "Image")" +
            slot + R"(}]},
             {"id": "bar", "name": "Bar"}]})";
        return R"({"objects": [
          {"id": "gm", "name": "Manager", "components": [{"type": "AudioSource"},
             {"type": "GameManager", "fields": {"hud": {"ref": "hud"}}}]},)" +
               (o.hudFirst ? hud + "," + player : player + "," + hud) + "]}";
    }
};

}  // namespace bm::test
