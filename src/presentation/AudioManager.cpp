/*
 * Plays sound effects through three sources: one for the environment loop, one for the running
 * sound and one for overlapping one-shots. Awake makes the sources and hands the battle, the
 * buttons and the interface functions that look up the current manager at each call. Start then
 * applies the saved volume and begins the environment loop. Interface sounds go from Play through
 * a named method to PlaySound, which splits loops from one-shots and uses lastClip to drop quick
 * repeats.
 */
#include "presentation/AudioManager.h"

#include <algorithm>

#include "battle/GameManager.h"
#include "battle/GameServices.h"
#include "data/Unit.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "run/SaveKeys.h"
#include "run/SaveManager.h"
#include "ui/shell/UIButton.h"
#include "ui/shell/UISounds.h"
#include "ui/shell/UITuning.h"

namespace tovran {

namespace {

// Reuses a source already on the object, so Awake does not add a second one beside it.
engine::AudioSource* SourceOn(engine::GameObject* g) {
    if (auto* s = g->GetComponent<engine::AudioSource>()) return s;
    return g->AddComponent<engine::AudioSource>();
}

}  // namespace

void AudioManager::Init() {
    if (GetInstance()) return;
    engine::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
}

// A bare name is put under audio/, so "click" becomes "audio/click". A name holding a slash counts
// as a path already and stays as it is, and an empty name stays empty instead of turning into the
// bare folder.
std::string AudioManager::ClipPath(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos) return name;
    return "audio/" + name;
}

// Each key must match the tuning file letter for letter, "destoryCardAudio" included: correcting
// the spelling here alone would cut the clip off from its entry.
void AudioManager::ReadTuning(UITuning& t) {
    t.Read("killDeathAudio", killDeathAudio);
    t.Read("mouseEnterAudio", mouseEnterAudio);
    t.Read("mouseDownAudio", mouseDownAudio);
    t.Read("passDownAudio", passDownAudio);
    t.Read("environmentAudio", environmentAudio);
    t.Read("openUIAudio", openUIAudio);
    t.Read("drawCardAudio", drawCardAudio);
    t.Read("pickupCardAudio", pickupCardAudio);
    t.Read("putdownCardAudio", putdownCardAudio);
    t.Read("rewardCoinAudio", rewardCoinAudio);
    t.Read("rewardCardAudio", rewardCardAudio);
    t.Read("destoryCardAudio", destoryCardAudio);
    t.Read("unlockCardAudio", unlockCardAudio);
    t.Read("playerRunAudio", playerRunAudio);
    t.Done();
}

void AudioManager::Awake() {
    Singleton<AudioManager>::Awake();
    UITuning file = UITuning::Load("AudioManager");
    // The clip names have to be read before Start, which plays environmentAudio.
    ReadTuning(file);
    engine::AudioSource* source = SourceOn(gameObject());
    source->loop = false;
    source->ignoreListenerVolume = true;
    source->SetVolume(audioVolume);
    audioSource.Reset(source);
    engine::GameObject* run = engine::GameObject::Create("RunAudio");
    run->SetParent(gameObject(), false);
    auto* runSource = run->AddComponent<engine::AudioSource>();
    runSource->ignoreListenerVolume = true;
    runSource->loop = true;
    runAudioSource.Reset(runSource);
    engine::GameObject* shots = engine::GameObject::Create("OneShots");
    shots->SetParent(gameObject(), false);
    oneShotSource.Reset(shots->AddComponent<engine::AudioSource>());
    // Skills and buttons reach their sounds through the manager of the scene.
    GameServices::Get().playSound = [](const std::string& clip, bool loop) {
        if (AudioManager* m = GetInstance()) m->PlaySound(clip, loop);
    };
    UIButton::SetMouseDownAudio([] {
        if (AudioManager* m = GetInstance()) m->MouseDownAudio();
    });
    UISounds::SetPlayer([](UISound sound) {
        if (AudioManager* m = GetInstance()) m->Play(sound);
    });
}

void AudioManager::Start() {
    // The level comes first, so the environment loop starts at the saved volume and not at the
    // default of 0.5.
    SetAudioVolume(SaveManager::Get(SaveKeys::AudioVolume));
    PlaySound(environmentAudio, true);
}

void AudioManager::OnDestroy() {
    // A newer scene's manager may have installed its own players already.
    if (GetInstance() != this) return;
    // After this the battle, the buttons and the interface hold no function of this manager; the
    // next manager's Awake installs its own.
    GameServices::Get().playSound = nullptr;
    UIButton::SetMouseDownAudio(nullptr);
    UISounds::SetPlayer(nullptr);
}

// There is no default case: a sound added to UISound plays nothing until it gets a case here.
void AudioManager::Play(UISound sound) {
    switch (sound) {
        case UISound::DrawCard:
            return DrawCardAudio();
        case UISound::OpenUI:
            return OpenUIAudio();
        case UISound::RewardCoin:
            return RewardCoinAudio();
        case UISound::RewardCard:
            return RewardCardAudio();
        case UISound::DestoryCard:
            return DestoryCardAudio();
        case UISound::PickUpCard:
            return PickUpCardAudio();
        case UISound::PutDownCard:
            return PutDownCardAudio();
        case UISound::UnlockCard:
            return UnlockCardAudio();
        case UISound::KillDeath:
            return KillDeathAudio();
        case UISound::MouseEnter:
            return MouseEnterAudio();
        case UISound::MouseDown:
            return MouseDownAudio();
        case UISound::PassDown:
            return PassDownAudio();
    }
}

// Clamps, applies and stores in one step, so a request for 1.3 plays and is saved as 1. The
// one-shot source is left out because PlaySound gives it the level with each clip.
void AudioManager::SetAudioVolume(float volume) {
    audioVolume = std::clamp(volume, 0.0f, 1.0f);
    if (audioSource) audioSource->SetVolume(audioVolume);
    if (runAudioSource) runAudioSource->SetVolume(audioVolume);
    SaveManager::Set(SaveKeys::AudioVolume, audioVolume);
}

void AudioManager::SetSFXVolume(float volume) {
    // This level is kept apart from audioVolume: it goes to the listener, which both looping
    // sources ignore, so it changes one-shots only. It is neither clamped nor saved here.
    sfxVolume = volume;
    engine::Audio::SetMasterVolume(volume);
    engine::AudioSource::ApplyVolumeToAll();
}

void AudioManager::PlaySound(const std::string& clip, bool loop) {
    if (clip.empty()) return;
    // The main menu has no battle: its sounds always play.
    if (GameManager* game = GameManager::GetInstance();
        game && game->gameState == GameState::BattleStart)
        return;
    // Loops skip the repeat guard and leave lastClip alone. The replaced clip is not remembered,
    // so the environment loop returns only when someone asks for it again.
    if (loop) {
        if (!audioSource) return;
        audioSource->Stop();
        audioSource->clip = ClipPath(clip);
        audioSource->loop = true;
        audioSource->Play();
        return;
    }
    // Only the latest name is guarded. Clip A at 0 s and again at 0.03 s sounds once, and the
    // dropped request does not extend the guard, so A sounds again at 0.06 s. With B in between,
    // both plays of A are heard.
    if (clip == lastClip || !oneShotSource) return;
    oneShotSource->PlayOneShot(ClipPath(clip), audioVolume);
    lastClip = clip;
    // The old timer is stopped first, or it would clear the newer clip's name early: A at 0 s and
    // B at 0.03 s would leave B guarded for just 0.02 s.
    StopSequence("ForgetLastClip");
    StartSequence("ForgetLastClip", ForgetLastClip());
}

engine::Sequence AudioManager::ForgetLastClip() {
    // Real time: with the game paused under a panel, a second press of a
    // button still sounds.
    co_await engine::WaitSecondsRealtime{kRepeatGuard};
    lastClip.clear();
}

void AudioManager::Pause() {
    if (audioSource) audioSource->Pause();
}

void AudioManager::Stop() {
    if (audioSource) audioSource->Stop();
}

void AudioManager::Contine() {
    if (audioSource) audioSource->Play();
}

void AudioManager::PlayerRunAudio(bool play) {
    if (!runAudioSource) return;
    if (!play) {
        runAudioSource->Stop();
        return;
    }
    // The clip is read from the unit at each start, so a change of player or moveSound is picked
    // up. With no battle, player or sound the source is left untouched.
    GameManager* game = GameManager::GetInstance();
    if (!game || !game->player || game->player->moveSound.empty()) return;
    runAudioSource->clip = ClipPath(game->player->moveSound);
    runAudioSource->Play();
}

void AudioManager::PauseRunAudio(bool pause) {
    GameManager* game = GameManager::GetInstance();
    // Only a unit in the Run state is paused or resumed, so resuming cannot bring the sound back
    // for a player who has stopped running.
    if (!runAudioSource || !game || !game->player || game->player->GetUnitState() != UnitState::Run)
        return;
    if (pause)
        runAudioSource->Pause();
    else
        runAudioSource->UnPause();
}

}  // namespace tovran
