/*
 * Sets up the game's scenes and connects the rules of a run to the interface. InstallGameScenes is
 * called once before any scene is loaded: it fills the service hooks, then registers a builder for
 * the main, game and loading scenes. Loading the main or game scene runs BuildSceneManagers and
 * then the extra step for that scene. Managers are made anew with each scene, so the hooks look
 * them up when called and keep no pointer to them. StartNewRun relies on these registrations,
 * since it loads the main scene itself.
 */
#include "presentation/GameScenes.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "battle/GameServices.h"
#include "data/LanguageManager.h"
#include "data/RandomManager.h"
#include "data/Unit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "presentation/AudioManager.h"
#include "presentation/EffectManager.h"
#include "presentation/KeyEventSource.h"
#include "presentation/MusicManager.h"
#include "run/Achieve.h"
#include "run/ArchiveManager.h"
#include "run/RunServices.h"
#include "run/SaveKeys.h"
#include "run/SaveManager.h"
#include "ui/battle/BattleScreen.h"
#include "ui/dialog/DialogManager.h"
#include "ui/menu/UIMainPanel.h"
#include "ui/options/UIOption.h"
#include "ui/panels/UIMask.h"
#include "ui/score/UIEventObject.h"
#include "ui/shell/UILoading.h"
#include "ui/shell/UIManager.h"

namespace tovran {

// The two names are defined in different places and must agree, or a new run would ask for a scene
// nobody registered. The string_view makes this a comparison of the text, not of the pointers.
static_assert(std::string_view(kGameSceneName) == ArchiveManager::kBattleScene,
              "a run starts in the game scene");

// Builds the layers from the bottom up. The shell and run layers need the battle layer, and the
// screens, dialogs and sound need the shell, so with battle or ui switched off those options have
// no effect. Only the key source stands by itself. The result holds null for each layer left out,
// provided SceneManagers starts out empty.
SceneManagers BuildSceneManagers(const engine::Scene& scene, const SceneOptions& options) {
    SceneManagers built;
    built.holder = engine::GameObject::Create("Managers");
    if (options.battle) {
        built.battle = AddBattleLayer(*built.holder, options.battleLayer);
        if (options.ui) built.ui = AddShellLayer(*built.holder, options.addUIManager);
        // The run layer is told whether this is the main scene.
        if (options.run) built.run = AddRunLayer(*built.holder, scene.name() == kMainSceneName);
    }
    if (options.keys) engine::GameObject::Create("Keys")->AddComponent<KeyEventSource>();
    if (options.battleScreen && built.ui && scene.name() == kGameSceneName) BattleScreen::Build();
    if (options.hints && built.ui && scene.name() == kGameSceneName)
        engine::GameObject::Create("Hints")->AddComponent<UIHintListener>();
    if (options.menuScreen && built.ui && scene.name() == kMainSceneName) UIMainPanel::Build();
    // Unlike the menu panel, the dialog manager is made in the game scene too.
    if (options.menuScreen && built.ui)
        engine::GameObject::Create("DialogManager")->AddComponent<DialogManager>();
    if (options.audio && built.ui) {
        engine::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
        engine::GameObject::Create("MusicManager")->AddComponent<MusicManager>();
    }
    return built;
}

void RegisterGameScenes(const SceneOptions& options,
                        std::function<void(engine::Scene&)> afterBuild) {
    // The options and the extra step are captured by value, because the builder runs at each later
    // load, long after this function has returned. The extra step comes last so that it finds the
    // managers in place.
    auto build = [options, afterBuild = std::move(afterBuild)](engine::Scene& scene) {
        BuildSceneManagers(scene, options);
        if (afterBuild) afterBuild(scene);
    };
    engine::Scenes::Register(kMainSceneName, build);
    engine::Scenes::Register(kGameSceneName, build);
    // The intermediate scene carries only the change of scene.
    engine::Scenes::Register(kLoadingSceneName, [menu = options.menuScreen](engine::Scene&) {
        if (menu) ClearSceneData::BuildScene();
    });
}

}  // namespace tovran

namespace tovran {

void InstallGameScenes(bool seedEveryStream, bool hints) {
    RunSeamOptions seams;
    seams.seedEveryStream = seedEveryStream;
    // The rules' own lines (the player's last words, refusals) in the
    // player's language.
    seams.getText = [](const std::string& key) { return LanguageManager::GetValue(key); };
    InstallRunSeams(seams);
    // The battle and the run share one lookup, so a key gives the same text in both.
    GameServices::Get().getText = seams.getText;
    SceneOptions options;
    options.keys = true;
    options.battleScreen = true;
    options.audio = true;
    options.menuScreen = true;
    options.hints = hints;
    // The shop's panel and what the shop sells and changes; its music
    // starts with the panel.
    UIManager::InstallShopHooks();
    RunServices::Hooks& hooks = RunServices::Get();
    // Wraps the function that opens the shop panel, so the music starts right after it. The
    // current hook is copied first and called without a check, so it must be set by now: with
    // InstallShopHooks moved below, the wrapper would hold an older or empty function and then be
    // replaced itself.
    hooks.shopStart = [openPanel = hooks.shopStart](const ItemList& items) {
        openPanel(items);
        if (MusicManager* music = MusicManager::GetInstance()) music->PlayShopMusic(true);
    };
    RegisterGameScenes(options, [](engine::Scene& scene) {
        // The scene's event objects stand on the battle board.
        if (scene.name() == kGameSceneName) UIEventObject::AttachToBoard(scene);
        // The battle's visual effects, looked up by identifier.
        if (scene.name() == kGameSceneName) {
            // Made once per game scene, after the scene's managers. The templates are registered
            // straight away, so the first effect of a battle already finds its builder.
            auto* effects =
                engine::GameObject::Create("EffectManager")->AddComponent<EffectManager>();
            effects->RegisterTemplates();
        }
    });
    // Every change of scene the run asks for goes through the loading screen.
    RunServices::Get().createLoadingPanel = [](const std::string& scene, int) {
        // The hook's number is ignored and 0 is passed on. Without an interface there is no
        // loading screen to show, so the scene is loaded directly and the run still moves on.
        if (UIManager* ui = UIManager::GetInstance())
            ui->CreateLoadingPanel(scene, 0);
        else
            engine::Scenes::Load(scene);
    };
    // The end of a run and the short messages the run shows.
    RunServices::Get().showScore = [](const std::vector<ScorePtr>& scores, int total, bool won) {
        // With no interface the result is dropped; scores and total reach the panel unchanged, and
        // won only picks which panel opens.
        UIManager* ui = UIManager::GetInstance();
        if (!ui) return;
        if (won)
            ui->OnGameFinish(scores, total);
        else
            ui->OnGameOver(scores, total);
    };
    RunServices::Get().showHintInfo = [](const std::string& text) {
        if (UIManager* ui = UIManager::GetInstance()) ui->ShowHintInfo(text);
    };
    InstallMenuPanelHooks();
    InstallOptionServices();
}

// Fills the hooks through which the run opens its menu panels. Each looks for the interface of the
// current scene when called, and a request made without one is dropped, so the caller gets no sign
// that nothing opened.
void InstallMenuPanelHooks() {
    RunServices::Hooks& run = RunServices::Get();
    // The question over an unfinished run when a normal run is asked for.
    run.openContinueChoice = [] {
        if (UIManager* ui = UIManager::GetInstance()) ui->CreateSelectPanel(ArchiveType::Player);
    };
    // The character choice of a new run.
    run.openChoosePlayer = [](const std::vector<UnitPtr>& players) {
        if (UIManager* ui = UIManager::GetInstance()) ui->CreateChoosePlayer(players);
    };
    run.openAchievePanel = [](const std::vector<std::shared_ptr<Achieve>>& achieves) {
        if (UIManager* ui = UIManager::GetInstance()) ui->CreateAchievePanel(achieves);
    };
    run.openUnlockPanel = [](const ItemList& cards) {
        if (UIManager* ui = UIManager::GetInstance()) ui->CreateUnlockPanel(cards);
    };
}

// Connects the options panel to sound and language. With no sound manager in the scene, levels are
// read from and written to the save directly, and the next AudioManager applies the stored value
// in its Start. That path does not clamp: an effect level of 1.3 is stored as it is, then cut to 1
// and saved again by that Start.
void InstallOptionServices() {
    // The options panel sets the levels through the scene's sound managers,
    // which store them.
    OptionAudio& audio = OptionAudio::Get();
    audio.getMusicVolume = [] {
        MusicManager* m = MusicManager::GetInstance();
        return m ? m->GetMusicVolume() : SaveManager::Get(SaveKeys::MusicVolume);
    };
    audio.setMusicVolume = [](float v) {
        if (MusicManager* m = MusicManager::GetInstance())
            m->SetMusicVolume(v);
        else
            SaveManager::Set(SaveKeys::MusicVolume, v);
    };
    audio.getAudioVolume = [] {
        AudioManager* a = AudioManager::GetInstance();
        return a ? a->GetAudioVolume() : SaveManager::Get(SaveKeys::AudioVolume);
    };
    audio.setAudioVolume = [](float v) {
        if (AudioManager* a = AudioManager::GetInstance())
            a->SetAudioVolume(v);
        else
            SaveManager::Set(SaveKeys::AudioVolume, v);
    };
    // The first scene of the session takes the system's language, unless
    // the player has chosen one.
    static int listener = 0;
    // Zero means no listener is waiting. Removing an earlier one keeps a repeated install from
    // setting the language twice. The number is static so that the listener can reach it without a
    // capture and remove itself.
    if (listener) engine::Scenes::RemoveSceneLoadedListener(listener);
    listener = engine::Scenes::OnSceneLoaded([](engine::Scene& scene) {
        // The loading scene does not count: the listener stays until the main or game scene
        // arrives.
        if (scene.name() != kMainSceneName && scene.name() != kGameSceneName) return;
        if (UIManager* ui = UIManager::GetInstance()) ui->SteamUILanguage(SystemLanguageName());
        // Runs after the first such scene even if it had no interface, so later scene changes
        // never touch the language again.
        engine::Scenes::RemoveSceneLoadedListener(listener);
        listener = 0;
    });
}

// Reads the locale variables in the usual order of precedence, and the first useful value decides.
// C and POSIX name no language, so they are passed over: LC_ALL "C.UTF-8" with LANG "zh_CN.UTF-8"
// gives "Chinese".
std::string SystemLanguageName() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        const std::string locale(value);
        if (locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) continue;
        // rfind with position 0 tests only the start of the text, so "zh_CN" and "zh_TW" both
        // match.
        if (locale.rfind("zh", 0) == 0) return "Chinese";
        if (locale.rfind("en", 0) == 0) return "English";
        // Other locales are returned whole, for example "de_DE.UTF-8", so the receiver must cope
        // with names it does not know.
        return locale;
    }
    return "English";
}

// Starts a run without going through the menu. The main scene is loaded at once because the
// archive manager is looked up in the next step. On a later failure the function returns false
// with the main scene still loaded.
bool StartNewRun(int character, int difficulty, int seed) {
    if (!engine::Scenes::LoadNow(kMainSceneName)) return false;
    ArchiveManager* archive = ArchiveManager::GetInstance();
    if (!archive) {
        engine::Log::Error("new run: the main scene has no archive manager");
        return false;
    }
    // A negative seed means none was chosen and leaves the random manager alone; 0 is a valid
    // seed. It is set before the archive is made, so that it is in place when the run is created.
    if (seed >= 0)
        if (RandomManager* random = RandomManager::GetInstance())
            random->SetChallengeRootSeed(seed);
    // Customs left from an earlier setup are replaced with an empty set before the run is made.
    archive->SetCustoms({});
    if (!archive->CreateNewArchive(ArchiveType::Player, character, difficulty, "")) {
        engine::Log::Error("new run: no run could be made for character " +
                           std::to_string(character));
        return false;
    }
    engine::Log::Info("new run: character " + std::to_string(character) + ", difficulty " +
                      std::to_string(difficulty) + ", seed " + std::to_string(seed));
    return true;
}

}  // namespace tovran
