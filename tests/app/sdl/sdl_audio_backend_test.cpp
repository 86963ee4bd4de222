#include "app/sdl/sdl_audio_backend.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include "core/log/log.h"

namespace bm {
namespace {

// Sets environment variables for one test and puts them back after, since SDL
// chooses its audio driver from them.
class ScopedEnv {
public:
    void set(const char* name, const std::string& value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                setenv(it->first, it->second->c_str(), 1);
            else
                unsetenv(it->first);
        }
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST(SdlAudioBackend, NoDeviceGivesOneLineAndNoBackend) {
    ScopedEnv env;
    env.set("SDL_AUDIODRIVER", "no-such-driver");
    Log log;
    log.setEcho(false);
    EXPECT_EQ(SdlAudioBackend::open(log), nullptr);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_NE(log.entries()[0].text.find("no sound"), std::string::npos) << log.entries()[0].text;
}

// SDL's "disk" driver plays into a file at the device's pace (a buffer about every 23 ms):
// what a speaker would get.
TEST(SdlAudioBackend, MixesVoicesIntoEveryChannelClippedAndFinishesThem) {
    const auto file =
        std::filesystem::temp_directory_path() / ("brindlemoor-audio-" + std::to_string(::getpid()) + ".raw");
    std::vector<float> out;
    {
        ScopedEnv env;
        env.set("SDL_AUDIODRIVER", "disk");
        env.set("SDL_DISKAUDIOFILE", file.string());
        Log log;
        log.setEcho(false);
        auto backend = SdlAudioBackend::open(log);
        ASSERT_NE(backend, nullptr) << (log.entries().empty() ? "" : log.entries()[0].text);
        EXPECT_GE(backend->channels(), 1);
        // Two loud voices add up past full scale; 0.05 s each at 44100 Hz.
        auto clip = std::make_shared<AudioClip>("tone", std::vector<float>(2205, 0.8f));
        backend->setPaused(true);
        auto a = backend->play(clip, 1.0f, 1.0f, false, AudioBus::Effects);
        auto b = backend->play(clip, 1.0f, 1.0f, false, AudioBus::Effects);
        EXPECT_NE(a, 0u);
        EXPECT_NE(b, a);
        EXPECT_TRUE(backend->isPlaying(a));
        backend->setPaused(false);
        // About 0.1 s of play at the device's pace; the limit only ends a run whose voices never
        // finish, and is far above that so a device thread starved by a busy machine still gets there.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while ((backend->isPlaying(a) || backend->isPlaying(b)) && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_FALSE(backend->isPlaying(a));
        EXPECT_FALSE(backend->isPlaying(b));
        const int channels = backend->channels();
        backend.reset();
        std::ifstream in(file, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        out.resize(bytes.size() / sizeof(float));
        std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
        ASSERT_GE(out.size(), static_cast<size_t>(2205 * channels));
        float peak = 0.0f;
        int clipped = 0;
        for (size_t i = 0; i + channels <= out.size(); i += channels) {
            for (int c = 1; c < channels; ++c) ASSERT_EQ(out[i + c], out[i]) << "frame " << i / channels;
            peak = std::max(peak, std::fabs(out[i]));
            clipped += out[i] == 1.0f;
        }
        EXPECT_LE(peak, 1.0f);
        // 1.6 is clipped to full scale for most of the clip's 2205 frames (not the fades).
        EXPECT_GT(clipped, 1500);
        // After the clip: silence.
        EXPECT_EQ(out[out.size() - channels], 0.0f);
    }
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace bm
