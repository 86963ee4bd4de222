#pragma once
// What the two code locks' doors share: at each physics step the player
// staying in the door's trigger area sees the prompt `UIimage` and opens the
// keypad panel `KeyPadCanvas` with the talk key (E); any other collider
// staying there hides both, and so does the player leaving. Colliders on the
// player's own body (her hit areas) count as the player. CloseCanvas (the
// panel's close button) hides the panel and plays `MenuClose`. Once the lock's
// static flag is set the panel closes and the door shows itself open, every
// frame.
//
// PasswordDoorScript (the letter door) and PasswordDoorScript2 (the piano
// lock) give the flag and what open and closed look like.
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class AudioSource;

class CodeDoor : public Behaviour {
public:
    static void reflect(ClassBuilder<CodeDoor>& c);

    Ref<GameObject> KeyPadCanvas;
    Ref<GameObject> UIimage;
    Ref<AudioSource> MenuClose;

    void awake() override;
    void update() override;
    void onTriggerStay(Collider2D& other) override;
    void onTriggerExit(Collider2D& other) override;

    void CloseCanvas();

    // On its own (no lock) it only shows the prompt and the panel.
    CodeDoor() = default;

protected:
    explicit CodeDoor(const bool& unlocked) : unlocked_(&unlocked) {}
    // Shows the door as it is when created (closed) and once its lock opens.
    virtual void showClosed() {}
    virtual void showOpen() {}

private:
    bool isPlayer(const Collider2D& other);

    const bool* unlocked_ = nullptr;
};

}  // namespace bm
