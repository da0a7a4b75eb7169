#include "ui/menu/UISelect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "run/ArchiveManager.h"
#include "ui/menu/UIMainPanel.h"
#include "ui/shell/UIManager.h"

namespace tovran {

void UISelect::Start() {
    PlayOpenAnimation();
}

void UISelect::StartNewGame() {
    if (closing()) return;
    // Gone before anything it opens can call back into it.
    DestroySelf();
    ArchiveManager* archive = ArchiveManager::GetInstance();
    UIManager* ui = UIManager::GetInstance();
    if (archiveType == ArchiveType::Challenge) {
        if (ui) ui->CreateUIChallenge();
        return;
    }
    if (!archive) return;
    archive->RemoveCurrentArchive();
    archive->CreateChoosePlayer();
    // The menu no longer offers to continue the given-up run.
    if (engine::Scene* scene = engine::Scenes::Current())
        if (UIMainPanel* menu = scene->FindObjectOfType<UIMainPanel>()) menu->Init();
}

void UISelect::DestroyPanel() {
    DestroySelf();
}

}  // namespace tovran
