/*
 * Builds save keys whose names depend on a character, hint or hotkey row, and lists the fixed
 * ones; nothing here reads or writes storage.
 */
#include "run/SaveKeys.h"

namespace tovran {

IntKey SaveKeys::MaxScore(const std::string& unitName) {
    return {"TOVRAN_MaxScore" + unitName, kSettings, 0};
}

IntKey SaveKeys::UnlockHardLevel(const std::string& unitName) {
    return {"TOVRAN_UnlockHardLevel" + unitName, kSettings, 1};
}

IntKey SaveKeys::SelectedHardLevel(const std::string& unitName) {
    return {"TOVRAN_SelectedHardLevel" + unitName, kSettings, 1};
}

// The hint key sits between prefix and suffix: "Abc" gives "TOVRAN_HintAbc_State".
FlagKey SaveKeys::Hint(const std::string& hintKey) {
    return {"TOVRAN_Hint" + hintKey + "_State", kSettings, false};
}

IntKey SaveKeys::CustomKeyCode(int row, int32_t tableCode) {
    // Row 3 gives "TVNS_CustomKeyCode3"; changing this prefix would orphan the bindings already
    // stored.
    return {"TVNS_CustomKeyCode" + std::to_string(row), kSaveKey, tableCode};
}

std::vector<SaveKeys::AnyKey> SaveKeys::FixedKeys() {
    // Kept by hand, so a new fixed key must be added here too. New is left out: its file name is
    // empty.
    return {Version,       CardSpeedUp,   CameraShake,     DesFollow,       HideKeyInfo,
            ShowKeyCode,   LastPlayerID,  SaveMode,        GameName,        MaxHardLevel,
            HardLevel,     CharacterType, Screen,          ScreenWidth,     ScreenHeight,
            ScreenFull,    FrameRate,     Language,        LanguageChanged, MusicVolume,
            AudioVolume,   DeviceID,      ArchiveDBRecord, ArchiveRecord,   SceneRecord,
            AchieveRecord, ScoreRecord};
}

}  // namespace tovran
