// Buttons and toggle groups under a real pointer: highlight styles, the press
// sound, clicks, pile targets, the disabled look and radio selection.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "data/Item.h"
#include "engine/UiFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "run/RunServices.h"
#include "ui/battle/UIFightItem.h"
#include "ui/shell/UIButton.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIToggle.h"

namespace tovran {
namespace {

using engine::Color;
using engine::PointerButton;
using engine::Vec2;

// Each test gets a scene of its own with a counting audio backend and one UIManager. Buttons
// append their name to `clicks`, so a test can check which ones fired, in what order and how
// often.
class ButtonTest : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        auto backend = std::make_unique<engine::NullAudioBackend>();
        // The raw pointer has to be taken before the move, which leaves `backend` empty. The audio
        // engine owns the object from then on; `audio` only reads its counters.
        audio = backend.get();
        engine::Audio::SetBackend(std::move(backend));
        // The sound manager's press sound, played as a one-shot.
        UIButton::SetMouseDownAudio([] { engine::Audio::backend().Play("mouse_down", false, 1); });
        ui = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    }
    void TearDown() override {
        // The sound callback and the backend are global to the process, so both are replaced here,
        // or the next test would start with this one's. `audio` must not be used after the backend
        // is swapped.
        UIButton::SetMouseDownAudio({});
        engine::Audio::SetBackend(std::make_unique<engine::NullAudioBackend>());
        UiFixture::TearDown();
    }

    // A button of the given style at a point of the canvas, with a label, a
    // background and a click counter on its toolkit button.
    UIButton* MakeButton(const std::string& name, Vec2 at, ButtonType type) {
        // At 200 by 100 a button placed at the origin cannot reach (400, 300), which is why the
        // tests use that point as "off the button".
        engine::GameObject* g = Box(name, at, {200, 100});
        auto* toolkit = g->AddComponent<engine::Button>();
        // The name is captured by value because the listener outlives this call; `this` is the
        // fixture, which outlives the button.
        toolkit->onClick.AddListener([this, name] { clicks.push_back(name); });
        auto* b = g->AddComponent<UIButton>();
        b->buttonType = type;
        b->normalScale = {1, 1, 1};
        b->largeScale = {1.2f, 1.2f, 1};
        // One unit of scale per second on x and y, and none on z, where the normal and large
        // scales are equal anyway.
        b->sizeSpeed = {1, 1, 0};
        b->background = g->GetComponent<engine::Image>();
        b->normalSprite = "normal";
        b->highLightSprite = "high";
        b->enterColor = Color{1, 0, 0, 1};
        b->exitColor = Color{0, 0, 1, 1};
        engine::GameObject* label = engine::RectTransform::CreateObject("Label", g);
        auto* text = label->AddComponent<engine::Text>();
        // The label lies over the button's box, so it must not take part in raycasts, or it could
        // receive the pointer in place of the button.
        text->raycastTarget = false;
        b->text = text;
        // One Text serves as both label and outline. The tests therefore read the label colour
        // from `color` and the outline's from `outlineColor` of the same object.
        b->outline = text;
        b->lineEnterColor = Color{0, 1, 0, 1};
        b->lineExitColor = Color{0, 0, 0, 1};
        return b;
    }
    float ScaleX(UIButton* b) const { return b->transform()->localScale().x; }

    engine::NullAudioBackend* audio = nullptr;
    UIManager* ui = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(ButtonTest, SizeStyleGrowsUnderThePointerAndShrinksWhenItLeaves) {
    UIButton* b = MakeButton("b", {0, 0}, ButtonType::Size);
    Step();
    MoveTo({0, 0});
    EXPECT_TRUE(b->mouseEnter);
    // Strictly between the two scales: the growth has begun with the move, but it is gradual and
    // does not jump to the large scale.
    EXPECT_GT(ScaleX(b), 1.0f);
    EXPECT_LT(ScaleX(b), 1.2f);
    Step(20);  // 0.2 at 1 per second takes 12 frames
    EXPECT_FLOAT_EQ(ScaleX(b), 1.2f);
    EXPECT_FLOAT_EQ(b->transform()->localScale().y, 1.2f);
    MoveTo({400, 300});
    EXPECT_FALSE(b->mouseEnter);
    EXPECT_LT(ScaleX(b), 1.2f);
    Step(20);
    EXPECT_FLOAT_EQ(ScaleX(b), 1.0f);
}

TEST_F(ButtonTest, ColorStyleSwapsLabelOutlineAndPicture) {
    UIButton* b = MakeButton("b", {0, 0}, ButtonType::Color);
    auto* cursor = engine::RectTransform::CreateObject("Cursor", b->gameObject());
    // Starts inactive, so that finding it active after the pointer enters proves that the button
    // switched it on.
    cursor->SetActive(false);
    b->cursor = cursor;
    auto* hint =
        engine::RectTransform::CreateObject("Hint", b->gameObject())->AddComponent<engine::Image>();
    hint->raycastTarget = false;
    b->hintImage = hint;
    Step();
    MoveTo({0, 0});
    EXPECT_EQ(b->background->sprite, "high");
    EXPECT_EQ(hint->sprite, "high");
    EXPECT_EQ(b->text->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(b->text->outlineColor, (Color{0, 1, 0, 1}));
    EXPECT_TRUE(cursor->activeSelf());
    EXPECT_FLOAT_EQ(ScaleX(b), 1.0f);  // no growth in this style
    MoveTo({400, 300});
    EXPECT_EQ(b->background->sprite, "normal");
    EXPECT_EQ(hint->sprite, "normal");
    EXPECT_EQ(b->text->color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(b->text->outlineColor, (Color{0, 0, 0, 1}));
    EXPECT_FALSE(cursor->activeSelf());
    // Hint state uses the hint pictures.
    b->hintState = true;
    b->hintHighLightSprite = "hint_high";
    b->hintNormalSprite = "hint_normal";
    // On and Off are called directly here. The pointer is already away, and only the choice of
    // pictures under `hintState` is being checked.
    b->On();
    EXPECT_EQ(b->background->sprite, "hint_high");
    b->Off();
    EXPECT_EQ(b->background->sprite, "hint_normal");
}

TEST_F(ButtonTest, PressSoundOnEnterAndLeftPressOnly) {
    struct Case {
        bool playSound;
        bool enabled;
        int expected;  // enter + left press; right press adds none
    };
    // An enabled button with sound plays once on enter and once on the left press, which makes 2.
    // Turning off either the sound or the button silences both.
    for (const Case& c : std::vector<Case>{{true, true, 2}, {false, true, 0}, {true, false, 0}}) {
        SCOPED_TRACE(std::to_string(c.playSound) + " " + std::to_string(c.enabled));
        UIButton* b = MakeButton("b", {0, 0}, ButtonType::Size);
        b->playSound = c.playSound;
        Step();
        b->SetInteractable(c.enabled);
        // The backend counts over the whole test, and the loop runs three cases on it, so each
        // case compares with the count at its own start.
        const int before = audio->playCount;
        MoveTo({0, 0});
        Press({0, 0}, PointerButton::Right);
        Release({0, 0}, PointerButton::Right);
        Press({0, 0});
        EXPECT_EQ(audio->playCount - before, c.expected);
        if (c.expected > 0) {
            EXPECT_EQ(audio->lastClip, "mouse_down");
        }
        Release({0, 0});
        // The pointer leaves and the button is destroyed before the next case, whose button is
        // built on the same spot and needs a fresh enter to be counted.
        MoveTo({400, 300});
        engine::Destroy(b->gameObject());
        Step();
    }
}

TEST_F(ButtonTest, ClickRunsOnLeftReleaseOverTheButtonOnly) {
    UIButton* b = MakeButton("b", {0, 0}, ButtonType::Size);
    Step();
    // The toolkit button never clicks by itself.
    EXPECT_FALSE(b->button->interactable());
    Click({0, 0});
    EXPECT_EQ(clicks, std::vector<std::string>{"b"});
    Click({0, 0}, PointerButton::Right);
    Click({0, 0}, PointerButton::Middle);
    EXPECT_EQ(clicks.size(), 1u);
    // Pressed over it, released after leaving: no click.
    MoveTo({0, 0});
    Press({0, 0});
    MoveTo({400, 300});
    // The press began on the button, but the release happens outside it, so the count stays at the
    // 1 left by the first click.
    Release({400, 300});
    EXPECT_EQ(clicks.size(), 1u);
    // Disabled: no click.
    b->SetInteractable(false);
    Click({0, 0});
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ButtonTest, PressedPictureLastsAFifthOfASecondOfRealTimeAfterRelease) {
    UIButton* b = MakeButton("b", {0, 0}, ButtonType::Color);
    b->clickSprite = "pressed";
    b->clickColor = Color{1, 1, 0, 1};
    Step();
    MoveTo({0, 0});
    Press({0, 0});
    EXPECT_EQ(b->background->sprite, "pressed");
    EXPECT_EQ(b->text->color, (Color{1, 1, 0, 1}));
    engine::Time::timeScale = 0;  // real time: the pause does not hold it
    Release({0, 0});
    // The release only schedules the return to the ordinary look; a set `clickOffAction` is the
    // sign that it is still pending.
    EXPECT_TRUE(static_cast<bool>(b->clickOffAction));
    MoveTo({400, 300});  // leaving while pressed keeps the pressed look
    EXPECT_EQ(b->background->sprite, "pressed");
    Step(8);  // 0.1 s
    EXPECT_EQ(b->background->sprite, "normal");
    EXPECT_FALSE(static_cast<bool>(b->clickOffAction));
    // The time scale is global, so it is put back for the tests that follow.
    engine::Time::timeScale = 1;
}

TEST_F(ButtonTest, PileButtonAimsTheDraggedCardAndSwallowsItsDrop) {
    UIButton* b = MakeButton("library", {0, 0}, ButtonType::Size);
    b->uiTargetPile = AttributeType::ToLibrary;
    auto* dragged = engine::GameObject::Create("Dragged")->AddComponent<UIFightItem>();
    dragged->item = std::make_shared<Item>();
    dragged->item->selectType = SelectType::Pile;
    // The manager's selected item is how a button learns that a card is being dragged, so it has
    // to be set before the pointer enters.
    ui->selectUIItem = dragged;
    Step();
    MoveTo({0, 0});
    EXPECT_EQ(dragged->uiTargetPile, AttributeType::ToLibrary);
    // Entering with a pile card does two things: it writes the button's pile into the card, and it
    // raises `summonClick`, which the next release uses up instead of clicking. Leaving then
    // resets the card's pile to None.
    EXPECT_TRUE(b->summonClick);
    Press({0, 0});
    Release({0, 0});
    EXPECT_TRUE(clicks.empty());  // the release was the card's drop
    EXPECT_FALSE(b->summonClick);
    MoveTo({400, 300});
    EXPECT_EQ(dragged->uiTargetPile, AttributeType::None);
    // A card aimed at a unit does not swallow the click.
    dragged->item->selectType = SelectType::Unit;
    Click({0, 0});
    EXPECT_EQ(clicks, std::vector<std::string>{"library"});
}

TEST_F(ButtonTest, DisablingShowsTheDisabledLookAndTheTriggerHoldsTheFlag) {
    UIButton* b = MakeButton("b", {0, 0}, ButtonType::Color);
    b->cannotSprite = "cannot";
    b->cannotColor = Color{0.5f, 0.5f, 0.5f, 1};
    auto* hint =
        engine::RectTransform::CreateObject("Hint", b->gameObject())->AddComponent<engine::Image>();
    hint->raycastTarget = false;
    b->hintImage = hint;
    Step();
    b->SetInteractable(false);
    EXPECT_FALSE(b->interactable);
    EXPECT_EQ(b->background->sprite, "cannot");
    EXPECT_EQ(hint->sprite, "cannot");
    EXPECT_EQ(b->text->color, (Color{0.5f, 0.5f, 0.5f, 1}));
    // The overlay and the background trade places through alpha: 0 and 1 while disabled, 1 and 0
    // once enabled again.
    EXPECT_FLOAT_EQ(hint->color.a, 0);
    EXPECT_FLOAT_EQ(b->background->color.a, 1);
    // The same value again only swaps the overlay's and background's alphas.
    b->background->sprite = "kept";
    b->SetInteractable(false);
    // "kept" is a marker no style uses. Had the second call applied the whole disabled look again,
    // the sprite would read "cannot".
    EXPECT_EQ(b->background->sprite, "kept");
    b->SetInteractable(true);
    EXPECT_FLOAT_EQ(hint->color.a, 1);
    EXPECT_FLOAT_EQ(b->background->color.a, 0);
    EXPECT_EQ(b->background->sprite, "normal");
    b->SetInteractable(true);
    EXPECT_EQ(b->background->sprite, "normal");

    // With a trigger, the trigger's flag changes and the button's stays; a
    // later enabling enables the trigger again, so the button works again.
    auto* trigger = b->gameObject()->AddComponent<engine::Button>();
    b->uiTrigger = trigger;
    b->SetInteractable(false);
    // Still true from the enabling above, because only the trigger was switched off. IsEnabled
    // takes the trigger into account, so it is the one to ask whether the button works.
    EXPECT_TRUE(b->interactable);
    EXPECT_FALSE(trigger->enabled());
    EXPECT_FALSE(b->IsEnabled());
    EXPECT_EQ(b->background->sprite, "cannot");
    b->SetInteractable(true);
    EXPECT_TRUE(trigger->enabled());
    EXPECT_TRUE(b->IsEnabled());
    EXPECT_EQ(b->background->sprite, "normal");
}

TEST_F(ButtonTest, ToggleGroupKeepsExactlyTheLastClickedHighlighted) {
    auto* group = engine::GameObject::Create("Group")->AddComponent<UIToggle>();
    std::vector<UIButton*> buttons;
    for (int i = 0; i < 3; ++i) {
        UIButton* b =
            MakeButton("t" + std::to_string(i), {-300.0f + 300 * i, 0}, ButtonType::Color);
        b->uiToggle = group;
        buttons.push_back(b);
    }
    Step();
    // Returns the indices of all members showing the highlight picture, so a comparison with a
    // single index also catches a second one left lit.
    auto highlighted = [&] {
        std::vector<int> on;
        for (int i = 0; i < 3; ++i)
            if (buttons[static_cast<size_t>(i)]->background->sprite == "high") on.push_back(i);
        return on;
    };
    // Selecting through the group does not run the toolkit button's listeners, which is why
    // `clicks` at the end holds no entry for this "t0".
    group->OnClick(buttons[0]);  // a panel selects its first entry
    EXPECT_EQ(highlighted(), std::vector<int>{0});
    // Hovering another member does not highlight it, leaving does not clear it.
    MoveTo({0, 0});
    MoveTo({0, 300});
    EXPECT_EQ(highlighted(), std::vector<int>{0});
    // 2 is picked twice in a row: clicking the selected member again must leave it highlighted
    // rather than toggle it off, and still count as a click.
    for (int pick : {1, 2, 2, 0}) {
        Click({-300.0f + 300 * pick, 0});
        MoveTo({0, 300});
        EXPECT_EQ(highlighted(), std::vector<int>{pick});
        EXPECT_EQ(group->selectButton.Get(), buttons[static_cast<size_t>(pick)]);
    }
    EXPECT_EQ(clicks, (std::vector<std::string>{"t1", "t2", "t2", "t0"}));
}

TEST_F(ButtonTest, FlashPulsesBetweenItsBoundsUntilStopped) {
    UIButton* b = MakeButton("b", {0, 0}, ButtonType::Size);
    Step();
    b->StartFlash();
    auto bgScale = [&] { return b->background->transform()->localScale().x; };
    EXPECT_FLOAT_EQ(bgScale(), 0.7f);
    // Both seeds lie on the wrong side of the pulse (0.6 to 0.8), so the first sample replaces
    // them and the result comes from measured frames only.
    float low = 1, high = 0;
    for (int i = 0; i < 200; ++i) {
        Step();
        low = std::min(low, bgScale());
        high = std::max(high, bgScale());
    }
    EXPECT_NEAR(high, 0.8f, 1e-3f);
    EXPECT_NEAR(low, 0.6f, 1e-3f);
    b->StopFlash();
    Step(3);
    // Stopping puts the background back to the 0.7 it started from, wherever in the pulse it was
    // caught.
    EXPECT_FLOAT_EQ(bgScale(), 0.7f);
    // Started again while it runs, it still pulses within its bounds: the
    // starts do not add up.
    b->StartFlash();
    Step(7);
    b->StartFlash();
    low = 1, high = 0;
    for (int i = 0; i < 200; ++i) {
        Step();
        low = std::min(low, bgScale());
        high = std::max(high, bgScale());
    }
    EXPECT_NEAR(high, 0.8f, 1e-3f);
    EXPECT_NEAR(low, 0.6f, 1e-3f);
}

// The end of a run is shown once from a button: the automatic return and a
// click, or two clicks, ask for it once.
TEST_F(ButtonTest, ReturnShowsTheEndOfTheRunOnce) {
    int shown = 0;
    // The callback holds a reference to the local `shown`, so the services must be reset before
    // this test returns.
    RunServices::Get().showUnlockCards = [&] { ++shown; };
    UIButton* b = MakeButton("b", {0, 0}, ButtonType::Size);
    Step();
    b->Return();
    b->Return();
    EXPECT_EQ(shown, 1);
    RunServices::Reset();
}

TEST_F(ButtonTest, FadeInEnablesTheButtonWhenOpaque) {
    UIButton* b = MakeButton("b", {0, 0}, ButtonType::Size);
    auto* label = engine::RectTransform::CreateObject("Shown", b->gameObject());
    label->SetActive(false);
    b->textT = label;
    b->background->color.a = 0;
    // The alpha of `fixedColor` is the amount of each fade step: at 0.25, four steps take the
    // background from 0 to 1, which fits in the six frames below.
    b->fixedColor = Color{0, 0, 0, 0.25f};
    Step();
    // Disabled first, so that `interactable` being true at the end can only come from the finished
    // fade.
    b->SetInteractable(false);
    b->StartDeep();
    EXPECT_TRUE(b->deeper);
    Step(6);
    EXPECT_GE(b->background->color.a, 1.0f);
    EXPECT_TRUE(b->interactable);
    EXPECT_TRUE(label->activeSelf());
    EXPECT_FALSE(b->deeper);
}

TEST_F(ButtonTest, DestroyPanelClosesItAndResumesTime) {
    UIButton* b = MakeButton("b", {0, 0}, ButtonType::Size);
    auto* panel = engine::GameObject::Create("Panel");
    b->panel = panel;
    engine::Time::timeScale = 0;
    b->DestroyPanel();
    // A frame is run before the check so that the destruction has taken effect; the reference then
    // tests false.
    Step();
    EXPECT_FALSE(static_cast<bool>(b->panel));
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
}

}  // namespace
}  // namespace tovran
