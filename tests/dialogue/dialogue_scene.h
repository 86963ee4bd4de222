#pragma once
// A level reduced to what a conversation touches: a game manager, a HUD, the
// player standing on flat ground at x = 0, the dialogue box with the shipped
// book, and one talking child ("Child") whose trigger area covers the player.
// Clips are silent and named after their use, with known lengths: each line
// voice "voice<i>" lasts 0.3 s, the answer voices "answer1"/"answer2" 0.5 s.
// Conversations that the book does not hold can be added to the box's book
// after the first frame (`addConversation`).
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/animation/animation_types.h"
#include "core/animation/animator.h"
#include "core/animation/animator_controller.h"
#include "core/audio/audio_clip.h"
#include "core/audio/audio_system.h"
#include "core/store/store_system.h"
#include "core/ui/text.h"
#include "dialogue/dialogue.h"
#include "dialogue/dialogue_box_controller.h"
#include "dialogue/dialogue_trigger.h"
#include "player/new_player.h"
#include "state/game_manager.h"
#include "support/scene_fixture.h"

namespace bm::test {

using nlohmann::json;

class DialogueLevel {
public:
    static constexpr float kVoiceLength = 0.3f;
    static constexpr float kAnswerLength = 0.5f;

    DialogueLevel() {
        for (int i = 0; i < 8; ++i) addClip("voice" + std::to_string(i), kVoiceLength);
        for (const char* name : {"answer1", "answer2"}) addClip(name, kAnswerLength);
        for (const char* name : {"type1", "type2", "select", "got"}) addClip(name, 0.02f);
        addController("player_test", R"({"parameters": [{"name": "grounded", "type": "bool"},
            {"name": "velocityX", "type": "float"}, {"name": "velocityY", "type": "float"},
            {"name": "moveDirection", "type": "int"}, {"name": "attackDirectionY", "type": "int"},
            {"name": "hasChair", "type": "bool"}], "states": [{"name": "idle"}]})");
        addController("hud_test", R"({"parameters": [{"name": "getGem", "type": "trigger"}], "states": [{"name": "idle"}]})");
        // Nothing consumes "press", so a test sees whether it was fired.
        addController("box_test", R"({"parameters": [{"name": "active", "type": "bool"},
            {"name": "hasChoices", "type": "bool"}, {"name": "choiceSelection", "type": "int", "default": 1},
            {"name": "press", "type": "trigger"}], "states": [{"name": "idle"}]})");
        addController("icon_test", R"({"parameters": [{"name": "active", "type": "bool"}], "states": [{"name": "idle"}]})");
        addController("reacting_test", R"({"parameters": [{"name": "open", "type": "bool"},
            {"name": "done", "type": "bool"}], "states": [{"name": "idle"}]})");
        std::string error;
        auto book = DialogueBook::load(std::string(BRINDLEMOOR_CONTENT_DIR) + "/dialogue/book.json", error);
        if (!book) throw std::runtime_error(error);
        f.engine().assets().add<DialogueBook>("book", book);
    }

    void addClip(const std::string& name, float seconds) {
        f.engine().assets().add<AudioClip>(
            name, std::make_shared<const AudioClip>(
                      name, std::vector<float>(static_cast<size_t>(seconds * AudioClip::kSampleRate), 0.0f)));
    }
    void addController(const std::string& name, const char* text) {
        LoadContext ctx{f.engine().assets(), name + ".json", "", "", {}};
        f.engine().assets().add<AnimatorController>(
            name, AnimatorController::parse(json::parse(text), ctx, name, stateHooks(f.engine()), f.engine().types()));
    }

    // Builds the level with the child's DialogueTrigger fields (`trigger` adds to and
    // replaces the defaults) and runs one frame.
    void loadLevel(const json& trigger = json::object(), const json& extraObjects = json::array(), int storedCoins = 0) {
        if (storedCoins) f.engine().system<StoreSystem>()->setInt("NumberOfCoins", storedCoins);
        json fields = {{"player", {{"ref", "player"}}},
                       {"iconController", {{"ref", "icon"}}},
                       {"characterName", "Ema"},
                       {"dialogueStringA", "CharacterA"},
                       {"dialogueStringB", "CharacterB"},
                       {"audioLinesA", {"voice0", "voice1", "voice2", "voice3", "voice4", "voice5", "voice6", "voice7"}},
                       {"audioLinesB", {"voice0", "voice1", "voice2", "voice3"}},
                       {"audioChoices", {"answer1", "answer2"}},
                       {"repeat", true}};
        for (auto& [key, value] : trigger.items()) fields[key] = value;
        json objects = json::array({
            {{"id", "gm"},
             {"name", "GameManager"},
             {"components",
              {{{"type", "AudioSource"}},
               {{"type", "GameManager"}, {"fields", {{"hud", {{"ref", "hud"}}}, {"dialogueBoxController", {{"ref", "box"}}}}}}}}},
            {{"id", "hud"},
             {"name", "HUD"},
             {"components",
              {{{"type", "Animator"}, {"fields", {{"controller", "hud_test"}}}},
               {{"type", "Text"}},
               {{"type", "Image"}},
               {{"type", "HUD"},
                {"fields",
                 {{"animator", {{"ref", "hud"}}}, {"coinsMesh", {{"ref", "hud"}}}, {"inventoryItemGraphic", {{"ref", "hud"}}}}}}}}},
            {{"name", "Ground"},
             {"position", {0, 0}},
             {"components", {{{"type", "BoxCollider2D"}, {"fields", {{"size", {200, 1}}}}}}}},
            {{"id", "player"},
             {"name", "Player"},
             {"tag", "Player"},
             {"position", {0, 1.01}},
             {"components",
              {{{"type", "Rigidbody2D"}, {"fields", {{"bodyType", "Kinematic"}}}},
               {{"type", "BoxCollider2D"}, {"fields", {{"size", {1, 1}}}}},
               {{"type", "Animator"}, {"fields", {{"controller", "player_test"}}}},
               {{"type", "RecoveryCounter"}},
               {{"type", "NewPlayer"}, {"fields", {{"animator", {{"ref", "player"}}}, {"maxHealth", 3}}}}}}},
            {{"id", "box"},
             {"name", "DialogueBox"},
             {"components",
              {{{"type", "Animator"}, {"fields", {{"controller", "box_test"}}}},
               {{"type", "AudioSource"}},
               {{"type", "Dialogue"}, {"fields", {{"book", "book"}}}},
               {{"type", "DialogueBoxController"},
                {"fields",
                 {{"animator", {{"ref", "box"}}},
                  {"audioSource", {{"ref", "box"}}},
                  {"dialogueSoundSource", {{"ref", "voice"}}},
                  {"dialogue", {{"ref", "box"}}},
                  {"selectionSound", "select"},
                  {"typeSounds", {"type1", "type2"}},
                  {"choice1Mesh", {{"ref", "choice1"}}},
                  {"choice2Mesh", {{"ref", "choice2"}}},
                  {"nameMesh", {{"ref", "name"}}},
                  {"textMesh", {{"ref", "text"}}}}}}}},
             {"children",
              {{{"id", "voice"}, {"name", "Voice"}, {"components", {{{"type", "AudioSource"}}}}},
               {{"id", "name"}, {"name", "Name"}, {"components", {{{"type", "Text"}}}}},
               {{"id", "text"}, {"name", "Line"}, {"components", {{{"type", "Text"}}}}},
               {{"id", "choice1"}, {"name", "Choice1"}, {"components", {{{"type", "Text"}}}}},
               {{"id", "choice2"}, {"name", "Choice2"}, {"components", {{{"type", "Text"}}}}}}}},
            {{"id", "child"},
             {"name", "Child"},
             {"position", {0, 1}},
             {"components",
              {{{"type", "BoxCollider2D"}, {"fields", {{"size", {4, 3}}, {"isTrigger", true}}}},
               {{"type", "DialogueTrigger"}, {"fields", fields}}}},
             {"children",
              {{{"id", "icon"}, {"name", "Icon"}, {"components", {{{"type", "Animator"}, {"fields", {{"controller", "icon_test"}}}}}}}}}},
        });
        for (const auto& extra : extraObjects) objects.push_back(extra);
        f.load(json{{"objects", objects}}.dump());
        f.step(3);  // creation, and the player settles on the ground
    }

    NewPlayer& player() { return *NewPlayer::Instance(f.engine()); }
    DialogueBoxController& box() { return *f.find("DialogueBox")->getComponent<DialogueBoxController>(); }
    Animator& boxAnimator() { return *box().animator; }
    DialogueTrigger& trigger(const std::string& name = "Child") { return *f.find(name)->getComponent<DialogueTrigger>(); }
    Animator& icon() { return *f.find("Icon")->getComponent<Animator>(); }
    GameManager& manager() { return *GameManager::Instance(f.engine()); }
    StoreSystem& store() { return *f.engine().system<StoreSystem>(); }
    const std::string& line() { return box().textMesh->text; }
    uint64_t frame() { return f.engine().clock().frameCount(); }
    float now() { return f.engine().clock().time(); }

    void addConversation(const std::string& key, std::vector<std::string> lines, int choiceLine = -1,
                         const std::string& answer1 = "", const std::string& answer2 = "") {
        auto& book = f.find("DialogueBox")->getComponent<Dialogue>()->dialogue;
        book[key] = std::move(lines);
        if (choiceLine < 0) return;
        std::vector<std::string> one(static_cast<size_t>(choiceLine) + 1), two(one.size());
        one.back() = answer1;
        two.back() = answer2;
        book[key + "Choice1"] = one;
        book[key + "Choice2"] = two;
    }

    // The talk key held over two frames, so a physics step (and its stay report) sees it.
    void talk() {
        f.script("1 key E down\n3 key E up");
        f.step(3);
    }
    // One submit press by the talk key, taken by the box in the frame it goes down.
    void press() {
        f.script("1 key E down\n2 key E up");
        f.step(2);
    }
    void axis(const std::string& name, float value) {
        f.script("1 axis " + name + " " + std::to_string(value));
        f.step();
    }
    // Steps until the current line is typed out (false after `maxFrames`).
    bool typeOut(int maxFrames = 600) {
        for (int i = 0; i < maxFrames && box().typing; ++i) f.step();
        return !box().typing;
    }
    // Types out the line and presses once, a frame later: in the frame after typing ends
    // the box is still taking the release of the last press, and a press then is not seen.
    void next() {
        ASSERT_TRUE(typeOut());
        f.step();
        press();
    }
    // Steps until the box has closed (false after `maxFrames`).
    bool waitClosed(int maxFrames = 600) {
        for (int i = 0; i < maxFrames && box().activated; ++i) f.step();
        return !box().activated;
    }

    // Clips played on the voice source since `fromFrame`.
    std::vector<std::string> voices(uint64_t fromFrame = 0) {
        std::vector<std::string> out;
        for (const auto& p : f.engine().system<AudioSystem>()->played())
            if (p.source == "DialogueBox/Voice" && p.frame >= fromFrame) out.emplace_back(p.clip);
        return out;
    }
    // The frame at which `clip` was last played, 0 if never.
    uint64_t playedAt(const std::string& clip) {
        uint64_t at = 0;
        for (const auto& p : f.engine().system<AudioSystem>()->played())
            if (p.clip == clip) at = p.frame;
        return at;
    }
    int timesPlayed(const std::string& clip) { return f.engine().system<AudioSystem>()->playCount(clip); }

    SceneFixture f;
};

// The same as a test fixture; a test that needs several levels makes more DialogueLevels.
class DialogueScene : public ::testing::Test, public DialogueLevel {};

}  // namespace bm::test
