/*
 * Darkens the battle screen around one or more interface elements, shows a hint text beside them,
 * and on a click closes and raises the next hint of its chain. The listener at the end passes hint
 * events to the interface manager. Init copies the records read from the tuning file, finds the
 * record of the hint's key, resolves its hole types to live objects, and builds the shade, frame
 * and text box. An element that cannot be found or measured makes the hint skip itself. A click
 * and a skip both end in Close, and closed_ keeps the manager from being told twice.
 */
#include "ui/panels/UIMask.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "battle/Slot.h"
#include "battle/SlotManager.h"
#include "bridge/EventManager.h"
#include "data/LanguageManager.h"
#include "data/Unit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "run/ArchiveManager.h"
#include "ui/battle/UIDefence.h"
#include "ui/battle/UIFightItem.h"
#include "ui/battle/UIFightPanel.h"
#include "ui/battle/UIFightUnit.h"
#include "ui/battle/UILibraryButton.h"
#include "ui/panels/UIInfo.h"
#include "ui/panels/UIParts.h"
#include "ui/shell/UIButton.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UITuning.h"

namespace tovran {

namespace {

struct TypeName {
    const char* name;
    MaskType type;
};

// Names are matched exactly, including case, against the masks lines of the tuning file. A new
// hole type needs a row here to be usable there, and a case in FindTarget to have a target.
constexpr TypeName kTypeNames[] = {
    {"None", MaskType::None},
    {"Energy", MaskType::Energy},
    {"CardEnergy", MaskType::CardEnergy},
    {"Enemy", MaskType::Enemy},
    {"EnemyElite", MaskType::EnemyElite},
    {"EnemyEvent", MaskType::EnemyEvent},
    {"EXP", MaskType::EXP},
    {"Library", MaskType::Library},
    {"Discard", MaskType::Discard},
    {"Attack1", MaskType::Attack1},
    {"Attack2", MaskType::Attack2},
    {"Attack3", MaskType::Attack3},
    {"Slot1", MaskType::Slot1},
    {"Slot2", MaskType::Slot2},
};

// An object already marked for destruction counts as gone, so a hint never points at something
// about to vanish.
bool Shown(const engine::GameObject* g) {
    return g && g->activeInHierarchy() && !g->IsMarkedForDestroy();
}

// The cast selects the const overload above; without it the call would pick this overload again
// and recurse without end.
engine::GameObject* Shown(engine::GameObject* g) {
    return Shown(static_cast<const engine::GameObject*>(g)) ? g : nullptr;
}

// Null for an empty cell, a missing slot or a unit without a widget of this type, so callers can
// pass the result straight to BadgeOf.
UIFightUnit* WidgetOf(const Slot* slot) {
    if (!slot || !slot->unit) return nullptr;
    return slot->unit->uiFightUnit.As<UIFightUnit>().Get();
}

Slot* SlotAt(int c, int r) {
    SlotManager* slots = SlotManager::GetInstance();
    return slots ? slots->GetSlot(c, r) : nullptr;
}

engine::GameObject* SlotObject(int c, int r) {
    Slot* s = SlotAt(c, r);
    return s ? Shown(s->gameObject()) : nullptr;
}

// The unit's badge, or the unit itself when the badge is hidden.
engine::GameObject* BadgeOf(UIFightUnit* unit, engine::Ref<engine::Image> UIFightUnit::*badge) {
    // The badge is given as a pointer to member, so one helper serves both the attack and the unit
    // type images.
    if (!unit) return nullptr;
    engine::Image* image = (unit->*badge).Get();
    if (image && Shown(image->gameObject())) return image->gameObject();
    return Shown(unit->gameObject());
}

engine::GameObject* FirstOfType(AttributeType type) {
    SlotManager* slots = SlotManager::GetInstance();
    Slot* slot = slots ? slots->GetFirstSlotByType(type) : nullptr;
    return BadgeOf(WidgetOf(slot), &UIFightUnit::unitTypeImage);
}

// The mask-local rectangle (centre, size) an object covers on screen.
bool LocalRect(const engine::RectTransform& mask, engine::GameObject* target, engine::Vec2& centre,
               engine::Vec2& size) {
    // Fails for an object without a RectTransform, for a corner that cannot be projected, or for a
    // rectangle with no width or height. The outputs count only when the result is true.
    engine::RectTransform* rt = engine::RectTransform::Of(target);
    if (!rt) return false;
    engine::Canvas::UpdateAll();
    engine::Vec3 corners[4];
    rt->GetWorldCorners(corners);
    // Target and mask may be drawn by different cameras, so each corner goes from world to screen
    // with the target's camera and from screen to mask space with the mask's. Without a target
    // camera the world corner is taken as the screen point itself.
    const engine::Camera* from = engine::Canvas::CameraFor(target);
    const engine::Camera* to = engine::Canvas::CameraFor(mask.gameObject());
    // The bounds start inverted so that the first corner replaces both. Corners from (-50, -20) to
    // (50, 20) give centre (0, 0) and size (100, 40); a rotated target gets its enclosing upright
    // box.
    engine::Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const engine::Vec3& c : corners) {
        const engine::Vec3 screen = from ? from->WorldToScreenPoint(c) : c;
        engine::Vec2 local;
        if (!mask.ScreenPointToLocal(screen.xy(), to, local)) return false;
        lo = {std::min(lo.x, local.x), std::min(lo.y, local.y)};
        hi = {std::max(hi.x, local.x), std::max(hi.y, local.y)};
    }
    centre = (lo + hi) * 0.5f;
    size = hi - lo;
    return size.x > 0 && size.y > 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Tuning

std::vector<MaskInfo> UIMaskTuning::ParseMasks(const std::vector<std::string>& lines,
                                               const std::string& file) {
    std::vector<MaskInfo> out;
    for (const std::string& line : lines) {
        std::istringstream in(line);
        MaskInfo info;
        std::string types;
        float x = 0, y = 0;
        // The line "Hint4 Attack1+Attack2 40 -120" gives the key Hint4, two holes and the text
        // offset (40, -120). A malformed line is logged and dropped while the rest are still read.
        if (!(in >> info.key >> types >> x >> y)) {
            engine::Log::Error(file + ": masks: '" + line +
                               "' is not KEY TYPE[+TYPE] X Y; skipped");
            continue;
        }
        bool ok = true;
        std::istringstream parts(types);
        for (std::string name; std::getline(parts, name, '+');) {
            auto it = std::find_if(std::begin(kTypeNames), std::end(kTypeNames),
                                   [&](const TypeName& t) { return name == t.name; });
            // One unknown name drops the whole record, not just that hole.
            if (it == std::end(kTypeNames)) {
                engine::Log::Error(file + ": masks: unknown hole type '" + name + "' of " +
                                   info.key + "; skipped");
                ok = false;
                break;
            }
            // None is accepted but adds no hole, so a record with None alone shows its text
            // without cutting the shade.
            if (it->type != MaskType::None) info.subMaskInfos.push_back({it->type});
        }
        info.descPos = {x, y, 0};
        if (ok) out.push_back(std::move(info));
    }
    return out;
}

void UIMaskTuning::Read(UITuning& t) {
    t.Read("shadeColor", shadeColor);
    t.Read("frameSprite", frameSprite);
    t.Read("frameColor", frameColor);
    t.Read("holeMargin", holeMargin);
    std::vector<std::string> lines;
    t.Read("masks", lines);
    maskInfos = ParseMasks(lines, t.file());
    t.Done();
}

const UIMaskTuning& UIMask::Tuning() {
    static std::string dir;
    static UIMaskTuning tuning;
    const std::string now = UITuning::Directory().string();
    // The settings are kept between calls and read again only when the tuning directory changes.
    // They restart from defaults so that nothing from the former directory lingers. The returned
    // reference is to this shared object, which a later call may refill.
    if (dir != now) {
        dir = now;
        tuning = UIMaskTuning{};
        UITuning file = UITuning::Load("UIMask");
        tuning.Read(file);
    }
    return tuning;
}

// ---------------------------------------------------------------------------
// Showing

const MaskInfo* UIMask::GetMaskInfo(const std::string& key) const {
    // The first record wins when a key occurs twice. The pointer goes into maskInfos and is valid
    // only while that vector is unchanged, which is why Init copies the record.
    for (const MaskInfo& m : maskInfos)
        if (m.key == key) return &m;
    return nullptr;
}

// Null means there is nothing to point at, and Init then skips the whole hint. Only the Slot types
// use the column; the others ignore it.
engine::GameObject* UIMask::FindTarget(MaskType type, int column) {
    UIManager* ui = UIManager::GetInstance();
    UIFightPanel* panel = ui ? ui->uiFightPanel.Get() : nullptr;
    switch (type) {
        case MaskType::None:
            return nullptr;
        case MaskType::Energy:
            return nullptr;  // the battle screen shows no energy counter of its own
        case MaskType::CardEnergy: {
            // The third hand card's cost, or the last card's in a smaller hand.
            if (!panel) return nullptr;
            std::vector<UIFightItem*> hand;
            for (const auto& ref : panel->handUIItems)
                if (UIFightItem* c = ref.Get(); c && Shown(c->gameObject())) hand.push_back(c);
            if (hand.empty()) return nullptr;
            // With five cards shown the index is min(2, 4) = 2; with two it is min(2, 1) = 1.
            // Hidden cards were left out before counting.
            UIFightItem* card = hand[std::min<size_t>(2, hand.size() - 1)];
            engine::GameObject* g = card->gameObject();
            // A card without a CostBadge child is used whole, but a badge that exists and is
            // hidden gives null.
            for (size_t i = 0; i < g->childCount(); ++i)
                if (g->GetChild(i)->name == "CostBadge") return Shown(g->GetChild(i));
            return g;
        }
        case MaskType::Enemy: {
            // The second front cell, or the first front cell that holds a unit.
            if (Slot* s = SlotAt(1, 0); s && s->unit) return SlotObject(1, 0);
            for (int c = 0; c < 3; ++c)
                if (Slot* s = SlotAt(c, 0); s && s->unit) return SlotObject(c, 0);
            return nullptr;
        }
        case MaskType::EnemyElite:
            return FirstOfType(AttributeType::UnitTypeElite);
        case MaskType::EnemyEvent:
            return FirstOfType(AttributeType::UnitTypeEvent);
        case MaskType::EXP: {
            UIButton* b = panel ? panel->heroSkillButton.Get() : nullptr;
            return b ? Shown(b->gameObject()) : nullptr;
        }
        case MaskType::Library:
            // Once the button exists it alone decides: if it is hidden the result is null, and the
            // panel's card box is not tried. The discard case works the same way.
            if (ui && ui->libraryButton) return Shown(ui->libraryButton->gameObject());
            return panel ? Shown(panel->libraryCardBox.Get()) : nullptr;
        case MaskType::Discard:
            if (ui && ui->discardButton) return Shown(ui->discardButton->gameObject());
            return panel ? Shown(panel->discardCardBox.Get()) : nullptr;
        case MaskType::Attack1:
        case MaskType::Attack2:
        case MaskType::Attack3:
            // The front-row column is computed from the enumerator's numeric value, so renumbering
            // MaskType would move these holes to other cells.
            return BadgeOf(WidgetOf(SlotAt(static_cast<int>(type) - 71, 0)),
                           &UIFightUnit::attackImage);
        case MaskType::Slot1:
            return column >= 0 ? SlotObject(column, 1) : nullptr;
        case MaskType::Slot2:
            return column >= 0 ? SlotObject(column, 1) : nullptr;
    }
    return nullptr;
}

// False means the mask has already closed and scheduled its own destruction, and may have raised
// the next hint, so the caller must not go on using it.
bool UIMask::Init(const std::string& key, int column) {
    currentKey = key;
    col = column;
    const UIMaskTuning& t = Tuning();
    maskInfos = t.maskInfos;
    // On a canvas scaled up the frame is drawn at the reference size; the
    // depth scale stays 1, a flat 0 would leave the frame without a plane.
    scale = {1, 1, 1};
    if (UIManager* ui = UIManager::GetInstance(); ui && ui->canvas) {
        const engine::Vec3 s = ui->canvas->transform()->localScale();
        // A canvas scale of 2 gives 0.5 here. The lower bound of 0.001 avoids dividing by zero
        // when only one axis is scaled up.
        if (s.x > 1 || s.y > 1) scale = {1 / std::max(s.x, 1e-3f), 1 / std::max(s.y, 1e-3f), 1};
    }
    const MaskInfo* info = GetMaskInfo(key);
    if (!info) {
        Skip("no mask record");
        return false;
    }
    maskInfo = *info;
    engine::RectTransform* self = engine::RectTransform::Of(gameObject());
    // Every hole's element must be on screen; the holes' union is cut out.
    hasHole = false;
    engine::Vec2 lo{}, hi{};
    // All holes are resolved before any strip is made, so a skip leaves no half-built shade.
    for (const SubMaskInfo& sub : maskInfo.subMaskInfos) {
        engine::GameObject* target = FindTarget(sub.maskType, column);
        engine::Vec2 c, s;
        if (!target || !self || !LocalRect(*self, target, c, s)) {
            Skip("its element is not on screen");
            return false;
        }
        const engine::Vec2 a = c - s * 0.5f, b = c + s * 0.5f;
        // The first hole sets the bounds outright; merging it with the zero start would stretch
        // the union to the mask's centre. Holes spanning x from -100 to 0 and from 50 to 150 give
        // one opening from -100 to 150, gap included.
        lo = hasHole ? engine::Vec2{std::min(lo.x, a.x), std::min(lo.y, a.y)} : a;
        hi = hasHole ? engine::Vec2{std::max(hi.x, b.x), std::max(hi.y, b.y)} : b;
        hasHole = true;
    }
    if (hasHole) {
        holeCentre = (lo + hi) * 0.5f;
        // The margin is added on both sides: a 100 by 40 hole with a margin of 8 becomes 116 by
        // 56.
        holeSize = hi - lo + engine::Vec2{t.holeMargin, t.holeMargin} * 2.0f;
        MakeStrips(t);
    }
    if (UIInfo* box = descInfo.Get()) {
        box->Init("", LanguageManager::GetValue(key));
        if (hasHole && self) {
            // Beside the hole, kept inside the screen.
            const engine::Vec2 area = self->size();
            const engine::Vec2 boxSize = engine::RectTransform::Of(box->gameObject())->size();
            engine::Vec2 at = holeCentre + maskInfo.descPos.xy();
            // This is how far the box's centre may move from the middle. In an area 1000 wide a
            // box 400 wide gets 300, so a wanted x of 450 becomes 300. A box larger than the
            // screen gets 0 and stays centred, which also keeps the clamp's limits in order.
            const float mx = std::max(0.0f, (area.x - boxSize.x) * 0.5f);
            const float my = std::max(0.0f, (area.y - boxSize.y) * 0.5f);
            at = {std::clamp(at.x, -mx, mx), std::clamp(at.y, -my, my)};
            engine::RectTransform::Of(box->gameObject())->SetAnchoredPosition(at);
        }
        // Moved last among its siblings so that the strips and frame just added do not cover it.
        box->gameObject()->SetAsLastSibling();
    }
    engine::Log::Info("hint " + key + " shown");
    return true;
}

void UIMask::MakeStrips(const UIMaskTuning& t) {
    engine::RectTransform* self = engine::RectTransform::Of(gameObject());
    const engine::Vec2 area = self->size();
    // The whole-screen shade becomes clear (it still takes the click) and
    // four strips darken everything but the hole.
    if (auto* shade = gameObject()->GetComponent<engine::Image>()) shade->color = {0, 0, 0, 0};
    // Edges are clamped to the screen, so a hole reaching past it yields a strip of zero size
    // rather than a negative one. In a 1000 by 600 area, a 200 by 100 hole centred at (100, 50)
    // gives left 0, right 200, bottom 0 and top 100.
    const float left = std::clamp(holeCentre.x - holeSize.x * 0.5f, -area.x * 0.5f, area.x * 0.5f);
    const float right = std::clamp(holeCentre.x + holeSize.x * 0.5f, -area.x * 0.5f, area.x * 0.5f);
    const float bottom =
        std::clamp(holeCentre.y - holeSize.y * 0.5f, -area.y * 0.5f, area.y * 0.5f);
    const float top = std::clamp(holeCentre.y + holeSize.y * 0.5f, -area.y * 0.5f, area.y * 0.5f);
    auto strip = [&](const char* name, float x0, float y0, float x1, float y1) {
        engine::Image* image =
            UIParts::Picture(name, gameObject(), {0.5f, 0.5f}, {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f},
                             {std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)}, "");
        image->color = t.shadeColor;
    };
    // The side strips take the full height and the other two only the hole's width, so none
    // overlap and a translucent shade is not darkened twice.
    strip("StripLeft", -area.x * 0.5f, -area.y * 0.5f, left, area.y * 0.5f);
    strip("StripRight", right, -area.y * 0.5f, area.x * 0.5f, area.y * 0.5f);
    strip("StripTop", left, top, right, area.y * 0.5f);
    strip("StripBottom", left, -area.y * 0.5f, right, bottom);
    // The size is divided by the scale that is then applied, so the frame still fits the hole: at
    // scale 0.5 a 200 wide hole gets a 400 wide frame drawn at half size.
    engine::Image* frame =
        UIParts::Picture("HoleFrame", gameObject(), {0.5f, 0.5f}, holeCentre,
                         {holeSize.x / scale.x, holeSize.y / scale.y}, t.frameSprite);
    frame->color = t.frameColor;
    frame->transform()->SetLocalScale(scale);
}

// ---------------------------------------------------------------------------
// Closing and chaining

void UIMask::OnPointerClick(const engine::PointerEvent&) {
    OnClick();
}

// The chains are Hint1, Hint2, Hint9, Hint10, then Hint3, Hint4, and Hint5, Hint6. An empty result
// ends the chain, as when the elite found for Hint9 stands in row 3 or beyond.
std::string UIMask::NextHint(const std::string& key) {
    if (key == "Hint1") return "Hint2";
    if (key == "Hint2") return "Hint9";
    if (key == "Hint3") return "Hint4";
    if (key == "Hint5") return "Hint6";
    if (key == "Hint9") {
        // Only when an elite stands near enough to be explained.
        SlotManager* slots = SlotManager::GetInstance();
        Slot* slot = slots ? slots->GetFirstSlotByType(AttributeType::UnitTypeElite) : nullptr;
        if (slot && slot->coord.y <= 2) return "Hint10";
    }
    return {};
}

// Runs once; later calls return at the guard. Only a hint that was seen is written to the archive.
void UIMask::Close(bool seen) {
    if (closed_) return;
    closed_ = true;
    if (seen)
        if (ArchiveManager* archive = ArchiveManager::GetInstance())
            archive->SaveHintState(currentKey, 1);
    // The manager lets go of this hint before the next one is raised, so the two do not overlap.
    // Deactivating hides the mask at once, without waiting for its destruction.
    if (UIManager* ui = UIManager::GetInstance()) ui->DestoryHint(this);
    gameObject()->SetActive(false);
    engine::Destroy(gameObject());
    const std::string next = NextHint(currentKey);
    // The next hint is raised with column -1, for which FindTarget gives no Slot1 or Slot2 target.
    if (!next.empty()) EventManager::ShowHint(next, -1);
}

// The chain goes on after a skip: if Hint1 cannot be shown, Hint2 is still requested, and Hint1 is
// not recorded as seen.
void UIMask::Skip(const std::string& why) {
    engine::Log::Info("hint " + currentKey + " skipped: " + why);
    Close(false);
}

void UIMask::OnClick() {
    Close(true);
}

// Unlike Close, this path saves nothing and raises no further hint.
void UIMask::OnDestroy() {
    // Destroyed without a click (the scene ended, the screen turned): the
    // pause still goes back.
    if (!closed_)
        if (UIManager* ui = UIManager::GetInstance()) ui->DestoryHint(this);
}

// ---------------------------------------------------------------------------
// Listening

namespace {
// Join and Leave must pass the same owner and tag for the handler to be removed.
constexpr int kHintTag = 1;
}

// Listens only while enabled. The manager is looked up at each event rather than held, so an event
// arriving when there is none is dropped.
void UIHintListener::OnEnable() {
    EventManager::OnHintEvent.Join(this, kHintTag, [](std::string key, int col) {
        if (UIManager* ui = UIManager::GetInstance()) ui->OnHintEvent(std::move(key), col);
    });
}

void UIHintListener::OnDisable() {
    EventManager::OnHintEvent.Leave(this, kHintTag);
}

}  // namespace tovran
