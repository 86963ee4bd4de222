#pragma once
// Follows a playing video and acts once at its end: it switches on
// `activateObjectAfterPlaying` (and itself off) when that is set, or else
// loads `whichLevel` (a plain load) when that is not empty. It checks every
// 0.1 s of game time, so a paused game does not move on.
#include <cstdint>
#include <string>

#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class VideoPlayer;

class VideoController : public Behaviour {
public:
    static void reflect(ClassBuilder<VideoController>& c);

    static constexpr float kCheckSeconds = 0.1f;  // game time between checks

    Ref<VideoPlayer> videoPlayer;
    std::string whichLevel;                      // empty: no scene to load
    Ref<GameObject> activateObjectAfterPlaying;  // optional
    std::int64_t playerCurrentFrame = 0;         // the video's frame at the last check
    std::int64_t playerFrameCount = 0;           // its frame count at the last check

    void start() override;
    void CheckOver();
};

}  // namespace bm
