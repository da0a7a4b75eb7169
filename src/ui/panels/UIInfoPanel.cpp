/*
 * Builds an information pop-up as a column of boxes, one for the description and one for each
 * keyword that has a visible record. PopItemInfo turns a card into title, text and keywords and
 * hands them to PopInfo, which creates the boxes, places the panel beside an anchor or centred,
 * and finishes with SortInfos. SortInfos stacks the boxes by the heights that UIInfo::Init gave
 * them, then shifts the whole panel back inside the canvas. Boxes must therefore be filled before
 * they are sorted.
 */
#include "ui/panels/UIInfoPanel.h"

#include <algorithm>
#include <cstdio>

#include "data/LanguageManager.h"
#include "data/TextManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/panels/PanelTemplates.h"
#include "ui/panels/PanelTunings.h"
#include "ui/panels/UIInfo.h"

namespace tovran {

namespace {

// Eight digits, alpha last, for the color tags in titles. Clamping keeps each channel to two
// digits; adding 0.5 rounds, so 0.5 becomes 128 and prints as 80.
std::string Hex(engine::Color c) {
    auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buf;
}

// The world rectangle of a node: min and max corners.
void WorldBounds(engine::GameObject* g, engine::Vec2& lo, engine::Vec2& hi) {
    engine::Vec3 c[4];
    engine::RectTransform::Of(g)->GetWorldCorners(c);
    // Starts from a real corner and widens over all four, so the result does not depend on the
    // order of the corners.
    lo = {c[0].x, c[0].y};
    hi = lo;
    for (const engine::Vec3& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
}

// The canvas the node is drawn on: its topmost node with a canvas.
engine::GameObject* CanvasOf(engine::GameObject* g) {
    engine::GameObject* found = nullptr;
    // Climbs to the root without stopping at the first hit, so an outer canvas replaces a nested
    // one. The result is null when no node on the way has a canvas.
    for (engine::GameObject* p = g; p; p = p->parent())
        if (p->GetComponent<engine::Canvas>()) found = p;
    return found;
}

// Returns null when the template cannot be built or has no UIInfo; callers must allow for that.
UIInfo* AddBox(UIInfoPanel* panel, const char* templateName, const std::string& title,
               const std::string& desc) {
    engine::GameObject* g = engine::Instantiate(templateName, panel->gameObject());
    UIInfo* box = g ? g->GetComponent<UIInfo>() : nullptr;
    if (box) box->Init(title, desc);
    return box;
}

}  // namespace

// Returns null when there is no parent or the panel template fails. Centred placement is also used
// when rightT is missing, whatever the flag says.
UIInfoPanel* UIInfoPanel::PopInfo(engine::GameObject* parent, const std::string& title,
                                  const std::string& desc, const std::vector<std::string>& keywords,
                                  engine::GameObject* leftT, engine::GameObject* rightT,
                                  bool centred, bool hideKeywords) {
    // A pop-up lies inside a canvas; with none to lie in there is nothing to show.
    if (!parent) return nullptr;
    engine::GameObject* g = engine::Instantiate("UIInfoPanel", parent);
    UIInfoPanel* panel = g ? g->GetComponent<UIInfoPanel>() : nullptr;
    if (!panel) return nullptr;
    const UIInfoTuning& t = PanelTemplates::InfoTuning();
    panel->descInfo.Reset(AddBox(panel, "UIInfo", title, desc));
    if (!hideKeywords)
        if (TextManager* texts = TextManager::GetInstance())
            for (const std::string& key : keywords) {
                // The keyword's colour, name and text come from this record; the last two are
                // language keys that still need looking up.
                StateTextDataPtr record = texts->GetKeyText(key);
                if (!record || !record->isShow) continue;  // a keyword without a record has no box
                const std::string name = "<color=#" + record->color + ">" +
                                         LanguageManager::GetValue(record->state) + "</color>";
                if (UIInfo* box =
                        AddBox(panel, "UIInfoKey", name, LanguageManager::GetValue(record->desc)))
                    panel->keyWordInfos.emplace_back(box);
            }
    // Beside the object: at the right anchor, or the left one when the column
    // would pass the canvas's right edge.
    engine::GameObject* canvas = CanvasOf(parent);
    // Tells on which side of the panel's origin the boxes lie: 1 right, -1 left, 0 centred on it.
    float side = 1;
    if (!centred && rightT) {
        engine::Vec2 lo, hi;
        WorldBounds(canvas ? canvas : parent, lo, hi);
        // boxWidth is in canvas units while the positions compared are in world units, so the
        // width is scaled first.
        const float scale = canvas ? canvas->transform()->localScale().x : 1;
        const engine::Vec3 right = rightT->transform()->position();
        // With a right canvas edge at 960, scale 1 and a width of 360, an anchor at 500 fits (860)
        // and one at 700 does not (1060). Without a left anchor the right one is used anyway, and
        // SortInfos pulls the column back in.
        const bool fits = right.x + t.boxWidth * scale <= hi.x;
        engine::GameObject* anchor = fits || !leftT ? rightT : leftT;
        side = fits || !leftT ? 1.0f : -1.0f;
        // A world position, as the anchor may have another parent; the centred branch sets a local
        // one, relative to the panel's parent.
        g->transform()->SetPosition(anchor->transform()->position());
    } else {
        side = 0;
        const bool portrait = engine::RectTransform::Of(canvas ? canvas : parent)->rect().height >
                              engine::RectTransform::Of(canvas ? canvas : parent)->rect().width;
        const engine::Vec2 at = portrait ? t.portraitCentredOffset : t.centredOffset;
        g->transform()->SetLocalPosition({at.x, at.y, 0});
    }
    // Half a width to the side puts the box's near edge on the anchor: 180 units for a width of
    // 360.
    for (UIInfo* box : panel->Boxes())
        box->transform()->SetLocalPosition({side * t.boxWidth * 0.5f, 0, 0});
    // Comes last, because it keeps the x set above and measures the boxes in world space, where
    // the panel must already stand.
    panel->SortInfos(t.gap, t.margin);
    return panel;
}

UIInfoPanel* UIInfoPanel::PopItemInfo(engine::GameObject* parent, const ItemPtr& item,
                                      engine::GameObject* leftT, engine::GameObject* rightT,
                                      bool showBasic, bool centred, bool hideKeywords) {
    if (!item) return nullptr;
    TextManager* texts = TextManager::GetInstance();
    // The basic form is used if the caller asks for it or the card's own ShowBasic attribute is
    // above 0.
    const bool basic = showBasic || item->GetStatus()->GetAttribute(AttributeType::ShowBasic) > 0;
    // The description's placeholders collect the card's keywords as they are filled.
    const std::string desc = texts ? texts->GetDesc(item, basic) : item->desc;
    const std::string title =
        "<color=#" + Hex(item->GetNameColor()) + ">" + item->GetName() + "</color>";
    return PopInfo(parent, title, desc, item->keywords, leftT, rightT, centred, hideKeywords);
}

// Description first, then the keywords in the order they were added; boxes that no longer exist
// are left out, so the result has no nulls.
std::vector<UIInfo*> UIInfoPanel::Boxes() const {
    std::vector<UIInfo*> out;
    if (UIInfo* d = descInfo.Get()) out.push_back(d);
    for (const auto& k : keyWordInfos)
        if (UIInfo* box = k.Get()) out.push_back(box);
    return out;
}

void UIInfoPanel::SortInfos(float gap, float margin) {
    const std::vector<UIInfo*> boxes = Boxes();
    if (boxes.empty()) return;
    // Tops are stacked down from the panel's origin and each box is placed by its centre. Heights
    // of 100 and 60 with a gap of 6 give centres at -50 and -136.
    float y = 0;
    for (UIInfo* box : boxes) {
        const float h = box->Height();
        const engine::Vec3 at = box->transform()->localPosition();
        box->transform()->SetLocalPosition({at.x, y - h * 0.5f, 0});
        y -= h + gap;
    }
    engine::GameObject* canvas = CanvasOf(gameObject());
    if (!canvas) return;
    engine::Vec2 screenLo, screenHi;
    WorldBounds(canvas, screenLo, screenHi);
    const float scale = canvas->transform()->localScale().x;
    engine::Vec2 lo, hi;
    // Starts from the first box, which the check for an empty list guarantees, and grows to
    // enclose the whole column.
    WorldBounds(boxes.front()->gameObject(), lo, hi);
    for (UIInfo* box : boxes) {
        engine::Vec2 blo, bhi;
        WorldBounds(box->gameObject(), blo, bhi);
        lo = {std::min(lo.x, blo.x), std::min(lo.y, blo.y)};
        hi = {std::max(hi.x, bhi.x), std::max(hi.y, bhi.y)};
    }
    // Each edge that sticks out moves the column back in; a column taller or
    // wider than the screen keeps its top and left edges on screen.
    const float m = margin * scale;
    engine::Vec3 shift{0, 0, 0};
    if (hi.x > screenHi.x - m) shift.x = screenHi.x - m - hi.x;
    if (lo.x + shift.x < screenLo.x + m) shift.x = screenLo.x + m - lo.x;
    // For a screen from -540 to 540 with margin 10, a column from -600 to 480 is first raised by
    // 70. That would put its top at 550, so the next test cuts the shift to 50 and the top rests
    // at 530. Testing the top after the bottom is what gives it priority; left comes after right
    // for the same reason.
    if (lo.y < screenLo.y + m) shift.y = screenLo.y + m - lo.y;
    if (hi.y + shift.y > screenHi.y - m) shift.y = screenHi.y - m - hi.y;
    // Moves the panel rather than the boxes, so their spacing is kept.
    transform()->SetPosition(transform()->position() + shift);
}

}  // namespace tovran
