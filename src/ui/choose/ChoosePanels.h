#pragma once
// Small services the character choice, the challenge and the ranking share:
// the layout orientation, placing a widget by its insets, the characters'
// large pictures, the playable characters and the start of a new run.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "run/RunEnums.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace tovran {

class Unit;
class UITuning;
using UnitPtr = std::shared_ptr<Unit>;

namespace ChoosePanels {

// The interface lays itself out for a portrait screen (orientation code 5 or 6).
bool Portrait();
// A placement read from tuning as [anchor x, anchor y, x, y]: at an anchor of
// 0 or 1 the number is the inset from that edge of the parent (the widget
// keeping its size), at 0.5 the position from the middle.
struct Place {
    engine::Vec2 anchor{0.5f, 0.5f};
    engine::Vec2 offset{0, 0};
};
void Read(UITuning& t, const char* field, Place& place);
void Apply(engine::RectTransform* rt, const Place& place);
// Shows the picture at the middle of its parent, as high as the parent and
// as wide as its shape asks.
void ShowBigPicture(engine::Image* image, const std::string& sprite, float x = 0);
// The playable characters of the unit table, in table order.
std::vector<UnitPtr> Players();
// The localised text of the key with its number placeholder filled.
std::string NumberText(const std::string& key, int number);
// Starts a new run of the character: the run still current goes to the
// history first (it is kept until now, so that backing out of a choice loses
// nothing), then the run is made and the game scene loads. False when no
// run could be made.
bool StartRun(ArchiveType archiveType, int unitID, int difficultyLevel,
              const std::string& serverTime);

}  // namespace ChoosePanels
}  // namespace tovran
