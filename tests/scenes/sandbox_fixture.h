#pragma once
// The Sandbox level from the real content folder, run headless at 60 frames a
// second with scripted input, with short ways to reach the player, the HUD and
// what was heard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/animation/animator.h"
#include "core/audio/audio_system.h"
#include "core/store/store_system.h"
#include "player/new_player.h"
#include "state/game_manager.h"
#include "state/hud.h"
#include "support/scene_fixture.h"

namespace bm::test {

class SandboxTest : public ::testing::Test {
protected:
    // Spots on the level (world units); the player's centre stands 0.76 above the floor.
    static constexpr float kStandOffset = 0.76f;
    static constexpr float kFloor = 0.0f;
    static constexpr float kLedgeTop = 2.0f;
    static constexpr float kLedgeEnd = 22.0f;
    static constexpr float kPlatformTop = 3.0f;
    static constexpr float kWallLeft = 30.0f;
    static constexpr float kPlayerHalfWidth = 0.35f;

    void SetUp() override { loadSandbox(); }

    void loadSandbox() {
        std::string error;
        ASSERT_TRUE(f.engine().scenes().loadNow("Sandbox", error)) << error;
        f.step();
    }

    NewPlayer& player() { return *NewPlayer::Instance(f.engine()); }
    Animator& animator() { return *player().animator; }
    HUD& hud() { return *GameManager::Instance(f.engine())->hud; }
    Animator& hudAnimator() { return *hud().animator; }
    Vec2 position() { return player().transform().position(); }
    StoreSystem& store() { return *f.engine().system<StoreSystem>(); }

    // Puts the player standing at `x` on a floor whose top is at `floorY`, at rest.
    void standAt(float x, float floorY) {
        player().transform().setPosition({x, floorY + kStandOffset});
        player().velocity = {};
        f.step(3);
        ASSERT_TRUE(player().grounded) << "no floor under x = " << x;
    }
    // The recovery window every level starts with lasts about a second.
    void waitOutRecovery() { f.stepSeconds(1.1f); }

    // An object of the scene by name, active or not; null when there is none.
    GameObject* anyObject(const std::string& name) {
        for (GameObject* o : f.engine().graph().objects())
            if (o && o->alive() && !o->destroyRequested() && o->name == name) return o;
        return nullptr;
    }

    // Clips played on an object (its path) since `fromFrame`, in order.
    std::vector<std::string> heard(const std::string& sourcePath, uint64_t fromFrame = 0) {
        std::vector<std::string> out;
        for (auto& p : f.engine().system<AudioSystem>()->played())
            if (p.source == sourcePath && p.frame >= fromFrame) out.emplace_back(p.clip);
        return out;
    }
    int timesHeard(const std::string& clip, uint64_t fromFrame = 0) {
        int n = 0;
        for (auto& p : f.engine().system<AudioSystem>()->played()) n += p.clip == clip && p.frame >= fromFrame;
        return n;
    }
    // Warnings and errors logged so far, one a line: content that names something missing
    // (an operation, a parameter, a child, a field) leaves one.
    std::string logProblems() {
        std::string out;
        for (auto& e : f.log().entries())
            if (e.level != LogLevel::Info) out += e.text + "\n";
        return out;
    }
    uint64_t frame() { return f.engine().clock().frameCount(); }

    // Steps until `done` holds (true) or `maxFrames` have run (false).
    template <class F>
    bool stepUntil(F&& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            f.step();
        }
        return done();
    }

    static EngineOptions contentOptions() {
        EngineOptions options;
        options.contentRoot = BRINDLEMOOR_CONTENT_DIR;
        return options;
    }

    SceneFixture f{contentOptions()};
};

}  // namespace bm::test
