#pragma once
// A small rules card: a title over a text in a box, with fixed texts for the
// player's level, the energy and the two piles. The box grows to hold its
// text; the level card always takes the height its text needs.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace tovran {

class UIManual : public engine::Component {
public:
    engine::Ref<engine::GameObject> rect;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> descText;

    void Init(int level, int remain, int increase);
    void InitEnergy();
    void InitLibrary();
    void InitCemetery();

private:
    // The text below the title; the box as tall as both when `always`, else
    // only when it is lower than that.
    void LayOut(bool always);
};

}  // namespace tovran
