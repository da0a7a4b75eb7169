/*
 * Drives one audio source from two state fields: musicState says which kind of music is wanted,
 * playState whether it should be sounding. Scene start, the boss hook and the shop call set both
 * and go through PlayMusic, which swaps the clip at once or starts a fade. The CheckLoop sequence
 * polls the source once a second and restarts the wanted kind when it has fallen silent. Awake has
 * to run first, since it finds or adds the source.
 */
#include "presentation/MusicManager.h"

#include <algorithm>

#include "battle/BattleServices.h"
#include "data/Enums.h"
#include "data/ListRandomUtility.h"
#include "data/Scene.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Application.h"
#include "presentation/AudioManager.h"
#include "run/Archive.h"
#include "run/ArchiveManager.h"
#include "run/SaveKeys.h"
#include "run/SaveManager.h"
#include "run/SceneManager.h"
#include "ui/shell/UITuning.h"

namespace tovran {

void MusicManager::ReadTuning(UITuning& t) {
    t.Read("menuMusics", menuMusics);
    t.Read("shopMusic", shopMusic);
    t.Done();
}

void MusicManager::Awake() {
    Singleton<MusicManager>::Awake();
    UITuning file = UITuning::Load("MusicManager");
    ReadTuning(file);
    engine::AudioSource* source = gameObject()->GetComponent<engine::AudioSource>();
    if (!source) source = gameObject()->AddComponent<engine::AudioSource>();
    musicSource.Reset(source);
    source->loop = false;
    // SetSFXVolume changes the master volume; ignoring it keeps the music level independent of the
    // effects setting.
    source->ignoreListenerVolume = true;
    SetMusicVolume(SaveManager::Get(SaveKeys::MusicVolume));
    source->SetVolume(Level());
    SetSFXVolume(sfxVolume);
    // Only Playing turns into Pause, so coming back resumes just what the pause stopped. While the
    // state is Pause, CheckLoop does not take the silent source for ended music.
    pauseListener_ = engine::Application::AddPauseListener([this](bool paused) {
        if (paused && playState == PlayState::Playing) {
            playState = PlayState::Pause;
            if (musicSource) musicSource->Pause();
        } else if (!paused && playState == PlayState::Pause) {
            playState = PlayState::Playing;
            if (musicSource) musicSource->UnPause();
        }
    });
    // The board calls for the boss's music when the boss enters.
    BattleServices::SetBossMusicPlayer([] {
        if (MusicManager* m = GetInstance()) m->PlayBossBackgroundMusic();
    });
}

void MusicManager::Start() {
    StartSequence("CheckLoop", CheckLoop());
    StartSceneMusic();
}

void MusicManager::OnDestroy() {
    engine::Application::RemovePauseListener(pauseListener_);
    // A manager that is no longer the current instance leaves the hook alone, as the current one
    // may be using it.
    if (GetInstance() == this) BattleServices::SetBossMusicPlayer(nullptr);
}

// Clamped to 0..1 and applied at once, even during a fade. The source gets half of it through
// Level(): 0.8 is stored and saved, 0.4 is played.
void MusicManager::SetMusicVolume(float volume) {
    musicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (musicSource) musicSource->SetVolume(Level());
    SaveManager::Set(SaveKeys::MusicVolume, musicVolume);
}

void MusicManager::SetSFXVolume(float volume) {
    sfxVolume = volume;
    engine::Audio::SetMasterVolume(volume);
    engine::AudioSource::ApplyVolumeToAll();
}

void MusicManager::SetMusicList(const Scene& scene) {
    sceneMusics = scene.normalAudioClips;
    bossMusics = scene.bossAudioClips;
}

void MusicManager::StartSceneMusic() {
    engine::Scene* scene = engine::Scenes::Current();
    if (scene && scene->name() == "Main") {
        // A copy, because PlayBackgroundMusic removes tracks from sceneMusics as it plays them;
        // menuMusics stays whole.
        sceneMusics = menuMusics;
        PlayBackgroundMusic();
        return;
    }
    SceneManager* scenes = SceneManager::GetInstance();
    std::shared_ptr<Scene> current = scenes ? scenes->GetCurrentScene() : nullptr;
    if (current) SetMusicList(*current);
    ArchiveManager* archive = ArchiveManager::GetInstance();
    if (archive && archive->currentArchive &&
        archive->currentArchive->archiveState == ArchiveState::Shop)
        PlayShopMusic(true);
    else
        PlayBackgroundMusic();
}

void MusicManager::PlayBackgroundMusic() {
    musicState = MusicState::Background;
    if (sceneMusics.empty()) {
        if (playedSceneMusics.empty()) return;
        sceneMusics = std::move(playedSceneMusics);
        playedSceneMusics.clear();
    }
    // With A and B left and A last played, only B is a candidate. A follows and empties the list;
    // the refill holds both again, but A is barred, so B opens the new cycle.
    std::vector<std::string> candidates;
    for (const std::string& track : sceneMusics)
        if (track != lastPlayedMusic) candidates.push_back(track);
    playState = PlayState::Playing;
    if (candidates.empty()) {
        // Only the track just played is left: the monitor picks it again a
        // second later, when it is a candidate once more.
        lastPlayedMusic.clear();
        return;
    }
    // The music stream is unseeded: what plays never moves a seeded run's draws.
    const std::string pick = ListRandomUtility::GetRandom(candidates, SeedKey::Music);
    sceneMusics.erase(std::find(sceneMusics.begin(), sceneMusics.end(), pick));
    playedSceneMusics.push_back(pick);
    lastPlayedMusic = pick;
    PlayMusic(pick, false);
}

void MusicManager::PlayBossBackgroundMusic() {
    musicState = MusicState::Boss;
    // Unseeded as well: the boss's track is presentation, not a rule.
    const std::string pick = ListRandomUtility::GetRandom(bossMusics, SeedKey::Music);
    lastPlayedMusic = pick;
    PlayMusic(pick, true);
    playState = PlayState::Playing;
}

// lastPlayedMusic is left alone, so the background cycle still knows which track it played last;
// CheckLoop restarts the shop from shopMusic.
void MusicManager::PlayShopMusic(bool fade) {
    musicState = MusicState::Shop;
    PlayMusic(shopMusic, fade);
    playState = PlayState::Playing;
}

// An empty name or a missing source leaves whatever is playing as it is. Both ways stop a running
// fade first, since an older one would go on changing the volume and could put its own clip in.
void MusicManager::PlayMusic(const std::string& clip, bool fade) {
    if (clip.empty() || !musicSource) return;
    if (!fade) {
        StopSequence("MusicFadeInAndOut");
        musicSource->Stop();
        musicSource->clip = AudioManager::ClipPath(clip);
        musicSource->loop = true;
        musicSource->SetVolume(Level());
        musicSource->Play();
        return;
    }
    StopSequence("MusicFadeInAndOut");
    StartSequence("MusicFadeInAndOut", MusicFadeInAndOut(clip));
}

bool MusicManager::IsFading() const {
    return IsSequenceRunning("MusicFadeInAndOut");
}

// The name is taken by value because the caller's string may be gone after the first wait. A step
// is 0.05 of the volume setting and Level() is 0.5 of it, so each direction takes about ten steps,
// or one second: at 0.8 the source falls from 0.4 to 0 by 0.04.
engine::Sequence MusicManager::MusicFadeInAndOut(std::string next) {
    // The step follows the volume setting as it is at each step, and a
    // volume of 0 switches the track at once instead of waiting for ever.
    while (musicSource && musicSource->volume() > 0 && musicVolume > 0) {
        musicSource->SetVolume(std::max(0.0f, musicSource->volume() - 0.05f * musicVolume));
        co_await engine::WaitSecondsRealtime{kFadeStepTime};
    }
    if (!musicSource) co_return;
    musicSource->SetVolume(0);
    musicSource->Stop();
    musicSource->clip = AudioManager::ClipPath(next);
    musicSource->loop = true;
    musicSource->Play();
    while (musicSource && musicVolume > 0 && musicSource->volume() < Level()) {
        musicSource->SetVolume(std::min(Level(), musicSource->volume() + 0.05f * musicVolume));
        co_await engine::WaitSecondsRealtime{kFadeStepTime};
    }
    if (musicSource) musicSource->SetVolume(Level());
}

engine::Sequence MusicManager::CheckLoop() {
    while (true) {
        co_await engine::WaitSecondsRealtime{kCheckTime};
        // A fade may run over a source that is still silent, as when a scene starts in the shop;
        // restarting then would cancel it.
        if (playState != PlayState::Playing || !musicSource || musicSource->isPlaying() ||
            IsFading())
            continue;
        playState = PlayState::None;
        switch (musicState) {
            case MusicState::Shop:
                PlayMusic(shopMusic, false);
                break;
            case MusicState::Boss:
                PlayMusic(lastPlayedMusic, false);
                break;
            case MusicState::Background:
                PlayBackgroundMusic();
                break;
            case MusicState::None:
                break;
        }
        // PlayBackgroundMusic returns without setting Playing when both lists are empty; setting
        // it here keeps the check going.
        if (musicState != MusicState::None) playState = PlayState::Playing;
    }
}

}  // namespace tovran
