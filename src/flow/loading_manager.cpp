/*
 * Keeps one loader reachable through a static reference and runs each load as a routine. The
 * routine polls the asynchronous load and writes _target, while update slides the bar toward that
 * value every frame. After the hold, the routine releases the scene and starts a second routine
 * that hides the screen.
 */
#include "flow/loading_manager.h"

#include <cmath>

#include "core/engine/engine.h"
#include "core/ui/image.h"

namespace bm {

Ref<LoadingManager> LoadingManager::instance;

void LoadingManager::reflect(ClassBuilder<LoadingManager>& c) {
    c.field("_loaderCanvas", &LoadingManager::_loaderCanvas);
    c.field("_progressBar", &LoadingManager::_progressBar);
    c.field("_target", &LoadingManager::_target);
    c.field("Music", &LoadingManager::Music);
    c.field("Ambience", &LoadingManager::Ambience);
    c.operation("LoadScene", &LoadingManager::LoadScene);
}

Ref<LoadingManager> LoadingManager::Instance(Engine& engine) {
    // One of another engine (tests run several) does not count.
    if (LoadingManager* live = instance.get(); live && !live->destroyRequested() && &live->engine() == &engine)
        return instance;
    return {};
}

void LoadingManager::awake() {
    // A duplicate returns before registering, so the static reference stays with the loader that
    // came first.
    if (Instance(engine())) {
        engine().destroy(gameObject());
        return;
    }
    instance = Ref<LoadingManager>(this);
    engine().graph().keepAcrossScenes(gameObject());
}

void LoadingManager::onDestroy() {
    // A duplicate is destroyed too, so only the registered loader may clear the reference.
    if (instance.get() == this) instance = {};
}

void LoadingManager::update() {
    const float step = kBarSpeed * engine().clock().deltaTime();
    const float fill = _progressBar->fillAmount();
    const float distance = _target - fill;
    // Snapping within one step stops the bar from overshooting and jittering. With a 0.02 s frame
    // the step is 0.06: from 0.5 toward 0.9 the fill reaches 0.86 after six frames, then lands on
    // 0.9.
    if (std::abs(distance) <= step)
        _progressBar->setFillAmount(_target);
    else
        _progressBar->setFillAmount(fill + (distance > 0.0f ? step : -step));
}

void LoadingManager::LoadScene(std::string sceneName) { startRoutine(load(std::move(sceneName))); }

Routine LoadingManager::load(std::string sceneName) {
    if (Music) Music->setActive(false);
    if (Ambience) Ambience->setActive(false);
    // Target and fill are reset together, or the bar would start at the last load's fill and slide
    // backwards.
    _target = 0.0f;
    _progressBar->setFillAmount(0.0f);
    // An unknown scene is logged by the scene manager, and the load ends here.
    std::shared_ptr<AsyncLoad> op = engine().scenes().loadSceneAsync(sceneName);
    if (!op) co_return;
    op->allowSceneActivation = false;
    _loaderCanvas->setActive(true);
    do {
        co_await waitRealtime(kPollSeconds);
        // Another scene change asked for since took this load's place: the screen would
        // otherwise stay up for good.
        if (op->failed) {
            _loaderCanvas->setActive(false);
            co_return;
        }
        _target = op->progress;
    } while (op->progress < kLoadedProgress);
    co_await waitRealtime(kHoldSeconds);
    op->allowSceneActivation = true;
    // Runs on this kept object, so the wait carries on after the old scene is gone.
    startRoutine(hideScreenLater());
}

Routine LoadingManager::hideScreenLater() {
    co_await wait(kAfterSeconds);
    _loaderCanvas->setActive(false);
}

}  // namespace bm
