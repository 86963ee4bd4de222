#pragma once
// A hazard that kills the player on entry, whatever the player's health (a
// pit, a mine).
#include "combat/player_hazard.h"

namespace bm {

class Collider2D;

class TouchDamageBomb : public PlayerHazard {
public:
    static void reflect(ClassBuilder<TouchDamageBomb>& c);

    void onTriggerEnter(Collider2D& other) override;
};

}  // namespace bm
