/*
 * Opens and closes a pile's explanation pop-up and manages the one card widget shown on top of
 * that pile. Pointer events and the empty-stack event all lead to CreateInfo or DestroyInfo, with
 * info as the only record of an open pop-up. The live card has its own cycle: ShowFightItem
 * creates or reuses the widget held in uiFightItem, HideFightItem switches it off for reuse, and
 * DestroyFightItem removes it for good. Neither half depends on the other, but both place their
 * objects by world position, because their parents lie elsewhere in the object tree.
 */
#include "ui/battle/UIPileButton.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/Enums.h"
#include "data/Item.h"
#include "data/RecordServices.h"
#include "data/Utility.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/battle/UICardBox.h"
#include "ui/battle/UIFightItem.h"
#include "ui/battle/UIFightPanel.h"
#include "ui/shell/UIManager.h"

namespace tovran {

namespace {

// "RRGGBBAA" of a colour, as rich-text colour tags take it.
std::string Hex(engine::Color c) {
    // Clamping first keeps each channel within 0 to 255, so it fills exactly two hex digits; 0.5
    // gives 127.5, which rounds to 128, or "80".
    auto byte = [](float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    // Eight digits and the closing zero.
    char buf[9];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buf;
}

engine::Text* PopupLabel(const char* name, engine::GameObject* parent, engine::Vec2 pos,
                         engine::Vec2 size, int fontSize, engine::Color color) {
    engine::GameObject* g = engine::RectTransform::CreateObject(name, parent);
    auto* rt = engine::RectTransform::Of(g);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    auto* text = g->AddComponent<engine::Text>();
    text->fontSize = fontSize;
    text->color = color;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->bestFit = true;
    // Best fit may shrink long translations to half the asked size, but not below 8: a size of 24
    // may go down to 12.
    text->minSize = std::max(8, fontSize / 2);
    text->raycastTarget = false;
    return text;
}

}  // namespace

void UIPileButton::OnEnable() {
    EventManager::OnEmptyStackEvent.Join(this, &UIPileButton::OnEmptyStackEvent);
}

void UIPileButton::OnDisable() {
    EventManager::OnEmptyStackEvent.Leave(this, &UIPileButton::OnEmptyStackEvent);
    // The pop-up hangs on the root canvas, not on this button, so switching the button off would
    // not hide it.
    DestroyInfo();
}

void UIPileButton::OnPointerDown(const engine::PointerEvent&) {
    CreateInfo();
}

void UIPileButton::OnPointerUp(const engine::PointerEvent&) {
    DestroyInfo();
}

void UIPileButton::OnPointerExit(const engine::PointerEvent&) {
    DestroyInfo();
}

void UIPileButton::OnEmptyStackEvent(CardBoxType type) {
    // The event carries the type of the emptied pile; another pile's event leaves this pop-up
    // open.
    if (type == boxType) DestroyInfo();
}

void UIPileButton::CreateInfo() {
    if (info) return;
    engine::Canvas* canvas = engine::Canvas::RootOf(gameObject());
    if (!canvas) return;
    engine::GameObject* g = engine::RectTransform::CreateObject("PileInfo", canvas->gameObject());
    auto* rt = engine::RectTransform::Of(g);
    rt->SetSizeDelta(popupSize);
    rt->SetPivot(pivot);
    // Without a separate anchor the pop-up opens from the button itself.
    engine::GameObject* anchor = infoAnchor ? infoAnchor.Get() : gameObject();
    g->transform()->SetPosition(anchor->transform()->position());
    auto* panel = g->AddComponent<engine::Image>();
    panel->sprite = popupSprite;
    // Neither the panel nor its labels take the pointer, so a pop-up lying over the button does
    // not cause the exit that closes it.
    panel->raycastTarget = false;
    // The pop-up's rectangle is centred on its own middle whatever its pivot.
    const engine::Vec2 middle{(0.5f - pivot.x) * popupSize.x, (0.5f - pivot.y) * popupSize.y};
    // With the default size of 420 by 220 and pivot (0, 0), middle is (210, 110), so the title
    // sits at y 176 and the description at about 84. With pivot (1, 0) the middle moves to x -210.
    engine::Text* title =
        PopupLabel("Title", g, middle + engine::Vec2{0, popupSize.y * 0.3f},
                   {popupSize.x - 40, popupSize.y * 0.25f}, titleFontSize, textColor);
    // The tag sets the colour of the letters, which leaves textColor for the outline.
    title->text = "<color=#" + Hex(Utility::colorCardNameNormal) + ">" +
                  RecordServices::GetText(titleKey) + "</color>";
    title->outlineColor = textColor;
    title->outlineWidth = 2;
    engine::Text* desc =
        PopupLabel("Desc", g, middle + engine::Vec2{0, -popupSize.y * 0.12f},
                   {popupSize.x - 40, popupSize.y * 0.55f}, descFontSize, textColor);
    desc->text = RecordServices::GetText(descKey);
    g->SetAsLastSibling();
    info.Reset(g);
}

void UIPileButton::DestroyInfo() {
    if (engine::GameObject* g = info.Get()) engine::Destroy(g);
    info.Reset(nullptr);
}

void UIPileButton::ShowFightItem(const ItemPtr& card, bool canPlayValue) {
    UICardBox* box = cardBox.Get();
    engine::Image* top = box ? box->Top() : nullptr;
    // Leaves before canPlay changes, so a refused call keeps the earlier state.
    if (!card || !top) return;
    canPlay = canPlayValue;
    // The card's own widget (in the hand, for example) stays its widget.
    const engine::Ref<CardView> before = card->uiFightItem;
    UIManager* ui = UIManager::GetInstance();
    UIFightPanel* panel = ui ? ui->uiFightPanel.Get() : nullptr;
    const engine::Vec3 at = top->gameObject()->transform()->position();
    UIFightItem* live = uiFightItem.Get();
    // A widget left by HideFightItem is set up again for the new card; the panel is needed only to
    // create the first one.
    if (live) {
        live->Init(card, 2, panel);
        live->gameObject()->SetActive(true);
    } else if (panel) {
        live = panel->CreateUIFightItem(card, 2, at, box->gameObject(), false).Get();
        if (!live) return;
        live->normalAngle = 0;
        uiFightItem.Reset(live);
    } else {
        return;
    }
    // The order matters: the world position comes first, since normalPosition is read back from it
    // in local coordinates, and HideFightItem later returns the widget there.
    live->gameObject()->transform()->SetPosition(at);
    live->normalPosition = live->gameObject()->transform()->localPosition();
    live->largePosY = live->normalPosition.y;
    live->gameObject()->transform()->SetLocalScale(live->normalScale);
    live->SetInteractive(true);
    box->liveCard.Reset(live->gameObject());
    box->PlaceLiveCard();
    if (before && before.Get() != live) card->uiFightItem = before;
}

void UIPileButton::HideFightItem() {
    UIFightItem* live = uiFightItem.Get();
    if (boxType == CardBoxType::Library) {
        // A summon card standing on the life pile stays.
        if (!live || !live->item || live->item->GetBasicAttribute(AttributeType::Summon) > 0)
            return;
    }
    // Not reached for a summon card on the life pile, which therefore keeps its canPlay as well as
    // its place.
    canPlay = false;
    if (!live) return;
    live->gameObject()->SetActive(false);
    live->gameObject()->transform()->SetLocalPosition(live->normalPosition);
}

void UIPileButton::DestroyFightItem() {
    UIFightItem* live = uiFightItem.Get();
    if (!live) return;
    // Only a link to this widget is cleared: a card shown here that also has
    // a hand widget keeps that one.
    if (live->item && live->item->uiFightItem.Get() == live) live->item->uiFightItem = nullptr;
    engine::Destroy(live->gameObject());
    uiFightItem.Reset(nullptr);
    canPlay = false;
}

bool UIPileButton::IsLiveCard(const UIFightItem* widget) const {
    return widget && uiFightItem.Get() == widget;
}

}  // namespace tovran
