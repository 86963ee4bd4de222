/*
 * Tests two code locks in one level, a letter door and a piano door, each with its own panel,
 * keypad and static unlocked flag. A test either walks the player to a door and taps E, or shows a
 * panel itself and types. The keypad gathers the keys and a full match sets the flag, after which
 * the door shows what it guards and closes its panel. Since the flags are static, they outlive the
 * level, while the typed entry does not.
 */
#include <gtest/gtest.h>

#include "core/ui/text.h"
#include "world/code_door.h"
#include "world/key_pad_script.h"
#include "world/key_pad_script2.h"
#include "world/password_door_script.h"
#include "world/password_door_script2.h"
#include "world/world_scene.h"

namespace bm {
namespace {

using nlohmann::json;

class CodeLockTest : public test::WorldScene {
protected:
    // The letter door at x = 6 with its keypad panel, and the piano lock at x = 20 with its own.
    void load(Vec2 playerAt = {0, kRestY}) {
        // The pad is its own label and its own success sound, as both fields refer back to it.
        // Only the key click sits on another object, outside the panel.
        json letterPad = {{"id", "Keypad"},
                          {"name", "Keypad"},
                          {"components",
                           {{{"type", "Text"}},
                            {{"type", "AudioSource"}, {"fields", {{"clip", "success"}}}},
                            {{"type", "KeyPadScript"},
                             {"fields",
                              {{"KeyPadText", ref("Keypad")},
                               {"KeypadSuccessSound", ref("Keypad")},
                               {"KeypadSound", ref("Click")}}}}}}};
        json pianoPad = {{"id", "PianoPad"},
                         {"name", "PianoPad"},
                         {"components",
                          {{{"type", "Text"}},
                           {{"type", "AudioSource"}, {"fields", {{"clip", "success"}}}},
                           {{"type", "KeyPadScript2"},
                            {"fields", {{"KeyPadText", ref("PianoPad")}, {"KeypadSuccessSound", ref("PianoPad")}}}}}}};
        json door = thing("Door", {6, 1.5f}, {2, 2},
                          {{{"type", "PasswordDoorScript"},
                            {"fields",
                             {{"KeyPadCanvas", ref("LetterPanel")},
                              {"PasswordDoorLocked", ref("Locked")},
                              {"PasswordDoorUnlocked", ref("Unlocked")},
                              {"UIimage", ref("Prompt")},
                              {"MenuClose", ref("Door")}}}}},
                          false, "close");
        json piano = thing("Piano", {20, 1.5f}, {2, 2},
                           {{{"type", "PasswordDoorScript2"},
                             {"fields",
                              {{"KeyPadCanvas", ref("PianoPanel")},
                               {"FinalPortal", ref("Portal")},
                               {"UIimage", ref("PianoPrompt")},
                               {"MenuClose", ref("Piano")}}}}},
                           false, "close");
        // Each pad is the only child of its panel, so hiding the panel also stops the keypad, and
        // padObject can take the first child.
        loadLevel({},
                  json::array({{{"id", "LetterPanel"}, {"name", "LetterPanel"}, {"children", {letterPad}}},
                               {{"id", "PianoPanel"}, {"name", "PianoPanel"}, {"children", {pianoPad}}},
                               {{"id", "Click"},
                                {"name", "Click"},
                                {"components", {{{"type", "AudioSource"}, {"fields", {{"clip", "click"}}}}}}},
                               marker("Locked", {6, 1.5f}), marker("Unlocked", {6, 1.5f}), marker("Portal", {22, 2}),
                               marker("Prompt", {6, 3}), marker("PianoPrompt", {20, 3}), door, piano}),
                  playerAt);
    }
    // f.find passes over inactive objects, so null here means hidden or gone.
    GameObject* shown(const std::string& name) { return f.find(name); }
    // The keypad object under its panel, which is switched off most of the time.
    GameObject& padObject(const std::string& pad) {
        // A pad in a hidden panel cannot be found by name, so the way leads through the door,
        // which stays active and refers to the panel. The pad must still be in its panel: once
        // moved out, it is no longer reached from here.
        GameObject* door = f.find(pad == "Keypad" ? "Door" : "Piano");
        return *door->getComponent<CodeDoor>()->KeyPadCanvas->children().front();
    }
    // Presses keys on a panel (shown first: the keypad runs while its panel does); each
    // AddDigit runs at once, as a button click does.
    void type(const std::string& pad, const std::string& keys) {
        padObject(pad).parent()->setActive(true);
        for (char k : keys) {
            f.engine().types().invoke(padObject(pad), "AddDigit", std::string(1, k));
            // A frame after each key lets the keypad judge the entry as it grows, so a match or an
            // overlong entry is dealt with before the next key.
            f.step();
        }
    }
    std::string entry(const std::string& pad) {
        // Both keypad scripts are found under the KeypadEntry type, so this serves either pad.
        return padObject(pad).getComponent<KeypadEntry>()->KeyPadTextValue;
    }
    void openPanelAt(float x) {
        player().transform().setPosition({x, kRestY});
        // The player is set down directly at the door, and these frames let physics report the
        // overlap before the key is tapped.
        f.step(2);
        tap("E");
    }
};

TEST_F(CodeLockTest, AtCreationThePanelsAreHiddenAndTheDoorsClosed) {
    load();
    EXPECT_FALSE(shown("LetterPanel"));
    EXPECT_FALSE(shown("PianoPanel"));
    // Only the letter door has a pair of markers for locked and unlocked; the piano has just its
    // portal, hidden until the melody is right.
    EXPECT_TRUE(shown("Locked"));
    EXPECT_FALSE(shown("Unlocked"));
    EXPECT_FALSE(shown("Portal"));
}

TEST_F(CodeLockTest, TheTalkKeyAtTheDoorOpensThePanelAndTheCodeOpensTheDoor) {
    load();
    openPanelAt(6);
    ASSERT_TRUE(shown("LetterPanel"));
    EXPECT_TRUE(shown("Prompt"));
    // The code is typed in two calls to look at the lock just before the last letter. The second
    // call adds to the entry and does not start a new one.
    type("Keypad", "OMBR");
    EXPECT_EQ(f.find("Keypad")->getComponent<Text>()->text, "OMBR") << "the entry is shown";
    EXPECT_FALSE(PasswordDoorScript::isPasswordDoorUnlocked);
    type("Keypad", "A");
    EXPECT_TRUE(PasswordDoorScript::isPasswordDoorUnlocked);
    // The flag is already set at this point, so this frame gives the door script a full turn to
    // act on it.
    f.step();
    EXPECT_FALSE(shown("LetterPanel")) << "the opening lock closes the panel";
    EXPECT_FALSE(shown("Locked"));
    EXPECT_TRUE(shown("Unlocked"));
    EXPECT_EQ(playCount("click"), 5) << "one click per key";
    // No exact count is asked for, because a matching entry restarts the sound in every frame the
    // keypad still runs.
    EXPECT_GE(playCount("success"), 1);
    EXPECT_FALSE(PasswordDoorScript2::isPasswordDoorUnlocked) << "the piano's lock is its own";
}

TEST_F(CodeLockTest, AnEntryLongerThanTheCodeIsThrownAwayWholeAfterOneFrame) {
    load();
    struct Case {
        const char* pad;
        const char* keys;
        const char* shownLast;  // the label in the frame the entry grew too long
    } cases[] = {
        {"Keypad", "OMBRXY", "OMBRXY"},        // four right and two more
        {"Keypad", "ABCDEF", "ABCDEF"},        // a wrong five and a sixth
        {"PianoPad", "CCCCCCCCC", "CCCCCCCCC"},  // nine notes
        {"PianoPad", "DDDDDDDDD", "DDDDDDDDD"},
    };
    // The letter code has five characters and the melody eight, so the sixth letter and the ninth
    // note are the first too many. The second case for each pad also depends on the first having
    // been cleared.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        type(c.pad, c.keys);
        EXPECT_EQ(entry(c.pad), "") << "cleared after the key that made it too long";
        // The label trails the entry by a frame: it still holds all the keys although the entry
        // behind it is already empty, and the next step blanks it.
        EXPECT_EQ(padObject(c.pad).getComponent<Text>()->text, c.shownLast);
        f.step();
        EXPECT_EQ(padObject(c.pad).getComponent<Text>()->text, "");
    }
    EXPECT_FALSE(PasswordDoorScript::isPasswordDoorUnlocked);
    // This opens only because the overlong entries left nothing behind; a leftover character would
    // make these five letters too long as well.
    type("Keypad", "OMBRA");
    EXPECT_TRUE(PasswordDoorScript::isPasswordDoorUnlocked) << "typed again from the start, it opens";
}

TEST_F(CodeLockTest, LowerCaseNeverOpensTheLetterDoor) {
    load();
    type("Keypad", "ombra");
    type("Keypad", "Ombra");
    EXPECT_FALSE(PasswordDoorScript::isPasswordDoorUnlocked);
}

TEST_F(CodeLockTest, ThePianoMelodyShowsThePortalAndTheSuccessSoundRestartsEveryFrame) {
    load();
    // Seven of the eight notes, so the portal has to stay hidden until the last one below.
    type("PianoPad", "CAGBACG");
    EXPECT_FALSE(shown("Portal"));
    type("PianoPad", "B");
    f.step();
    EXPECT_TRUE(shown("Portal"));
    EXPECT_FALSE(shown("PianoPanel")) << "the open lock closes its panel, and with it the keypad";
    EXPECT_FALSE(PasswordDoorScript::isPasswordDoorUnlocked);
    // A keypad that keeps running (authored outside its panel) restarts the sound every frame.
    padObject("PianoPad").setParent(nullptr);
    // Taken after the pad has left the hidden panel. Without that parent it is active again, so
    // each of the five frames below runs the keypad once with the entry still matching.
    int before = playCount("success");
    f.step(5);
    EXPECT_EQ(playCount("success"), before + 5) << "the entry still matches: restarted every frame";
}

TEST_F(CodeLockTest, TheOpenLockStaysOpenWhenTheLevelIsLoadedAgainInTheSameRun) {
    load();
    type("Keypad", "OMBRA");
    ASSERT_TRUE(PasswordDoorScript::isPasswordDoorUnlocked);
    // The hidden panels cannot be found by name, so they are reached through their doors, and this
    // has to happen before the doors are destroyed.
    GameObject* panels[] = {padObject("Keypad").parent(), padObject("PianoPad").parent()};
    for (GameObject* panel : panels) f.engine().destroy(*panel);
    // The old level is cleared by name so that a later search does not meet two active objects of
    // the same name. A hidden one is not found and is skipped, and the later searches by name pass
    // over it too.
    for (const char* name : {"Player", "Door", "Piano", "Click", "Locked", "Unlocked", "Portal", "Prompt",
                             "PianoPrompt", "GameManager", "HUD", "Ground", "PauseMenu", "CameraRig"})
        if (GameObject* o = f.find(name)) f.engine().destroy(*o);
    // The removals are carried out in this frame, before the level is built again.
    f.step();
    load();
    // Nothing has been typed since the second load, so the static flag alone opens the door.
    EXPECT_FALSE(shown("Locked")) << "opened again in the first frame of the new level";
    EXPECT_TRUE(shown("Unlocked"));
    EXPECT_EQ(entry("Keypad"), "") << "the entry itself is the level's";
}

TEST_F(CodeLockTest, AnotherColliderInTheAreaHidesThePromptAndThePanelWhileItStays) {
    load();
    openPanelAt(6);
    ASSERT_TRUE(shown("LetterPanel"));
    // A kinematic body is not pulled down by gravity, so the monster stays at x = 6.5, over the
    // door at x = 6, until it is destroyed.
    json monster = {{"name", "Monster"},
                    {"position", {6.5f, 1.5f}},
                    {"components",
                     {{{"type", "Rigidbody2D"}, {"fields", {{"bodyType", "Kinematic"}}}},
                      {{"type", "BoxCollider2D"}, {"fields", {{"size", {0.5, 0.5}}}}}}}};
    f.load(json{{"objects", {monster}}}.dump());
    f.step(4);  // the first step reports the entry, the next ones the stay
    EXPECT_FALSE(shown("LetterPanel"));
    EXPECT_FALSE(shown("Prompt"));
    f.engine().destroy(*f.find("Monster"));
    // With the monster removed, this frame lets the door's area settle before the key is tapped.
    f.step();
    tap("E");
    EXPECT_TRUE(shown("LetterPanel")) << "gone again: the talk key opens it";
    f.find("Door")->getComponent<PasswordDoorScript>()->CloseCanvas();
    EXPECT_FALSE(shown("LetterPanel"));
    // One close sound in all: it belongs to CloseCanvas, so the hiding caused by the monster made
    // none.
    EXPECT_EQ(playCount("close"), 1);
    player().transform().setPosition({-5, kRestY});
    f.step(2);
    EXPECT_FALSE(shown("Prompt")) << "leaving hides the prompt";
}

TEST_F(CodeLockTest, AColliderThePlayerCarriesCountsAsThePlayer) {
    // Has to be set before load, which builds the player. The child carries no Player tag, so the
    // door can know it only by the player it hangs on.
    extraPlayerChildren = json::array(
        {{{"name", "HitArea"},
          {"position", {0.6, 0}},
          {"components", {{{"type", "BoxCollider2D"}, {"fields", {{"size", {0.5, 1}}, {"isTrigger", true}}}}}}}});
    load();
    openPanelAt(6);
    // A foreign collider would shut the panel while it stays in the area, so several frames pass
    // to give that a chance to happen, as many as the monster is given in the test above.
    f.step(4);
    EXPECT_TRUE(shown("LetterPanel")) << "her own hit area does not shut the panel";
    EXPECT_TRUE(shown("Prompt"));
}

}  // namespace
}  // namespace bm
