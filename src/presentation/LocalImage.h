#pragma once
// A picture that has a Chinese and an other-language version, switched when
// the language changes.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace tovran {

class LocalImage : public engine::Component {
public:
    engine::Ref<engine::Image> image;
    std::string cnSprite;
    std::string enSprite;
    std::string key;
    bool setNativeSize = true;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Shows cnSprite while the language is "Chinese", else enSprite.
    void LoadImage();
};

}  // namespace tovran
