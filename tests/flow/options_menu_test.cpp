/*
 * Works the shipped options panel the way a player would and follows each change to where it takes
 * effect: the mixer, the camera rig, the animator, the key bindings and the user's files.
 * Rebinding is a two-part exchange: the panel starts a capture for one action and one device, then
 * the bindings are offered a key or button, which they take, refuse or treat as a cancel. Labels
 * are read after a further frame. Tests about saved state build a second game on the same
 * configuration directory and look at what it finds.
 */
#include "flow/options_menu.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/animation/animator.h"
#include "core/audio/audio_system.h"
#include "core/camera/camera_follow_rig.h"
#include "core/input/control_bindings.h"
#include "core/settings/user_settings_system.h"
#include "core/ui/button.h"
#include "player/flash_comfort.h"
#include "support/mixer_backend.h"
#include "support/scene_fixture.h"

namespace bm {
namespace {

using Device = ControlBindings::Device;
namespace fs = std::filesystem;

// Rows of the controls table, as ControlBindings lists them.
constexpr int kMoveLeft = 0, kMoveRight = 1, kJump = 4, kTalk = 5, kFire = 6, kPause = 7;

std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The real options panel on the shipped content, opened.
class OptionsMenuTest : public ::testing::Test {
protected:
    // The order of these members matters: the panel is loaded into the game and the two systems
    // are taken from it, so the game must be constructed first.
    test::SceneFixture f{test::SceneFixture::shippedContent()};
    OptionsMenu& menu = open(f);
    UserSettingsSystem& settings = *f.engine().system<UserSettingsSystem>();
    ControlBindings& bindings = *f.engine().system<ControlBindings>();

    static OptionsMenu& open(test::SceneFixture& fixture) {
        fixture.load(R"({"objects": [{"template": "OptionsPanel", "id": "options"}]})");
        OptionsMenu* m = fixture.findAny("OptionsPanel")->getComponent<OptionsMenu>();
        m->Open();
        fixture.step();
        return *m;
    }
    std::string text(const Ref<Text>& t) const { return t->text; }
    std::vector<std::string> keys(int action) const { return bindings.bound(action, Device::Keyboard); }
    std::vector<std::string> pad(int action) const { return bindings.bound(action, Device::Pad); }
    // Goes through one whole keyboard capture. The first frame lets the label show that it is
    // waiting, and the second lets it show the new key. The action number is also the index of its
    // label.
    void rebindKey(int action, const std::string& key) {
        menu.RebindKey(action);
        f.step();
        EXPECT_EQ(text(menu.keyLabels[action]), "...");
        EXPECT_TRUE(bindings.offer(Device::Keyboard, key));
        f.step();
    }
};

TEST_F(OptionsMenuTest, AVolumeSliderReachesItsBusInTheMixerAndShowsItsValue) {
    auto backend = std::make_unique<test::MixerBackend>();
    // The reference is taken before ownership moves to the audio system; moving the pointer leaves
    // the object where it is, so the mixer can still be read afterwards.
    test::MixerBackend& mixer = *backend;
    f.engine().system<AudioSystem>()->setBackend(std::move(backend));
    // The slider's change calls the panel's bound operation, as a drag or the pad does.
    menu.musicSlider->setValue(40.0f);
    // A slider value is rounded to a whole percent before it is used: 12.6 becomes 13, heard as
    // 0.13 and shown as "13 %".
    menu.voicesSlider->setValue(12.6f);
    EXPECT_FLOAT_EQ(mixer.mixer.busVolume(AudioBus::Music), 0.4f);
    EXPECT_FLOAT_EQ(mixer.mixer.busVolume(AudioBus::Voices), 0.13f);
    // Not moved yet, so still at full volume: each slider reaches its own bus alone.
    EXPECT_FLOAT_EQ(mixer.mixer.busVolume(AudioBus::Effects), 1.0f);
    EXPECT_EQ(settings.settings().musicVolume, 40);
    EXPECT_EQ(text(menu.musicValue), "40 %");
    EXPECT_EQ(text(menu.voicesValue), "13 %");
    menu.effectsSlider->setValue(0.0f);
    EXPECT_FLOAT_EQ(mixer.mixer.busVolume(AudioBus::Effects), 0.0f);
}

TEST_F(OptionsMenuTest, TheShakeSliderReachesTheCameraRigsGain) {
    auto& rig = f.object("CameraRig").addComponent<CameraFollowRig>();
    // The noise is given a frequency, so that the zero offset at the end comes from the strength.
    rig.noise.frequencyGain = 1.0f;
    menu.shakeSlider->setValue(25.0f);
    EXPECT_FLOAT_EQ(rig.shakeStrength(), 0.25f);
    EXPECT_EQ(text(menu.shakeValue), "25 %");
    menu.shakeSlider->setValue(0.0f);
    f.step();
    EXPECT_EQ(rig.shakeOffset(), (Vec2{}));
}

TEST_F(OptionsMenuTest, TheSwitchesTurnFullScreenAndFlashesOffAndTheGentleCuePlays) {
    f.load(R"({"objects": [{"name": "Girl", "components": [
        {"type": "Animator", "fields": {"controller": "player"}}, {"type": "FlashComfort"}],
        "children": [{"name": "Graphic", "components": [{"type": "SpriteRenderer"}]}]}]})");
    auto& animator = *f.find("Girl")->getComponent<Animator>();
    f.step();
    menu.ToggleFlashes();
    menu.ToggleFullScreen();
    EXPECT_FALSE(settings.settings().flashes);
    EXPECT_FALSE(settings.settings().fullScreen);
    EXPECT_EQ(text(menu.flashesValue), "Off");
    EXPECT_EQ(text(menu.fullScreenValue), "Off");
    // The switch reaches the animator's parameter through the FlashComfort component, which needs
    // a frame to pass it on.
    f.step();
    EXPECT_TRUE(animator.GetBool(FlashComfort::kParameter));
    animator.SetTrigger("hurt");
    f.step(2);
    EXPECT_EQ(animator.currentStateName(), "hurtGentle");
    // Flashes are on again, and after a second the "flash" trigger leads to the ordinary state and
    // not to a gentle one.
    menu.ToggleFlashes();
    f.stepSeconds(1.0f);
    animator.SetTrigger("flash");
    f.step(2);
    EXPECT_EQ(animator.currentStateName(), "flash");
}

// A key serves one action at a time. Taking it from an action with other keys just removes it
// there; taking an action's last key hands over the old key of the action being rebound. Jump on
// Space takes E from Talk, so Talk gets Space.
TEST_F(OptionsMenuTest, APressedKeyReplacesTheActionsKeysAndAKeyTakenFromAnotherActionIsSwapped) {
    menu.ShowControls();
    EXPECT_EQ(text(menu.keyLabels[kJump]), "Space");
    rebindKey(kJump, "E");
    EXPECT_EQ(keys(kJump), std::vector<std::string>{"E"});
    // Talk had only E: it gets Jump's old key, so no action is left without one.
    EXPECT_EQ(keys(kTalk), std::vector<std::string>{"Space"});
    EXPECT_EQ(text(menu.keyLabels[kJump]), "E");
    EXPECT_EQ(text(menu.keyLabels[kTalk]), "Space");
    EXPECT_EQ(text(menu.controlsMessage), "E now does Jump instead of Talk, open doors; Talk, open doors: Space");
    // Move left has two keys: taking one of them leaves it the other.
    rebindKey(kMoveRight, "A");
    EXPECT_EQ(keys(kMoveRight), std::vector<std::string>{"A"});
    EXPECT_EQ(keys(kMoveLeft), std::vector<std::string>{"Left"});
    // Pad buttons the same way, on their own.
    menu.RebindPad(kJump);
    EXPECT_FALSE(bindings.offer(Device::Keyboard, "K"));  // a key does not answer a pad capture
    EXPECT_TRUE(bindings.offer(Device::Pad, "x"));
    EXPECT_EQ(pad(kJump), std::vector<std::string>{"x"});
    // Fire had only "x", so it receives Jump's former "a" in exchange.
    EXPECT_EQ(pad(kFire), std::vector<std::string>{"a"});
    f.step();
    EXPECT_EQ(text(menu.padLabels[kFire]), "A");
    // Both entries of an action change together, and the file is written at once.
    const std::string file = readAll(bindings.userFile());
    auto written = nlohmann::json::parse(file);
    // One row of the table can stand for several entries: Jump covers both "Jump" and "Space".
    // Move right is the positive half of an axis, whose pad stick stays as it was.
    EXPECT_EQ(written["buttons"]["Jump"]["keys"], nlohmann::json::array({"E"}));
    EXPECT_EQ(written["buttons"]["Space"]["keys"], nlohmann::json::array({"E"}));
    EXPECT_EQ(written["buttons"]["Space"]["pad"], nlohmann::json::array({"x"}));
    EXPECT_EQ(written["axes"]["HorizontalDirection"]["positive"], nlohmann::json::array({"A"}));
    EXPECT_EQ(written["axes"]["HorizontalDirection"]["padAxis"], "leftx");
}

// A capture can end without a change, and then neither the version number nor the user's file may
// move. The result of offer says that the press was used up, not that it was bound: Escape cancels
// and F11 is refused, yet both return true.
TEST_F(OptionsMenuTest, EscapeAClickOrTheSameKeyLeaveTheBindingsAsTheyWere) {
    menu.ShowControls();
    const uint64_t version = bindings.version();
    menu.RebindKey(kFire);
    EXPECT_TRUE(bindings.offer(Device::Keyboard, "Escape"));
    menu.RebindKey(kFire);
    EXPECT_TRUE(bindings.offer(Device::Keyboard, "F11"));  // the window's full-screen key: refused
    EXPECT_TRUE(bindings.capture());
    EXPECT_EQ(bindings.message(), "F11 switches full screen; press another key");
    // A mouse click, pressed in one frame and released in the next, ends the capture that F11 left
    // running.
    f.script("1 button 0 down\n2 button 0 up\n");
    f.step(2);
    EXPECT_FALSE(bindings.capture());
    menu.RebindPad(kFire);
    EXPECT_TRUE(bindings.offer(Device::Pad, "back"));
    EXPECT_FALSE(bindings.capture());
    // Fire is already on Delete, so assigning it again reports that nothing changed.
    EXPECT_FALSE(bindings.assign(kFire, Device::Keyboard, "Delete"));
    EXPECT_EQ(bindings.version(), version);
    EXPECT_EQ(keys(kFire), std::vector<std::string>{"Delete"});
    EXPECT_FALSE(fs::exists(bindings.userFile()));
    // Pause itself may take Escape (and the pad's back).
    rebindKey(kPause, "P");
    rebindKey(kPause, "Escape");
    EXPECT_EQ(keys(kPause), std::vector<std::string>{"Escape"});
}

TEST_F(OptionsMenuTest, ResetTakesEveryRebindingOutOfTheUsersFileAndKeepsTheRest) {
    {
        fs::create_directories(bindings.userFile().parent_path());
        // Neither entry belongs to a row of the controls table, so a reset has to leave both in
        // place.
        std::ofstream(bindings.userFile()) << R"({"deadZone": 0.3, "buttons": {"Submit": {"keys": ["K"]}}})";
    }
    // The file must exist before this second game starts, since that game is to find it in the
    // configuration directory.
    test::SceneFixture again{[&] {
        auto o = test::SceneFixture::shippedContent();
        o.dataDir = f.dataDir();
        o.configDir = bindings.userFile().parent_path();
        return o;
    }()};
    OptionsMenu& panel = open(again);
    auto& mine = *again.engine().system<ControlBindings>();
    panel.ShowControls();
    // The rebinding helper works on the first game's panel, so the captures are spelled out for
    // this one.
    panel.RebindKey(kJump);
    mine.offer(Device::Keyboard, "J");
    panel.RebindPad(kPause);
    mine.offer(Device::Pad, "y");
    panel.ResetControls();
    again.step();
    EXPECT_EQ(mine.bound(kJump, Device::Keyboard), std::vector<std::string>{"Space"});
    EXPECT_EQ(mine.bound(kPause, Device::Pad), std::vector<std::string>{"start"});
    // Pause had taken "y" from Talk; the reset gives it back, so both sides of an exchange are
    // undone.
    EXPECT_EQ(mine.bound(kTalk, Device::Pad), (std::vector<std::string>{"b", "y"}));
    EXPECT_EQ(panel.keyLabels[kJump]->text, "Space");
    auto written = nlohmann::json::parse(readAll(mine.userFile()));
    // Compared as a whole: no empty entries for Jump, Pause or Talk may be left behind.
    EXPECT_EQ(written, nlohmann::json::parse(R"({"deadZone": 0.3, "buttons": {"Submit": {"keys": ["K"]}}})"));
}

TEST_F(OptionsMenuTest, RebindingsAndSettingsAreFoundByTheNextRun) {
    menu.ShowControls();
    rebindKey(kJump, "K");
    menu.ShowOptions();
    menu.musicSlider->setValue(30.0f);
    menu.Close();
    EXPECT_FALSE(menu.gameObject().activeSelf());
    auto o = test::SceneFixture::shippedContent();
    // Only the configuration directory is shared with the first run, so both the volume and the
    // key must have been read from there.
    o.dataDir = f.dataDir() / "second";
    o.configDir = bindings.userFile().parent_path();
    test::SceneFixture again{o};
    OptionsMenu& panel = open(again);
    EXPECT_EQ(panel.musicValue->text, "30 %");
    EXPECT_FLOAT_EQ(panel.musicSlider->value(), 30.0f);
    panel.ShowControls();
    EXPECT_EQ(panel.keyLabels[kJump]->text, "K");
}

TEST_F(OptionsMenuTest, ABrokenBindingsFileIsKeptAsideWhenThePlayerRebinds) {
    {
        fs::create_directories(bindings.userFile().parent_path());
        // JSON cut off in the middle, which cannot be parsed; the game then starts with the
        // default keys.
        std::ofstream(bindings.userFile()) << "{\"buttons\": [";
    }
    auto o = test::SceneFixture::shippedContent();
    o.dataDir = f.dataDir() / "second";
    o.configDir = bindings.userFile().parent_path();
    test::SceneFixture again{o};
    auto& mine = *again.engine().system<ControlBindings>();
    EXPECT_EQ(mine.bound(kJump, Device::Keyboard), std::vector<std::string>{"Space"});
    mine.assign(kJump, Device::Keyboard, "K");
    // Rebinding writes a new, readable file, and the player's old text survives unchanged beside
    // it under the added ending.
    EXPECT_EQ(readAll(mine.userFile().string() + ".broken"), "{\"buttons\": [");
    EXPECT_EQ(nlohmann::json::parse(readAll(mine.userFile()))["buttons"]["Jump"]["keys"],
              nlohmann::json::array({"K"}));
}

}  // namespace
}  // namespace bm
