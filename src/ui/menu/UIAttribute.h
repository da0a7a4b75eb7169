#pragma once
// One run modifier of the modifier panel: its check mark and its coloured
// name and description. Clicking it marks or unmarks it; marking first
// clears the marks of the modifiers it cannot go with.
#include "data/Custom.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Text.h"

namespace tovran {

class UIAttributeChoose;

class UIAttribute : public engine::Component {
public:
    CustomPtr custom;
    engine::Ref<UIAttributeChoose> choosePanel;
    engine::Ref<engine::GameObject> mark;
    engine::Ref<engine::GameObject> rectTransform;
    engine::Ref<engine::Text> attributeT;
    // The entry's height less its text's: the margin kept about the text.
    float offset = 0;

    void Init(const CustomPtr& custom, UIAttributeChoose* panel);
    void OnClick();
    bool Marked() const;
    void SetMarked(bool marked);
    // Fits the entry's height to its text once the text has been laid out.
    void SetSizeDelta();

private:
    engine::Sequence SetSizeDeltaDelay();
};

}  // namespace tovran
