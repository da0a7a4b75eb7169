/*
 * Shows the unit catalogue as a grid that holds widgets only for the cells in view. Init measures
 * a cell and copies the units, ShowUnits filters them by category into showUnits, and at the end
 * of the frame SetPositionNow turns that list into cell positions in unitUIInfos. LoopUnits then
 * matches widgets to the visible cells, and it finds a cell's widget by position alone.
 * ShowLevelUp leaves the layout as it is and exchanges the unit copies in all the lists and
 * widgets.
 */
#include "ui/catalogue/UIUnitPanel.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "bridge/EventManager.h"
#include "data/DataManager.h"
#include "data/Effect.h"
#include "data/Status.h"
#include "data/UnitDB.h"
#include "data/Utility.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "ui/battle/UIFightUnit.h"
#include "ui/panels/UIItemPanel.h"
#include "ui/shell/HotkeyDefaults.h"
#include "ui/shell/UIButton.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIToggle.h"

namespace tovran {

namespace {

using AT = AttributeType;

bool Has(const Unit& u, AT a) {
    return u.GetBasicAttribute(a) > 0;
}

// Join and Leave must be given the same owner and tag, or the handler, which captures this panel,
// would stay registered after OnDisable.
constexpr int kKeyTag = 1;

}  // namespace

void UIUnitPanel::OnEnable() {
    EventManager::OnKeyDownEvent.Join(this, kKeyTag, [this](int key) { OnKeyDown(key); });
}

void UIUnitPanel::OnDisable() {
    EventManager::OnKeyDownEvent.Leave(this, kKeyTag);
}

bool UIUnitPanel::IsPortrait() const {
    const engine::Vec2 shape = engine::RectTransform::Of(gameObject())->size();
    return shape.y > shape.x;
}

// laidOutPortrait_ is -1 until the first ShowUnits, so nothing is laid out before Init. ShowUnits
// records the new shape at once, which keeps a turn of the screen from starting a layout in every
// following frame.
void UIUnitPanel::LateUpdate() {
    if (laidOutPortrait_ >= 0 && laidOutPortrait_ != (IsPortrait() ? 1 : 0)) ShowUnits();
}

void UIUnitPanel::OnKeyDown(int key) {
    constexpr int kBackHotkey = 8;
    if (key == HotkeyDefaults::KeyOf(kBackHotkey, 27)) Close();
}

// ---------------------------------------------------------------------------
// Units

bool UIUnitPanel::InCategory(const Unit& u, AT category) {
    // Normal means that none of the three other type flags is set. The flags are tested
    // separately, so a unit with both the elite and the boss flag shows under both buttons. A
    // category not listed here matches no unit and gives an empty grid.
    switch (category) {
        case AT::None:
            return true;
        case AT::UnitTypeNormal:
            return !Has(u, AT::UnitTypeElite) && !Has(u, AT::UnitTypeEvent) &&
                   !Has(u, AT::UnitTypeBoss);
        case AT::UnitTypeElite:
            return Has(u, AT::UnitTypeElite) || Has(u, AT::UnitTypeEvent);
        case AT::UnitTypeBoss:
            return Has(u, AT::UnitTypeBoss);
        default:
            return false;
    }
}

UnitList UIUnitPanel::CopyTableUnits() {
    UnitList out;
    DataManager* data = DataManager::GetInstance();
    auto table = data && data->HasDB<UnitDB>() ? data->GetDB<UnitDB>() : nullptr;
    if (!table) return out;
    for (const UnitPtr& u : table->units) {
        // Camp 100 marks the playable characters; ChoosePanels::Players picks its units by the
        // same value.
        if (!u || static_cast<int>(u->GetBasicAttribute(AT::CampID)) == 100) continue;
        UnitPtr copy = u->Clone();
        copy->UpdateStatus();
        out.push_back(copy);
    }
    return out;
}

// Adds the status of each effect that triggers on the unit's own ChangeBasicStatus to its basic
// values, going from the last effect to the first. The sums stay in basicStatus, so a second call
// on the same copy would add them again. UpdateStatus comes last so that it works from the raised
// values.
void UIUnitPanel::ApplyUpgrade(Unit& unit) {
    const TriggerTime upgrade = TriggerTime::When(UnitType::Self, TriggerState::ChangeBasicStatus);
    for (auto it = unit.effects.rbegin(); it != unit.effects.rend(); ++it)
        if (*it && (*it)->triggerTime == upgrade && (*it)->status)
            unit.basicStatus->AddRange((*it)->status);
    unit.UpdateStatus();
}

// ---------------------------------------------------------------------------
// Building

void UIUnitPanel::Init() {
    // One cell is the unit template's size at its scale.
    if (engine::GameObject* probe = engine::Instantiate("UIFightUnit", gameObject())) {
        const engine::Vec2 size = engine::RectTransform::Of(probe)->sizeDelta();
        const engine::Vec3 s = probe->transform()->localScale();
        // A template 200 wide at scale 0.5 gives a cell 100 wide. All the grid arithmetic below
        // uses these scaled sizes.
        unitWidth = size.x * s.x;
        unitHeight = size.y * s.y;
        probe->SetActive(false);
        engine::Destroy(probe);
    }
    for (size_t i = 0; i < roleButtons.size(); ++i) {
        UIButton* b = roleButtons[i].Get();
        if (!b) continue;
        auto* rt = engine::RectTransform::Of(b->gameObject());
        rt->SetAnchors({0, 1}, {0, 1});
        const float w = rt->sizeDelta().x;
        // The anchor is the panel's top left corner and the offset leads to the button's middle.
        // With a width of 200, a margin of 50 and a gap of 15, the first button stands at x = 150
        // and the second at 365.
        rt->SetAnchoredPosition({w / 2 + buttonMargin + (w + buttonGap) * static_cast<float>(i),
                                 -rt->sizeDelta().y / 2});
        // The button's picture at rest and selected, by its place.
        if (i < typeSprites.size()) b->normalSprite = typeSprites[i];
        if (i < typeSelectedSprites.size()) b->highLightSprite = typeSelectedSprites[i];
        if (b->background && i < typeSprites.size()) b->background->sprite = typeSprites[i];
    }
    // This moves only the highlight. The category stays what attributeType holds, by default the
    // normal units, which is the first button's category.
    MarkSelected(0);
    allUnits = CopyTableUnits();
    levelUpShown = false;
    ShowUnits();
}

// Hands the button to the toggle group; an index without a button is ignored, so a panel with
// fewer buttons does no harm here.
void UIUnitPanel::MarkSelected(int index) {
    UIToggle* group = toggle.Get();
    if (!group || index < 0 || static_cast<size_t>(index) >= roleButtons.size()) return;
    group->OnClick(roleButtons[static_cast<size_t>(index)].Get());
}

void UIUnitPanel::ShowUnits() {
    showUnits.clear();
    for (const UnitPtr& u : allUnits)
        if (u && InCategory(*u, attributeType)) showUnits.push_back(u);
    // The menus follow the screen's shape: the panel goes by its own.
    const bool portrait = IsPortrait();
    // Noted before the delayed layout runs, because LateUpdate compares against it in every frame.
    laidOutPortrait_ = portrait ? 1 : 0;
    maxCol = portrait ? 4 : 8;
    if (scrollRect)
        engine::RectTransform::Of(scrollRect->gameObject())
            ->SetSizeDelta(portrait ? portraitScrollSize : scrollSize);
    if (engine::GameObject* row = roleParent.Get())
        engine::RectTransform::Of(row)->SetSizeDelta(portrait ? portraitRowSize : rowSize);
    if (engine::GameObject* bar = scrollbar.Get()) {
        auto* rt = engine::RectTransform::Of(bar);
        rt->SetSizeDelta({rt->sizeDelta().x, (portrait ? portraitScrollSize : scrollSize).y});
    }
    // Stopping the waiting sequence first means that several changes within one frame end in a
    // single layout, made from the latest list.
    StopSequence("SetPosition");
    StartSequence("SetPosition", SetPosition());
}

engine::Sequence UIUnitPanel::SetPosition() {
    co_await engine::WaitEndOfFrame{};
    SetPositionNow();
}

void UIUnitPanel::SetPositionNow() {
    engine::RectTransform* scroll =
        scrollRect ? engine::RectTransform::Of(scrollRect->gameObject()) : nullptr;
    scrollRectHeight = scroll ? scroll->size().y : 0;
    const int n = static_cast<int>(showUnits.size());
    // Keeps the division and the remainder below from dividing by zero.
    maxCol = std::max(maxCol, 1);
    // Rounds up to whole rows: 17 units in 8 columns make 2 full rows and 1 more for the rest, so
    // 3.
    maxRow = n / maxCol + (n % maxCol ? 1 : 0);
    // With cells 200 high, 3 rows need 30 + 240 * 3 = 750.
    const float needed = startOffsetY + (unitHeight + offsetY) * static_cast<float>(maxRow);
    engine::RectTransform* area = engine::RectTransform::Of(content.Get());
    if (area) {
        area->SetSizeDelta({area->sizeDelta().x, std::max(needed, scrollRectHeight)});
        area->SetAnchoredPosition({0, 0});  // the top row shows
    }
    // Centres the columns on x = 0. For 8 columns of cells 100 wide with a gap of 30 the first
    // column is at 130 * 7 * -0.5 = -455 and the last at 455.
    startX = (unitWidth + offsetX) * static_cast<float>(maxCol - 1) * -0.5f;
    // Cell positions are the middles of the cells, measured down from the content's top edge: a
    // cell 200 high under an offset of 30 starts at -130.
    startY = -unitHeight * 0.5f - startOffsetY;
    unitUIInfos.clear();
    for (int k = 0; k < n; ++k) {
        const int i = k / maxCol, j = k % maxCol;
        unitUIInfos.push_back({showUnits[static_cast<size_t>(k)],
                               {startX + (unitWidth + offsetX) * static_cast<float>(j),
                                startY - (unitHeight + offsetY) * static_cast<float>(i), 0}});
    }
    // The old widgets go before the new cells are filled. They show units of the former list at
    // positions the new grid may use as well, and HaveUIUnitInPosition would take those cells as
    // done.
    for (const auto& w : uiFightUnits)
        if (UIFightUnit* u = w.Get()) {
            u->gameObject()->SetActive(false);
            engine::Destroy(u->gameObject());
        }
    uiFightUnits.clear();
    // Stored before LoopUnits, which sizes the scroll handle from it.
    neededHeight_ = needed;
    LoopUnits();
}

// ---------------------------------------------------------------------------
// Views

bool UIUnitPanel::ContainUIUnitPosition(const UnitUIInfo& entry) const {
    // The content's pivot is its top edge; the band is the scroll area.
    engine::RectTransform* area = engine::RectTransform::Of(content.Get());
    // Brings the cell into the scroll area's coordinates, where the band runs from minus to plus
    // half its height. In an area 740 high with the content's top at 370, a cell 200 high at -850
    // has its middle at -480 and its upper edge at -380, just below the band. Scrolled by 100,
    // that edge is at -280 and the cell counts as visible. A cell that merely touches the band
    // counts too.
    const float top = area ? area->localPosition().y : scrollRectHeight * 0.5f;
    const float y = top + entry.pos.y;
    return y - unitHeight * 0.5f <= scrollRectHeight * 0.5f &&
           y + unitHeight * 0.5f >= -scrollRectHeight * 0.5f;
}

// The exact comparison works because widgets are placed with the very positions stored in
// unitUIInfos. Hidden widgets are passed over, since they keep the position of the cell they last
// showed.
bool UIUnitPanel::HaveUIUnitInPosition(engine::Vec3 position) const {
    for (const auto& w : uiFightUnits)
        if (const UIFightUnit* u = w.Get();
            u && u->gameObject()->activeSelf() && u->transform()->localPosition() == position)
            return true;
    return false;
}

// Counts the widgets that still exist, including hidden ones kept for reuse.
size_t UIUnitPanel::WidgetCount() const {
    return static_cast<size_t>(std::count_if(uiFightUnits.begin(), uiFightUnits.end(),
                                             [](const auto& w) { return bool(w); }));
}

void UIUnitPanel::LoopUnits() {
    ShowScrollbar(neededHeight_);
    // Drops references to destroyed widgets first; the loop below uses each pointer without
    // testing it.
    std::erase_if(uiFightUnits, [](const auto& w) { return !w; });
    // Widgets whose cell has left the band are free for the cells coming in.
    std::vector<UIFightUnit*> free;
    for (const auto& w : uiFightUnits) {
        UIFightUnit* u = w.Get();
        const engine::Vec3 at = u->transform()->localPosition();
        auto cell = std::find_if(unitUIInfos.begin(), unitUIInfos.end(),
                                 [&](const UnitUIInfo& e) { return e.pos == at; });
        if (!u->gameObject()->activeSelf() || cell == unitUIInfos.end() ||
            !ContainUIUnitPosition(*cell))
            free.push_back(u);
    }
    // All free widgets are hidden before any is reused. Those that no cell claims stay hidden in
    // uiFightUnits and are found free again on the next pass.
    for (UIFightUnit* u : free) u->gameObject()->SetActive(false);
    size_t next = 0;
    for (const UnitUIInfo& entry : unitUIInfos) {
        if (!ContainUIUnitPosition(entry) || HaveUIUnitInPosition(entry.pos)) continue;
        if (next < free.size()) {
            UIFightUnit* u = free[next++];
            u->gameObject()->SetActive(true);
            u->SetUnit(entry.unit);
            u->transform()->SetLocalPosition(entry.pos);
        } else {
            CreateUIUnit(entry.unit, entry.pos);
        }
    }
}

// Gives null when the template cannot be made or has no UIFightUnit. The cell then has no widget,
// so the next LoopUnits tries it again.
UIFightUnit* UIUnitPanel::CreateUIUnit(const UnitPtr& unit, engine::Vec3 position) {
    engine::GameObject* g = engine::Instantiate("UIFightUnit", content.Get());
    UIFightUnit* widget = g ? g->GetComponent<UIFightUnit>() : nullptr;
    if (!widget) return nullptr;
    g->name = "Unit" + std::to_string(uiFightUnits.size());
    widget->transform()->SetLocalPosition(position);
    widget->SetUnit(unit);
    widget->cursorColor = Utility::colorShadow;
    if (engine::Image* c = widget->cursor.Get()) c->color = Utility::colorShadow;
    uiFightUnits.emplace_back(widget);
    return widget;
}

// The handle is wanted only when the rows are higher than the scroll area, as 750 is against 740.
// The content's anchored y tells how far the grid is scrolled, 0 being the top.
void UIUnitPanel::ShowScrollbar(float neededHeight) {
    engine::RectTransform* area = engine::RectTransform::Of(content.Get());
    UIItemPanel::PlaceScrollHandle(scrollbar.Get(), neededHeight > scrollRectHeight,
                                   scrollRectHeight, neededHeight,
                                   area ? area->anchoredPosition().y : 0);
}

// ---------------------------------------------------------------------------
// Controls

void UIUnitPanel::ChooseAbilityType(int index) {
    // Indexed by the button's place. An index of 3 or more keeps the current category but still
    // lays the grid out again; a negative one does nothing.
    static constexpr AT kTypes[] = {AT::UnitTypeNormal, AT::UnitTypeElite, AT::UnitTypeBoss};
    if (index < 0) return;
    MarkSelected(index);
    if (index < 3) attributeType = kTypes[index];
    ShowUnits();
}

void UIUnitPanel::ShowLevelUp(bool on) {
    if (on == levelUpShown) return;  // a second switch-on would apply the upgrade twice
    levelUpShown = on;
    // Fresh copies either way: on applies the upgrade to them once, off is
    // the table's values. Entries and widgets take the copy of the same
    // identifier, whatever its value.
    UnitList fresh = CopyTableUnits();
    if (on)
        for (const UnitPtr& u : fresh) ApplyUpgrade(*u);
    // For a repeated ID emplace keeps the first copy, the one that comes earlier in the table.
    std::map<int, UnitPtr> byID;
    for (const UnitPtr& u : fresh) byID.emplace(u->ID, u);
    // A unit whose ID has no fresh copy is kept, and a null entry stays null.
    auto swap = [&](const UnitPtr& old) {
        auto it = old ? byID.find(old->ID) : byID.end();
        return it == byID.end() ? old : it->second;
    };
    for (UnitUIInfo& e : unitUIInfos) e.unit = swap(e.unit);
    // A SetPosition that is still waiting builds its cells from showUnits, so this list needs the
    // new copies as well.
    for (UnitPtr& u : showUnits) u = swap(u);
    // The widget's own reference is weak. By now the old copies may be held by allUnits alone, so
    // replacing that list before this loop would make lock() return null and the widgets could not
    // find their new copy.
    for (const auto& w : uiFightUnits)
        if (UIFightUnit* widget = w.Get()) widget->SetUnit(swap(widget->unit.lock()));
    allUnits = std::move(fresh);
    if (UIButton* b = showLevelUp.Get(); b && b->cursor) b->cursor->SetActive(on);
}

void UIUnitPanel::Close() {
    engine::Destroy(gameObject());
}

}  // namespace tovran
