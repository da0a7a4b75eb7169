// Pointer events of the interface toolkit: which widget is hit, and the order
// of enter, leave, down, up, click and drag events a player's pointer makes.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectMask.h"

namespace tovran::test {
namespace {

using engine::PointerButton;
using engine::Vec2;
using Events = std::vector<std::string>;

// Two overlapping boxes, A and B, record the pointer events they receive into a shared log, and
// the tests compare that log with the sequence they expect. Moves, presses and releases are given
// relative to the canvas centre, and Take() hands back what was logged since the last call, so a
// step's events must be taken before the next step is judged. Tests about which widget is on top
// ask EventSystem::RaycastTop directly and need no log.
class PointerEventsTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // B is drawn after A and overlaps it in x -50..50.
        a = Box("A", {-100, 0}, {300, 200});
        // A covers x -250..50 and B covers -50..250, both y -100..100. So -200 hits A alone, 0
        // hits both and 200 hits B alone.
        b = Box("B", {100, 0}, {300, 200});
        Record(a);
        Record(b);
    }
    engine::GameObject* a = nullptr;
    engine::GameObject* b = nullptr;
};

TEST_F(PointerEventsTest, MovingAcrossOverlappingWidgetsEntersTheTopmostOnly) {
    MoveTo({-200, 0});
    EXPECT_EQ(Take(), (Events{"enter:A"}));
    MoveTo({0, 0});  // the overlap: B is on top
    EXPECT_EQ(Take(), (Events{"exit:A", "enter:B"}));
    MoveTo({200, 0});
    // B was already the target in the overlap, so leaving A's area behind changes nothing and no
    // event may appear.
    EXPECT_EQ(Take(), Events{});
    MoveTo({0, 0});
    EXPECT_EQ(Take(), Events{});
    MoveTo({-200, 0});
    EXPECT_EQ(Take(), (Events{"exit:B", "enter:A"}));
    MoveTo({600, 0});
    EXPECT_EQ(Take(), (Events{"exit:A"}));
}

TEST_F(PointerEventsTest, SiblingOrderDecidesTheTopmostTarget) {
    EXPECT_EQ(engine::EventSystem::RaycastTop(At({0, 0}))->gameObject(), b);
    // The last sibling is drawn last, so A now covers B without either box moving.
    a->SetAsLastSibling();
    EXPECT_EQ(engine::EventSystem::RaycastTop(At({0, 0}))->gameObject(), a);
    // A is still drawn on top but no longer takes hits, so the ray falls through to B.
    a->GetComponent<engine::Image>()->raycastTarget = false;
    EXPECT_EQ(engine::EventSystem::RaycastTop(At({0, 0}))->gameObject(), b);
    b->SetActive(false);
    // B is inactive and A still refuses hits, so the overlap has no target left.
    EXPECT_EQ(engine::EventSystem::RaycastTop(At({0, 0})), nullptr);
    EXPECT_EQ(engine::EventSystem::RaycastTop(At({700, 0})), nullptr);
}

TEST_F(PointerEventsTest, EnteringAChildKeepsTheParentEntered) {
    engine::GameObject* c = Box("C", {0, 0}, {40, 40}, a);  // at (-100, 0)
    Record(c);
    MoveTo({-200, 0});
    MoveTo({-100, 0});
    // C covers x -120..-80 inside A. Entering it gives no exit:A, because a parent counts as
    // entered while the pointer is over its child.
    EXPECT_EQ(Take(), (Events{"enter:A", "enter:C"}));
    MoveTo({-200, 0});
    EXPECT_EQ(Take(), (Events{"exit:C"}));
}

TEST_F(PointerEventsTest, HeldButtonStillEntersAndLeavesAndDragsThePressedWidget) {
    MoveTo({-200, 0});
    Press({-200, 0});
    EXPECT_EQ(Take(), (Events{"enter:A", "down:A"}));
    EXPECT_TRUE(engine::Input::GetMouseButton(PointerButton::Left));
    MoveTo({200, 0});
    // The pressed widget keeps the drag although the pointer is now over B. Enter and exit come
    // before the drag events, and begindrag comes once: the move back below gives drag:A alone.
    EXPECT_EQ(Take(), (Events{"exit:A", "enter:B", "begindrag:A", "drag:A"}));
    MoveTo({-200, 0});
    EXPECT_EQ(Take(), (Events{"exit:B", "enter:A", "drag:A"}));
    MoveTo({200, 0});
    // Empties the log of this move, so the next check sees the release alone.
    Take();
    Release({200, 0});
    // The release goes to the pressed widget; no click on either.
    EXPECT_EQ(Take(), (Events{"up:A", "enddrag:A"}));
    EXPECT_TRUE(engine::Input::GetMouseButtonUp(PointerButton::Left));
    // The button-up state lasts for the frame of the release, and one more frame clears it.
    Step();
    EXPECT_FALSE(engine::Input::GetMouseButtonUp(PointerButton::Left));
}

struct ClickCase {
    // A small slip of the hand must still click: 5 pixels stays a click and 30 becomes a drag, so
    // the drag threshold lies between them.
    float move;  // pixels moved while pressed
    bool clicks;
};

TEST_F(PointerEventsTest, ClickOnlyWithoutDrag) {
    for (ClickCase c : {ClickCase{0, true}, ClickCase{5, true}, ClickCase{30, false}}) {
        SCOPED_TRACE(c.move);
        MoveTo({-150, 0});
        Press({-150, 0});
        MoveTo({-150 + c.move, 0});
        Release({-150 + c.move, 0});
        Events got = Take();
        bool clicked = std::find(got.begin(), got.end(), "click:A") != got.end();
        bool dragged = std::find(got.begin(), got.end(), "enddrag:A") != got.end();
        EXPECT_EQ(clicked, c.clicks);
        EXPECT_EQ(dragged, !c.clicks);
        // Leaves A and empties the log, so the next case starts with the pointer outside again.
        MoveTo({600, 0});
        Take();
    }
}

TEST_F(PointerEventsTest, PressAndReleaseWithinOneFrameStillClickWithTheButton) {
    MoveTo({200, 0});
    Take();
    // Both changes are queued before the single Step, so press and release fall in the same frame
    // and neither may be lost.
    engine::Input::QueuePointerButton(PointerButton::Right, true, At({200, 0}));
    engine::Input::QueuePointerButton(PointerButton::Right, false, At({200, 0}));
    Step();
    EXPECT_EQ(Take(), (Events{"down:B:R", "up:B:R", "click:B:R"}));
    EXPECT_TRUE(engine::Input::GetMouseButtonUp(PointerButton::Right));
    EXPECT_FALSE(engine::Input::GetMouseButtonUp(PointerButton::Left));
}

TEST_F(PointerEventsTest, ReleasingOverAnotherWidgetDoesNotClick) {
    Press({-200, 0});
    Take();
    Release({200, 0});
    Events got = Take();
    // Counting single entries leaves the test indifferent to the enter or drag events logged
    // alongside them.
    EXPECT_EQ(std::count(got.begin(), got.end(), "click:A"), 0);
    EXPECT_EQ(std::count(got.begin(), got.end(), "click:B"), 0);
    EXPECT_EQ(std::count(got.begin(), got.end(), "up:A"), 1);
}

TEST_F(PointerEventsTest, WidgetsMovingUnderAStillPointerEnterAndLeave) {
    MoveTo({300, 150});  // nothing there
    EXPECT_EQ(Take(), Events{});
    // B now covers x 150..450 and y 50..250, so it slides under the pointer. The Step without any
    // input has to notice.
    engine::RectTransform::Of(b)->SetAnchoredPosition({300, 150});
    Step();
    EXPECT_EQ(Take(), (Events{"enter:B"}));
    // Also while the button is held (aiming at a unit that slides away).
    Press({300, 150});
    Take();
    engine::RectTransform::Of(b)->SetAnchoredPosition({100, 0});
    Step();
    EXPECT_EQ(Take(), (Events{"exit:B"}));
}

TEST_F(PointerEventsTest, DestroyedTargetsAreForgottenWithoutEvents) {
    MoveTo({200, 0});
    Take();
    // B goes while the pointer is over it. The list below holds enter:A alone, so no exit:B is
    // sent for the destroyed box.
    engine::Destroy(b);
    Step();
    MoveTo({-200, 0});
    EXPECT_EQ(Take(), (Events{"enter:A"}));
}

TEST_F(PointerEventsTest, MaskClipsHits) {
    engine::GameObject* view = Box("View", {0, 300}, {100, 100});
    view->AddComponent<engine::RectMask>();
    engine::GameObject* inside = Box("Inside", {0, 0}, {40, 40}, view);
    // The view covers x -50..50, while this child sits at x 130..170, wholly past the mask's edge.
    engine::GameObject* outside = Box("Outside", {150, 0}, {40, 40}, view);
    auto* top = engine::EventSystem::RaycastTop(At({0, 300}));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->gameObject(), inside);
    // Outside the view nothing else lies under the pointer: the clipped
    // child is not hit, so nothing is.
    ASSERT_NE(outside, nullptr);
    EXPECT_EQ(engine::EventSystem::RaycastTop(At({150, 300})), nullptr);
}

TEST_F(PointerEventsTest, WidgetsOfACameraCanvasAreHitWhereTheyAreDrawn) {
    canvasObject->SetActive(false);  // the overlay would cover the card
    engine::GameObject* camObj = engine::GameObject::Create("Card Camera");
    camObj->transform()->SetPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->orthographic = false;
    cam->fieldOfView = 60;
    engine::GameObject* world = engine::RectTransform::CreateObject("World");
    auto* wc = world->AddComponent<engine::Canvas>();
    wc->renderMode = engine::CanvasRenderMode::WorldSpace;
    wc->worldCamera.Reset(cam);
    auto* wrt = engine::RectTransform::Of(world);
    wrt->SetSizeDelta({100, 100});
    // At this scale the 100 unit canvas is one world unit wide, seen from ten units away.
    wrt->SetLocalScale({0.01f, 0.01f, 0.01f});
    wrt->SetPosition({2, 1, 0});
    wrt->SetRotation(engine::Quat::Euler(0, 50, 20));
    engine::GameObject* card = engine::RectTransform::CreateObject("Card", world);
    engine::RectTransform::Of(card)->Stretch();
    card->AddComponent<engine::Image>();
    Record(card);
    engine::Vec3 center = cam->WorldToScreenPoint(wrt->position());
    // The projected centre is already a screen point, so it is queued directly instead of through
    // the canvas helpers.
    engine::Input::QueuePointerMove(center.xy());
    Step();
    EXPECT_EQ(Take(), (Events{"enter:Card"}));
    // A point inside the unrotated square but outside the turned card misses.
    engine::Vec3 edge = cam->WorldToScreenPoint(wrt->TransformPoint({49, 0, 0}));
    // The edge point turns with the card, 49 of its 50 units out from the middle, so this is
    // nearly the half width as seen on screen. 1.6 times that is past the turned edge.
    float halfWidthOnScreen = std::abs(edge.x - center.x);
    engine::Input::QueuePointerMove({center.x + halfWidthOnScreen * 1.6f, center.y});
    Step();
    EXPECT_EQ(Take(), (Events{"exit:Card"}));
}

}  // namespace
}  // namespace tovran::test
