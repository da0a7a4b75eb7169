#pragma once
// The reward row: the cards the player may take, a given number of them, or
// skip. The cards fly in together from a start point along a curve, turning
// from their backs to their faces; when the last one lands they can be
// clicked and the skip button works. Each card taken is reported to the rules
// as a chosen card option; when the last is taken, or the player skips, the
// row closes and the interface action that opened it ends (once, also when
// the row is destroyed some other way).
#include <memory>
#include <vector>

#include "data/Enums.h"
#include "data/Item.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "ui/panels/PanelTunings.h"
#include "ui/shell/UIActionEnd.h"

namespace tovran {

class UIItem;
class UIButton;

class UIChoose : public engine::Component {
public:
    std::vector<engine::Ref<UIItem>> uiItems;
    CardOption cardOption = CardOption::None;
    int chooseCount = 0;
    int choosedCount = 0;
    bool opened = false;  // the flights are over: cards and skip button usable

    std::shared_ptr<const UIChooseTuning> tuning;
    engine::Ref<engine::GameObject> chooseTransform;
    engine::Ref<UIButton> jumpButton;
    // Owed to the action queue for the action that opened the row.
    UIActionEnd actionEnd;

    void Init(const ItemList& cards, int count, CardOption option);
    // Takes the card at that place of the row.
    void OnClick(int index);
    bool IsChooseEnd() const { return choosedCount == chooseCount; }
    // The skip button.
    void Over();
    // A point of the flight curve: the quadratic curve from start to target
    // with middle as its control point.
    static engine::Vec3 GetPos(float t, engine::Vec3 start, engine::Vec3 target,
                               engine::Vec3 middle);

private:
    engine::Sequence Fly(engine::Ref<UIItem> view, engine::Vec3 end, bool last);
    void Open();
    void Close();
    bool closed_ = false;
};

}  // namespace tovran
