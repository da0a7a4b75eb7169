#pragma once
// The settings panel: music and sound volumes, the interface language, the
// screen mode and the frame rate (three drop lists), five on/off settings,
// the help and hotkey panels, and during a run the way back to the main
// menu. Opening it during a run pauses the game; closing it resumes. Every
// change is stored at once in the "Settings" file and applied at once; the
// next start applies the stored values again (ApplyStoredSettings).
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace tovran {

class ArchiveManager;
struct FlagKey;
class UIButton;
class UIOption;

// One screen-mode entry.
struct ScreenSize {
    std::string size;
    int width = 0;
    int height = 0;
};

enum class OptionType : int { Screen = 0, Language = 1, FrameRate = 2 };

// The sound levels live with the sound and music managers of the scene; the
// presentation layer installs the way to them. Without it the stored levels
// are read and written directly.
struct OptionAudio {
    std::function<float()> getMusicVolume, getAudioVolume;
    std::function<void(float)> setMusicVolume, setAudioVolume;
    static OptionAudio& Get();
};

// One entry of a drop list.
class UIOptionItem : public engine::Component {
public:
    engine::Ref<UIOption> uiOption;
    engine::Ref<UIButton> uiButton;
    int index = 0;
    OptionType optionType = OptionType::Screen;
    std::string str;

    void Init(int index, const std::string& text, OptionType type);
    void OnClick();
};

class UIOption : public engine::Component {
public:
    // The panel from content/ui/UIOption.json, under the parent.
    static UIOption* Build(engine::GameObject* parent);

    engine::Ref<engine::Slider> musicSlider, audioSlider;
    std::vector<ScreenSize> screenSizes;
    engine::Ref<engine::GameObject> screenContent, languageContent, frameRateContent;
    std::vector<engine::Ref<UIOptionItem>> screenItems, languageItems, frameRateItems;
    engine::Ref<engine::Text> screenT, languageT, frameRateT;
    std::vector<int> frameRates;
    engine::Ref<engine::GameObject> closeContent;
    engine::Ref<engine::GameObject> cardClickMark, shakeMark, followMark, hideKeyInfoMark,
        saveModeMark;
    engine::Ref<engine::GameObject> returnMainButton;
    // The title, then the rows in order as laid out (label, control); the
    // buttons at the foot; the plate they stand on.
    struct Row {
        engine::Ref<engine::GameObject> label, control;
    };
    std::vector<Row> rows;
    std::vector<engine::Ref<engine::GameObject>> buttons;
    engine::Ref<engine::GameObject> plate;
    // Height of one list entry.
    float itemHeight = 56;
    bool isMain = true;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void Init(bool isMain);
    void OnLanguageSelectedEvent();
    void SetLanguageDrop();
    void SetWindowDrop();
    void SetFrameRateDrop();
    void ChooseLanguage();
    void ChooseScreen();
    void ChooseFrameRate();
    void CloseContent();
    void OnLanguageChange(int index);
    void OnScreenChange(int index);
    void OnFrameRateChange(int index);
    void OnMusicValueChange();
    void OnAudioValueChange();
    void SetCardSpeedUp();
    void SetShakeMark();
    void SetDetailFollow();
    void SetHideKeyInfoMark();
    void SetSaveModeMark();
    void OpenHelp();
    void OpenHotkey();
    void Return();
    void ReturnMain();

    // Positions in the three lists of the current values.
    int CurrentScreenIndex() const;
    int CurrentFrameRateIndex() const;

    // The screen modes of the list: full screen and windowed at the current
    // size, then the tuning's window sizes.
    static std::vector<ScreenSize> ScreenModes();
    static ScreenSize ScreenByIndex(int index);
    // The stored screen mode's index, 0 (stored) when it is outside the list.
    static int StoredScreenIndex(int count);
    static void ApplyScreenMode(int index);
    // What a start applies: the stored frame rate (30 in power-saving mode);
    // the volumes and the language are read by their own owners.
    static int StartFrameRate();

    // The label and the text key it shows, reloaded when the language changes.
    void AddText(engine::Text* text, const std::string& key);
    // Lays the rows out for the orientation.
    void SetDeviceOrientationState();

private:
    void BuildList(engine::GameObject* content, std::vector<engine::Ref<UIOptionItem>>& items,
                   const std::vector<std::string>& texts, OptionType type);
    void OpenList(engine::GameObject* content, const std::vector<engine::Ref<UIOptionItem>>& items,
                  int current);
    void ShowFlag(const engine::Ref<engine::GameObject>& mark, bool on);
    // Turns one of the on/off settings over, stores it and shows it; the new value.
    bool FlipFlag(bool (ArchiveManager::*get)() const, void (ArchiveManager::*set)(bool),
                  const FlagKey& key, const engine::Ref<engine::GameObject>& mark);
    void ShowFlags();
    std::vector<std::pair<engine::Ref<engine::Text>, std::string>> texts_;
    bool portrait_ = false;
    bool laidOut_ = false;
    bool holdsPause_ = false;
};

}  // namespace tovran
