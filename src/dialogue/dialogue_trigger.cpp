/*
 * Turns the stay and exit reports of a trigger area into a talk icon, a conversation and at most
 * one trade. A stay report with the talk key chooses the A or B conversation and hands this
 * trigger to the dialogue box, which calls UseItem back when a B conversation closes; without a B
 * key UseItem runs at once. UseItem gives the reward through Collect and then takes the payment.
 * Two flags gate all this: sleeping holds the trigger until the player leaves, and completed ends
 * it.
 */
#include "dialogue/dialogue_trigger.h"

#include "core/animation/animator.h"
#include "core/audio/audio_source.h"
#include "core/bodies/collider_2d.h"
#include "core/engine/engine.h"
#include "core/store/store_system.h"
#include "dialogue/dialogue_box_controller.h"
#include "player/new_player.h"
#include "state/game_manager.h"

namespace bm {

void DialogueTrigger::reflect(ClassBuilder<DialogueTrigger>& c) {
    c.field("newPlayer", &DialogueTrigger::newPlayer);
    c.field("player", &DialogueTrigger::player);
    c.field("finishTalkingActivateObject", &DialogueTrigger::finishTalkingActivateObject);
    c.field("iconController", &DialogueTrigger::iconController);
    c.field("completed", &DialogueTrigger::completed);
    c.field("repeat", &DialogueTrigger::repeat);
    c.field("sleeping", &DialogueTrigger::sleeping);
    c.field("characterName", &DialogueTrigger::characterName);
    c.field("dialogueStringA", &DialogueTrigger::dialogueStringA);
    c.field("dialogueStringB", &DialogueTrigger::dialogueStringB);
    c.field("audioLinesA", &DialogueTrigger::audioLinesA);
    c.field("audioLinesB", &DialogueTrigger::audioLinesB);
    c.field("audioChoices", &DialogueTrigger::audioChoices);
    c.field("deleteSceneObject", &DialogueTrigger::deleteSceneObject);
    c.field("getWhichItem", &DialogueTrigger::getWhichItem);
    c.field("getCoinAmount", &DialogueTrigger::getCoinAmount);
    c.field("finishTalkingControllerBool", &DialogueTrigger::finishTalkingControllerBool);
    c.field("finishTalkingActivateObjectString", &DialogueTrigger::finishTalkingActivateObjectString);
    c.field("getSound", &DialogueTrigger::getSound);
    c.field("instantGet", &DialogueTrigger::instantGet);
    c.field("requiredItem", &DialogueTrigger::requiredItem);
    c.field("requiredCoins", &DialogueTrigger::requiredCoins);
    c.field("useItemController", &DialogueTrigger::useItemController);
    c.field("useItemControllerBool", &DialogueTrigger::useItemControllerBool);
    c.field("UIImage", &DialogueTrigger::UIImage);
    c.field("BoxClose", &DialogueTrigger::BoxClose);
    c.field("BoxOpen", &DialogueTrigger::BoxOpen);
    c.operation("UseItem", &DialogueTrigger::UseItem);
    c.operation("Collect", &DialogueTrigger::Collect);
    c.operation("InstantGet", &DialogueTrigger::InstantGet);
}

void DialogueTrigger::awake() {
    // A copy of a template cannot name the scene's player, so an unset `player` is the
    // scene's one player.
    if (!player) player = Ref<GameObject>(&NewPlayer::Instance(engine())->gameObject());
    // Only the freeze in onTriggerStay goes through this reference; the grounded, coin and
    // identity checks ask NewPlayer::Instance.
    newPlayer = Ref<NewPlayer>(player->getComponent<NewPlayer>());
}

// Compares object addresses, so a collider counts only when its gameObject is the player's own. It
// is false while no player instance exists, which lets onTriggerStay test this first and then read
// `grounded` through the instance.
bool DialogueTrigger::isPlayer(const Collider2D& other) const {
    Ref<NewPlayer> singleton = NewPlayer::Instance(engine());
    return singleton && &other.gameObject() == &singleton->gameObject();
}

bool DialogueTrigger::requirementMet() const {
    // A coin price decides alone: with requiredCoins 5, a player holding 4 coins and the required
    // item still gets false.
    if (requiredCoins != 0) return NewPlayer::Instance(engine())->coins >= requiredCoins;
    return !requiredItem.empty() && GameManager::Instance(engine())->holds(requiredItem);
}

void DialogueTrigger::onTriggerStay(Collider2D& other) {
    // Any collider gives the instant item, before the player is even looked for.
    if (instantGet) InstantGet();
    if (!isPlayer(other) || sleeping || completed || !NewPlayer::Instance(engine())->grounded) {
        iconController->SetBool("active", false);
        return;
    }
    iconController->SetBool("active", true);
    if (!engine().input().getKeyDown("E")) return;

    iconController->SetBool("active", false);
    newPlayer->Freeze(true);
    DialogueBoxController& box = *GameManager::Instance(engine())->dialogueBoxController;
    const Ref<DialogueTrigger> self(this);
    if (requirementMet()) {
        // The finish-talking actions belong to the A conversation; the box completes the
        // trade when the B conversation closes.
        if (!dialogueStringB.empty())
            box.Appear(dialogueStringB, characterName, self, true, audioLinesB, audioChoices, "", {}, "", repeat);
        else
            UseItem();
    } else {
        // The false keeps the box from calling UseItem, so an A conversation takes no payment and
        // gives no reward. Its close only marks the trigger completed, and not even that when
        // `repeat` was passed as true.
        box.Appear(dialogueStringA, characterName, self, false, audioLinesA, audioChoices, finishTalkingControllerBool,
                   finishTalkingActivateObject, finishTalkingActivateObjectString, repeat);
    }
    // Stay reports go on while the player stands here; without this flag the next press after the
    // close would open the conversation again.
    sleeping = true;
}

void DialogueTrigger::onTriggerExit(Collider2D& other) {
    if (!isPlayer(other)) return;
    iconController->SetBool("active", false);
    // A repeatable conversation that is not finished may be held again on the way back.
    sleeping = completed;
}

// The box calls this before it sets `completed` itself; in the other order the guard would drop
// the trade.
void DialogueTrigger::UseItem() {
    if (completed) return;
    if (!useItemControllerBool.empty()) {
        // Naming a bool also brings in the box swap, so such a trigger needs useItemController,
        // BoxClose and BoxOpen all set.
        useItemController->SetBool(useItemControllerBool, true);
        BoxClose->setActive(false);
        BoxOpen->setActive(true);
    }
    if (deleteSceneObject && !deleteSceneObject->destroyRequested()) engine().destroy(*deleteSceneObject);
    Collect();
    // The reward comes first, so the stored count includes a coin reward of this trade.
    GameManager& manager = *GameManager::Instance(engine());
    if (manager.holds(requiredItem)) {
        manager.RemoveInventoryItem(requiredItem);
    } else {
        NewPlayer& p = *NewPlayer::Instance(engine());
        // With 12 coins, a reward of 3 and a price of 10, Collect has already made it 15, and 5 is
        // stored.
        p.coins -= requiredCoins;
        engine().system<StoreSystem>()->setInt("NumberOfCoins", p.coins);
    }
    repeat = false;
}

// Setting `completed` at the end makes a second call give nothing. It also shuts UseItem's guard,
// so calling Collect on its own first means the payment is never taken.
void DialogueTrigger::Collect() {
    if (completed) return;
    if (!getWhichItem.empty()) GameManager::Instance(engine())->GetInventoryItem(getWhichItem, UIImage);
    if (getCoinAmount != 0) NewPlayer::Instance(engine())->coins += getCoinAmount;
    if (getSound) GameManager::Instance(engine())->audioSource->PlayOneShot(getSound);
    completed = true;
}

void DialogueTrigger::InstantGet() {
    GameManager::Instance(engine())->GetInventoryItem(getWhichItem, nullptr);
    // Clears only its own flag, so the item is given once while `completed` stays as it was and
    // the conversation can still be held.
    instantGet = false;
}

}  // namespace bm
