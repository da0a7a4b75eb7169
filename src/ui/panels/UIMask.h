#pragma once
// The first-time hint of the battle screen: the screen darkened under an
// explanation box. Game time stands still while it is shown (it holds one of
// the interface manager's pause counts); a click anywhere records the hint as
// seen, lets the pause go and raises the next hint of its chain.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvent.h"

namespace tovran {

class UIInfo;

class UIMask : public engine::Component, public engine::PointerClickHandler {
public:
    std::string currentKey;
    int col = -1;
    engine::Ref<UIInfo> descInfo;

    void Init(const std::string& key, int column);
    void OnClick();
    void OnPointerClick(const engine::PointerEvent& e) override;
    void OnDestroy() override;
    // The hint that follows `key`, or empty.
    static std::string NextHint(const std::string& key);

private:
    bool closed_ = false;
};

}  // namespace tovran
