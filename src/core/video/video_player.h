#pragma once
// Plays a video clip: `frame` is the index of the frame showing now and
// `frameCount` the clip's number of frames. The player advances in its frame
// tick with scaled time by default, so a paused game pauses its video;
// `ignoreTimeScale` makes it follow real time instead.
//
// A non-looping clip stops on its last frame (frame = frameCount − 1) once
// that frame's time is over; a looping one starts again. Either way, each time
// the end is reached the `ended` bound operations run, then the code listeners.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/data/type_registry.h"
#include "core/scene/component.h"
#include "core/ui/bound_operation.h"
#include "core/video/video_clip.h"

namespace bm {

class VideoPlayer : public Component {
public:
    static void reflect(ClassBuilder<VideoPlayer>& c);

    std::shared_ptr<const VideoClip> clip;
    // Plays each time the player becomes active, unless it is playing already.
    bool playOnAwake = true;
    bool isLooping = false;
    bool ignoreTimeScale = false;
    std::vector<BoundOperation> ended;
    std::vector<std::function<void(VideoPlayer&)>> endedListeners;

    // State kept by the player (shown in the dump; values set in content are replaced).
    std::int64_t frame = 0;
    std::uint64_t frameCount = 0;
    bool isPlaying = false;

    void onEnable() override;
    void update() override;

    // Plays on from where it paused; from the start after a stop or the end of the clip.
    void Play();
    void Pause();
    // Back to the first frame, not playing.
    void Stop();

    // The frame showing now; null without a clip.
    const VideoFrame* currentFrame() const;
    // Seconds into the clip.
    double clipTime() const { return time_; }

private:
    void reachEnd();

    double time_ = 0.0;
    bool atEnd_ = false;
};

}  // namespace bm
