#pragma once
// A floating text over a board unit: a damage number or a buff hint. It grows
// to its largest scale, shrinks back, rises, and after its life time hides and
// goes back to the board's pool, taken again for the next text. A buff hint
// also tells its unit widget that it ended, when that widget still exists.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tovran {

class UIFightUnit;
class UIFightBoard;

class UIDamage : public engine::Component {
public:
    engine::Ref<UIFightUnit> uiFightUnit;
    engine::Ref<UIFightBoard> board;
    engine::Ref<engine::Image> iconI;
    engine::Ref<engine::Text> infoT;
    // Life time left, rise speed (units per second), growth rate (scale per
    // second) and the largest scale; from the board's tuning.
    float duration = 1;
    float lifeTime = 1;
    float speed = 20;
    float sizeSpeed = 0.1f;
    float maxScale = 2;
    bool moveStart = false;
    bool maxLarge = false;
    bool isDamage = true;

    // Starts the text: "red", "green" and "white" numbers take their colour;
    // any other colour (buff hints) keeps the text's own.
    void Init(const std::string& info, const std::string& icon, bool damage,
              const std::string& colour, UIFightUnit* owner);
    // Puts the text at a point of the board.
    void Place(engine::Vec3 boardPoint);
    void Update() override;

private:
    void End();
};

}  // namespace tovran
