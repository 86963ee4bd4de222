#pragma once
// While one of these lives, the process's standard error goes nowhere. Sound libraries
// (ALSA, PulseAudio) print pages of their own to it while SDL probes for a device that a
// machine without a sound card does not have; the game then says what happened in one
// line of its own once this is gone.
namespace bm {

class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;  // the real standard error, restored at the end
};

}  // namespace bm
