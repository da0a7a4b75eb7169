#pragma once
// The game's music: one track at a time on the manager's own source. The
// scene's normal tracks play in a shuffled cycle without a track following
// itself, a boss track when the boss enters, the shop's track in the shop;
// tracks cross-fade, and a monitor restarts music that has stopped. The menu
// list and the shop track are template values (content/ui/MusicManager.json).
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Singleton.h"

namespace engine {
class AudioSource;
}

namespace tovran {

class Scene;
class UITuning;

enum class MusicState : int { None = 0, Background = 1, Boss = 2, Shop = 3 };
enum class PlayState : int { None = 0, Playing = 1, Pause = 2 };

class MusicManager : public engine::Singleton<MusicManager> {
public:
    engine::Ref<engine::AudioSource> musicSource;
    // Normal tracks not yet played in this cycle, and the scene's boss tracks.
    std::vector<std::string> sceneMusics;
    std::vector<std::string> bossMusics;
    float sfxVolume = 0.5f;
    float musicVolume = 0.5f;
    std::string shopMusic;
    std::vector<std::string> playedSceneMusics;
    std::vector<std::string> playedBossMusics;
    std::string lastPlayedMusic;
    MusicState musicState = MusicState::None;
    PlayState playState = PlayState::None;
    // The main menu's tracks (template value).
    std::vector<std::string> menuMusics;
    // Seconds between fade steps and between restart checks (real time).
    static constexpr float kFadeStepTime = 0.1f;
    static constexpr float kCheckTime = 1.0f;

    static MusicManager* GetInstance() { return Singleton<MusicManager>::GetInstance(); }
    void ReadTuning(UITuning& file);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetMusicVolume(float volume);
    float GetMusicVolume() const { return musicVolume; }
    void SetSFXVolume(float volume);
    float GetSFXVolume() const { return sfxVolume; }

    // The scene's tracks; the cycle of played tracks carries on.
    void SetMusicList(const Scene& scene);
    void PlayBackgroundMusic();
    void PlayBossBackgroundMusic();
    void PlayShopMusic(bool fade);
    void PlayMusic(const std::string& clip, bool fade);
    bool IsFading() const;

    // What a scene starts with: the menu's tracks in the main menu; in the
    // game scene the run's scene, or the shop's track when the run stands in
    // the shop.
    void StartSceneMusic();

private:
    engine::Sequence MusicFadeInAndOut(std::string next);
    engine::Sequence CheckLoop();
    float Level() const { return musicVolume * 0.5f; }
    int pauseListener_ = 0;
};

}  // namespace tovran
