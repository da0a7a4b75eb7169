#pragma once
// The icon of one piece of equipment in the equipment row: its picture, the
// remaining uses, three flash pictures that burst out when the equipment
// works, and the card's information pop-up under the pointer. A bare icon (no
// pictures made) still keeps the uses and counts its flashes.
#include <string>
#include <vector>

#include "bridge/EventManager.h"
#include "bridge/Views.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Text.h"

namespace tovran {

struct UIEquipTuning;

class UIEquip : public EquipView,
                public engine::PointerEnterHandler,
                public engine::PointerExitHandler,
                public engine::PointerDownHandler,
                public engine::PointerUpHandler {
public:
    ItemPtr item;
    engine::Ref<engine::Image> iconI;
    std::vector<engine::Ref<engine::Image>> flashIcons;
    engine::Ref<engine::Text> timeT;
    engine::Ref<engine::GameObject> info;  // the open pop-up
    int index = 0;                         // place in the row, and drawing order at rest
    engine::Vec3 normalScale{1, 1, 1};
    // Remaining uses as shown.
    std::string timesText;
    bool isFlashing = false;
    // Number of flashes played, for the screen's effect layer and for tests.
    int flashCount = 0;
    // How fast a flash picture shrinks back, in scale per second.
    float flashShrinkSpeed = 5;

    // An icon with its pictures under the parent, pivot at its top left.
    static UIEquip* Build(engine::GameObject* parent, const UIEquipTuning& t);

    // Binds the icon to its card: the card unlocked, its icon this one.
    void Init(const ItemPtr& card);
    void SetScale(engine::Vec3 scale);
    // Flashes once, unless hidden or already flashing.
    void Trigger() override;
    void UpdateTimes(const std::string& text) override;
    // Copies of the filler equipment: their number when more than one,
    // otherwise no label; returns the number.
    int UpdateReplaceCount();

    void OnDisable() override;
    void OnPointerEnter(const engine::PointerEvent& e) override;
    void OnPointerExit(const engine::PointerEvent& e) override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

private:
    void OpenInfo();
    void CloseInfo();
    engine::Sequence FlashIcon();
    engine::Sequence Flash(engine::Ref<engine::Image> picture, float startScale);
};

struct UIEquipTuning {
    engine::Vec2 iconSize{96, 96};
    std::string frameSprite = "ui_equip_frame";
    std::string flashSprite = "ui_equip_flash";
    int timesFontSize = 30;
    engine::Color textColor{0.96f, 0.92f, 0.84f, 1};
    engine::Color outlineColor{0.17f, 0.13f, 0.2f, 1};
    float flashShrinkSpeed = 5;
    // The landscape column at the screen's left, the portrait block under the
    // run header: position of the top left (landscape) or top centre
    // (portrait) from the canvas's top left or top centre, and size.
    engine::Vec2 columnPosition{0, -40};
    engine::Vec2 columnSize{240, 560};
    float portraitTopInset = 115;
    float portraitHeight = 220;
    float portraitSideMargin = 40;

    void Read(class UITuning& t);
};

}  // namespace tovran
