#pragma once
// The one loader of the run: created in the first scene that holds it and
// kept across scene changes; copies that later scenes carry remove
// themselves. LoadScene loads a scene asynchronously behind the loading
// screen, whose bar follows the load's progress, holds the screen for 3 s of
// real time once the scene is loaded, lets it replace the current one, and
// takes the screen away after 2 more seconds of game time.
#include <memory>
#include <string>

#include "core/data/type_registry.h"
#include "core/routine/routine.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class Engine;
class Image;

class LoadingManager : public Behaviour {
public:
    static void reflect(ClassBuilder<LoadingManager>& c);

    // The live loader; empty before the first one is created (and in another engine's run).
    static Ref<LoadingManager> Instance(Engine& engine);

    Ref<GameObject> _loaderCanvas;  // the loading screen
    Ref<Image> _progressBar;        // its fill follows `_target`
    float _target = 0.0f;           // the fill the bar moves toward, 0..1
    Ref<GameObject> Music;          // switched off when a load begins
    Ref<GameObject> Ambience;       // likewise

    // The bar's speed: a full sweep from 0 to 1 takes a third of a second.
    static constexpr float kBarSpeed = 3.0f;  // fill per second
    static constexpr float kPollSeconds = 0.1f;      // real time between progress reads
    static constexpr float kHoldSeconds = 3.0f;      // real time the loaded scene waits
    static constexpr float kAfterSeconds = 2.0f;     // game time the screen stays after the switch
    static constexpr float kLoadedProgress = 0.9f;   // a held-back load stops here

    void awake() override;
    void update() override;
    void onDestroy() override;

    // Starts the load of `sceneName` and returns at its first wait.
    void LoadScene(std::string sceneName);

private:
    Routine load(std::string sceneName);
    Routine hideScreenLater();

    static Ref<LoadingManager> instance;
};

}  // namespace bm
