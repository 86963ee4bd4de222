#include "player/new_player.h"

#include <cmath>
#include <stdexcept>

#include "core/animation/animator.h"
#include "core/audio/audio_source.h"
#include "core/bodies/collider_2d.h"
#include "core/bodies/collision_2d.h"
#include "core/engine/engine.h"
#include "core/particles/particle_system.h"
#include "core/platform/application_control.h"
#include "core/render/sprite_renderer.h"
#include "core/store/store_system.h"
#include "player/animator_functions.h"
#include "player/camera_effects.h"
#include "player/recovery_counter.h"
#include "state/duplicate_item_error.h"
#include "state/game_manager.h"
#include "state/hud.h"

namespace bm {

Ref<NewPlayer> NewPlayer::instance;
bool NewPlayer::isFlyOn = false;

namespace {
// Gravity multipliers written every frame: normal, and while down is held during a jump.
constexpr float kNormalGravity = 2.8f;
constexpr float kLowGravity = 1.0f;
// Fuel spent per second of flamethrower use.
constexpr float kAmmoPerSecond = 20.0f;
}  // namespace

void NewPlayer::reflect(ClassBuilder<NewPlayer>& c) {
    c.base<PhysicsObject>();
    c.field("audioSource", &NewPlayer::audioSource);
    c.field("animator", &NewPlayer::animator);
    c.field("animatorFunctions", &NewPlayer::animatorFunctions);
    c.field("cameraEffects", &NewPlayer::cameraEffects);
    c.field("deathParticles", &NewPlayer::deathParticles);
    c.field("flameSoundSource", &NewPlayer::flameSoundSource);
    c.field("graphicSprites", &NewPlayer::graphicSprites);
    c.field("jumpParticles", &NewPlayer::jumpParticles);
    c.field("umbrellaParticles", &NewPlayer::umbrellaParticles);
    c.field("pauseMenu", &NewPlayer::pauseMenu);
    c.field("recoveryCounter", &NewPlayer::recoveryCounter);
    c.field("spongeAnim", &NewPlayer::spongeAnim);
    c.field("facingRight", &NewPlayer::facingRight);
    c.field("cheatItems", &NewPlayer::cheatItems);
    c.field("dead", &NewPlayer::dead);
    c.field("frozen", &NewPlayer::frozen);
    c.field("fallForgivenessCounter", &NewPlayer::fallForgivenessCounter);
    c.field("fallForgiveness", &NewPlayer::fallForgiveness);
    c.field("groundType", &NewPlayer::groundType);
    c.field("hurtLaunchPower", &NewPlayer::hurtLaunchPower);
    c.field("maxSpeed", &NewPlayer::maxSpeed);
    c.field("jumpPower", &NewPlayer::jumpPower);
    c.field("jumping", &NewPlayer::jumping);
    c.field("pounding", &NewPlayer::pounding);
    c.field("shooting", &NewPlayer::shooting);
    c.field("ammo", &NewPlayer::ammo);
    c.field("coins", &NewPlayer::coins);
    c.field("health", &NewPlayer::health);
    c.field("maxHealth", &NewPlayer::maxHealth);
    c.field("maxAmmo", &NewPlayer::maxAmmo);
    c.field("deathSound", &NewPlayer::deathSound);
    c.field("equipSound", &NewPlayer::equipSound);
    c.field("grassSound", &NewPlayer::grassSound);
    c.field("hurtSound", &NewPlayer::hurtSound);
    c.field("hurtSounds", &NewPlayer::hurtSounds);
    c.field("holsterSound", &NewPlayer::holsterSound);
    c.field("jumpSound", &NewPlayer::jumpSound);
    c.field("landSound", &NewPlayer::landSound);
    c.field("poundSound", &NewPlayer::poundSound);
    c.field("punchSound", &NewPlayer::punchSound);
    c.field("poundActivationSounds", &NewPlayer::poundActivationSounds);
    c.field("stepSound", &NewPlayer::stepSound);
    c.field("spongeJump", &NewPlayer::spongeJump);
    c.field("UIclose", &NewPlayer::UIclose);
    c.field("UIopen", &NewPlayer::UIopen);
    c.field("whichHurtSound", &NewPlayer::whichHurtSound);
    c.staticField("isFlyOn", &NewPlayer::isFlyOn);
    c.field("FlyUI", &NewPlayer::FlyUI);
    c.field("FlyButton", &NewPlayer::FlyButton);
    c.field("FlyTrigger", &NewPlayer::FlyTrigger);
    c.field("Leve2Jonny1", &NewPlayer::Leve2Jonny1);
    c.field("Leve2Jonny2", &NewPlayer::Leve2Jonny2);
    c.field("attackRate", &NewPlayer::attackRate, {[](const float& r) { return r > 0.0f; }, "a rate above 0"});
    c.field("nextAttackTime", &NewPlayer::nextAttackTime);
    c.field("firePoint", &NewPlayer::firePoint);
    c.field("bulletTemplate", &NewPlayer::bulletTemplate);
    c.field("FireSpell", &NewPlayer::FireSpell);
    c.field("attackHit", &NewPlayer::attackHit);

    c.operation("Jump", &NewPlayer::Jump);
    c.operation("flip", &NewPlayer::flip);
    c.operation("Freeze", &NewPlayer::Freeze);
    c.operation("Hide", &NewPlayer::Hide);
    c.operation("SetGroundType", &NewPlayer::SetGroundType);
    c.operation("SetUpCheatItems", &NewPlayer::SetUpCheatItems);
    c.operation("CloseFlyUi", &NewPlayer::CloseFlyUi);
    c.operation("PlayStepSound", &NewPlayer::PlayStepSound);
    c.operation("PlayJumpSound", &NewPlayer::PlayJumpSound);
    c.operation("JumpEffect", &NewPlayer::JumpEffect);
    c.operation("LandEffect", &NewPlayer::LandEffect);
    c.operation("ResetLevel", &NewPlayer::ResetLevel);
    c.operation("PunchEffect", &NewPlayer::PunchEffect);
    c.operation("ActivatePound", &NewPlayer::ActivatePound);
    c.operation("PoundEffect", &NewPlayer::PoundEffect);
    c.operation("FlashEffect", &NewPlayer::FlashEffect);
    c.operation("Shoot", &NewPlayer::Shoot);
    c.operation("SubtractAmmo", &NewPlayer::SubtractAmmo);
}

Ref<NewPlayer> NewPlayer::Instance(Engine& engine) {
    // The stored player stands until it is removed at the end of the frame it was destroyed
    // in, even while switched off; one of another engine (tests run several) does not count.
    if (NewPlayer* stored = instance.get(); stored && &stored->engine() == &engine) return instance;
    instance = Ref<NewPlayer>(engine.graph().findObjectOfType<NewPlayer>());
    return instance;
}

AudioSource& NewPlayer::sharedSource() const { return *GameManager::Instance(engine())->audioSource; }

// --- Creation and the frame step ---

void NewPlayer::start() {
    if (auto* app = engine().system<ApplicationControl>()) app->setPointerVisible(false);
    SetUpCheatItems();
    health = maxHealth;
    animatorFunctions = Ref<AnimatorFunctions>(gameObject().getComponent<AnimatorFunctions>());
    recoveryCounter = Ref<RecoveryCounter>(gameObject().getComponent<RecoveryCounter>());
    graphicSprites.clear();
    for (SpriteRenderer* sprite : gameObject().getComponentsInChildren<SpriteRenderer>())
        graphicSprites.emplace_back(sprite);
    SetGroundType();

    StoreSystem& store = *engine().system<StoreSystem>();
    coins = store.getInt("NumberOfCoins", 0);
    isFlyOn = store.getInt("IsFlyOn", 0) == 1;
    showIfSet(FlyButton, isFlyOn);
    showIfSet(FlyTrigger, !isFlyOn);
    showIfSet(Leve2Jonny1, !isFlyOn);
    showIfSet(Leve2Jonny2, isFlyOn);
}

void NewPlayer::showIfSet(const Ref<GameObject>& object, bool on) {
    // The fly controls and the level-2 character exist only in the levels that use them.
    if (object) object->setActive(on);
}

void NewPlayer::update() {
    const Input& input = engine().input();
    const float dt = engine().clock().deltaTime();

    if (input.getKeyDown("Escape")) pauseMenu->setActive(true);

    if (!frozen) {
        const float h = input.getAxis("Horizontal");

        if (input.getKeyDown("Space") && animator->GetBool("grounded") && !jumping) {
            animator->SetBool("pounded", false);
            Jump(1.0f);
        }

        if ((h < 0.0f && facingRight) || (h > 0.0f && !facingRight)) flip();

        if (engine().clock().time() >= nextAttackTime && input.getKeyDown("Delete")) castSpell();

        if (input.pointerButtonDown(1)) {
            Shoot(true);
        } else if (input.pointerButtonUp(1)) {
            Shoot(false);
        }

        if (shooting && ammo > 0.0f) ammo -= kAmmoPerSecond * dt;

        // Walking off an edge keeps the animation's "grounded" (and so the jump) for a moment.
        if (grounded) {
            fallForgivenessCounter = 0.0f;
            animator->SetBool("grounded", true);
        } else if (fallForgivenessCounter < fallForgiveness && !jumping) {
            fallForgivenessCounter += dt;
        } else {
            animator->SetBool("grounded", false);
        }

        animator->SetFloat("velocityX", std::fabs(velocity.x) / maxSpeed);
        animator->SetFloat("velocityY", velocity.y);
        animator->SetInt("attackDirectionY", static_cast<int>(std::trunc(input.deviceAxis("VerticalDirection"))));
        animator->SetInt("moveDirection", static_cast<int>(std::trunc(input.deviceAxis("HorizontalDirection"))));
        animator->SetBool("hasChair", true);

        targetVelocity = Vec2{h * maxSpeed, 0.0f};
    }

    if (frozen) {
        gravityModifier = kNormalGravity;
        return;
    }

    const float horizontal = input.getAxis("Horizontal");
    if (horizontal > 0.0f || horizontal < 0.0f) animator->SetInt("moveDirection", 1);

    // Holding down during a jump lowers the gravity of every body, the rise included.
    if (input.getAxis("Vertical") < 0.0f && jumping) {
        animator->SetInt("attackDirectionY", -1);
        gravityModifier = kLowGravity;
    } else {
        gravityModifier = kNormalGravity;
    }
}

// --- Controls ---

void NewPlayer::Jump(float jumpMultiplier) {
    // A second plain jump before the next physics step changes nothing.
    if (velocity.y == jumpPower) return;
    velocity.y = jumpPower * jumpMultiplier;
    PlayJumpSound();
    PlayStepSound();
    JumpEffect();
    jumping = true;
}

void NewPlayer::flip() {
    facingRight = !facingRight;
    // A half turn about y mirrors the graphics; the scale stays positive.
    transform().rotate(180.0f, 0.0f);
}

void NewPlayer::Freeze(bool freeze) {
    if (freeze) {
        animator->SetInt("moveDirection", 0);
        animator->SetBool("grounded", true);
        animator->SetFloat("velocityX", 0.0f);
        animator->SetFloat("velocityY", 0.0f);
        targetVelocity = Vec2{};
    }
    // Not Shoot(false): no holster sound, and the flame sound and animation stay as they were.
    shooting = false;
    frozen = freeze;
}

void NewPlayer::Hide(bool hide) {
    Freeze(hide);
    for (const Ref<SpriteRenderer>& sprite : graphicSprites) {
        if (!sprite) continue;
        // A renderer on the player's own object is switched on its own: switching the
        // player's object off would also stop its controller, body and routines.
        if (&sprite->gameObject() == &gameObject())
            sprite->setEnabled(!hide);
        else
            sprite->gameObject().setActive(!hide);
    }
}

void NewPlayer::SetGroundType() {
    if (groundType == "Grass") stepSound = grassSound;
}

void NewPlayer::SetUpCheatItems() {
    GameManager& manager = *GameManager::Instance(engine());
    for (const std::string& name : cheatItems) {
        // A name listed twice must not stop the creation here: the coins would then never be
        // read, and the HUD would store 0 over the saved total.
        try {
            manager.GetInventoryItem(name, nullptr);
        } catch (const DuplicateItemError&) {
            engine().log().warning("NewPlayer on '" + gameObject().path() + "': cheatItems lists \"" + name +
                                   "\" more than once; it is granted once");
        }
    }
}

void NewPlayer::CloseFlyUi() {
    FlyUI->setActive(false);
    // A level without the fly button or trigger still keeps the ability it has just given.
    showIfSet(FlyButton, true);
    showIfSet(FlyTrigger, false);
    sharedSource().PlayOneShot(UIclose);
    isFlyOn = true;
    engine().system<StoreSystem>()->setInt("IsFlyOn", 1);
}

void NewPlayer::onTriggerEnter(Collider2D& other) {
    if (other.gameObject().tag != "ActivateFly") return;
    sharedSource().PlayOneShot(UIopen);
    FlyUI->setActive(true);
}

void NewPlayer::onCollisionEnter(const Collision2D& collision) {
    if (!collision.gameObject || collision.gameObject->tag != "JumpPad") return;
    spongeAnim->SetBool("sponge", true);
    animator->SetBool("pounded", false);
    sharedSource().PlayOneShot(spongeJump);
    Jump(1.5f);
    startRoutine(releaseSponge());
}

Routine NewPlayer::releaseSponge() {
    co_await wait(1.0f);
    spongeAnim->SetBool("sponge", false);
}

// --- Sounds and effects ---

void NewPlayer::PlayStepSound() {
    audioSource->setPitch(engine().random().range(0.9f, 1.1f));
    // Softer steps for a half-pressed stick: 0.1 at full input.
    audioSource->PlayOneShot(stepSound, std::fabs(engine().input().getAxis("Horizontal")) / 10.0f);
}

void NewPlayer::PlayJumpSound() {
    audioSource->setPitch(1.0f);
    sharedSource().PlayOneShot(jumpSound, 0.1f);
}

void NewPlayer::JumpEffect() {
    jumpParticles->Emit(1);
    audioSource->setPitch(engine().random().range(0.6f, 1.0f));
    audioSource->PlayOneShot(landSound);
}

void NewPlayer::LandEffect() {
    if (!jumping) return;
    jumpParticles->Emit(1);
    audioSource->setPitch(engine().random().range(0.6f, 1.0f));
    audioSource->PlayOneShot(landSound);
    jumping = false;
}

void NewPlayer::shakeCamera(float shake, float length) {
    if (cameraEffects) {
        cameraEffects->Shake(shake, length);
        return;
    }
    if (reportedNoCamera_) return;
    reportedNoCamera_ = true;
    engine().log().warning("NewPlayer on '" + gameObject().path() +
                           "': no CameraEffects registered with the player, so the camera does not shake");
}

// --- Health, hits and death ---

void NewPlayer::GetHurt(int /*hurtDirection*/, int hitPower) {
    if (frozen || recoveryCounter->recovering || pounding) return;
    HurtEffect();
    shakeCamera(100.0f, 1.0f);
    animator->SetTrigger("hurt");
    velocity.y = hurtLaunchPower.y;
    recoveryCounter->counter = 0.0f;
    // The hit that takes the last heart leaves the player alive; the next one kills.
    if (health <= 0)
        startRoutine(Die());
    else
        health -= hitPower;
    GameManager::Instance(engine())->hud->HealthBarHurt();
}

void NewPlayer::HurtEffect() {
    AudioSource& shared = sharedSource();
    shared.PlayOneShot(hurtSound);
    startRoutine(FreezeFrameEffect(0.007f));
    if (hurtSounds.empty())
        throw std::runtime_error("NewPlayer.hurtSounds is empty: at least one hurt voice is needed");
    int voice = whichHurtSound >= 0 && whichHurtSound < static_cast<int>(hurtSounds.size()) ? whichHurtSound : 0;
    shared.PlayOneShot(hurtSounds[static_cast<size_t>(voice)]);
    whichHurtSound = voice + 1 < static_cast<int>(hurtSounds.size()) ? voice + 1 : 0;
    shakeCamera(100.0f, 1.0f);
}

Routine NewPlayer::FreezeFrameEffect(float length) {
    // Only the engine is used after the wait: the routine may run on a monster's behaviour.
    Engine& e = engine();
    e.clock().setTimeScale(0.1f);
    co_await wait(length);
    e.clock().setTimeScale(1.0f);
}

Routine NewPlayer::Die() {
    // Only the engine is used after the wait: a hazard may run this on its own behaviour.
    Engine& e = engine();
    dead = true;
    deathParticles->Emit(10);
    sharedSource().PlayOneShot(deathSound);
    animator->SetBool("dead", true);
    // Set directly, not through Freeze: the body slides on at its last speed.
    frozen = true;
    e.clock().setTimeScale(0.6f);
    co_await wait(5.0f);
    Ref<HUD> hud = GameManager::Instance(e)->hud;
    hud->animator->SetTrigger("coverScreen");
    hud->loadSceneName = e.scenes().activeSceneName();
    e.clock().setTimeScale(1.0f);
}

void NewPlayer::ResetLevel() {
    Freeze(true);
    dead = false;
    health = maxHealth;
}

// --- Attacks ---

void NewPlayer::PunchEffect() {
    sharedSource().PlayOneShot(punchSound);
    shakeCamera(100.0f, 1.0f);
    umbrellaParticles->Play();
}

void NewPlayer::ActivatePound() {
    if (pounding) return;
    animator->SetBool("pounded", false);
    // A small hop before the strike, unless the player is still rising.
    if (velocity.y <= 0.0f) velocity.y = hurtLaunchPower.y * 0.5f;
    if (poundActivationSounds.empty())
        throw std::runtime_error("NewPlayer.poundActivationSounds is empty: at least one clip is needed");
    int pick = engine().random().range(0, static_cast<int>(poundActivationSounds.size()));
    sharedSource().PlayOneShot(poundActivationSounds[static_cast<size_t>(pick)]);
    pounding = true;
    startRoutine(FreezeFrameEffect(0.3f));
}

void NewPlayer::PoundEffect() {
    if (!pounding) return;
    animator->ResetTrigger("attack");
    velocity.y = jumpPower / 6.0f;
    animator->SetBool("pounded", true);
    sharedSource().PlayOneShot(poundSound);
    shakeCamera(200.0f, 1.0f);
    pounding = false;
    // The target's contact damage must not strike back at once.
    recoveryCounter->counter = 0.0f;
    animator->SetBool("pounded", true);
}

void NewPlayer::FlashEffect() { animator->SetTrigger("flash"); }

void NewPlayer::Shoot(bool equip) {
    if (!GameManager::Instance(engine())->inventory.contains("flamethrower")) return;
    if (equip && !shooting) {
        animator->SetBool("shooting", true);
        sharedSource().PlayOneShot(equipSound);
        flameSoundSource->Play();
        shooting = true;
    } else if (!equip && shooting) {
        animator->SetBool("shooting", false);
        flameSoundSource->Stop();
        sharedSource().PlayOneShot(holsterSound);
        shooting = false;
    }
}

void NewPlayer::SubtractAmmo() {
    if (ammo > 0.0f) ammo -= kAmmoPerSecond * engine().clock().deltaTime();
}

void NewPlayer::castSpell() {
    animator->SetTrigger("attack");
    if (!bulletTemplate) throw std::runtime_error("NewPlayer.bulletTemplate is not set: no spell to cast");
    const Transform& point = firePoint->transform();
    const float rotationY = point.rotationY();
    const float rotationZ = point.rotationZ();
    // The spell takes the fire point's mirroring too, so it flies the way the player faces.
    engine().instantiate(*bulletTemplate, point.position(), rotationZ, [rotationY, rotationZ](GameObject& spell) {
        spell.transform().setLocalRotation(rotationY, rotationZ);
    });
    FireSpell->Play();
    Shoot(false);
    nextAttackTime = engine().clock().time() + 1.2f / attackRate;
}

}  // namespace bm
