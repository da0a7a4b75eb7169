/*
 * Builds the energy orb, the experience bar and the run header, then plays the queue actions that
 * change them. Build creates the objects, keeps references to those it will update and passes the
 * header's parts to UIManager. OnEnable joins one handler per payload type, and each handler
 * answers whether an animation is still running. Running animations are sequences that hold a
 * UIActionEnd token and report through it as their last step. Objects may disappear while a
 * sequence waits, so the sequences test their references again after each frame. UICounterInfo is
 * separate and shows an explanation while the orb or the bar is pressed.
 */
#include "ui/battle/UIRunCounters.h"

#include <algorithm>
#include <utility>

#include "battle/GameManager.h"
#include "data/LanguageManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "ui/panels/UIParts.h"
#include "ui/shell/UIActionHandlers.h"
#include "ui/shell/UIButton.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UISounds.h"
#include "ui/shell/UITuning.h"

namespace tovran {

// Each key is spelled like its field, so a new tunable field needs a line here too. Done closes
// the reading and must stay after the last Read.
void UIRunCountersTuning::Read(UITuning& t) {
    t.Read("energyPosition", energyPosition);
    t.Read("portraitEnergyPosition", portraitEnergyPosition);
    t.Read("energySize", energySize);
    t.Read("energySprite", energySprite);
    t.Read("noEnergySprite", noEnergySprite);
    t.Read("energyFontSize", energyFontSize);
    t.Read("energyFlashScale", energyFlashScale);
    t.Read("energyFlashSpeed", energyFlashSpeed);
    t.Read("expPosition", expPosition);
    t.Read("portraitExpPosition", portraitExpPosition);
    t.Read("expSize", expSize);
    t.Read("expBackSprite", expBackSprite);
    t.Read("expFillSprite", expFillSprite);
    t.Read("levelFontSize", levelFontSize);
    t.Read("cellSize", cellSize);
    t.Read("cellSprite", cellSprite);
    t.Read("cellFontSize", cellFontSize);
    t.Read("textColor", textColor);
    t.Read("outlineColor", outlineColor);
    t.Read("popScale", popScale);
    t.Read("popEndScale", popEndScale);
    t.Read("coinShrinkSpeed", coinShrinkSpeed);
    t.Read("coinRiseSpeed", coinRiseSpeed);
    t.Read("expShrinkSpeed", expShrinkSpeed);
    t.Read("expRiseSpeed", expRiseSpeed);
    t.Read("coinColourTime", coinColourTime);
    t.Read("popFontSize", popFontSize);
    t.Done();
}

namespace {

using engine::Vec2;
using engine::Vec3;

// Without a manager this answers false, so the landscape positions are used.
bool Portrait(const UIManager* ui) {
    return ui && (ui->deviceOrientation == 5 || ui->deviceOrientation == 6);
}

void SetScale(engine::GameObject* g, float s) {
    if (g) g->transform()->SetLocalScale({s, s, 1});
}

// Reading x alone is enough because SetScale gives x and y the same value. A missing object counts
// as scale 1, the resting size.
float ScaleOf(engine::GameObject* g) {
    return g ? g->transform()->localScale().x : 1;
}

// One header cell: a plate with an icon at its left and a label beside it.
engine::GameObject* Cell(const char* name, engine::GameObject* parent, const UIRunCountersTuning& t,
                         const std::string& icon, engine::Text** label, bool hit = false) {
    // Sizes follow the cell height. With the default cell of 170 by 86, the icon is 60.2 square at
    // an offset of 47.3 from the left anchor, and the label is 84 by 68.8, moved 34.4 to the right
    // to clear the icon.
    engine::Image* plate =
        UIParts::Picture(name, parent, {1, 1}, {0, 0}, t.cellSize, t.cellSprite, hit);
    engine::GameObject* g = plate->gameObject();
    const float h = t.cellSize.y;
    UIParts::Picture("Icon", g, {0, 0.5f}, {h * 0.55f, 0}, {h * 0.7f, h * 0.7f}, icon);
    if (label) {
        *label = UIParts::Label("Value", g, {h * 0.4f, 0}, {t.cellSize.x - h, h * 0.8f},
                                t.cellFontSize, t.textColor);
        (*label)->outlineColor = t.outlineColor;
        (*label)->outlineWidth = 2;
    }
    return g;
}

UIButton* CellButton(const char* name, engine::GameObject* parent, const UIRunCountersTuning& t,
                     const std::string& icon) {
    // The button's own text is left alone; the icon in the middle, at three quarters of the cell
    // height, is what tells these buttons apart.
    UIButton* b = UIParts::MakeButton(name, parent, {1, 1}, {0, 0}, t.cellSize, t.cellSprite,
                                      t.cellFontSize, t.textColor);
    const float h = t.cellSize.y;
    UIParts::Picture("Icon", b->gameObject(), {0.5f, 0.5f}, {0, 0}, {h * 0.75f, h * 0.75f}, icon);
    return b;
}

// A coin change in flight, counted for the panels that wait for it (the
// reward row, dialogues) from its start until it ends or is cut short.
class MoveCountHold {
public:
    // The reference remembers which manager was counted up, so the destructor lowers that same
    // one, and does nothing if it has gone by then.
    MoveCountHold() : manager_(UIManager::GetInstance()) {
        if (UIManager* ui = manager_.Get()) ui->ChangeMoveCount(1);
    }
    ~MoveCountHold() {
        if (UIManager* ui = manager_.Get()) ui->ChangeMoveCount(-1);
    }
    // A copy would count down a second time for a single count up, so copying is ruled out.
    MoveCountHold(const MoveCountHold&) = delete;
    MoveCountHold& operator=(const MoveCountHold&) = delete;

private:
    engine::Ref<UIManager> manager_;
};

}  // namespace

UIRunCounters* UIRunCounters::Build(engine::GameObject* canvasRoot,
                                    engine::GameObject* fightPanel) {
    UIRunCountersTuning t;
    UITuning file = UITuning::Load("UIRunCounters");
    t.Read(file);
    // Without a battle panel the orb and the bar go on the canvas itself; the header goes on the
    // canvas in either case.
    engine::GameObject* parent = fightPanel ? fightPanel : canvasRoot;

    engine::GameObject* host = engine::RectTransform::CreateObject("RunCounters", parent);
    auto* counters = host->AddComponent<UIRunCounters>();
    // The component keeps its own copy of the tuning, since the animations and later layout
    // changes read it long after Build has returned.
    counters->t_ = t;

    // Energy orb beside the hand.
    engine::Image* orb = UIParts::Picture("Energy", parent, {0, 0}, t.energyPosition, t.energySize,
                                          t.energySprite, true);
    orb->gameObject()->AddComponent<UICounterInfo>();
    engine::Text* energyLabel = UIParts::Label("Value", orb->gameObject(), {0, -4}, t.energySize,
                                               t.energyFontSize, t.textColor);
    energyLabel->outlineColor = t.outlineColor;
    energyLabel->outlineWidth = 3;
    // Placeholder until the first ShowEnergy, matching the component's starting energy of 0.
    energyLabel->text = "0/0";
    counters->energyI.Reset(orb);
    counters->energyT.Reset(energyLabel);

    // Experience bar with the level over it.
    engine::Image* back = UIParts::Picture("Experience", parent, {0, 0}, t.expPosition, t.expSize,
                                           t.expBackSprite, true);
    // The flag makes the pressed bar explain experience; the orb above keeps the default and
    // explains energy.
    back->gameObject()->AddComponent<UICounterInfo>()->isExperience = true;
    // The fill is 8 smaller than the back in both directions, which leaves a rim of 4 on each
    // side: 212 by 26 within 220 by 34.
    engine::Image* fill = UIParts::Picture("Fill", back->gameObject(), {0.5f, 0.5f}, {0, 0},
                                           t.expSize - Vec2{8, 8}, t.expFillSprite);
    // A horizontally filled image shows only the share given by fillAmount, so SetEXP changes that
    // one number and never the size.
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->fillAmount = 0;
    engine::Text* level =
        UIParts::Label("Level", back->gameObject(), {0, 0}, {t.expSize.x, t.expSize.y * 1.4f},
                       t.levelFontSize, t.textColor);
    level->outlineColor = t.outlineColor;
    level->outlineWidth = 2;
    level->text = "LV:1";
    counters->expBGImage.Reset(back);
    counters->expSlider.Reset(fill);
    counters->levelText.Reset(level);

    // The run header: every cell anchored at the top right corner; the screen
    // layout stacks the shown ones for the orientation.
    const Vec2 cell = t.cellSize;
    engine::RectTransform* header =
        UIParts::Node("Header", canvasRoot, {1, 1}, {-10, -10}, {cell.x * 6, cell.y});
    // With the pivot at its own top right corner, the header grows left and down from a point 10
    // inside the screen corner.
    header->SetPivot({1, 1});
    engine::GameObject* h = header->gameObject();
    engine::Text* difficulty = nullptr;
    engine::Text* scene = nullptr;
    engine::Text* coins = nullptr;
    engine::GameObject* difficultyCell =
        Cell("Difficulty", h, t, "ui_icon_difficulty", &difficulty);
    engine::GameObject* sceneCell = Cell("Scene", h, t, "ui_icon_scene", &scene);
    engine::GameObject* coinCell = Cell("Coins", h, t, "ui_icon_coin", &coins);
    // The run modifiers: helpful, harmful and other, each with its count.
    engine::GameObject* modifiers =
        UIParts::Picture("Modifiers", h, {1, 1}, {0, 0}, cell, t.cellSprite)->gameObject();
    // The index order is shared by icons, counts and the hand-over to positiveT, negativeT and
    // neutralT below; change all three together.
    engine::Text* counts[3] = {};
    const char* icons[3] = {"ui_icon_mod_positive", "ui_icon_mod_negative", "ui_icon_mod_neutral"};
    for (int i = 0; i < 3; ++i) {
        // Puts the three columns at minus a third, zero and plus a third of the cell width: about
        // -57, 0 and 57 for a width of 170. The icon lies above the middle and its count below it.
        const float x = (i - 1) * cell.x / 3;
        UIParts::Picture("Icon", modifiers, {0.5f, 0.5f}, {x, cell.y * 0.12f},
                         {cell.y * 0.45f, cell.y * 0.45f}, icons[i]);
        counts[i] =
            UIParts::Label("Count", modifiers, {x, -cell.y * 0.26f}, {cell.x / 3, cell.y * 0.4f},
                           t.cellFontSize * 2 / 3, t.textColor);
        counts[i]->outlineColor = t.outlineColor;
        counts[i]->outlineWidth = 2;
    }
    UIButton* deck = CellButton("Deck", h, t, "ui_icon_deck");
    // The listeners capture nothing and look the manager up on each press, so they hold no pointer
    // that could outlive it.
    deck->button->onClick.AddListener([] {
        if (UIManager* ui = UIManager::GetInstance()) ui->ShowGroupCards();
    });
    UIButton* options = CellButton("Options", h, t, "ui_icon_options");
    options->button->onClick.AddListener([] {
        if (UIManager* ui = UIManager::GetInstance()) ui->CreateOptionPanel(false);
    });
    counters->coinT.Reset(coins);
    counters->cardGroupT.Reset(deck->gameObject());

    if (UIManager* ui = UIManager::GetInstance()) {
        ui->publicInfoT.Reset(h);
        // The cells go over in display order, from difficulty to options, for the layout that
        // stacks them.
        ui->publicInfos = {engine::Ref<engine::GameObject>(difficultyCell),
                           engine::Ref<engine::GameObject>(sceneCell),
                           engine::Ref<engine::GameObject>(coinCell),
                           engine::Ref<engine::GameObject>(modifiers),
                           engine::Ref<engine::GameObject>(deck->gameObject()),
                           engine::Ref<engine::GameObject>(options->gameObject())};
        ui->attributeT.Reset(modifiers);
        ui->coinI.Reset(coinCell);
        ui->positiveT.Reset(counts[0]);
        ui->negativeT.Reset(counts[1]);
        ui->neutralT.Reset(counts[2]);
        ui->difficultyT.Reset(difficulty);
        ui->levelT.Reset(scene);
        ui->runCounters.Reset(counters);
    }
    // Has to follow the assignments of energyI and expBGImage, because a missing reference is
    // skipped. It also records the orientation, so Update does not lay out again until that
    // changes.
    counters->PlaceForOrientation();
    return counters;
}

// The returned value tells the queue whether to wait. The experience bar is set at once and so
// answers false; the other three pass on the answer of their method, with owed left at true.
void UIRunCounters::OnEnable() {
    UIActionHandlers::Join<PlayerEnergyPayload>(
        this, [this](const PlayerEnergyPayload& p, const UIActionInfoPtr&) {
            return ShowEnergy(p.energy, p.energyTurnStart);
        });
    UIActionHandlers::Join<EXPPayload>(this, [this](const EXPPayload& p, const UIActionInfoPtr&) {
        SetEXP(p.level, p.maxExp, p.remainExp);
        return false;
    });
    UIActionHandlers::Join<PopCoinPayload>(this,
                                           [this](const PopCoinPayload& p, const UIActionInfoPtr&) {
                                               return StartCoinChange(p.coin, p.changeCoin);
                                           });
    UIActionHandlers::Join<PopEXPPayload>(
        this,
        [this](const PopEXPPayload& p, const UIActionInfoPtr&) { return PopEXPChange(p.exp); });
}

void UIRunCounters::OnDisable() {
    // The handlers capture this, so they must be gone before the component is.
    UIActionHandlers::LeaveAll(this);
}

void UIRunCounters::Update() {
    const UIManager* ui = UIManager::GetInstance();
    // The fallback of 3 has to match the one in PlaceForOrientation; if they differed, a screen
    // without a manager would be laid out again every frame.
    const int orientation = ui ? ui->deviceOrientation : 3;
    if (orientation != laidOutOrientation_) PlaceForOrientation();
}

void UIRunCounters::PlaceForOrientation() {
    const UIManager* ui = UIManager::GetInstance();
    laidOutOrientation_ = ui ? ui->deviceOrientation : 3;
    const bool portrait = Portrait(ui);
    // Only the orb and the bar are moved here; the header's cells are placed by the manager's
    // layout.
    if (engine::RectTransform* rt =
            energyI ? engine::RectTransform::Of(energyI->gameObject()) : nullptr)
        rt->SetAnchoredPosition(portrait ? t_.portraitEnergyPosition : t_.energyPosition);
    if (engine::RectTransform* rt =
            expBGImage ? engine::RectTransform::Of(expBGImage->gameObject()) : nullptr)
        rt->SetAnchoredPosition(portrait ? t_.portraitExpPosition : t_.expPosition);
}

// Updates text and sprite on each call but flashes only on a rise over the energy last shown: from
// 1 to 3 flashes and returns true, from 3 to 1 returns false and starts nothing.
bool UIRunCounters::ShowEnergy(int energyValue, int energyTurnStart, bool owed) {
    if (engine::Text* label = energyT.Get())
        label->text = std::to_string(energyValue) + "/" + std::to_string(energyTurnStart);
    if (engine::Image* orb = energyI.Get())
        orb->sprite = energyValue < 1 ? t_.noEnergySprite : t_.energySprite;
    const bool rose = energyValue > energy;
    // Stored even when no flash follows, so the next call compares with what the player now sees.
    energy = energyValue;
    if (!rose || !energyT) return false;
    // A flash still running is cut short: its token reports its end as it goes.
    StopSequence("EnergyFlash");
    // With owed false the sequence gets a default token, for callers outside the queue that have
    // no action to end.
    StartSequence("EnergyFlash", EnergyFlash(owed ? UIActionEnd(1) : UIActionEnd()));
    return true;
}

// The counters' animations run in real time: a panel that stops the game
// (a hint, the options) must not hold the queue behind a frozen flash.
engine::Sequence UIRunCounters::EnergyFlash(UIActionEnd end) {
    engine::GameObject* label = energyT ? energyT->gameObject() : nullptr;
    SetScale(label, t_.energyFlashScale);
    // With the defaults the label starts at scale 4 and loses 4 per second, so the flash lasts
    // about 0.75 seconds. The margin of 0.01 stops the loop without an exact float comparison.
    while (energyT && ScaleOf(energyT->gameObject()) - 1 > 0.01f) {
        co_await engine::WaitEndOfFrame{};
        // The label can be destroyed during the wait; the loop then ends, and the report below is
        // still made.
        if (!energyT) break;
        // The lower bound of 1 keeps a long frame from shrinking the label below its normal size.
        const float s = std::max(1.0f, ScaleOf(energyT->gameObject()) -
                                           t_.energyFlashSpeed * engine::Time::unscaledDeltaTime);
        SetScale(energyT->gameObject(), s);
    }
    if (energyT) SetScale(energyT->gameObject(), 1);
    end.Report();
}

// The bar shows remainExp as a share of maxExp: 30 of 120 fills 0.25. The division is done in
// float, as whole numbers would give 0 for any partly filled bar, and the clamp holds a surplus at
// a full bar.
void UIRunCounters::SetEXP(int level, int maxExp, int remainExp) {
    if (engine::Text* label = levelText.Get()) label->text = "LV:" + std::to_string(level);
    // A level without a cost (the last one) shows an empty bar rather than
    // dividing by nothing.
    if (engine::Image* fill = expSlider.Get())
        fill->fillAmount =
            maxExp > 0 ? std::clamp(static_cast<float>(remainExp) / maxExp, 0.0f, 1.0f) : 0.0f;
}

std::string UIRunCounters::CoinChangeText(int changeCoin) {
    // Only a gain needs a sign added, since to_string already writes the minus of a loss.
    const std::string number = (changeCoin >= 1 ? "+" : "") + std::to_string(changeCoin);
    return std::string("<color=#") + (changeCoin > 0 ? kGainColour : kLossColour) + ">" + number +
           "</color>";
}

void UIRunCounters::SetCoin(int coin) {
    // Plain text without a tag, so this also removes the gain or loss colour that CoinChange puts
    // on the label.
    if (engine::Text* label = coinT.Get()) label->text = std::to_string(coin);
}

// Creates a floating text and leaves its removal to the sequence that animates it. The world
// position is set after creation because callers work it out from other objects, not from the
// parent's layout.
engine::Text* UIRunCounters::MakePop(engine::GameObject* parent, Vec3 position,
                                     const std::string& text) {
    engine::Text* pop =
        UIParts::Label("Change", parent, {0, 0}, {240, 60}, t_.popFontSize, t_.textColor);
    pop->outlineColor = t_.outlineColor;
    pop->outlineWidth = 2;
    pop->text = text;
    pop->gameObject()->transform()->SetPosition(position);
    SetScale(pop->gameObject(), t_.popScale);
    return pop;
}

bool UIRunCounters::StartCoinChange(int coin, int changeCoin, bool owed) {
    engine::Text* label = coinT.Get();
    UIManager* ui = UIManager::GetInstance();
    engine::GameObject* header = ui ? ui->publicInfoT.Get() : nullptr;
    // With no visible header there is nothing to animate, so the new total is written at once and
    // false tells the queue that no end will be reported.
    if (!label || !header || !header->activeInHierarchy()) {
        SetCoin(coin);
        return false;
    }
    // The offset is in canvas units and is multiplied by the header's world scale. With a label 60
    // wide and a scale of 0.5, the text starts 30 left of the label and 50 below it.
    const Vec3 at = label->gameObject()->transform()->position() +
                    Vec3{-label->preferredWidth(), -100, 0} * header->transform()->lossyScale().x;
    engine::Text* pop = MakePop(header, at, CoinChangeText(changeCoin));
    // The serial gives each change its own sequence name, so several can float at the same time.
    // Coins and experience draw on the same counter, which leaves gaps in each series but no
    // repeats.
    StartSequence("CoinChange" + std::to_string(++popSerial_),
                  CoinChange(engine::Ref<engine::Text>(pop), coin, changeCoin,
                             owed ? UIActionEnd(1) : UIActionEnd()));
    return true;
}

engine::Sequence UIRunCounters::CoinChange(engine::Ref<engine::Text> pop, int coin, int changeCoin,
                                           UIActionEnd end) {
    // Lives as long as the sequence's frame, so the count also drops when the sequence is stopped
    // halfway.
    const MoveCountHold moving;
    if (coin > 0) UISounds::Play(UISound::RewardCoin);
    // Real time: the change must finish under an open panel that stops the game.
    while (pop && ScaleOf(pop->gameObject()) > t_.popEndScale) {
        co_await engine::WaitEndOfFrame{};
        // Losing the floating text ends only the movement; the label still gets its new total
        // below.
        if (!pop) break;
        const float dt = engine::Time::unscaledDeltaTime;
        engine::Transform* tr = pop->gameObject()->transform();
        tr->SetLocalPosition(tr->localPosition() + Vec3{0, t_.coinRiseSpeed * dt, 0});
        SetScale(pop->gameObject(), ScaleOf(pop->gameObject()) - t_.coinShrinkSpeed * dt);
    }
    if (pop) engine::Destroy(pop->gameObject());
    // The total changes only now, when the floating text is gone, and keeps the colour of the gain
    // or loss for coinColourTime.
    if (engine::Text* label = coinT.Get())
        label->text = std::string("<color=#") + (changeCoin > 0 ? kGainColour : kLossColour) + ">" +
                      std::to_string(coin) + "</color>";
    // Waits in real time too, so a stopped game does not leave the label coloured.
    co_await engine::WaitSecondsRealtime{t_.coinColourTime};
    SetCoin(coin);
    // Comes last, so the queue goes on only once the label is back in its plain colour.
    end.Report();
}

bool UIRunCounters::PopEXPChange(int exp, bool owed) {
    engine::Image* back = expBGImage.Get();
    // The bar itself is left to SetEXP, so a hidden bar needs no catching up here and the call
    // simply counts as done.
    if (!back || !back->gameObject()->activeInHierarchy()) return false;
    engine::GameObject* g = back->gameObject();
    // Half the bar's height times its world scale lifts the text from the bar's middle to its
    // upper edge: 17 for the default height of 34 at scale 1.
    const float half = engine::RectTransform::Of(g)->rect().height * 0.5f;
    const Vec3 at = g->transform()->position() + Vec3{0, half * g->transform()->lossyScale().y, 0};
    // As a child of the bar, the text moves along if the orientation changes during the animation.
    engine::Text* pop = MakePop(g, at, "+" + std::to_string(exp));
    StartSequence("EXPChange" + std::to_string(++popSerial_),
                  EXPChange(engine::Ref<engine::Text>(pop), owed ? UIActionEnd(1) : UIActionEnd()));
    return true;
}

// Same course as CoinChange but slower: from 2.5 to 1.1 at 2 per second takes 0.7 seconds and
// rises about 70 units. It holds no move count, so panels waiting on that count are not delayed by
// it.
engine::Sequence UIRunCounters::EXPChange(engine::Ref<engine::Text> pop, UIActionEnd end) {
    while (pop && ScaleOf(pop->gameObject()) > t_.popEndScale) {
        co_await engine::WaitEndOfFrame{};
        if (!pop) break;
        const float dt = engine::Time::unscaledDeltaTime;
        engine::Transform* tr = pop->gameObject()->transform();
        tr->SetLocalPosition(tr->localPosition() + Vec3{0, t_.expRiseSpeed * dt, 0});
        SetScale(pop->gameObject(), ScaleOf(pop->gameObject()) - t_.expShrinkSpeed * dt);
    }
    // Covers the normal end, where the text is still there; if it went during a wait, only the
    // report remains to be made.
    if (pop) engine::Destroy(pop->gameObject());
    end.Report();
}

// ---------------------------------------------------------------------------

std::pair<std::string, std::string> UICounterInfo::Texts(bool isExperience) {
    if (!isExperience)
        return {LanguageManager::GetValue("UI351"), LanguageManager::GetValue("UI352")};
    const GameManager* game = GameManager::GetInstance();
    // Without a game the text falls back to level 1 and 0/0. The values are read when the press
    // happens, so an explanation already open does not follow later changes.
    const int level = game ? game->playerLevel : 1;
    const int remain = game ? game->remainExp : 0;
    const int max = game ? game->maxExp : 0;
    return {
        LanguageManager::GetValue("UI349") + "Level " + std::to_string(level),
        LanguageManager::GetValue("UI350") + std::to_string(remain) + "/" + std::to_string(max)};
}

void UICounterInfo::OnDisable() {
    // Keeps the explanation from staying open when the orb or bar is switched off while pressed.
    Close();
}

void UICounterInfo::OnPointerDown(const engine::PointerEvent&) {
    // One explanation at a time: a second press before the first is closed would otherwise
    // overwrite the reference and leave the first without an owner.
    if (info) return;
    UIManager* ui = UIManager::GetInstance();
    if (!ui) return;
    auto [title, desc] = Texts(isExperience);
    info.Reset(ui->PopInfo(title, desc, {}, gameObject(), gameObject()));
}

void UICounterInfo::OnPointerUp(const engine::PointerEvent&) {
    Close();
}

void UICounterInfo::OnPointerExit(const engine::PointerEvent&) {
    Close();
}

// May be called repeatedly, as when a release is followed by an exit; clearing the reference makes
// the second call do nothing and lets the next press open a new explanation.
void UICounterInfo::Close() {
    if (engine::GameObject* g = info.Get()) engine::Destroy(g);
    info.Reset(nullptr);
}

}  // namespace tovran
