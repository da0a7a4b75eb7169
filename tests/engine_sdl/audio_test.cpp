// Sound sources over a recording backend: volumes with and without the master
// volume, pause and resume, and sound ending with its object.
#include <gtest/gtest.h>

#include <map>

#include "SdlFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"

namespace tovran::test {
namespace {

struct Voice {
    std::string clip;
    bool loop = false;
    float volume = 0;
    bool paused = false;
    bool stopped = false;
};

class RecordingBackend : public engine::AudioBackend {
public:
    explicit RecordingBackend(std::map<int, Voice>& voices) : voices_(voices) {}
    int Play(const std::string& clip, bool loop, float volume) override {
        // Paused and stopped are left out and keep their default of false.
        voices_[next_] = {clip, loop, volume};
        return next_++;
    }
    void SetVolume(int v, float volume) override { voices_[v].volume = volume; }
    void Pause(int v) override { voices_[v].paused = true; }
    void Resume(int v) override { voices_[v].paused = false; }
    // The entry is marked and kept, so a test can still look at a voice after its source is
    // destroyed.
    void Stop(int v) override { voices_[v].stopped = true; }
    bool IsPlaying(int v) override {
        // A lookup with [] would add an empty voice for an unknown number and upset the count of
        // voices. A recorded sound never ends by itself; it plays until paused or stopped.
        auto it = voices_.find(v);
        return it != voices_.end() && !it->second.paused && !it->second.stopped;
    }

private:
    std::map<int, Voice>& voices_;
    int next_ = 1;
};

class AudioTest : public SdlFixture {
protected:
    void SetUp() override {
        SdlFixture::SetUp();
        engine::Audio::SetBackend(std::make_unique<RecordingBackend>(voices));
        engine::Audio::SetMasterVolume(0.5f);
    }
    void TearDown() override {
        engine::Audio::Shutdown();
        // The master volume is shared by the whole program, so it is put back for the tests that
        // follow.
        engine::Audio::SetMasterVolume(1);
        SdlFixture::TearDown();
    }
    std::map<int, Voice> voices;
};

TEST_F(AudioTest, MasterVolumeAppliesUnlessASourceIgnoresIt) {
    auto* music = engine::GameObject::Create("Music")->AddComponent<engine::AudioSource>();
    music->clip = "music/theme";
    music->loop = true;
    music->ignoreListenerVolume = true;
    music->SetVolume(0.8f);
    auto* sfx = engine::GameObject::Create("Sfx")->AddComponent<engine::AudioSource>();
    sfx->SetVolume(0.8f);
    music->Play();
    sfx->PlayOneShot("sfx/click", 0.5f);
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_FLOAT_EQ(voices[1].volume, 0.8f);  // ignores the master
    // Source volume, one-shot scale and master multiply: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(voices[2].volume, 0.8f * 0.5f * 0.5f);
    engine::Audio::SetMasterVolume(1);
    EXPECT_FLOAT_EQ(voices[1].volume, 0.8f);
    music->ignoreListenerVolume = false;
    engine::Audio::SetMasterVolume(0.25f);
    // The music now follows the master, and the change reaches a voice that is already playing:
    // 0.8 * 0.25 = 0.2.
    EXPECT_FLOAT_EQ(voices[1].volume, 0.2f);
}

TEST_F(AudioTest, PauseResumeStopAndDestroy) {
    engine::GameObject* g = engine::GameObject::Create("Env");
    auto* env = g->AddComponent<engine::AudioSource>();
    env->clip = "env/rain";
    env->loop = true;
    EXPECT_FALSE(env->isPlaying());
    env->Play();
    EXPECT_TRUE(env->isPlaying());
    EXPECT_TRUE(voices[1].loop);
    env->Pause();
    EXPECT_FALSE(env->isPlaying());
    EXPECT_TRUE(env->isPaused());
    env->UnPause();
    EXPECT_TRUE(env->isPlaying());
    env->Stop();
    EXPECT_FALSE(env->isPlaying());
    // Playing again after a stop starts a new voice, number 2, which is the one checked after the
    // object is destroyed.
    env->Play();
    engine::Destroy(g);
    Step();
    EXPECT_TRUE(voices[2].stopped);
}

TEST_F(AudioTest, NullBackendKeepsLoopsPlayingUntilStopped) {
    engine::Audio::SetBackend(nullptr);  // the null backend
    EXPECT_TRUE(engine::Audio::backend().IsNull());
    auto* s = engine::GameObject::Create("S")->AddComponent<engine::AudioSource>();
    s->clip = "music/theme";
    s->loop = true;
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    s->loop = false;
    s->Play();
    EXPECT_FALSE(s->isPlaying());  // a single play of unknown length ends at once
}

}  // namespace
}  // namespace tovran::test
