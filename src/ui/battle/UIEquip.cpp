/*
 * Shows one equipped card as an icon with a number, a burst of flashes and an information pop-up.
 * Build makes the pictures, and Init binds them to a card and the card back to the icon. Trigger
 * starts FlashIcon, which staggers one Flash sequence per flash picture and holds isFlashing until
 * the last has shrunk. Pointer events open and close the pop-up, and `index` restores the drawing
 * order afterwards.
 */
#include "ui/battle/UIEquip.h"

#include <algorithm>

#include "battle/CardManager.h"
#include "data/BackPackDB.h"
#include "data/DataManager.h"
#include "data/Item.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "ui/panels/UIParts.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UITuning.h"

namespace tovran {

void UIEquipTuning::Read(UITuning& t) {
    t.Read("iconSize", iconSize);
    t.Read("frameSprite", frameSprite);
    t.Read("flashSprite", flashSprite);
    t.Read("timesFontSize", timesFontSize);
    t.Read("textColor", textColor);
    t.Read("outlineColor", outlineColor);
    t.Read("flashShrinkSpeed", flashShrinkSpeed);
    t.Read("columnPosition", columnPosition);
    t.Read("columnSize", columnSize);
    t.Read("portraitTopInset", portraitTopInset);
    t.Read("portraitHeight", portraitHeight);
    t.Read("portraitSideMargin", portraitSideMargin);
    t.Done();
}

namespace {

// Gives 0 when the data manager or the backpack data is not there.
int ReplaceEquipID() {
    DataManager* data = DataManager::GetInstance();
    auto db = data && data->HasDB<BackPackDB>() ? data->GetDB<BackPackDB>() : nullptr;
    return db ? db->replaceEquipID : 0;
}

}  // namespace

UIEquip* UIEquip::Build(engine::GameObject* parent, const UIEquipTuning& t) {
    engine::Image* frame =
        UIParts::Picture("Equip", parent, {0, 1}, {0, 0}, t.iconSize, t.frameSprite, true);
    engine::GameObject* g = frame->gameObject();
    engine::RectTransform::Of(g)->SetPivot({0, 1});
    auto* icon = g->AddComponent<UIEquip>();
    icon->flashShrinkSpeed = t.flashShrinkSpeed;
    icon->iconI.Reset(UIParts::Picture("Icon", g, {0.5f, 0.5f}, {0, 0}, t.iconSize * 0.8f, ""));
    // The flashes are made after the icon and before the label, so they burst over the picture
    // while the number stays on top.
    for (int i = 0; i < 3; ++i) {
        engine::Image* flash =
            UIParts::Picture("Flash", g, {0.5f, 0.5f}, {0, 0}, t.iconSize * 0.8f, t.flashSprite);
        flash->gameObject()->SetActive(false);
        icon->flashIcons.emplace_back(flash);
    }
    // Sits towards the lower right: for a 96 by 96 icon the offset is (28.8, -28.8) and the label
    // 48 by 38.4.
    engine::Text* times =
        UIParts::Label("Times", g, {t.iconSize.x * 0.3f, -t.iconSize.y * 0.3f},
                       {t.iconSize.x * 0.5f, t.iconSize.y * 0.4f}, t.timesFontSize, t.textColor);
    times->outlineColor = t.outlineColor;
    times->outlineWidth = 2;
    times->gameObject()->SetActive(false);
    icon->timeT.Reset(times);
    return icon;
}

// A null card clears `item` but leaves the pictures as they were.
void UIEquip::Init(const ItemPtr& card) {
    item = card;
    if (!card) return;
    card->itemState = ItemState::Unlock;
    card->uiEquip = engine::Ref<EquipView>(this);
    const std::string picture = card->GetIcon();
    if (engine::Image* i = iconI.Get()) i->sprite = picture;
    // The flashes take the card's own picture in place of the tuning's flashSprite, so each burst
    // is an enlarged copy of the icon.
    for (const engine::Ref<engine::Image>& f : flashIcons)
        if (engine::Image* i = f.Get()) i->sprite = picture;
}

void UIEquip::SetScale(engine::Vec3 scale) {
    transform()->SetLocalScale(scale);
    normalScale = scale;
}

void UIEquip::UpdateTimes(const std::string& text) {
    timesText = text;
    if (engine::Text* label = timeT.Get()) {
        label->text = text;
        label->gameObject()->SetActive(true);
    }
}

// Counts the copies in CardManager's equippedCards, not the icons, so that list must be up to date
// first. Three copies show "3"; a single copy hides the label and still returns 1.
int UIEquip::UpdateReplaceCount() {
    const int filler = ReplaceEquipID();
    int n = 0;
    if (CardManager* cards = CardManager::GetInstance())
        n = static_cast<int>(
            std::count_if(cards->equippedCards.begin(), cards->equippedCards.end(),
                          [filler](const ItemPtr& c) { return c && c->ID == filler; }));
    if (n > 1) {
        UpdateTimes(std::to_string(n));
    } else {
        timesText.clear();
        if (engine::Text* label = timeT.Get()) label->gameObject()->SetActive(false);
    }
    return n;
}

void UIEquip::Trigger() {
    // Calls made during a flash are dropped, not queued, and do not raise flashCount.
    if (isFlashing || !isActiveAndEnabled()) return;
    isFlashing = true;
    ++flashCount;
    StartSequence("FlashIcon", FlashIcon());
}

engine::Sequence UIEquip::FlashIcon() {
    for (size_t i = 0; i < flashIcons.size(); ++i) {
        // The pictures start at scales 2, 3 and 4, a tenth of a second apart, so the last one
        // starts largest and ends last.
        StartSequence("Flash" + std::to_string(i), Flash(flashIcons[i], static_cast<float>(i + 2)));
        co_await engine::WaitSeconds{0.1f};
    }
    // Until the last burst has shrunk back (at once for a bare icon).
    while (!flashIcons.empty() && flashIcons.back() &&
           flashIcons.back()->gameObject()->activeSelf())
        co_await engine::NextFrame{};
    // A bare icon has nothing to wait for, so a fixed half second keeps isFlashing set for a
    // while.
    if (flashIcons.empty()) co_await engine::WaitSeconds{0.5f};
    isFlashing = false;
}

engine::Sequence UIEquip::Flash(engine::Ref<engine::Image> picture, float startScale) {
    if (!picture) co_return;
    engine::GameObject* g = picture->gameObject();
    g->SetActive(true);
    float s = startScale;
    g->transform()->SetLocalScale({s, s, 1});
    // The pictures lie inside the icon, so their scale is relative to it.
    const float rest = 1;
    // Ends within 0.1 of the resting scale and snaps the rest of the way. From scale 4 at speed 5
    // that takes about 0.58 seconds. The ref is tested around each wait because the picture may be
    // destroyed meanwhile.
    while (picture && s - rest > 0.1f) {
        co_await engine::NextFrame{};
        s = std::max(rest, s - flashShrinkSpeed * engine::Time::deltaTime);
        if (picture) picture->gameObject()->transform()->SetLocalScale({s, s, 1});
    }
    if (picture) {
        picture->gameObject()->transform()->SetLocalScale({rest, rest, 1});
        picture->gameObject()->SetActive(false);
    }
}

void UIEquip::OnDisable() {
    CloseInfo();
    // Lets Trigger work again after the icon was hidden in the middle of a flash.
    isFlashing = false;
}

void UIEquip::OpenInfo() {
    UIManager* ui = UIManager::GetInstance();
    // The test of `info` matters because both entering and pressing call this: a press on an icon
    // already under the pointer must not open a second pop-up.
    if (!ui || ui->selectUIItem || info || !item) return;
    // Raised above its neighbours while the pop-up is open; CloseInfo puts it back at `index`.
    gameObject()->SetAsLastSibling();
    info.Reset(ui->PopItemInfo(item, gameObject(), gameObject(), false, false, 0));
}

void UIEquip::CloseInfo() {
    UIManager* ui = UIManager::GetInstance();
    // While selectUIItem is set, the pop-up and the drawing order stay as they are.
    if (ui && ui->selectUIItem) return;
    if (gameObject()->parent()) gameObject()->SetSiblingIndex(index);
    if (engine::GameObject* g = info.Get()) engine::Destroy(g);
    // OpenInfo refuses to work while this ref is set, so it is cleared along with the pop-up.
    info.Reset(nullptr);
}

void UIEquip::OnPointerEnter(const engine::PointerEvent&) {
    OpenInfo();
}
void UIEquip::OnPointerDown(const engine::PointerEvent&) {
    OpenInfo();
}
void UIEquip::OnPointerExit(const engine::PointerEvent&) {
    CloseInfo();
}
void UIEquip::OnPointerUp(const engine::PointerEvent&) {
    CloseInfo();
}

}  // namespace tovran
