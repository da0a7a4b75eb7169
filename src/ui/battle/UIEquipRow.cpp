/*
 * Keeps one icon per equipped card, with all copies of the filler sharing a single icon, in a
 * landscape column or a portrait block. UpdateEquips rebuilds the icons from CardManager's
 * equippedCards, and ResetUIEquips places them with EquipRowLayout. The rebuild is reached through
 * the display callback set in OnEnable and through cards landing on the row. Update moves the
 * existing icons to the other area when the device orientation changes. Each icon's `index` must
 * match its place in uiEquips, which a new layout restores.
 */
#include "ui/battle/UIEquipRow.h"

#include <algorithm>
#include <string>

#include "battle/BattleServices.h"
#include "battle/CardManager.h"
#include "data/BackPackDB.h"
#include "data/Buff.h"
#include "data/DataManager.h"
#include "data/Item.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/battle/CardMovePipeline.h"
#include "ui/battle/EquipRowLayout.h"
#include "ui/battle/UIFightItem.h"
#include "ui/battle/UIFightPanel.h"
#include "ui/panels/UIParts.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UITuning.h"

namespace tovran {

namespace {

// False for a null card and while the backpack data is missing, so cards are then treated as
// ordinary ones.
bool IsFiller(const ItemPtr& card) {
    DataManager* data = DataManager::GetInstance();
    auto db = data && data->HasDB<BackPackDB>() ? data->GetDB<BackPackDB>() : nullptr;
    return card && db && card->ID == db->replaceEquipID;
}

}  // namespace

UIEquipRow* UIEquipRow::Build(engine::GameObject* canvasRoot) {
    UIEquipTuning t;
    UITuning file = UITuning::Load("UIEquipRow");
    t.Read(file);
    engine::GameObject* holder = engine::RectTransform::CreateObject("Equipment", canvasRoot);
    // The holder spans the canvas: the column hangs from its top left corner
    // and the portrait block from its top edge.
    engine::RectTransform::Of(holder)->SetAnchors({0, 0}, {1, 1});
    engine::RectTransform::Of(holder)->SetSizeDelta({0, 0});
    auto* row = holder->AddComponent<UIEquipRow>();
    row->t_ = t;
    engine::RectTransform* column =
        UIParts::Node("EquipColumn", holder, {0, 1}, t.columnPosition, t.columnSize);
    column->SetPivot({0, 1});
    engine::RectTransform* block = UIParts::Node("EquipBlock", holder, {0.5f, 1},
                                                 {0, -t.portraitTopInset}, {0, t.portraitHeight});
    block->SetAnchors({0, 1}, {1, 1});
    block->SetPivot({0.5f, 1});
    // With the anchors stretched across the top edge, the width is relative to the parent: a
    // margin of 40 gives -80, so a canvas 1080 wide leaves a block of 1000. Size and position are
    // set again here because Node was given them for a centred anchor.
    block->SetSizeDelta({-2 * t.portraitSideMargin, t.portraitHeight});
    block->SetAnchoredPosition({0, -t.portraitTopInset});
    row->equipT.Reset(column->gameObject());
    row->verticalEquipT.Reset(block->gameObject());
    // The panel and its card moves are looked up just once, here, so they must exist before Build
    // for the row to be connected to them.
    if (UIManager* ui = UIManager::GetInstance())
        if (UIFightPanel* panel = ui->uiFightPanel.Get()) {
            panel->equipT.Reset(column->gameObject());
            panel->verticalEquipT.Reset(block->gameObject());
            panel->equipRow.Reset(row);
            // A card that flew onto the row shows its icon, flashing.
            if (CardMovePipeline* moves = panel->cardMoves.Get()) {
                engine::Ref<UIEquipRow> self(row);
                moves->onLanded.AddListener([self](UIFightItem* widget, AttributeType to) {
                    UIEquipRow* r = self.Get();
                    if (!r || !widget || to != AttributeType::ToEquip) return;
                    // The rebuild comes first: the landed card may have no icon yet, and icons
                    // fetched earlier would be destroyed by it.
                    r->UpdateEquips();
                    if (widget->item)
                        if (UIEquip* icon = r->GetUIEquip(widget->item->ID)) icon->Trigger();
                });
            }
        }
    return row;
}

void UIEquipRow::OnEnable() {
    engine::Ref<UIEquipRow> self(this);
    // The callback holds a ref, not a bare pointer, so it does nothing once the row is gone.
    BattleServices::SetEquipsDisplay([self] {
        if (UIEquipRow* row = self.Get()) row->UpdateEquips();
    });
}

void UIEquipRow::OnDisable() {
    BattleServices::SetEquipsDisplay(nullptr);
}

void UIEquipRow::Update() {
    const UIManager* ui = UIManager::GetInstance();
    // Without a UIManager the orientation counts as 3, which is landscape here.
    const int orientation = ui ? ui->deviceOrientation : 3;
    if (orientation == laidOutOrientation_) return;
    laidOutOrientation_ = orientation;
    // The icons move to the area of the orientation.
    for (const engine::Ref<UIEquip>& icon : uiEquips)
        if (UIEquip* e = icon.Get()) e->gameObject()->SetParent(Area(), false);
    ResetUIEquips();
}

bool UIEquipRow::Portrait() const {
    const UIManager* ui = UIManager::GetInstance();
    // Orientations 5 and 6 are portrait; every other value, or no UIManager, means landscape.
    return ui && (ui->deviceOrientation == 5 || ui->deviceOrientation == 6);
}

engine::GameObject* UIEquipRow::Area() const {
    engine::GameObject* area = Portrait() ? verticalEquipT.Get() : equipT.Get();
    // Falls back to the row's own object, so icons have a parent even when the area is missing.
    return area ? area : gameObject();
}

UIEquip* UIEquipRow::CreateUIEquip(const ItemPtr& item, bool active) {
    if (!item) return nullptr;
    // A further filler returns the icon already there with its number refreshed, so only the first
    // copy goes through Init. With three copies equipped, the row holds one icon labelled "3".
    if (IsFiller(item))
        for (const engine::Ref<UIEquip>& icon : uiEquips)
            if (UIEquip* e = icon.Get(); e && IsFiller(e->item)) {
                e->UpdateReplaceCount();
                return e;
            }
    UIEquip* icon = UIEquip::Build(Area(), t_);
    icon->Init(item);
    // Taken before the icon is added, so the first icon gets 0.
    icon->index = static_cast<int>(uiEquips.size());
    uiEquips.emplace_back(icon);
    icon->gameObject()->SetActive(active);
    if (!item->buffs.empty() && item->buffs.front())
        icon->UpdateTimes(std::to_string(item->buffs.front()->times));
    // Comes after the buff's times, because for the filler the number of copies replaces them; a
    // single copy ends with no label.
    if (IsFiller(item)) icon->UpdateReplaceCount();
    return icon;
}

// Only places and scales the icons; it makes and removes none. An entry whose icon is gone still
// counts and leaves its place empty.
void UIEquipRow::ResetUIEquips() {
    engine::GameObject* area = Area();
    engine::RectTransform* rt = engine::RectTransform::Of(area);
    if (!rt) return;
    EquipRowLayout::Input in;
    in.count = static_cast<int>(uiEquips.size());
    in.portrait = Portrait();
    in.area = rt->rect().size();
    in.iconSize = t_.iconSize;
    const std::vector<EquipRowLayout::Place> places = EquipRowLayout::Compute(in);
    for (size_t i = 0; i < uiEquips.size() && i < places.size(); ++i) {
        UIEquip* e = uiEquips[i].Get();
        if (!e) continue;
        if (engine::RectTransform* icon = engine::RectTransform::Of(e->gameObject())) {
            // The anchor goes with the orientation, top centre in portrait and top left in
            // landscape, and must be set before the position measured from it.
            icon->SetAnchors({in.portrait ? 0.5f : 0, 1}, {in.portrait ? 0.5f : 0, 1});
            icon->SetAnchoredPosition(places[i].position);
        }
        const float s = places[i].scale;
        e->SetScale({s, s, 1});
        // UIEquip::CloseInfo uses this as the sibling index, so it has to follow the new order.
        e->index = static_cast<int>(i);
    }
}

void UIEquipRow::UpdateEquips() {
    for (const engine::Ref<UIEquip>& icon : uiEquips)
        if (UIEquip* e = icon.Get()) {
            // Cleared only if the card still points at this icon, so a link to another icon
            // survives.
            if (e->item && e->item->uiEquip.Get() == e) e->item->uiEquip = {};
            engine::Destroy(e->gameObject());
        }
    // Must come before the new icons are made: CreateUIEquip searches this list for a filler icon
    // and would otherwise return one that is being destroyed.
    uiEquips.clear();
    if (CardManager* cards = CardManager::GetInstance())
        for (const ItemPtr& card : cards->equippedCards) CreateUIEquip(card, true);
    ResetUIEquips();
}

// Matches the very card object, not its ID, so another card with the same ID keeps its own number.
void UIEquipRow::UpdateEquipTimes(const ItemPtr& item, const std::string& times) {
    for (const engine::Ref<UIEquip>& icon : uiEquips)
        if (UIEquip* e = icon.Get(); e && e->item == item) e->UpdateTimes(times);
}

// Returns the first icon in row order when several cards share the ID.
UIEquip* UIEquipRow::GetUIEquip(int itemID) const {
    for (const engine::Ref<UIEquip>& icon : uiEquips)
        if (UIEquip* e = icon.Get(); e && e->item && e->item->ID == itemID) return e;
    return nullptr;
}

// Measures the landscape column whatever the orientation is; without a column the layout gets an
// area of zero.
int UIEquipRow::GetEquipsMaxCol() const {
    engine::RectTransform* rt = equipT ? engine::RectTransform::Of(equipT.Get()) : nullptr;
    EquipRowLayout::Input in;
    in.count = static_cast<int>(uiEquips.size());
    in.area = rt ? rt->rect().size() : engine::Vec2{};
    in.iconSize = t_.iconSize;
    return EquipRowLayout::MaxColumns(in);
}

void UIEquipRow::DestroyUIEquips(const ItemList& cards) {
    // The filler's one icon stands for each of its copies.
    auto shows = [](const UIEquip* e, const ItemPtr& card) {
        return e->item == card || (IsFiller(e->item) && IsFiller(card));
    };
    for (auto it = uiEquips.rbegin(); it != uiEquips.rend(); ++it) {
        UIEquip* e = it->Get();
        if (e &&
            std::any_of(cards.begin(), cards.end(), [&](const ItemPtr& c) { return shows(e, c); }))
            DestroyEquip(e);
    }
    ResetUIEquips();
}

// Expects the card to have left CardManager's equippedCards already, since the filler's count is
// taken from there. With two copies and one removed, the count is 1, so the icon stays and loses
// its label; at 0 it is destroyed. The remaining icons are not placed again here, so ResetUIEquips
// has to follow.
void UIEquipRow::DestroyEquip(UIEquip* uiEquip) {
    if (!uiEquip) return;
    // The filler's icon stands for every copy: it stays while one is left.
    if (IsFiller(uiEquip->item) && uiEquip->UpdateReplaceCount() > 0) return;
    if (uiEquip->item && uiEquip->item->uiEquip.Get() == uiEquip) uiEquip->item->uiEquip = {};
    // Also drops entries whose icon no longer exists.
    uiEquips.erase(std::remove_if(uiEquips.begin(), uiEquips.end(),
                                  [uiEquip](const engine::Ref<UIEquip>& r) {
                                      return !r || r.Get() == uiEquip;
                                  }),
                   uiEquips.end());
    engine::Destroy(uiEquip->gameObject());
}

}  // namespace tovran
