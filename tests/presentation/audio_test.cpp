// Sound effects and music as the player hears them, through a backend that
// records every clip started: the repeat guard, the shuffled track cycle, the
// boss and shop tracks, cross-fades, the restart monitor, the application's
// pause and the stored volumes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleServices.h"
#include "battle/GameServices.h"
#include "data/Scene.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Application.h"
#include "presentation/AudioManager.h"
#include "presentation/MusicManager.h"
#include "run/SaveKeys.h"
#include "run/SaveManager.h"
#include "support/EngineFixture.h"
#include "ui/shell/UISounds.h"
#include "ui/shell/UITuning.h"

namespace tovran {
namespace {

// Looping voices play until stopped; single plays end at once.
class RecordingBackend : public engine::AudioBackend {
public:
    struct Voice {
        std::string clip;
        bool loop = false;
        bool playing = false;
        float volume = 0;
    };
    std::vector<std::string> started;
    std::map<int, Voice> voices;

    int Play(const std::string& clip, bool loop, float volume) override {
        started.push_back(clip);
        voices[next_] = {clip, loop, loop, volume};
        return next_++;
    }
    void SetVolume(int voice, float volume) override { voices[voice].volume = volume; }
    void Pause(int voice) override { voices[voice].playing = false; }
    void Resume(int voice) override { voices[voice].playing = voices[voice].loop; }
    void Stop(int voice) override { voices[voice].playing = false; }
    bool IsPlaying(int voice) override { return voices.count(voice) && voices[voice].playing; }
    int Count(const std::string& clip) const {
        int n = 0;
        for (const std::string& c : started) n += c == clip;
        return n;
    }

private:
    int next_ = 1;
};

class AudioTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Log::SetEnabled(false);
        auto owned = std::make_unique<RecordingBackend>();
        backend = owned.get();
        engine::Audio::SetBackend(std::move(owned));
        UITuning::SetDirectory(std::filesystem::path(TOVRAN_CONTENT_DIR) / "ui");
        GameServices::Reset();
        BattleServices::Reset();
        engine::Application::Reset();
    }
    void TearDown() override {
        engine::Audio::SetBackend(nullptr);
        engine::Application::Reset();
        engine::Log::SetEnabled(true);
        EngineFixture::TearDown();
    }
    AudioManager* Sounds() {
        auto* m = engine::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
        Step();
        return m;
    }
    MusicManager* Music(std::vector<std::string> tracks, std::vector<std::string> boss = {}) {
        auto* m = engine::GameObject::Create("MusicManager")->AddComponent<MusicManager>();
        Step();  // its first frame plays the test scene's (empty) list
        Scene scene;
        scene.normalAudioClips = std::move(tracks);
        scene.bossAudioClips = std::move(boss);
        m->SetMusicList(scene);
        return m;
    }
    // The clip the music source holds, as the content names it.
    static std::string Playing(const MusicManager* m) {
        const std::string& clip = m->musicSource->clip;
        return clip.rfind("audio/", 0) == 0 ? clip.substr(6) : clip;
    }
    RecordingBackend* backend = nullptr;
};

TEST_F(AudioTest, OneShotsRepeatOnlyAfterTheGuardEvenWhileTheGameIsPaused) {
    AudioManager* sounds = Sounds();
    // Two draws in one frame sound once; another sound in that frame sounds too.
    sounds->DrawCardAudio();
    sounds->DrawCardAudio();
    sounds->PassDownAudio();
    EXPECT_EQ(backend->Count("audio/sfx_card"), 1);
    EXPECT_EQ(backend->Count("audio/sfx_turn"), 1);
    // With game time stopped under a panel, a second press after the guard
    // still sounds: the guard runs on real time.
    engine::Time::timeScale = 0;
    UISounds::Play(UISound::MouseDown);
    UISounds::Play(UISound::MouseDown);
    EXPECT_EQ(backend->Count("audio/sfx_click"), 1);
    Step(6);
    UISounds::Play(UISound::MouseDown);
    EXPECT_EQ(backend->Count("audio/sfx_click"), 2);
    engine::Time::timeScale = 1;
    // A skill's sound reaches the manager through the battle's seam.
    Step(6);
    GameServices::PlaySound("sfx_hit", false);
    EXPECT_EQ(backend->Count("audio/sfx_hit"), 1);
    // The effect volume is the player's setting and is kept.
    sounds->SetAudioVolume(0.8f);
    EXPECT_FLOAT_EQ(SaveManager::Get(SaveKeys::AudioVolume), 0.8f);
    engine::Destroy(sounds->gameObject());
    Step();
    UISounds::Play(UISound::PassDown);
    EXPECT_EQ(backend->Count("audio/sfx_turn"), 1) << "a destroyed manager plays nothing";
}

TEST_F(AudioTest, EveryClipTheManagersNameIsInTheContent) {
    AudioManager* sounds = Sounds();
    MusicManager* music = Music({});
    std::vector<std::string> clips = music->menuMusics;
    clips.push_back(music->shopMusic);
    for (const std::string* c :
         {&sounds->killDeathAudio, &sounds->mouseEnterAudio, &sounds->mouseDownAudio,
          &sounds->passDownAudio, &sounds->environmentAudio, &sounds->openUIAudio,
          &sounds->drawCardAudio, &sounds->pickupCardAudio, &sounds->putdownCardAudio,
          &sounds->rewardCoinAudio, &sounds->rewardCardAudio, &sounds->destoryCardAudio,
          &sounds->unlockCardAudio, &sounds->playerRunAudio})
        if (!c->empty()) clips.push_back(*c);
    EXPECT_GE(clips.size(), 12u);
    for (const std::string& clip : clips)
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(TOVRAN_CONTENT_DIR) /
                                                     (AudioManager::ClipPath(clip) + ".wav")))
            << clip;
}

TEST_F(AudioTest, NormalTracksCycleWithoutATrackFollowingItself) {
    MusicManager* music = Music({"a", "b", "c"});
    std::vector<std::string> picks;
    for (int i = 0; i < 12; ++i) {
        music->PlayBackgroundMusic();
        picks.push_back(Playing(music));
    }
    for (size_t i = 1; i < picks.size(); ++i) EXPECT_NE(picks[i], picks[i - 1]) << i;
    // Every cycle of three plays each track once.
    for (size_t cycle = 0; cycle + 3 <= picks.size(); cycle += 3) {
        std::vector<std::string> one(picks.begin() + static_cast<long>(cycle),
                                     picks.begin() + static_cast<long>(cycle) + 3);
        std::sort(one.begin(), one.end());
        EXPECT_EQ(one, (std::vector<std::string>{"a", "b", "c"})) << cycle;
    }
    EXPECT_EQ(music->playState, PlayState::Playing);
}

TEST_F(AudioTest, ASingleTrackThatStopsStartsAgainAfterTheMonitorsGap) {
    MusicManager* music = Music({"only"});
    music->PlayBackgroundMusic();
    ASSERT_EQ(Playing(music), "only");
    const int before = backend->Count("audio/only");
    music->musicSource->Stop();
    // The monitor checks once a second; the only track is the one just
    // played, so it comes back at the check after.
    Step(60 * 3);
    EXPECT_EQ(backend->Count("audio/only"), before + 1);
    EXPECT_TRUE(music->musicSource->isPlaying());
}

TEST_F(AudioTest, BossAndShopTracksCrossFadeAndTheMonitorRestartsThem) {
    MusicManager* music = Music({"a"}, {"boss"});
    music->musicVolume = 1;
    music->PlayBackgroundMusic();
    // The board calls for the boss through the battle's seam.
    BattleServices::PlayBossBackgroundMusic();
    EXPECT_EQ(music->musicState, MusicState::Boss);
    EXPECT_TRUE(music->IsFading());
    // Ten steps down and ten up, 0.1 s apart: about two seconds.
    Step(45);
    EXPECT_EQ(Playing(music), "a") << "still fading out";
    EXPECT_LT(music->musicSource->volume(), 0.5f);
    Step(30);
    EXPECT_EQ(Playing(music), "boss") << "switched halfway";
    EXPECT_TRUE(music->IsFading());
    Step(60);
    EXPECT_EQ(Playing(music), "boss");
    EXPECT_FALSE(music->IsFading());
    EXPECT_FLOAT_EQ(music->musicSource->volume(), 0.5f);
    // A stopped boss track is restarted as itself.
    music->musicSource->Stop();
    Step(70);
    EXPECT_TRUE(music->musicSource->isPlaying());
    EXPECT_EQ(Playing(music), "boss");
    music->PlayShopMusic(false);
    EXPECT_EQ(Playing(music), "music_shop");
    EXPECT_EQ(music->musicState, MusicState::Shop);
}

TEST_F(AudioTest, AFadeAtVolumeZeroSwitchesAtOnceAndStaysSilent) {
    MusicManager* music = Music({"a", "b"});
    music->SetMusicVolume(0);
    EXPECT_FLOAT_EQ(SaveManager::Get(SaveKeys::MusicVolume), 0);
    music->PlayMusic("b", true);
    Step(2);
    EXPECT_FALSE(music->IsFading());
    EXPECT_EQ(Playing(music), "b");
    EXPECT_FLOAT_EQ(music->musicSource->volume(), 0);
}

TEST_F(AudioTest, TheApplicationsPauseHoldsTheMusicAndResumesIt) {
    MusicManager* music = Music({"a"});
    music->PlayBackgroundMusic();
    engine::Application::NotifyPause(true);
    EXPECT_EQ(music->playState, PlayState::Pause);
    EXPECT_FALSE(music->musicSource->isPlaying());
    // Paused music is not "stopped": the monitor leaves it alone.
    const size_t started = backend->started.size();
    Step(60 * 2);
    EXPECT_EQ(backend->started.size(), started);
    engine::Application::NotifyPause(false);
    EXPECT_EQ(music->playState, PlayState::Playing);
    EXPECT_TRUE(music->musicSource->isPlaying());
}

}  // namespace
}  // namespace tovran
