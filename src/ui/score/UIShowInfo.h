#pragma once
// A short message across the screen ("Nothing to do here."): it shows its
// text and goes by itself after a while of real time, or at once on Close.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Text.h"

namespace tovran {

class UIShowInfo : public engine::Component {
public:
    engine::Ref<engine::Text> infoT;
    float stayTime = 2;

    void Init(const std::string& str);
    void Close();

private:
    engine::Sequence CloseDelay();
};

}  // namespace tovran
