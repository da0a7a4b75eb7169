/*
 * Shows the library's front card on its pile button, or hides it, as LibraryTopPayload actions
 * arrive while the button is enabled.
 */
#include "ui/battle/UILibraryButton.h"

#include "battle/CardManager.h"
#include "bridge/UIActionPayload.h"
#include "data/Enums.h"
#include "ui/shell/UIActionHandlers.h"

namespace tovran {

UILibraryButton::UILibraryButton() {
    boxType = CardBoxType::Library;
    titleKey = "UI353";
    descKey = "UI354";
    pivot = {0, 0};
}

void UILibraryButton::OnEnable() {
    UIPileButton::OnEnable();
    UIActionHandlers::Join<LibraryTopPayload>(
        this, [this](const LibraryTopPayload& p, const auto&) {
            // The card is read from CardManager when the action arrives; with no manager or an
            // empty library, the item shown stays unchanged.
            if (p.faceUp < 1) {
                HideFightItem();
                return false;
            }
            CardManager* cards = CardManager::GetInstance();
            if (cards && !cards->libraryCards.empty())
                ShowFightItem(cards->libraryCards.front(), p.canUse > 0);
            return false;
        });
}

void UILibraryButton::OnDisable() {
    // The handler captures this, so it leaves before the base class is disabled, the reverse of
    // OnEnable.
    UIActionHandlers::LeaveAll(this);
    UIPileButton::OnDisable();
}

}  // namespace tovran
