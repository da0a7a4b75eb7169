/*
 * Builds a fixed scene that puts many drawing features into one picture: perspective cards with
 * fog and dissolve, a world-space canvas, an arrow, marked-up text and interface controls in set
 * states. Small helpers assemble the interface nodes, and one builder function places everything
 * with constants, choosing between a landscape and a portrait layout. The scene is registered by
 * name, and the builder runs through that registration.
 */
#include "engine/render/RenderTestScene.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FogOverlay.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

namespace {

// Both anchors get the same point, so size is the node's own size and does not depend on the
// parent's; pos is the offset from that point.
GameObject* Node(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject* g = RectTransform::CreateObject(name, parent);
    auto* rt = RectTransform::Of(g);
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return g;
}

Image* AddImage(GameObject* g, const std::string& sprite, Color c = Color::White()) {
    auto* img = g->AddComponent<Image>();
    img->sprite = sprite;
    img->color = c;
    return img;
}

// The text sits on a child of its own, stretched over the parent, so it can be aligned within a
// parent that already carries an image. It is no raycast target, which leaves the pointer to the
// control beneath it.
Text* AddLabel(GameObject* parent, const std::string& text, int size, TextAnchor align,
               Color color = Color::White()) {
    GameObject* g = RectTransform::CreateObject("Label", parent);
    RectTransform::Of(g)->Stretch();
    auto* t = g->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = align;
    t->color = color;
    t->raycastTarget = false;
    return t;
}

Button* AddButton(GameObject* parent, const std::string& label, Vec2 anchor, Vec2 pos) {
    GameObject* g = Node(parent, "Button " + label, anchor, pos, {240, 80});
    AddImage(g, "ui/test/button", Color{0.55f, 0.75f, 1.0f, 1});
    auto* b = g->AddComponent<Button>();
    // The three tints are kept far apart so the states can be told from each other in a picture;
    // the disabled one also lowers alpha to 0.55.
    b->colors.highlighted = {1.25f, 1.25f, 0.8f, 1};
    b->colors.pressed = {0.6f, 0.6f, 0.6f, 1};
    b->colors.disabled = {0.5f, 0.5f, 0.5f, 0.55f};
    AddLabel(g, label, 30, TextAnchor::MiddleCenter, Color{0.08f, 0.1f, 0.2f, 1});
    return b;
}

// Builds a box with a check mark inside and a label beside it. With centred pivots the box covers
// x 4 to 60 of the 260 units and the label 80 to 260, so they do not overlap.
Toggle* AddToggle(GameObject* parent, ToggleGroup* group, const std::string& label, Vec2 anchor,
                  Vec2 pos) {
    GameObject* g = Node(parent, "Toggle " + label, anchor, pos, {260, 64});
    GameObject* box = Node(g, "Box", {0, 0.5f}, {32, 0}, {56, 56});
    AddImage(box, "ui/test/box");
    GameObject* check = Node(box, "Check", {0.5f, 0.5f}, {0, 0}, {52, 52});
    Image* mark = AddImage(check, "ui/test/check");
    GameObject* text = Node(g, "Text", {0, 0.5f}, {170, 0}, {180, 64});
    AddLabel(text, label, 28, TextAnchor::MiddleLeft);
    auto* t = g->AddComponent<Toggle>();
    // The box is the graphic that shows the toggle's interaction state, while the mark is the one
    // that shows on or off.
    t->targetGraphic.Reset(box->GetComponent<Image>());
    t->graphic.Reset(mark);
    t->SetGroup(group);
    return t;
}

void Build(Scene&) {
    // The orientation is read once, so the Screen size has to be set before the scene is built; a
    // later change does not move these objects between layouts.
    bool portrait = !Screen::IsLandscape();

    // The card camera: perspective, behind everything.
    GameObject* camObj = GameObject::Create("Card Camera");
    camObj->transform()->SetPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographic = false;
    cam->fieldOfView = 45;
    cam->depth = 0;
    cam->backgroundColor = {0.09f, 0.11f, 0.18f, 1};
    auto* fog = camObj->AddComponent<FogOverlay>();
    fog->color = {0.55f, 0.6f, 0.75f, 1};
    fog->density = 0.12f;

    // Five cards in a fan, the middle one face down, one dissolving.
    float spread = portrait ? 0.85f : 2.2f;
    // The portrait view is narrower, so the cards move closer and shrink: their centres span x
    // -1.7 to 1.7 instead of -4.4 to 4.4.
    float cardScale = portrait ? 0.62f : 1.0f;
    const float tilt[5] = {-35, -15, 0, 15, 35};
    for (int i = 0; i < 5; ++i) {
        GameObject* card = GameObject::Create("Card " + std::to_string(i));
        // Index 2 is the centre of the fan. The depth grows by 0.2 per step away from it, giving z
        // 0.4, 0.2, 0, 0.2, 0.4, so the middle card lies closest to the camera's z of -10.
        float x = (i - 2) * spread;
        card->transform()->SetPosition({x, portrait ? 0.9f : -0.6f, 0.2f * std::abs(i - 2)});
        // Turned about the view axis like a hand fan, and tilted back.
        card->transform()->SetRotation(Quat::Euler(25, tilt[i] * 0.8f, -tilt[i] * 0.5f));
        auto* s = card->AddComponent<SpriteRenderer>();
        s->sprite = i == 2 ? "ui/test/card_back" : "ui/test/card_front";
        s->size = Vec2{1.6f, 2.4f} * cardScale;
        // Neighbouring cards overlap or nearly do, so each gets its own order, rising from left to
        // right, instead of leaving ties.
        s->sortingOrder = i;
        if (i == 4) s->dissolve = 0.45f;
    }

    // A card on a world-space canvas, with text, turned away from the camera.
    GameObject* wc = RectTransform::CreateObject("World Card");
    auto* wcanvas = wc->AddComponent<Canvas>();
    wcanvas->renderMode = CanvasRenderMode::WorldSpace;
    wcanvas->worldCamera.Reset(cam);
    // Above the fan's orders 0 to 4 and below the arrow's 20.
    wcanvas->sortingOrder = 10;
    auto* wrt = RectTransform::Of(wc);
    wrt->SetSizeDelta({200, 300});
    // Converts canvas units to world units: 200x300 at 0.008 is 1.6x2.4, the size of a fan card in
    // landscape. In portrait both shrink by the same 0.62.
    float ws = 0.008f * cardScale;
    wrt->SetLocalScale({ws, ws, ws});
    wrt->SetPosition({portrait ? 1.1f : 4.6f, portrait ? -0.9f : 1.6f, 1});
    wrt->SetRotation(Quat::Euler(0, 40, 8));
    AddImage(wc, "ui/test/card_front");
    GameObject* nameNode = Node(wc, "Name", {0.5f, 0}, {0, 60}, {170, 90});
    Text* cardName = AddLabel(nameNode, "Strike <color=#B83232>6</color>", 34,
                              TextAnchor::MiddleCenter, Color{0.15f, 0.1f, 0.05f, 1});
    // The name has to fit its 170x90 box, so the 34 given above is not necessarily the size drawn.
    cardName->bestFit = true;

    // The aiming arrow from the first card to the world card.
    GameObject* arrow = GameObject::Create("Arrow");
    auto* line = arrow->AddComponent<LineRenderer>();
    // The start shares the x of card 0, -4.4 in landscape and -1.7 in portrait, and the end stops
    // near the world card's centre. Moving either card means adjusting these points too.
    line->SetPositions({-2 * spread, portrait ? 1.7f : 0.8f, -0.5f},
                       {portrait ? 0.7f : 3.9f, portrait ? -0.5f : 1.9f, 0.5f});
    line->startWidth = 0.05f;
    line->endWidth = 0.14f;
    line->startColor = {1, 0.3f, 0.2f, 0.3f};
    line->endColor = {1, 0.35f, 0.25f, 1};
    line->arrowLength = 0.45f;
    line->arrowWidth = 0.5f;
    line->sortingOrder = 20;

    // The interface: an overlay canvas scaled from a 1920x1080 reference.
    GameObject* ui = RectTransform::CreateObject("Interface");
    auto* canvas = ui->AddComponent<Canvas>();
    canvas->sortingOrder = 0;
    auto* scaler = ui->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 0.5f;

    GameObject* title = Node(ui, "Title", {0.5f, 1}, {0, -80}, {portrait ? 1000.f : 1600.f, 120});
    // One label mixes six-digit and eight-digit colours, an inline size and plain text, so the
    // markup cases share a line and an outline.
    Text* t1 =
        AddLabel(title,
                 "<color=#FFD966>Tovran</color> render test: <color=#7FD4FFFF>cards</color>, "
                 "<size=64>sizes</size> and <color=#FF8C8C80>alpha</color>",
                 48, TextAnchor::MiddleCenter);
    t1->outlineWidth = 3;
    t1->outlineColor = {0, 0, 0, 1};
    GameObject* cn = Node(ui, "Chinese", {0.5f, 1}, {0, -190}, {portrait ? 1000.f : 1600.f, 90});
    Text* t2 =
        AddLabel(cn, "<color=#FF6B6B>中文</color>文本测试：<color=#8CFF8C>颜色标签</color>与描边",
                 52, TextAnchor::MiddleCenter);
    // No outline colour is set here, unlike in the title, so this label shows the default one.
    t2->outlineWidth = 2;

    // Buttons in each state along the bottom (two rows in portrait).
    const char* labels[4] = {"Normal", "Highlighted", "Pressed", "Disabled"};
    Button* buttons[4];
    for (int i = 0; i < 4; ++i) {
        // Portrait fills two rows by index: 0 and 1 at y 330, 2 and 3 at y 230. Landscape steps by
        // 280 from -420 to 420, which leaves 40 units between buttons 240 wide.
        Vec2 pos = portrait ? Vec2{(i % 2 == 0 ? -150.f : 150.f), (i < 2 ? 330.f : 230.f)}
                            : Vec2{-420.f + i * 280.f, 120.f};
        buttons[i] = AddButton(ui, labels[i], {0.5f, 0}, pos);
    }
    // The states are produced through the buttons' own event handlers rather than by setting
    // colours. The pressed button is entered before it goes down, as with a real pointer, and no
    // exit or release follows, so the states are left standing for the picture.
    PointerEvent e;
    buttons[1]->OnPointerEnter(e);
    buttons[2]->OnPointerEnter(e);
    buttons[2]->OnPointerDown(e);
    buttons[3]->SetInteractable(false);

    // A toggle group and a slider on the left (above the buttons in portrait).
    GameObject* groupObj = Node(ui, "Toggles", {0, 0.5f}, {260, 0}, {300, 200});
    auto* group = groupObj->AddComponent<ToggleGroup>();
    // Toggles and slider share this anchor: bottom centre in portrait, left centre in landscape.
    // In portrait their y of 470 and 560 clears the upper button row, which ends at 370.
    Vec2 ta = portrait ? Vec2{0.5f, 0} : Vec2{0, 0.5f};
    // The toggles are children of the interface root, not of the group's node; they belong to the
    // group through the pointer alone, so moving that node does not move them.
    Toggle* a = AddToggle(ui, group, "Sound", ta, portrait ? Vec2{-200, 470} : Vec2{200, 80});
    Toggle* b = AddToggle(ui, group, "Music", ta, portrait ? Vec2{100, 470} : Vec2{200, 0});
    // Both are switched on after joining the group, one after the other, so the picture also shows
    // how the group deals with a second choice.
    a->SetIsOn(true);
    b->SetIsOn(true);

    GameObject* sliderObj =
        Node(ui, "Slider", ta, portrait ? Vec2{0, 560} : Vec2{220, -100}, {360, 24});
    AddImage(sliderObj, "", Color{0.2f, 0.2f, 0.25f, 1});
    GameObject* fill = RectTransform::CreateObject("Fill", sliderObj);
    RectTransform::Of(fill)->Stretch();
    AddImage(fill, "", Color{0.3f, 0.75f, 1, 1});
    GameObject* handle = RectTransform::CreateObject("Handle", sliderObj);
    RectTransform::Of(handle)->SetSizeDelta({28, 0});
    AddImage(handle, "ui/test/box");
    auto* slider = sliderObj->AddComponent<Slider>();
    // Both parts are linked before the value is set, so the slider already knows its fill and
    // handle when 0.65 arrives.
    slider->fillRect.Reset(fill);
    slider->handleRect.Reset(handle);
    slider->SetValue(0.65f);

    // A health bar (filled image) at the top left.
    GameObject* bar = Node(ui, "Bar", {0, 1}, {190, -300}, {300, 30});
    AddImage(bar, "", Color{0.25f, 0.05f, 0.05f, 1});
    GameObject* barFill = RectTransform::CreateObject("Fill", bar);
    RectTransform::Of(barFill)->Stretch();
    Image* hp = AddImage(barFill, "", Color{0.85f, 0.2f, 0.2f, 1});
    // The fill is stretched over the whole bar and its visible share comes from fillAmount, so
    // changing the health shown needs no change of size.
    hp->type = ImageType::Filled;
    hp->fillAmount = 0.7f;
}

}  // namespace

// Hands over the builder without running it here; this has to be called before the scene is
// requested as "RenderTest".
void RegisterRenderTestScene() {
    Scenes::Register("RenderTest", Build);
}

}  // namespace engine
