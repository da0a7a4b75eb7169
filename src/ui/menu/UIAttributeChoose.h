#pragma once
// The run modifier panel: every modifier of the table under three headers
// (easier, harder, different), each with a check mark. Confirming hands the
// marked ones to the archive manager as the next run's modifiers; closing
// keeps the last confirmed choice. Two modifiers of which either names the
// other as exclusive are never marked together, in whichever order they are
// clicked.
#include <vector>

#include "data/Custom.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Text.h"
#include "ui/menu/UIBase.h"

namespace engine {
class ScrollRect;
}

namespace tovran {

class UIAttribute;

class UIAttributeChoose : public UIBase {
public:
    std::vector<CustomPtr> positiveCustoms, negativeCustoms, neutralCustoms;
    std::vector<engine::Ref<UIAttribute>> uiAttributes;
    engine::Ref<engine::GameObject> scrollRect;
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::Text> positiveT, negativeT, neutralT, hintT;
    engine::Ref<engine::GameObject> sureT;

    // Builds the entries from the modifier table.
    void Init();
    void Init(const std::vector<CustomPtr>& table);
    void SetDeviceOrientationState();
    void Sure();
    void CheckMutexCustom(const CustomPtr& newCustom);
    // Whether the two exclude each other (either one's list names the other).
    static bool Excludes(const CustomPtr& a, const CustomPtr& b);

private:
    void PlaceHint();
    engine::Sequence SetPosition();
};

}  // namespace tovran
