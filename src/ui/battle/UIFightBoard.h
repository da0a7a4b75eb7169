#pragma once
// The battle board on screen: the cells of the slot manager with the unit
// widgets standing on them, the player's area, a layer over the cells for
// units in motion, and the two pools of floating texts (damage numbers and
// buff hints). It plays the queued actions about units: it finds the unit's
// widget by the unit's object identifier (also after the unit has left its
// camp, as a death does) and hands the action to it; with no widget the
// visible step is skipped and the queue goes on.
//
// Input scripts name a cell Board/SlotC_R (column C, row R) and the player's
// area Board/Player. The board lays itself out for landscape or portrait.
#include <memory>
#include <vector>

#include "bridge/EventManager.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"

namespace tovran {

struct UIFightUnitTuning;
class UIDamage;
class UIFightUnit;
class UIFightItem;

class UIFightBoard : public engine::Singleton<UIFightBoard> {
public:
    std::shared_ptr<const UIFightUnitTuning> tuning;
    engine::Ref<engine::GameObject> playerArea;
    engine::Ref<engine::GameObject> frontLayer;
    engine::Ref<engine::GameObject> floatLayer;
    // Floating texts at rest, taken from the front and given back at the end.
    std::vector<engine::Ref<UIDamage>> loopDamages;
    std::vector<engine::Ref<UIDamage>> loopBuffHints;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnBattleEndEvent();

    const UIFightUnitTuning& Tune() const;
    // The widget of the unit with that object identifier, or null.
    UIFightUnit* FindWidget(int objectID) const;
    // The widget that shows a summon card: its own, or a pile's live top card.
    static UIFightItem* SummonCardWidget(const ItemPtr& card);
    // A floating text from its pool, or a new one; null without a layer.
    UIDamage* TakeText(bool isDamage);
    void ReturnText(UIDamage* text);
    // A world point in the board's own coordinates.
    engine::Vec3 BoardPoint(engine::Vec3 world) const;
    // Places the board, the player's area and the cells for the orientation.
    void LayOut(bool landscape);

private:
    void JoinHandlers();
    int laidOut_ = -1;  // 1 landscape, 0 portrait, -1 not yet
};

}  // namespace tovran
