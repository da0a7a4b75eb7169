#pragma once
// The game's sound effects: a looping environment sound on the manager's own
// source, one-shot effects for card and interface events, skill sounds and
// the player's running sound. Clip names and the loop are template values
// (content/ui/AudioManager.json); the effect volume is the player's setting.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Singleton.h"

namespace engine {
class AudioSource;
}

namespace tovran {

class UITuning;
enum class UISound;

class AudioManager : public engine::Singleton<AudioManager> {
public:
    // Clips (template values).
    std::string killDeathAudio, mouseEnterAudio, mouseDownAudio, passDownAudio, environmentAudio,
        openUIAudio, drawCardAudio, pickupCardAudio, putdownCardAudio, rewardCoinAudio,
        rewardCardAudio, destoryCardAudio, unlockCardAudio, playerRunAudio;

    // The looping effect source, the running sound's source, and the source
    // one-shots are played on (scaled by the listener volume, which the
    // other two ignore).
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::AudioSource> runAudioSource;
    engine::Ref<engine::AudioSource> oneShotSource;
    float sfxVolume = 0.5f;
    float audioVolume = 0.5f;
    // The one-shot clip played within the last kRepeatGuard seconds.
    std::string lastClip;
    static constexpr float kRepeatGuard = 0.05f;

    static AudioManager* GetInstance() { return Singleton<AudioManager>::GetInstance(); }
    // Makes an "AudioManager" object when the scene has none.
    static void Init();
    // A content clip name as a file under the content root.
    static std::string ClipPath(const std::string& name);
    void ReadTuning(UITuning& file);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetAudioVolume(float volume);
    float GetAudioVolume() const { return audioVolume; }
    void SetSFXVolume(float volume);
    float GetSFXVolume() const { return sfxVolume; }

    // A looping clip replaces the environment loop; a one-shot overlaps
    // everything else but is dropped when the same clip played just before.
    // Nothing plays while a battle is being set up.
    void PlaySound(const std::string& clip, bool loop);
    void Pause();
    void Stop();
    void Contine();

    void DrawCardAudio() { PlaySound(drawCardAudio, false); }
    void OpenUIAudio() { PlaySound(openUIAudio, false); }
    void RewardCoinAudio() { PlaySound(rewardCoinAudio, false); }
    void RewardCardAudio() { PlaySound(rewardCardAudio, false); }
    void DestoryCardAudio() { PlaySound(destoryCardAudio, false); }
    void PickUpCardAudio() { PlaySound(pickupCardAudio, false); }
    void PutDownCardAudio() { PlaySound(putdownCardAudio, false); }
    void UnlockCardAudio() { PlaySound(unlockCardAudio, false); }
    void KillDeathAudio() { PlaySound(killDeathAudio, false); }
    void MouseEnterAudio() { PlaySound(mouseEnterAudio, false); }
    void MouseDownAudio() { PlaySound(mouseDownAudio, false); }
    void PassDownAudio() { PlaySound(passDownAudio, false); }
    // The interface's sounds by name.
    void Play(UISound sound);

    // The player's running sound (its unit's moveSound) on or off, and
    // paused or resumed while it runs.
    void PlayerRunAudio(bool play);
    void PauseRunAudio(bool pause);

private:
    engine::Sequence ForgetLastClip();
};

}  // namespace tovran
