#pragma once
// Every key the game keeps in its save files, with the logical file it lives
// in, its type and the value a read gives when nothing is stored. Settings
// that belong to one character append the character's name key ("UnitName65")
// without separator. Flags are integers, on when above 0.
//
// Read and write them through SaveManager::Get / SaveManager::Set.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace tovran {

struct IntKey {
    std::string name;
    std::string file;
    int32_t defaultValue = 0;
};
// Stored as an integer (0 or 1 when written here), read as on when above 0.
struct FlagKey {
    std::string name;
    std::string file;
    bool defaultValue = false;
};
struct FloatKey {
    std::string name;
    std::string file;
    float defaultValue = 0;
};
struct StringKey {
    std::string name;
    std::string file;
    std::string defaultValue;
};

class SaveKeys {
public:
    // Logical file names (the stored files add ".bc").
    static inline const std::string kSettings = "Settings";
    static inline const std::string kGame = "Game";
    static inline const std::string kSaveKey = "SaveKey";
    static inline const std::string kAchieve = "Achieve";
    static inline const std::string kScore = "Score";

    // "Settings"
    static inline const FloatKey Version{"TOVRAN_version", kSettings, 0.0f};
    static inline const FlagKey CardSpeedUp{"TOVRAN_CardSpeedUp", kSettings, false};
    static inline const FlagKey CameraShake{"TOVRAN_CameraShake", kSettings, true};
    static inline const FlagKey DesFollow{"TOVRAN_DesFollow", kSettings, false};
    static inline const FlagKey HideKeyInfo{"TOVRAN_HideKeyInfo", kSettings, false};
    static inline const FlagKey ShowKeyCode{"TOVRAN_ShowKeyCode", kSettings, false};
    static inline const IntKey LastPlayerID{"TOVRAN_LastPlayerID", kSettings, -1};
    static inline const FlagKey SaveMode{"TOVRAN_SaveMode", kSettings, false};
    static inline const StringKey GameName{"TOVRAN_GameName", kSettings, ""};
    static inline const IntKey MaxHardLevel{"TOVRAN_MaxHardLevel", kSettings, 1};
    // Source of the one-time move to per-character selected levels.
    static inline const IntKey HardLevel{"TOVRAN_HardLevel", kSettings, 1};
    static inline const IntKey CharacterType{"TOVRAN_CharacterType", kSettings, -1};
    // 0 full screen, 1 windowed, then the window sizes of the options list.
    static inline const IntKey Screen{"TOVRAN_Screen", kSettings, 0};
    // Written with the chosen size; nothing reads them back.
    static inline const IntKey ScreenWidth{"TOVRAN_Screen_Width", kSettings, 0};
    static inline const IntKey ScreenHeight{"TOVRAN_Screen_Height", kSettings, 0};
    static inline const FlagKey ScreenFull{"TOVRAN_Screen_Full", kSettings, false};
    static inline const IntKey FrameRate{"TOVRAN_FrameRate", kSettings, 60};
    static inline const StringKey Language{"TOVRAN_Language", kSettings, "English"};
    static inline const IntKey LanguageChanged{"TOVRAN_LanguageChanged", kSettings, 0};
    static inline const FloatKey MusicVolume{"TOVRAN_MusicVolume", kSettings, 0.5f};
    static inline const FloatKey AudioVolume{"TOVRAN_AudioVolume", kSettings, 0.5f};
    // The installation's random identifier sent to the leaderboard server;
    // made on first use (SocketManager::GetDeviceId).
    static inline const StringKey DeviceID{"TOVRAN_DeviceID", kSettings, ""};

    // Records, stored as their JSON text; empty means nothing stored.
    static inline const StringKey ArchiveDBRecord{"TOVRAN_ArchiveDB", kSaveKey, ""};
    static inline const StringKey ArchiveRecord{"TOVRAN_Archive", kGame, ""};
    static inline const StringKey SceneRecord{"TOVRAN_Scene", kGame, ""};
    static inline const StringKey AchieveRecord{"TOVRAN_AchieveDBData", kAchieve, ""};
    static inline const StringKey ScoreRecord{"TOVRAN_Score", kScore, ""};

    // Written once into every file this store creates; nothing reads it.
    static inline const StringKey New{"new", "", "new"};

    // Per character (unitName is the character's name key).
    static IntKey MaxScore(const std::string& unitName);
    static IntKey UnlockHardLevel(const std::string& unitName);
    static IntKey SelectedHardLevel(const std::string& unitName);
    // The shown state of one hint.
    static FlagKey Hint(const std::string& hintKey);
    // The key code of a row of the hotkey table; the default is that row's own code.
    static IntKey CustomKeyCode(int row, int32_t tableCode);

    // The fixed keys above (not the per-character, hint or hotkey keys), for
    // tools that list or check the whole store.
    using AnyKey = std::variant<IntKey, FlagKey, FloatKey, StringKey>;
    static std::vector<AnyKey> FixedKeys();
};

}  // namespace tovran
