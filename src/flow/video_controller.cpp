/*
 * Polls the video player through a repeating call that `start` sets up and `CheckOver` cancels
 * once the last frame is reached.
 */
#include "flow/video_controller.h"

#include "core/engine/engine.h"
#include "core/video/video_player.h"

namespace bm {

void VideoController::reflect(ClassBuilder<VideoController>& c) {
    c.field("videoPlayer", &VideoController::videoPlayer);
    c.field("whichLevel", &VideoController::whichLevel);
    c.field("activateObjectAfterPlaying", &VideoController::activateObjectAfterPlaying);
    c.field("playerCurrentFrame", &VideoController::playerCurrentFrame);
    c.field("playerFrameCount", &VideoController::playerFrameCount);
}

void VideoController::start() { invokeRepeating("CheckOver", kCheckSeconds, kCheckSeconds, [this] { CheckOver(); }); }

void VideoController::CheckOver() {
    playerCurrentFrame = videoPlayer->frame;
    // The count is read as a 32-bit signed value and widened.
    playerFrameCount = static_cast<std::int32_t>(videoPlayer->frameCount);
    // A zero in either value means wait: a count of 0 would otherwise pass the next test, as 0 <
    // -1 is false, and end the video at once.
    if (playerFrameCount == 0 || playerCurrentFrame == 0) return;
    // Frames count from 0: with 250 frames, 248 still waits and 249 ends it.
    if (playerCurrentFrame < playerFrameCount - 1) return;
    if (activateObjectAfterPlaying) {
        activateObjectAfterPlaying->setActive(true);
        gameObject().setActive(false);
    } else if (!whichLevel.empty()) {
        engine().scenes().loadScene(whichLevel);
    }
    cancelInvoke("CheckOver");
}

}  // namespace bm
