#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "state/hud_scene.h"

namespace bm {
namespace {

using test::HudScene;

TEST(HudTest, CreationStartsFromThePlayersCoinsAFullBarAndTheSlotsOwnImage) {
    HudScene s({.storedCoins = 7});
    EXPECT_EQ(s.player->coins, 7);
    EXPECT_FLOAT_EQ(s.hud->coinsEased, 7.0f);
    EXPECT_FLOAT_EQ(s.hud->ammoBarWidth, 1.0f);
    ASSERT_TRUE(s.hud->blankUI);
    EXPECT_EQ(s.hud->blankUI->name, "slot_blank");
    // A slot authored without a sprite has no blank image: clearing it shows no sprite.
    HudScene bare({.slotSprite = ""});
    EXPECT_FALSE(bare.hud->blankUI);
}

TEST(HudTest, LabelRoundsHalvesToTheEvenNeighbourAndShowsTheCountFromBeforeTheEasingStep) {
    struct Case {
        float eased;
        const char* shown;
    };
    for (Case c : {Case{4.5f, "4"}, Case{5.5f, "6"}, Case{2.5f, "2"}, Case{3.5f, "4"}, Case{2.49f, "2"},
                   Case{2.51f, "3"}, Case{0.0f, "0"}, Case{11.0f, "11"}}) {
        HudScene s;
        s.player->coins = 20;  // far away, so this frame's easing step moves the count a lot
        s.hud->coinsEased = c.eased;
        s.f.step();
        EXPECT_EQ(s.label(), c.shown) << "eased " << c.eased;
        // Had the label been written after the easing step it would show another number.
        EXPECT_NE(std::to_string(static_cast<int>(HUD::roundHalfToEven(s.hud->coinsEased))), c.shown);
    }
}

TEST(HudTest, RoundingHalfToEvenHandlesNegativesAndNonHalves) {
    EXPECT_EQ(HUD::roundHalfToEven(-2.5), -2.0);
    EXPECT_EQ(HUD::roundHalfToEven(-3.5), -4.0);
    EXPECT_EQ(HUD::roundHalfToEven(-2.6), -3.0);
    EXPECT_EQ(HUD::roundHalfToEven(6.4999), 6.0);
}

TEST(HudTest, PickingUpFiveAtOnceCountsUpCoinByCoinPulsingAndStoringEachOne) {
    HudScene s({.storedCoins = 3});
    // The first frame passes the threshold the HUD started at, and stores the total.
    EXPECT_TRUE(s.fired("getGem"));
    EXPECT_EQ(s.label(), "3");
    EXPECT_FLOAT_EQ(s.hud->coins, 4.0f);
    s.player->coins = 8;
    std::vector<std::string> labels{s.label()};
    int pulses = 0;
    float secondsToEight = -1.0f;
    for (int frame = 1; frame <= 120; ++frame) {
        s.f.step();
        if (s.fired("getGem")) {
            ++pulses;
            EXPECT_EQ(s.storedCoins(), 8) << "every pulse after the pick-up stores the whole total";
        }
        if (labels.back() != s.label()) labels.push_back(s.label());
        if (secondsToEight < 0 && s.label() == "8") secondsToEight = frame / 60.0f;
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"3", "4", "5", "6", "7", "8"}));
    EXPECT_GT(secondsToEight, 0.3f);
    EXPECT_LT(secondsToEight, 1.0f);
    // One pulse per coin counted up: 4, 5, 6, 7 and 8.
    EXPECT_EQ(pulses, 5);
    EXPECT_LT(s.hud->coinsEased, 8.0f) << "the eased count itself never reaches the total";
    EXPECT_FLOAT_EQ(s.hud->coins, 9.0f);
}

// Which of the two starts first is up to the scene's order: a HUD that starts before the
// player takes the player's coins before they are read from the store.
TEST(HudTest, AHudStartedBeforeThePlayerCountsUpToTheStoredTotalPulsingOnTheWay) {
    HudScene s({.storedCoins = 5, .hudFirst = true});
    EXPECT_EQ(s.player->coins, 5);
    EXPECT_EQ(s.label(), "0");
    EXPECT_TRUE(s.fired("getGem")) << "the first frame still pulses";
    EXPECT_EQ(s.storedCoins(), 5) << "and stores the player's total, not the count shown";
    std::vector<std::string> labels{s.label()};
    int pulses = 0;
    for (int frame = 1; frame <= 60; ++frame) {
        s.f.step();
        pulses += s.fired("getGem");
        if (labels.back() != s.label()) labels.push_back(s.label());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"0", "1", "2", "3", "4", "5"})) << "within the first second";
    EXPECT_EQ(pulses, 5);
    EXPECT_EQ(s.storedCoins(), 5);
}

// The count eases toward the total from below and never reaches it; a threshold tested
// against that raw count would leave the first coin of a scene unpulsed and unstored.
TEST(HudTest, EverySingleCoinIsPulsedAndStoredOnceTheCountHasSettled) {
    HudScene s;
    ASSERT_TRUE(s.fired("getGem"));
    EXPECT_EQ(s.storedCoins(), 0);
    auto pickUpAndSettle = [&](int total) {
        s.player->coins = total;
        int pulses = 0;
        for (int i = 0; i < 600; ++i) {  // 10 s: the count has long settled
            s.f.step();
            pulses += s.fired("getGem");
        }
        return pulses;
    };
    for (int total = 1; total <= 3; ++total) {
        EXPECT_EQ(pickUpAndSettle(total), 1) << total;
        EXPECT_EQ(s.storedCoins(), total);
        EXPECT_EQ(s.label(), std::to_string(total));
        EXPECT_LT(s.hud->coinsEased, static_cast<float>(total));
    }
}

TEST(HudTest, SpendingLetsTheThresholdFollowTheCountDownSoTheNextGainIsStored) {
    HudScene s({.storedCoins = 10});
    s.fired("getGem");
    // A trade spends six coins (and stores the new total itself).
    s.player->coins = 4;
    s.f.stepSeconds(3.0f);
    EXPECT_EQ(s.label(), "4");
    EXPECT_FALSE(s.fired("getGem")) << "going down never pulses";
    EXPECT_EQ(s.storedCoins(), 10) << "nor stores";
    EXPECT_FLOAT_EQ(s.hud->coins, 5.0f);
    s.player->coins = 5;
    s.f.stepSeconds(3.0f);
    EXPECT_TRUE(s.fired("getGem"));
    EXPECT_EQ(s.storedCoins(), 5);
}

TEST(HudTest, HeartsAreRedBelowHealthAndWhiteFromThereOn) {
    constexpr Color kRed{1, 0, 0, 1};
    constexpr Color kWhite{1, 1, 1, 1};
    struct Case {
        int health;
        int red;
    };
    for (Case c : {Case{2, 2}, Case{4, 4}, Case{6, 4}, Case{0, 0}, Case{-1, 0}, Case{1, 1}}) {
        HudScene s;
        s.player->health = c.health;
        s.f.step();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(s.hud->hearts[static_cast<size_t>(i)]->color, i < c.red ? kRed : kWhite)
                << "health " << c.health << ", heart " << i;
    }
}

// The shown width eases at a rate equal to itself: dE/dt = (target - E) * E.
TEST(HudTest, AmmunitionBarEasesAtItsOwnWidth) {
    HudScene s;
    GameObject& bar = *s.hud->ammoBar;
    s.hud->transform().setLocalScale({2.0f, 0.75f});
    s.player->ammo = 0.0f;
    // Emptying a full bar: E = 1 / (1 + t), one half after 1 s and one tenth after 9 s.
    s.f.stepSeconds(1.0f);
    EXPECT_FLOAT_EQ(s.hud->ammoBarWidth, 0.0f);
    EXPECT_NEAR(s.hud->ammoBarWidthEased, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(bar.transform().localScale().x, s.hud->ammoBarWidthEased);
    EXPECT_FLOAT_EQ(bar.transform().localScale().y, 0.75f) << "the HUD's own vertical scale";
    s.f.stepSeconds(8.0f);
    EXPECT_NEAR(s.hud->ammoBarWidthEased, 0.1f, 0.005f);

    // Refilling from nearly empty: logistic, one half after ln 99 = 4.6 s.
    s.hud->ammoBarWidthEased = 0.01f;
    s.player->ammo = 100.0f;
    s.f.stepSeconds(4.0f);
    EXPECT_LT(s.hud->ammoBarWidthEased, 0.5f);
    s.f.stepSeconds(1.2f);
    EXPECT_GT(s.hud->ammoBarWidthEased, 0.5f);

    // At exactly 0 it never moves again, whatever the target.
    s.hud->ammoBarWidthEased = 0.0f;
    s.f.stepSeconds(2.0f);
    EXPECT_FLOAT_EQ(s.hud->ammoBarWidthEased, 0.0f);
    EXPECT_FLOAT_EQ(s.hud->ammoBarWidth, 1.0f);
}

TEST(HudTest, APlayerWithoutAnAmmunitionCapacityShowsAnEmptyBar) {
    HudScene s;
    s.player->maxAmmo = 0;
    s.player->ammo = 0.0f;
    s.f.stepSeconds(1.0f);
    EXPECT_FLOAT_EQ(s.hud->ammoBarWidth, 0.0f);
    EXPECT_NEAR(s.hud->ammoBarWidthEased, 0.5f, 0.01f) << "it empties like any bar, to a number";
}

TEST(HudTest, AMissingAmmunitionBarSkipsOnlyTheBar) {
    HudScene s({.withAmmoBar = false});
    s.player->ammo = 10.0f;
    s.player->health = 1;
    s.f.stepSeconds(1.0f);
    EXPECT_FLOAT_EQ(s.hud->ammoBarWidth, 1.0f);
    EXPECT_FLOAT_EQ(s.hud->ammoBarWidthEased, 1.0f);
    EXPECT_EQ(s.hud->hearts[0]->color, (Color{1, 0, 0, 1}));
    EXPECT_FALSE(s.f.log().contains("HUD"));
}

TEST(HudTest, HealthBarHurtFiresTheHurtTrigger) {
    HudScene s;
    EXPECT_FALSE(s.fired("hurt"));
    s.hud->HealthBarHurt();
    EXPECT_TRUE(s.fired("hurt"));
}

}  // namespace
}  // namespace bm

namespace bm {
namespace {

TEST(HudResetSceneTest, WithTheCheckpointItemThePlayerRevivesInPlace) {
    test::HudScene s;
    s.manager->GetInventoryItem("reachedCheckpoint", nullptr);
    s.player->dead = true;
    s.player->health = -1;
    s.player->transform().setPosition({3.0f, 2.0f});
    s.hud->loadSceneName = "Elsewhere";
    EXPECT_EQ(s.f.engine().types().invoke(s.hud->gameObject(), "ResetScene", {}), 1);
    EXPECT_FALSE(s.player->dead);
    EXPECT_EQ(s.player->health, 4);
    EXPECT_TRUE(s.player->frozen);
    EXPECT_EQ(s.player->transform().position(), (Vec2{3.0f, 2.0f}));
    EXPECT_FALSE(s.f.engine().scenes().changePending());
}

TEST(HudResetSceneTest, WithoutItTheNamedSceneIsLoadedAtTheEndOfTheFrame) {
    test::HudScene s;
    s.f.engine().scenes().buildList().add("Elsewhere", s.f.dataDir() / "elsewhere.json");
    std::ofstream(s.f.dataDir() / "elsewhere.json") << R"({"objects": [{"name": "Marker"}]})";
    s.player->dead = true;
    s.hud->loadSceneName = "Elsewhere";
    s.hud->ResetScene();
    EXPECT_TRUE(s.f.engine().scenes().changePending());
    EXPECT_TRUE(s.player->dead);
    s.f.step();
    EXPECT_EQ(s.f.engine().scenes().activeSceneName(), "Elsewhere");
    EXPECT_NE(s.f.find("Marker"), nullptr);
    EXPECT_FALSE(NewPlayer::Instance(s.f.engine()));
}

TEST(HudResetSceneTest, AnUnknownSceneNameLoadsNothing) {
    test::HudScene s;
    s.hud->loadSceneName = "Nowhere";
    s.hud->ResetScene();
    s.f.step();
    EXPECT_TRUE(s.f.log().contains("'Nowhere' is not in the build list"));
    EXPECT_TRUE(s.player);
}

}  // namespace
}  // namespace bm
