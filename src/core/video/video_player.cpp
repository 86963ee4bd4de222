/*
 * Advances a clip by adding up seconds in `time_` and deriving `frame` from it each tick, so a
 * `frame` set from outside is overwritten while playing. Play, Pause and Stop just change state;
 * update does the moving and calls reachEnd at the clip's end. `atEnd_` tells a clip that ran out
 * from a paused one, so that Play rewinds in the first case and resumes in the second.
 */
#include "core/video/video_player.h"

#include <cmath>
#include <exception>

#include "core/engine/engine.h"

namespace bm {

void VideoPlayer::reflect(ClassBuilder<VideoPlayer>& c) {
    c.field("clip", &VideoPlayer::clip);
    c.field("playOnAwake", &VideoPlayer::playOnAwake);
    c.field("isLooping", &VideoPlayer::isLooping);
    c.field("ignoreTimeScale", &VideoPlayer::ignoreTimeScale);
    c.field("ended", &VideoPlayer::ended);
    c.field("frame", &VideoPlayer::frame);
    c.field("frameCount", &VideoPlayer::frameCount);
    c.field("isPlaying", &VideoPlayer::isPlaying);
    c.operation("Play", &VideoPlayer::Play);
    c.operation("Pause", &VideoPlayer::Pause);
    c.operation("Stop", &VideoPlayer::Stop);
}

void VideoPlayer::onEnable() {
    frameCount = clip ? clip->frameCount() : 0;
    if (playOnAwake && !isPlaying) Play();
}

void VideoPlayer::Play() {
    if (!clip) {
        engine().log().warning("VideoPlayer on '" + gameObject().path() + "': no clip to play");
        return;
    }
    if (atEnd_) Stop();
    frameCount = clip->frameCount();
    isPlaying = true;
}

void VideoPlayer::Pause() { isPlaying = false; }

void VideoPlayer::Stop() {
    isPlaying = false;
    atEnd_ = false;
    time_ = 0.0;
    frame = 0;
}

const VideoFrame* VideoPlayer::currentFrame() const {
    if (!clip || clip->frames.empty()) return nullptr;
    // `frame` can be out of range, for instance after a switch to a shorter clip: -3 shows frame
    // 0, and 12 in a clip of 10 shows frame 9.
    std::uint64_t at = frame < 0 ? 0 : static_cast<std::uint64_t>(frame);
    return &clip->frames[at < clip->frames.size() ? at : clip->frames.size() - 1];
}

void VideoPlayer::update() {
    frameCount = clip ? clip->frameCount() : 0;
    if (!isPlaying || !clip || frameCount == 0) return;
    const GameClock& clock = engine().clock();
    time_ += ignoreTimeScale ? clock.unscaledDeltaTime() : clock.deltaTime();
    // The small allowance keeps a frame boundary that the frame time hits exactly on the later frame.
    auto frameAt = [&](double t) { return static_cast<std::int64_t>(std::floor(t * clip->frameRate + 1e-6)); };
    std::int64_t at = frameAt(time_);
    if (at < static_cast<std::int64_t>(frameCount)) {
        frame = at;
        return;
    }
    if (isLooping) {
        // Keeps the overshoot: ten frames at 10 per second with time 1.25 go on from 0.25, frame
        // 2. A tick that spans several rounds still reports one end.
        time_ = std::fmod(time_, clip->length());
        frame = frameAt(time_);
    } else {
        frame = static_cast<std::int64_t>(frameCount) - 1;
        isPlaying = false;
        atEnd_ = true;
    }
    // Comes last, so that a listener calling Play or Stop finds settled state and has the final
    // say.
    reachEnd();
}

void VideoPlayer::reachEnd() {
    const std::string caller = "VideoPlayer on '" + gameObject().path() + "'";
    BoundOperation::callAll(engine(), ended, caller);
    // A copy, since a listener may add or remove listeners while the loop runs.
    const auto listeners = endedListeners;
    for (const auto& listener : listeners) {
        try {
            listener(*this);
        } catch (const std::exception& e) {
            engine().log().error(caller + ": ended listener: " + e.what());
        } catch (...) {
            engine().log().error(caller + ": ended listener: unknown exception");
        }
    }
}

}  // namespace bm
