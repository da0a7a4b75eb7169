#pragma once
// The catalogue of the game's units (every unit that is not a playable
// character): a scrolling grid of board unit widgets under three category
// buttons (normal, elite with event units, boss) and a switch that previews
// the units with their upgrade applied. Only the cells that overlap the
// visible band get widgets, and widgets that leave the band are reused, so
// the panel holds about one screen of widgets. The preview works on the
// panel's own copies of the units; the unit table is never changed.
#include <vector>

#include "data/AttributeType.h"
#include "data/Unit.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/ScrollRect.h"

namespace tovran {

class UIButton;
class UIFightUnit;
class UIToggle;

class UIUnitPanel : public engine::Component {
public:
    // One grid cell: its unit and its place in the content area.
    struct UnitUIInfo {
        UnitPtr unit;
        engine::Vec3 pos;
    };

    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::GameObject> content;
    engine::Ref<UIToggle> toggle;
    engine::Ref<engine::GameObject> roleParent;
    engine::Ref<UIButton> showLevelUp;
    engine::Ref<engine::GameObject> scrollbar;
    engine::Ref<UIButton> closeButton;
    std::vector<engine::Ref<UIFightUnit>> uiFightUnits;
    UnitList allUnits;
    std::vector<UnitUIInfo> unitUIInfos;
    UnitList showUnits;
    std::vector<engine::Ref<UIButton>> roleButtons;
    AttributeType attributeType = AttributeType::UnitTypeNormal;
    bool levelUpShown = false;
    float scrollRectHeight = 0;
    int maxCol = 6, maxRow = 0;
    float offsetX = 30, offsetY = 40, startOffsetY = 30;
    float startX = 0, startY = 0;
    float unitWidth = 0, unitHeight = 0;
    float buttonGap = 15, buttonMargin = 50;
    std::vector<std::string> typeSprites, typeSelectedSprites;
    // The scroll area and the button row by the panel's shape (template).
    engine::Vec2 scrollSize{1760, 740}, portraitScrollSize{1040, 1500};
    engine::Vec2 rowSize{1760, 80}, portraitRowSize{1040, 80};

    void OnEnable() override;
    void OnDisable() override;
    // A turned screen lays the grid out again for the new shape.
    void LateUpdate() override;

    void Init();
    // Picks the category's units and lays them out once the frame is drawn.
    void ShowUnits();
    // Lays the grid out now (what ShowUnits runs after the frame).
    void SetPositionNow();
    void ChooseAbilityType(int index);
    // The upgrade-preview switch changed: on shows every unit with its
    // upgrade applied once, off the table's values.
    void ShowLevelUp(bool on);
    void LoopUnits();
    bool ContainUIUnitPosition(const UnitUIInfo& entry) const;
    bool HaveUIUnitInPosition(engine::Vec3 position) const;
    UIFightUnit* CreateUIUnit(const UnitPtr& unit, engine::Vec3 position);
    void Close();

    // Whether a unit belongs to a category (0: every unit).
    static bool InCategory(const Unit& unit, AttributeType category);
    // Fresh copies of the table's non-player units, in table order.
    static UnitList CopyTableUnits();
    // Applies the unit's own upgrade effects to its basic values, once.
    static void ApplyUpgrade(Unit& unit);
    size_t WidgetCount() const;

private:
    engine::Sequence SetPosition();
    void OnKeyDown(int key);
    void ShowScrollbar(float neededHeight);
    void MarkSelected(int index);
    bool IsPortrait() const;
    float neededHeight_ = 0;
    int laidOutPortrait_ = -1;
};

}  // namespace tovran
