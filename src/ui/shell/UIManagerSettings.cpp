// The interface manager's options and hotkey panels, the screen modes they
// offer and the first start's choice of language.
#include <string>

#include "bridge/EventManager.h"
#include "data/DataManager.h"
#include "data/LanguageDB.h"
#include "data/LanguageManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "run/SaveKeys.h"
#include "run/SaveManager.h"
#include "ui/options/UIHotkeyPanel.h"
#include "ui/options/UIOption.h"
#include "ui/shell/CanvasAutoMatch.h"
#include "ui/shell/UIManager.h"

namespace tovran {

// The reference canvas is tried first and the interface canvas second; CreateHotkeyPanel tries
// them in the opposite order. While uiOption still holds a panel, a second call does nothing.
void UIManager::CreateOptionPanel(bool main) {
    if (uiOption) return;  // one at a time
    engine::Canvas* parent = defaultCanvas ? defaultCanvas.Get() : canvas.Get();
    if (!parent) {
        engine::Log::Warning("options: no canvas to open the panel on");
        return;
    }
    UIOption* panel = UIOption::Build(parent->gameObject());
    uiOption.Reset(panel);
    OpenPanel(panel->gameObject(), true);
    panel->Init(main);
}

void UIManager::CreateHotkeyPanel() {
    if (hotkeyPanel) return;
    engine::Canvas* parent = canvas ? canvas.Get() : defaultCanvas.Get();
    if (!parent) {
        engine::Log::Warning("hotkeys: no canvas to open the panel on");
        return;
    }
    UIHotkeyPanel* panel = UIHotkeyPanel::Build(parent->gameObject());
    hotkeyPanel.Reset(panel);
    OpenPanel(panel->gameObject(), true);
    // During a run it pauses the game as the options did, and resumes it
    // when it closes.
    panel->Init(!isMain);
}

ScreenSize UIManager::GetScreenByIndex(int index) const {
    return UIOption::ScreenByIndex(index);
}

// Makes its choice once: the last steps store LanguageChanged as 1, and later calls stop at the
// first line. Without a language database, or with an empty list, it returns before storing
// anything, so a later call can try again.
void UIManager::SteamUILanguage(const std::string& key) {
    if (SaveManager::Get(SaveKeys::LanguageChanged) >= 1) return;
    DataManager* data = DataManager::GetInstance();
    LanguageDBPtr db = data && data->HasDB<LanguageDB>() ? data->GetDB<LanguageDB>() : nullptr;
    if (!db || db->language.empty()) return;
    // Without a match the index stays 0 and the first language in the list is used.
    int index = 0;
    for (size_t i = 0; i < db->language.size(); ++i)
        if (db->language[i] && db->language[i]->iosUIName == key) {
            index = static_cast<int>(i);
            break;
        }
    db->SetLanguage(index);
    // The language manager can hold another database object than the data manager. Both need the
    // same index before ReloadLanguage runs, or the texts could be reloaded for the old language.
    if (LanguageManager* texts = LanguageManager::GetInstance()) {
        if (texts->languageDB() && texts->languageDB() != db)
            texts->languageDB()->SetLanguage(index);
        texts->ReloadLanguage();
    }
    SaveManager::Set(SaveKeys::LanguageChanged, 1);
    EventManager::LanguageSelected();
}

void UIManager::StartCanvasMatchDelay() {
    // The lambda takes the manager as a parameter because the closure dies with this statement,
    // while the coroutine keeps its own copy of a parameter; a capture would dangle.
    StartSequence("CanvasMatchDelay", [](UIManager* self) -> engine::Sequence {
        co_await engine::WaitSecondsRealtime{0.1f};
        // The references are read after the wait, so a canvas destroyed meanwhile is skipped.
        for (engine::Canvas* c : {self->canvas.Get(), self->defaultCanvas.Get()})
            if (c)
                if (auto* match = c->gameObject()->GetComponent<CanvasAutoMatch>())
                    match->CanvasMatch();
    }(this));
}

}  // namespace tovran
