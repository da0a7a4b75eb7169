#pragma once
// The first-time hint of the battle screen: the screen darkened except for a
// hole over the element explained (a pile, a hand card, an enemy, a badge,
// a slot), with the explanation in a box beside it. Game time stands still
// while it is shown (it holds one of the interface manager's pause counts); a
// click anywhere records the hint as seen, lets the pause go and raises the
// next hint of its chain.
//
// The hint records (which key explains which elements, where its box lies)
// are content of the mask's tuning file. A hint without a record, or whose
// element is not on screen (no third hand card, no elite, an empty front
// slot), is not shown at all: it is left unseen for a later battle and its
// chain goes on, so a hint can never stand in the player's way over nothing.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvent.h"

namespace engine {
class GameObject;
}

namespace tovran {

class UIInfo;
class UITuning;

// What a hole of the mask is placed over.
enum class MaskType : int {
    None = 0,
    Energy = 10,
    CardEnergy = 20,
    Enemy = 30,
    EnemyElite = 31,
    EnemyEvent = 32,
    EXP = 40,
    Library = 50,
    Discard = 60,
    Attack1 = 71,
    Attack2 = 72,
    Attack3 = 73,
    Slot1 = 80,
    Slot2 = 81,
};

// One hole: what it is over; the hole is that element's rectangle grown by
// the frame's margin.
struct SubMaskInfo {
    MaskType maskType = MaskType::None;
};

// One hint's mask: its key (also the text key of its explanation), its holes
// and the explanation box's offset from the first hole.
struct MaskInfo {
    std::string key;
    std::vector<SubMaskInfo> subMaskInfos;
    engine::Vec3 descPos{};
};

// The mask's tuning (content/ui/UIMask.json): the shade, the holes' frame and
// margin, and the hint records as lines "KEY TYPE[+TYPE...] X Y".
struct UIMaskTuning {
    engine::Color shadeColor{0, 0, 0, 0.6f};
    std::string frameSprite = "ui_hint_frame";
    engine::Color frameColor{1, 0.92f, 0.02f, 1};
    float holeMargin = 16;
    std::vector<MaskInfo> maskInfos;

    void Read(UITuning& t);
    // The records of one line each; a bad line is logged and left out.
    static std::vector<MaskInfo> ParseMasks(const std::vector<std::string>& lines,
                                            const std::string& file);
};

class UIMask : public engine::Component, public engine::PointerClickHandler {
public:
    std::string currentKey;
    int col = -1;
    engine::Ref<UIInfo> descInfo;
    MaskInfo maskInfo;
    std::vector<MaskInfo> maskInfos;
    // The holes' scale on a canvas scaled up; its z stays 1, never a flat 0.
    engine::Vec3 scale{1, 1, 1};
    // The hole shown, in the mask's local space (empty without one).
    engine::Vec2 holeCentre{}, holeSize{};
    bool hasHole = false;

    // Shows the hint, or skips it (false) when it has no record or its
    // element is missing: then it closes at once and the chain goes on.
    bool Init(const std::string& key, int column);
    const MaskInfo* GetMaskInfo(const std::string& key) const;
    void OnClick();
    void OnPointerClick(const engine::PointerEvent& e) override;
    void OnDestroy() override;
    // The hint that follows `key`, or empty.
    static std::string NextHint(const std::string& key);
    // The element a hole of that type is placed over, or null when it is not
    // on screen.
    static engine::GameObject* FindTarget(MaskType type, int column);
    // The mask's tuning, read once per tuning folder.
    static const UIMaskTuning& Tuning();

private:
    void Close(bool seen);
    void Skip(const std::string& why);
    void MakeStrips(const UIMaskTuning& t);
    bool closed_ = false;
};

// Joins the hub's hint event to the interface manager while it is enabled:
// the game scene of the running game shows its tutorial hints.
class UIHintListener : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tovran
