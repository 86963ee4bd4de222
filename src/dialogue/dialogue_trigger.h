#pragma once
// A child, sign, machine or locked thing the player can talk to: a trigger area
// with a talk icon. Standing on the ground inside the area shows the icon; the
// talk key then opens the dialogue box on the A conversation while the
// requirement is unmet (or when there is none), or on the B conversation once
// the player holds enough coins or the required item.
//
// A trigger with a requirement is a trade. When its B conversation closes it
// gives the reward (an item with its image, coins, a sound), takes the payment
// (the required item if held, otherwise the coins, storing the new count under
// "NumberOfCoins"), and may swap a closed box for an open one, set a bool on an
// animated object and destroy an object.
//
// Requirement: with `requiredCoins` not 0, coins >= requiredCoins (the item is
// then not tested); otherwise holding `requiredItem` (when not empty).
// Animation parameter of `iconController`: bool "active".
#include <memory>
#include <string>
#include <vector>

#include "core/audio/audio_clip.h"
#include "core/data/type_registry.h"
#include "core/render/sprite.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class Animator;
class NewPlayer;

class DialogueTrigger : public Behaviour {
public:
    static void reflect(ClassBuilder<DialogueTrigger>& c);

    using Clips = std::vector<std::shared_ptr<const AudioClip>>;

    Ref<NewPlayer> newPlayer;  // found on `player` at creation
    Ref<GameObject> player;  // unset: the scene's player
    Ref<GameObject> finishTalkingActivateObject;  // handed to the box for A conversations
    Ref<Animator> iconController;
    bool completed = false;  // done for good: no longer reacts to the player
    // The A conversation may be held again after leaving and re-entering; cleared by a trade.
    bool repeat = false;
    bool sleeping = false;  // a conversation was started and the player has not left since
    std::string characterName;
    std::string dialogueStringA;
    std::string dialogueStringB;  // may be empty: the trade then completes at the talk key
    Clips audioLinesA;
    Clips audioLinesB;
    Clips audioChoices;  // none or two, handed over with either conversation
    Ref<GameObject> deleteSceneObject;  // destroyed when the trade completes
    std::string getWhichItem;           // reward item name; empty for none
    int getCoinAmount = 0;              // reward coins
    std::string finishTalkingControllerBool;
    std::string finishTalkingActivateObjectString;
    std::shared_ptr<const AudioClip> getSound;
    bool instantGet = false;  // give getWhichItem, without image, at the first stay report
    std::string requiredItem;
    int requiredCoins = 0;
    Ref<Animator> useItemController;
    std::string useItemControllerBool;
    std::shared_ptr<const Sprite> UIImage;  // the inventory image of getWhichItem
    Ref<GameObject> BoxClose;
    Ref<GameObject> BoxOpen;

    void awake() override;
    void onTriggerStay(Collider2D& other) override;
    void onTriggerExit(Collider2D& other) override;

    // Completes the trade: what the box calls when a B conversation closes.
    void UseItem();
    // Gives the reward.
    void Collect();
    // Gives getWhichItem without an image.
    void InstantGet();

    // Whether the player holds what the trade needs (always false without a requirement).
    bool requirementMet() const;

private:
    bool isPlayer(const Collider2D& other) const;
};

}  // namespace bm
