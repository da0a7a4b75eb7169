#pragma once
// The button over one of the player's piles: a press opens the pile's
// explanation pop-up, which closes on release, when the pointer leaves, or
// when the pile runs empty; and the pile's live top card, a card widget laid
// on the top of the stack when a card there may be seen or played from the
// pile. The life pile's button (UILibraryButton) and the armour pile's
// (UIDefence) differ only in their pile, texts and the side the pop-up opens.
#include <string>

#include "bridge/EventManager.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvent.h"

namespace tovran {

class UICardBox;
class UIFightItem;

class UIPileButton : public engine::Component,
                     public engine::PointerDownHandler,
                     public engine::PointerUpHandler,
                     public engine::PointerExitHandler {
public:
    CardBoxType boxType{};
    std::string titleKey;
    std::string descKey;
    // The pop-up's corner that lies on the anchor: (0, 0) opens to the right
    // and up, (1, 0) to the left and up.
    engine::Vec2 pivot{0, 0};
    engine::Ref<engine::GameObject> infoAnchor;
    engine::Ref<UICardBox> cardBox;
    // The explanation pop-up while it is open.
    engine::Ref<engine::GameObject> info;
    // The live top card, and whether it may be played from the pile.
    engine::Ref<UIFightItem> uiFightItem;
    bool canPlay = false;
    // The pop-up's look.
    std::string popupSprite = "ui_panel";
    engine::Vec2 popupSize{420, 220};
    int titleFontSize = 30;
    int descFontSize = 24;
    engine::Color textColor{0.17f, 0.13f, 0.2f, 1};

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void OnPointerExit(const engine::PointerEvent& e) override;
    void OnEmptyStackEvent(CardBoxType type);

    // Opens the explanation (unless open): the pile's title in the normal
    // card-name colour, and its description.
    void CreateInfo();
    void DestroyInfo();
    // Lays a live widget of the card on the top of the stack; nothing when
    // the stack shows no card. The card keeps the widget it has elsewhere.
    void ShowFightItem(const ItemPtr& card, bool canPlayValue);
    // Hides the live card (the life pile keeps a summon card shown).
    void HideFightItem();
    void DestroyFightItem();
    bool IsLiveCard(const UIFightItem* widget) const;
};

}  // namespace tovran
