#include "ui/panels/UIMask.h"

#include "battle/Slot.h"
#include "battle/SlotManager.h"
#include "bridge/EventManager.h"
#include "data/LanguageManager.h"
#include "engine/core/GameObject.h"
#include "run/ArchiveManager.h"
#include "ui/panels/UIInfo.h"
#include "ui/shell/UIManager.h"

namespace tovran {

void UIMask::Init(const std::string& key, int column) {
    currentKey = key;
    col = column;
    if (UIInfo* box = descInfo.Get()) box->Init("", LanguageManager::GetValue(key));
}

void UIMask::OnPointerClick(const engine::PointerEvent&) {
    OnClick();
}

std::string UIMask::NextHint(const std::string& key) {
    if (key == "Hint1") return "Hint2";
    if (key == "Hint2") return "Hint9";
    if (key == "Hint3") return "Hint4";
    if (key == "Hint5") return "Hint6";
    if (key == "Hint9") {
        // Only when an elite stands near enough to be explained.
        SlotManager* slots = SlotManager::GetInstance();
        Slot* slot = slots ? slots->GetFirstSlotByType(AttributeType::UnitTypeElite) : nullptr;
        if (slot && slot->coord.y <= 2) return "Hint10";
    }
    return {};
}

void UIMask::OnClick() {
    if (closed_) return;
    closed_ = true;
    if (ArchiveManager* archive = ArchiveManager::GetInstance())
        archive->SaveHintState(currentKey, 1);
    if (UIManager* ui = UIManager::GetInstance()) ui->DestoryHint(this);
    engine::Destroy(gameObject());
    const std::string next = NextHint(currentKey);
    if (!next.empty()) EventManager::ShowHint(next, -1);
}

void UIMask::OnDestroy() {
    // Destroyed without a click (the scene ended, the screen turned): the
    // pause still goes back.
    if (!closed_)
        if (UIManager* ui = UIManager::GetInstance()) ui->DestoryHint(this);
}

}  // namespace tovran
