// The toolkit's widgets driven by the pointer and keys as a player would:
// buttons, toggles in groups, sliders, scroll areas and input fields.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeyCode.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace tovran::test {
namespace {

using engine::SelectionState;
using engine::Vec2;

// Widgets are assembled from boxes on the fixture's canvas, given listeners that count or collect,
// and then driven by pointer, wheel, text and key input. The checks compare the widget's own state
// with what the listeners received, so both a missing and a surplus notification fail a test.
// Input queued directly on engine::Input needs a Step() before its effect can be checked. The last
// two tests use no widget and check key and pause listeners by themselves.
class WidgetsTest : public UiFixture {};

TEST_F(WidgetsTest, ButtonShowsItsStatesAndClicksOnlyWhenInteractable) {
    engine::GameObject* g = Box("Button", {0, 0}, {200, 80});
    auto* button = g->AddComponent<engine::Button>();
    auto* image = g->GetComponent<engine::Image>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    MoveTo({0, 0});
    EXPECT_EQ(button->state(), SelectionState::Highlighted);
    EXPECT_EQ(image->tint, button->colors.highlighted);
    Press({0, 0});
    EXPECT_EQ(button->state(), SelectionState::Pressed);
    EXPECT_EQ(image->tint, button->colors.pressed);
    Release({0, 0});
    EXPECT_EQ(clicks, 1);
    // The pointer is still over the button after the release, so it returns to Highlighted and not
    // to Normal.
    EXPECT_EQ(button->state(), SelectionState::Highlighted);
    MoveTo({500, 0});
    EXPECT_EQ(button->state(), SelectionState::Normal);
    // The colour a panel chose is left alone; only the tint shows the state.
    EXPECT_EQ(image->color, engine::Color::White());
    button->SetInteractable(false);
    EXPECT_EQ(image->tint, button->colors.disabled);
    Click({0, 0});
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(true);
    // The button is interactable again, so the unchanged count shows that a right click does not
    // fire onClick.
    Click({0, 0}, engine::PointerButton::Right);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsTest, ClickOnAButtonsLabelClicksTheButton) {
    engine::GameObject* g = Box("Button", {0, 0}, {200, 80});
    auto* button = g->AddComponent<engine::Button>();
    // The label is hit first but has no click handling of its own, so the click has to pass up to
    // its parent.
    Box("Label", {0, 0}, {150, 40}, g);  // a raycast target on top
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Click({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsTest, ToggleGroupKeepsExactlyOneOn) {
    engine::GameObject* gg = engine::RectTransform::CreateObject("Group", canvasObject);
    auto* group = gg->AddComponent<engine::ToggleGroup>();
    std::vector<engine::Toggle*> toggles;
    std::vector<int> changes(3, 0);
    for (int i = 0; i < 3; ++i) {
        // The toggles stand at x -300, 0 and 300, each 100 wide, so a click on one cannot touch
        // its neighbour.
        auto* t = Box("T" + std::to_string(i), {-300.f + i * 300, 0}, {100, 100})
                      ->AddComponent<engine::Toggle>();
        t->SetGroup(group);
        // The index is captured by value because the loop variable is gone by the time a click
        // calls the listener.
        t->onValueChanged.AddListener([&changes, i](bool) { ++changes[i]; });
        toggles.push_back(t);
    }
    auto onStates = [&] {
        std::vector<bool> v;
        for (auto* t : toggles) v.push_back(t->isOn());
        return v;
    };
    Click({-300, 0});
    EXPECT_EQ(onStates(), (std::vector<bool>{true, false, false}));
    Click({300, 0});
    EXPECT_EQ(onStates(), (std::vector<bool>{false, false, true}));
    Click({0, 0});
    EXPECT_EQ(onStates(), (std::vector<bool>{false, true, false}));
    // A switch counts for both toggles involved. From all off: T0 on; then T2 on and T0 off; then
    // T1 on and T2 off. That makes 2, 1 and 2 changes.
    EXPECT_EQ(changes, (std::vector<int>{2, 1, 2}));
    // Clicking the one that is on keeps it on.
    Click({0, 0});
    EXPECT_EQ(onStates(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(group->ActiveToggles().size(), 1u);
    // With this flag the group may become empty, so the same click that was refused above now
    // turns T1 off.
    group->allowSwitchOff = true;
    Click({0, 0});
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(WidgetsTest, ToggleWithoutGroupFlipsAndShowsItsMark) {
    engine::GameObject* g = Box("Toggle", {0, 0}, {100, 100});
    engine::GameObject* mark = Box("Mark", {0, 0}, {50, 50}, g);
    auto* t = g->AddComponent<engine::Toggle>();
    t->graphic.Reset(mark->GetComponent<engine::Image>());
    // Puts the toggle in a known off state without calling listeners, so the first click must turn
    // it on.
    t->SetIsOnWithoutNotify(false);
    Step();
    EXPECT_FALSE(mark->activeSelf());
    Click({0, 0});
    EXPECT_TRUE(t->isOn());
    EXPECT_TRUE(mark->activeSelf());
    // The mark is visible now and lies under the pointer, so this click also has to pass from the
    // child to the toggle.
    Click({0, 0});
    EXPECT_FALSE(t->isOn());
}

TEST_F(WidgetsTest, SliderFollowsThePointerWithinZeroToOne) {
    engine::GameObject* g = Box("Slider", {0, 0}, {400, 40});
    engine::GameObject* fill = engine::RectTransform::CreateObject("Fill", g);
    engine::RectTransform::Of(fill)->Stretch();
    auto* slider = g->AddComponent<engine::Slider>();
    // The slider shows its value by moving the fill's right anchor, so the fill's width follows
    // the value: 0 gives no width and 1 the full 400.
    slider->fillRect.Reset(fill);
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    MoveTo({100, 0});  // 75% along
    Press({100, 0});
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4);
    MoveTo({-100, 0});
    // The slider spans x -200..200, so -100 is 100 of 400 units along, which gives 0.25.
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4);
    MoveTo({-900, 0});  // dragged past the end
    EXPECT_EQ(slider->value(), 0.0f);
    Release({-900, 0});
    // The values are 0.75, 0.25 and 0. The release at the same place reports no further change.
    ASSERT_EQ(values.size(), 3u);
    EXPECT_NEAR(engine::RectTransform::Of(fill)->anchorMax().x, 0.0f, 1e-6);
    // A value set from code is held to the same range as a drag, so 2 becomes 1.
    slider->SetValue(2);
    EXPECT_EQ(slider->value(), 1.0f);
    EXPECT_NEAR(engine::RectTransform::Of(fill)->rect().width, 400, 1e-3);
}

TEST_F(WidgetsTest, ScrollAreaStaysWithinItsContentAndReportsMoves) {
    engine::GameObject* view = Box("View", {0, 0}, {300, 200});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    engine::GameObject* content = engine::RectTransform::CreateObject("Content", view);
    auto* crt = engine::RectTransform::Of(content);
    // Anchors and pivot sit on the view's top edge, so anchoredPosition.y is the distance
    // scrolled. Content 600 high in a view of 200 leaves 400 to travel.
    crt->SetAnchors({0, 1}, {1, 1});
    crt->SetPivot({0.5f, 1});
    crt->SetSizeDelta({0, 600});
    crt->SetAnchoredPosition({0, 0});
    scroll->content.Reset(content);
    std::vector<float> ys;
    scroll->onValueChanged.AddListener([&](Vec2 p) { ys.push_back(p.y); });
    // The normalized position runs from 1 at the top to 0 at the bottom.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-5);
    MoveTo({0, 0});
    engine::Input::QueueScroll(-1, At({0, 0}));  // wheel toward the user: further down
    Step();
    // One wheel notch moves the content 40 units of the 400, from 1 to 0.9.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 40.0f / 400, 1e-4);
    // Dragging up by 1000 stops at the bottom.
    Press({0, 0});
    // The wheel left 360 units to travel, so this move alone already reaches the end and the next
    // one must not go beyond it.
    MoveTo({0, 500});
    MoveTo({0, 1000});
    Release({0, 1000});
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);
    EXPECT_NEAR(crt->anchoredPosition().y, 400, 1e-3);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(crt->anchoredPosition().y, 200, 1e-3);
    // Wheel, drag and direct setting each report at least once. The drag may report more often, so
    // the count is only a lower bound.
    ASSERT_GE(ys.size(), 3u);
    EXPECT_NEAR(ys.back(), 0.5f, 1e-4);
}

TEST_F(WidgetsTest, InputFieldTakesUtf8UpToItsLimit) {
    engine::GameObject* g = Box("Field", {0, 0}, {300, 60});
    engine::GameObject* label = engine::RectTransform::CreateObject("Text", g);
    auto* text = label->AddComponent<engine::Text>();
    auto* field = g->AddComponent<engine::InputField>();
    field->textComponent.Reset(text);
    field->characterLimit = 6;
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });

    engine::Input::QueueText("ignored");  // not focused yet
    Step();
    EXPECT_EQ(field->text(), "");
    Click({0, 0});
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(engine::Input::textInputRequested());
    engine::Input::QueueText("<b>é");
    // The limit counts characters, not bytes. The first text has four, so two of these four still
    // fit and the rest is dropped.
    engine::Input::QueueText("名字很长");
    Step();
    EXPECT_EQ(field->text(), "<b>é名字");
    EXPECT_FALSE(text->richText);  // a typed tag shows as typed
    engine::Input::QueueKey(engine::KeyCode::Backspace, true);
    engine::Input::QueueKey(engine::KeyCode::Backspace, false);
    Step();
    // Backspace removes the whole last character, which is three bytes in UTF-8.
    EXPECT_EQ(field->text(), "<b>é名");
    engine::Input::QueueKey(engine::KeyCode::Return, true);
    Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(engine::Input::textInputRequested());
    // The text sent before focus is absent, and the cut input is reported as it was stored, after
    // the limit.
    EXPECT_EQ(changes, (std::vector<std::string>{"<b>é", "<b>é名字", "<b>é名"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"<b>é名"}));
    // Clicking elsewhere also ends an edit.
    Click({0, 0});
    Click({600, 300});
    EXPECT_FALSE(field->isFocused());
    // This edit changed no text, yet leaving the field still reports its end.
    EXPECT_EQ(ends.size(), 2u);
}

TEST_F(WidgetsTest, KeysReachListenersOnceWithTheGamesCodes) {
    std::vector<std::pair<int, int>> got;
    int id = engine::Input::AddKeyListener([&](engine::KeyEventKind k, int code) {
        // The kind is stored as a number, 0 for down and 1 for up, as the expected list shows.
        got.push_back({static_cast<int>(k), code});
    });
    engine::Input::QueueKey('a', true);
    engine::Input::QueueKey('a', true);  // the platform's auto-repeat
    engine::Input::QueueKey(engine::KeyCode::Escape, true);
    Step();
    EXPECT_TRUE(engine::Input::GetKeyDown('a'));
    EXPECT_TRUE(engine::Input::anyKeyDown());
    engine::Input::QueueKey('a', false);
    Step();
    EXPECT_FALSE(engine::Input::GetKeyDown('a'));
    EXPECT_TRUE(engine::Input::GetKeyUp('a'));
    // Escape was never released, so it still counts as held a frame later, while the down state of
    // 'a' has passed.
    EXPECT_TRUE(engine::Input::GetKey(engine::KeyCode::Escape));
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{0, 'a'}, {0, 27}, {1, 'a'}}));
    // The listener writes to a local vector, so it must be removed before the test returns.
    engine::Input::RemoveKeyListener(id);
}

TEST_F(WidgetsTest, PauseNotificationsReachListenersOncePerChange) {
    std::vector<bool> got;
    engine::Application::AddPauseListener([&](bool p) { got.push_back(p); });
    engine::Application::NotifyPause(true);
    // The application is already paused, so this repeat must not reach the listener.
    engine::Application::NotifyPause(true);
    engine::Application::NotifyPause(false);
    EXPECT_EQ(got, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace tovran::test
