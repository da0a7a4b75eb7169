#pragma once
// The equipment row of the battle screen: one icon per equipped card (one for
// every copy of the filler equipment), a column at the screen's left in
// landscape and a block under the run header in portrait, rebuilt whenever
// the rules change what is equipped and laid out again when the screen turns.
#include <vector>

#include "bridge/EventManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/battle/UIEquip.h"

namespace tovran {

class UIEquipRow : public engine::Component {
public:
    engine::Ref<engine::GameObject> equipT;          // landscape column
    engine::Ref<engine::GameObject> verticalEquipT;  // portrait block
    std::vector<engine::Ref<UIEquip>> uiEquips;      // in row order

    // Builds both areas under the canvas and hands them to the battle panel.
    static UIEquipRow* Build(engine::GameObject* canvasRoot);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Makes the icon of a card, or finds the one of the filler equipment.
    UIEquip* CreateUIEquip(const ItemPtr& item, bool active);
    void ResetUIEquips();
    // Every icon made again from what is equipped, then laid out.
    void UpdateEquips();
    void UpdateEquipTimes(const ItemPtr& item, const std::string& times);
    UIEquip* GetUIEquip(int itemID) const;
    int GetEquipsMaxCol() const;
    void DestroyUIEquips(const ItemList& cards);
    void DestroyEquip(UIEquip* uiEquip);

private:
    bool Portrait() const;
    engine::GameObject* Area() const;

    UIEquipTuning t_;
    int laidOutOrientation_ = -1;
};

}  // namespace tovran
