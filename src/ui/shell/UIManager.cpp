#include "ui/shell/UIManager.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "battle/CampManager.h"
#include "battle/GameManager.h"
#include "battle/GameServices.h"
#include "battle/Slot.h"
#include "battle/SlotManager.h"
#include "bridge/ItemUIInfo.h"
#include "data/AttributeType.h"
#include "data/Enums.h"
#include "data/Item.h"
#include "data/LanguageDB.h"
#include "data/LanguageManager.h"
#include "data/RecordServices.h"
#include "data/Skill.h"
#include "data/SupportLanguage.h"
#include "data/Unit.h"
#include "data/Utility.h"
#include "engine/core/IdleChecks.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "run/Archive.h"
#include "run/ArchiveManager.h"
#include "run/SceneManager.h"
#include "run/ScoreManager.h"
#include "run/ShopManager.h"
#include "ui/battle/UIFightItem.h"
#include "ui/battle/UIFightPanel.h"
#include "ui/battle/UIFightUnit.h"
#include "ui/shell/CanvasAutoMatch.h"
#include "ui/shell/UIButton.h"

namespace tovran {

namespace {

// A delay at or above this waits for the action's handler instead of a clock.
constexpr float kWaitForHandler = 999.0f;
constexpr int kPlayerCampID = 100;

int ParseInt(const std::string& text) {
    int value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+') ++first;
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last) {
        // Texts like "12.0" still carry their whole part.
        float f = 0;
        auto [fptr, fec] = std::from_chars(first, last, f);
        if (fec == std::errc() && fptr == last && std::isfinite(f)) return static_cast<int>(f);
        engine::Log::Warning("UIAction: not a number \"" + text + "\", 0 used");
        return 0;
    }
    return value;
}

}  // namespace

// ---------------------------------------------------------------------------
// Lifecycle

void UIManager::Awake() {
    Singleton<UIManager, InterfaceView>::Awake();
    Record();
    engine::Scene* scene = gameObject() ? gameObject()->scene() : nullptr;
    if (!scene) scene = engine::Scenes::Current();
    isMain = scene && scene->name() == "Main";
}

// Enabling and disabling walk the same list, so every event joined is left.
template <class Visit>
void UIManager::ForEachSubscription(Visit&& visit) {
    using Full = void (UIManager::*)(UIActionType, int, int, std::string, std::string, float,
                                     ItemPtr, ItemPtr);
    visit(EventManager::OnUIActionEvent, static_cast<Full>(&UIManager::OnUIActionEvent));
    visit(EventManager::OnMoveCardEvent, &UIManager::OnMoveCardEvent);
    visit(EventManager::OnShowCardEvent, &UIManager::OnShowCardEvent);
    visit(EventManager::OnSelectCardEvent, &UIManager::OnSelectCardEvent);
    visit(EventManager::OnSelectCardOptionEvent, &UIManager::OnSelectCardOptionEvent);
    visit(EventManager::OnLanguageSelectedEvent, &UIManager::OnLanguageSelectedEvent);
}

void UIManager::OnEnable() {
    ForEachSubscription([this](auto& event, auto handler) { event.Join(this, handler); });
    InstallBattleScreenServices();
    // Input scripts wait until the queue has nothing left to show.
    engine::Ref<UIManager> self(this);
    queueIdleCheck_ = engine::IdleChecks::Add("interface queue", [self] {
        const UIManager* ui = self.Get();
        return !ui || !ui->HaveUIAction();
    });
}

void UIManager::OnDisable() {
    ForEachSubscription([this](auto& event, auto handler) { event.Leave(this, handler); });
    engine::IdleChecks::Remove(queueIdleCheck_);
    queueIdleCheck_ = -1;
    GameServices::Hooks& hooks = GameServices::Get();
    hooks.uiBattleStart = nullptr;
    hooks.uiTurnStart = nullptr;
    hooks.uiDisableButtonPass = nullptr;
    hooks.uiTurnEndHint = nullptr;
    hooks.uiShowCardsCount = nullptr;
    hooks.showPlayerDialog = nullptr;
}

// The battle engine's calls into the battle screen. The manager answers them
// through Refs, so a scene without the battle panel shows nothing.
void UIManager::InstallBattleScreenServices() {
    engine::Ref<UIManager> self(this);
    GameServices::Hooks& hooks = GameServices::Get();
    hooks.uiBattleStart = [self] {
        if (UIManager* ui = self.Get()) ui->OnBattleStart();
    };
    hooks.uiTurnStart = [self](const UnitPtr& unit) {
        if (UIManager* ui = self.Get()) ui->OnTurnStart(unit);
    };
    hooks.uiDisableButtonPass = [self] {
        if (UIManager* ui = self.Get()) ui->DisableButtonPass();
    };
    hooks.uiTurnEndHint = [self](bool hint) {
        if (UIManager* ui = self.Get()) ui->TurnEndHint(hint);
    };
    hooks.uiShowCardsCount = [self] {
        if (UIManager* ui = self.Get()) ui->ShowCardsCount();
    };
    hooks.showPlayerDialog = [self](const std::string& text, bool) {
        if (UIManager* ui = self.Get())
            if (UIFightPanel* panel = ui->uiFightPanel.Get()) panel->ShowPlayerDialog(text);
    };
}

void UIManager::OnBattleStart() {
    if (UIFightPanel* panel = uiFightPanel.Get()) {
        panel->BattleStart();
        panel->gameObject()->SetActive(true);
    }
}

void UIManager::OnTurnStart(const UnitPtr& unit) {
    if (UIFightPanel* panel = uiFightPanel.Get()) panel->OnTurnStartEvent(unit);
}

void UIManager::ShowCardsCount() {
    if (UIFightPanel* panel = uiFightPanel.Get()) panel->ShowCardsCount();
}

void UIManager::DisableButtonPass() {
    if (UIFightPanel* panel = uiFightPanel.Get()) panel->DisableButtonPass();
}

void UIManager::TurnEndHint(bool hintState) {
    if (UIFightPanel* panel = uiFightPanel.Get()) panel->TurnEndHint(hintState);
}

void UIManager::Update() {
    UpdateCursor();
    WatchIdleQueue();
}

// The idle watch. A queue that holds actions while nothing is outstanding and
// no start is pending has nobody left to report an end, so it would wait
// forever (for example a pausing action whose handler counted its end through
// UpdateUIActionCount, which never plays the next one). Such a queue is played
// on from here, one frame later.
void UIManager::WatchIdleQueue() {
    if (actionInfos.empty() || pumping_) return;
    if (pauseActionCount > 0 || noPauseActionCount > 0 || *pendingStarts_ > 0) return;
    engine::Log::Warning("UIAction: queue of " + std::to_string(actionInfos.size()) +
                         " held with nothing playing; playing on");
    PlayNextUIAction(0, false);
}

// ---------------------------------------------------------------------------
// Start-up and screen layout

namespace {

constexpr float kMinMainHalfHeight = 5.4f;
constexpr float kLandscapeFieldOfView = 70;
constexpr float kMinPortraitFieldOfView = 90;
constexpr float kTallPhone = 1.333f;  // height / width above which the quadratics apply
constexpr float kChallengeMaxMatch = 0.45f;

float ScreenW() {
    return static_cast<float>(engine::Screen::width());
}
float ScreenH() {
    return static_cast<float>(engine::Screen::height());
}
// Screen height over width (how tall a portrait screen is).
float Tallness() {
    return ScreenW() > 0 ? ScreenH() / ScreenW() : 1.0f;
}
bool ScreenIsPortrait() {
    return ScreenH() > 0 && ScreenW() / ScreenH() <= 1;
}

float MainMenuPortraitMatch(float e) {
    return 0.29151124f * e * e - 1.3563297f * e + 2.0900042f;
}
float GamePortraitMatch(float e) {
    return -0.22799288f * e * e + 0.48456675f * e + 0.45919058f;
}
float PortraitFieldOfView(float e) {
    return std::max(-5.4681153f * e * e + 55.213554f * e + 11.116567f, kMinPortraitFieldOfView);
}
float PortraitPanelLift(float e) {
    if (e <= kTallPhone) return 130;
    return 207.43356f * e * e + 130 - 532.96625f * e + 341.8576f;
}
float PortraitPassHeight(float e) {
    if (e <= kTallPhone) return 0;
    return 103.71678f * e * e - 266.48312f * e + 170.9288f;
}
float TopBlackHeight(float e) {
    return std::max(94.57285f * e * e + 222.63777f * e - 424.82162f, 210.0f) + 140;
}

engine::RectTransform* RectOf(const engine::Ref<engine::GameObject>& object) {
    return object ? engine::RectTransform::Of(object.Get()) : nullptr;
}

void MoveLocal(engine::GameObject* object, engine::Vec3 delta) {
    if (!object) return;
    engine::Transform* t = object->transform();
    t->SetLocalPosition(t->localPosition() + delta);
}

void SetLocal(const engine::Ref<engine::GameObject>& object, engine::Vec3 position) {
    if (engine::GameObject* o = object.Get()) o->transform()->SetLocalPosition(position);
}

// Applies the screen-shape rule to a canvas (its own CanvasAutoMatch when it
// has one); returns the factor.
float MatchCanvas(engine::Canvas* canvas) {
    if (!canvas) return CanvasAutoMatch::MatchFor(ScreenW(), ScreenH());
    if (auto* auto_ = canvas->gameObject()->GetComponent<CanvasAutoMatch>())
        return auto_->CanvasMatch();
    const float match = CanvasAutoMatch::MatchFor(ScreenW(), ScreenH());
    CanvasAutoMatch::SetMatch(canvas, match);
    return match;
}

}  // namespace

void UIManager::OnGameStart() {
    // 1. Canvas factors.
    MatchCanvas(defaultCanvas.Get());
    if (engine::Canvas* c = canvas.Get()) {
        if (auto* auto_ = c->gameObject()->GetComponent<CanvasAutoMatch>())
            matchWidthOrHeight = auto_->CanvasMatch();
    }
    // 2. Cameras.
    SizeCameras();
    // 3. The run header of the game scene.
    if (!isMain) {
        if (engine::GameObject* effects = effectPanel.Get()) effects->SetActive(false);
        FillRunHeader();
    }
    // 4. Cursor, state and language.
    ShowCursor(true);
    uiManagerState = UIManagerState::Game;
    language_ = ReadLanguageKey();
    // 5. Portrait screens (a square one counts as portrait).
    if (ScreenIsPortrait()) SetUpPortrait();
    // 6, 7. The header once the frame is drawn; then follow the orientation.
    if (!isMain) StartSequence("SetDeviceOrientationStateDelay", SetDeviceOrientationStateDelay());
    StartSequence("DeviceOrientationDealy", DeviceOrientationDealy());
}

void UIManager::SizeCameras() {
    engine::Canvas* reference = defaultCanvas.Get();
    engine::RectTransform* rt =
        reference ? engine::RectTransform::Of(reference->gameObject()) : nullptr;
    if (!rt) {
        engine::Log::Warning("UIManager: no reference canvas; cameras keep their sizes");
        return;
    }
    reference->Layout();
    const float hD = rt->rect().height;
    const float sD = rt->localScale().y;
    const float mainHalf = std::max(hD / 200, kMinMainHalfHeight);
    if (engine::Camera* cam = mainCamera.Get()) cam->orthographicSize = mainHalf;
    if (engine::Camera* cam = loadingCamera.Get()) cam->orthographicSize = mainHalf;
    const engine::Vec3 canvasPos = rt->position();
    for (engine::Camera* cam : {uiCamera.Get(), backgroundCamera.Get()}) {
        if (!cam) continue;
        cam->orthographicSize = hD * sD / 200 * 100;
        const engine::Vec3 own = cam->transform()->position();
        cam->transform()->SetPosition({canvasPos.x, canvasPos.y, own.z});
    }
}

void UIManager::FillRunHeader() {
    ArchiveManager* archives = ArchiveManager::GetInstance();
    ArchivePtr run = archives ? archives->GetCurrentArchive() : nullptr;
    if (!run) return;
    auto show = [](const engine::Ref<engine::Text>& label, int value) {
        if (engine::Text* t = label.Get()) t->text = std::to_string(value);
    };
    if (!run->customs.empty()) {
        show(positiveT, run->GetCustomCount(CustomType::Positive));
        show(negativeT, run->GetCustomCount(CustomType::Negative));
        show(neutralT, run->GetCustomCount(CustomType::Neutral));
        if (engine::GameObject* block = attributeT.Get()) block->SetActive(true);
    } else if (engine::GameObject* block = attributeT.Get()) {
        // Without modifiers the coin takes the modifiers' place.
        if (engine::GameObject* coin = coinI.Get())
            coin->transform()->SetLocalPosition(block->transform()->localPosition());
        block->SetActive(false);
    }
    show(difficultyT, run->hardLevel);
    show(levelT, run->sceneIndex + 1);
}

void UIManager::SetCardFieldOfView(float fieldOfView) {
    if (engine::Camera* cam = effectCamera.Get()) cam->fieldOfView = fieldOfView;
    if (engine::Camera* cards = cardCamera.Get()) {
        for (engine::Camera* cam :
             cards->gameObject()->GetComponentsInChildren<engine::Camera>(true))
            cam->fieldOfView = fieldOfView;
    }
}

void UIManager::SetUpPortrait() {
    deviceOrientation = engine::Screen::kPortrait;
    const float e = Tallness();
    const float m = isMain ? MainMenuPortraitMatch(e) : GamePortraitMatch(e);
    CanvasAutoMatch::SetMatch(canvas.Get(), m);
    matchWidthOrHeight = m;
    CanvasAutoMatch::SetMatch(challengeCanvas.Get(), std::min(m, kChallengeMaxMatch));
    if (isMain) return;
    SetCardFieldOfView(PortraitFieldOfView(e));
    if (engine::GameObject* bar = topBlack.Get()) bar->SetActive(true);
    if (UIFightPanel* panel = uiFightPanel.Get()) {
        const engine::Vec3 lift{0, PortraitPanelLift(e), 0};
        MoveLocal(panel->gameObject(), lift);
        MoveLocal(panel->handT.Get(), lift);
        MoveLocal(panel->largeT.Get(), lift);
    }
}

engine::Sequence UIManager::SetDeviceOrientationStateDelay() {
    co_await engine::WaitEndOfFrame{};
    LayOutHeader();
}

void UIManager::LayOutHeader() {
    float w0 = 0, h0 = 0;
    if (engine::RectTransform* first = publicInfos.empty() ? nullptr : RectOf(publicInfos[0])) {
        w0 = first->rect().width;
        h0 = first->rect().height;
    }
    auto item = [&](size_t i) -> engine::GameObject* {
        return i < publicInfos.size() ? publicInfos[i].Get() : nullptr;
    };
    UIFightPanel* panel = uiFightPanel.Get();
    if (panel && panel->placesOwnParts) panel = nullptr;
    UIButton* pass = panel ? panel->pass.Get() : nullptr;
    engine::RectTransform* passBackground =
        pass && pass->background ? engine::RectTransform::Of(pass->background->gameObject())
                                 : nullptr;
    const bool portrait = deviceOrientation == 5 || deviceOrientation == 6;
    if (portrait) {
        const float e = Tallness();
        // Items 0 and 1 (then the modifier counts) in a row leftwards.
        float x = -0.5f * w0;
        for (size_t i = 0; i < 2; ++i) {
            engine::GameObject* cell = item(i);
            if (!cell || !cell->activeSelf()) continue;
            cell->transform()->SetLocalPosition({x, -0.5f * h0, 0});
            x -= w0;
        }
        if (engine::GameObject* block = attributeT.Get(); block && block->activeSelf())
            block->transform()->SetLocalPosition({x, -0.5f * h0, 0});
        float blockWidth = 0;
        if (engine::RectTransform* block = RectOf(publicInfoT)) {
            blockWidth = block->rect().width;
            block->SetInsetAndSizeFromParentEdge(engine::RectEdge::Right, 10, blockWidth);
        }
        // Items 5, 4, 3, 2 in a row rightwards.
        x = 0.5f * w0 - blockWidth;
        for (size_t i : {5u, 4u, 3u, 2u}) {
            engine::GameObject* cell = item(i);
            if (!cell || cell == attributeT.Get()) continue;
            cell->transform()->SetLocalPosition({x, -0.5f * h0, 0});
            x += w0;
        }
        SetLocal(playerInfoT, {0, -310, 0});
        if (passBackground) {
            passBackground->SetAnchors({0.5f, 0}, {0.5f, 0});
            passBackground->SetPivot({0.5f, 0});
        }
        if (pass) {
            const float depth = panel->transform()->position().z;
            pass->transform()->SetPosition({ScreenW() / 2, PortraitPassHeight(e), depth});
        }
        if (panel) {
            SetLocal(panel->libraryCardBox, {-280, -240, 0});
            SetLocal(panel->discardCardBox, {280, -240, 0});
            if (engine::RectTransform* equips = RectOf(panel->verticalEquipT))
                equips->SetInsetAndSizeFromParentEdge(engine::RectEdge::Top, 115,
                                                      equips->rect().height);
        }
        if (engine::RectTransform* bar = RectOf(topBlack))
            bar->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, TopBlackHeight(e));
        return;
    }
    // Landscape: the shown items in a column downwards.
    float y = -0.5f * h0;
    for (auto& ref : publicInfos) {
        engine::GameObject* cell = ref.Get();
        if (!cell || !cell->activeSelf()) continue;
        cell->transform()->SetLocalPosition({-0.5f * w0, y, 0});
        y -= h0;
    }
    SetLocal(playerInfoT, {0, -249, 0});
    engine::RectTransform* equips = panel ? RectOf(panel->equipT) : nullptr;
    if (panel) {
        SetLocal(panel->libraryCardBox, {-410, -190, 0});
        SetLocal(panel->discardCardBox, {410, -190, 0});
        if (equips)
            equips->SetInsetAndSizeFromParentEdge(engine::RectEdge::Left, 0, equips->rect().width);
    }
    if (passBackground) {
        passBackground->SetInsetAndSizeFromParentEdge(engine::RectEdge::Right, -909,
                                                      passBackground->rect().width);
        passBackground->SetInsetAndSizeFromParentEdge(engine::RectEdge::Bottom, -390,
                                                      passBackground->rect().height);
    }
    const engine::Rect safe = engine::Screen::safeArea();
    if (safe.width > 2 * safe.height) {
        // Screens wider than 2:1 have rounded corners and notches at the sides.
        if (pass) {
            engine::Vec3 p = pass->transform()->position();
            pass->transform()->SetPosition({p.x - phoneOffset, p.y, p.z});
        }
        MoveLocal(publicInfoT.Get(), {-phoneOffset, 0, 0});
        if (equips) {
            engine::Vec3 p = equips->position();
            equips->SetPosition({p.x + phoneOffset, p.y, p.z});
        }
    }
}

engine::Sequence UIManager::DeviceOrientationDealy() {
    while (true) {
        WatchOrientation();
        co_await engine::WaitEndOfFrame{};
    }
}

void UIManager::WatchOrientation() {
    // The platform's turned screen: ask for the resolution that matches it.
    // Sizes that already match are not asked for again, and the full-screen
    // choice stays the player's (a desktop window must stay a window).
    const int w = engine::Screen::width(), h = engine::Screen::height();
    const bool platformPortrait = !engine::Screen::IsLandscape();
    const int wantW = platformPortrait ? std::min(w, h) : std::max(w, h);
    const int wantH = platformPortrait ? std::max(w, h) : std::min(w, h);
    if (wantW != w || wantH != h)
        engine::Screen::SetResolution(wantW, wantH, engine::Screen::fullScreen());

    const bool portrait = ScreenIsPortrait();
    const bool laidPortrait = deviceOrientation == 5 || deviceOrientation == 6;
    if (!portrait && laidPortrait) {
        SwitchToLandscape();
    } else if (portrait && !laidPortrait) {
        SwitchToPortrait();
    }
}

void UIManager::SwitchToLandscape() {
    deviceOrientation = engine::Screen::kLandscape;
    MatchCanvas(defaultCanvas.Get());
    if (isMain) {
        if (engine::Canvas* c = canvas.Get()) {
            if (auto* auto_ = c->gameObject()->GetComponent<CanvasAutoMatch>())
                matchWidthOrHeight = auto_->CanvasMatch();
        }
        CanvasAutoMatch::SetMatch(challengeCanvas.Get(), 1);
        return;  // no menu panel that lays itself out is open yet
    }
    SizeCameras();
    if (SceneManager* scenes = SceneManager::GetInstance()) scenes->SetBackground();
    CanvasAutoMatch::SetMatch(canvas.Get(), 1);
    CanvasAutoMatch::SetMatch(challengeCanvas.Get(), 1);
    matchWidthOrHeight = 1;
    MatchCanvas(defaultCanvas.Get());
    SetCardFieldOfView(kLandscapeFieldOfView);
    if (engine::GameObject* bar = topBlack.Get()) bar->SetActive(false);
    StartSequence("SetDeviceOrientationStateDelay", SetDeviceOrientationStateDelay());
}

void UIManager::SwitchToPortrait() {
    deviceOrientation = engine::Screen::kPortrait;
    MatchCanvas(defaultCanvas.Get());
    const float e = Tallness();
    const float m = isMain ? MainMenuPortraitMatch(e) : GamePortraitMatch(e);
    if (!isMain) {
        SizeCameras();
        if (SceneManager* scenes = SceneManager::GetInstance()) scenes->SetBackground();
    }
    CanvasAutoMatch::SetMatch(canvas.Get(), m);
    matchWidthOrHeight = m;
    CanvasAutoMatch::SetMatch(challengeCanvas.Get(), std::min(m, kChallengeMaxMatch));
    if (isMain) return;
    SetCardFieldOfView(PortraitFieldOfView(e));
    if (engine::GameObject* bar = topBlack.Get()) bar->SetActive(true);
    StartSequence("SetDeviceOrientationStateDelay", SetDeviceOrientationStateDelay());
}

void UIManager::ShowCursor(bool isShow) {
    if (isShow)
        engine::Input::SetCursor(cursorTexture, {0, 0});
    else
        engine::Input::SetCursor("", {0, 0});
}

void UIManager::UpdateCursor() {
    if (engine::Input::GetMouseButtonDown(engine::PointerButton::Left)) {
        cursorTexture = cursorDownTexture;
        ShowCursor(true);
    }
    if (engine::Input::GetMouseButtonUp(engine::PointerButton::Left) ||
        engine::Input::GetMouseButtonUp(engine::PointerButton::Right)) {
        cursorTexture = cursorUpTexture;
        ShowCursor(true);
    }
}

float UIManager::GetScreenWidthScale() const {
    return canvas ? canvas->transform()->localScale().x : 1.0f;
}

float UIManager::GetScreenHeightScale() const {
    return canvas ? canvas->transform()->localScale().y : 1.0f;
}

float UIManager::GetCanvasWidth() const {
    engine::RectTransform* rt = canvas ? engine::RectTransform::Of(canvas->gameObject()) : nullptr;
    return rt ? rt->rect().width * rt->localScale().x : 0.0f;
}

float UIManager::GetCanvasHeight() const {
    engine::RectTransform* rt = canvas ? engine::RectTransform::Of(canvas->gameObject()) : nullptr;
    return rt ? rt->rect().height * rt->localScale().y : 0.0f;
}

// ---------------------------------------------------------------------------
// Target highlighting

namespace {

// The living units of the three board rows, front row first.
std::array<UnitList, 3> BoardRows() {
    std::array<UnitList, 3> rows;
    if (SlotManager* slots = SlotManager::GetInstance())
        for (int r = 0; r < 3; ++r) rows[static_cast<size_t>(r)] = slots->GetUnits(r);
    return rows;
}

void MarkAll(const UnitList& units, bool canSelect, bool shouldAttackOthers) {
    for (const UnitPtr& u : units)
        if (u) u->SetCanSelect(canSelect, shouldAttackOthers);
}

}  // namespace

void UIManager::SetSelectUICard(UIFightItem* uiFightItem) {
    selectUIItem.Reset(uiFightItem);
    UIFightPanel* panel = uiFightPanel.Get();
    if (!uiFightItem || !uiFightItem->item) {
        SetEffectPanelActive(false);
        GameManager* game = GameManager::GetInstance();
        if (game && game->player) game->player->SetCanSelect(false, false);
        for (const UnitList& row : BoardRows()) MarkAll(row, false, false);
        if (panel) {
            panel->SetCardBoxCursor(CardBoxType::Library, Utility::colorShadow);
            panel->SetCardBoxCursor(CardBoxType::Discard, Utility::colorShadow);
        }
        return;
    }
    const ItemPtr& card = uiFightItem->item;
    switch (card->GetSelectType()) {
        case SelectType::AutoTarget:
            MarkAutoTargets(card);
            break;
        case SelectType::Pile:
            MarkPileTargets(card);
            break;
        default:
            MarkUnitTargets(card);
            break;
    }
}

void UIManager::MarkAutoTargets(const ItemPtr& card) {
    const std::array<UnitList, 3> rows = BoardRows();
    if (card->GetBasicAttribute(AttributeType::MarkFirstRow) > 0) {
        MarkAll(rows[0], true, false);
        return;
    }
    GameManager* game = GameManager::GetInstance();
    const std::vector<DataPtr> skills = card->GetBasicSkills();
    SkillPtr skill =
        skills.empty() || !skills.front() ? nullptr : RecordServices::GetSkillByID(skills[0]->ID);
    if (!skill || !game || !game->player) return;
    const UnitPtr& player = game->player;
    if (skill->skillTargetType == UnitType::Self || skill->skillTargetType == UnitType::Player) {
        player->SetCanSelect(true, false);
        return;
    }
    if (skill->skillTargetType != UnitType::Enemy) return;
    StatusPtr status = player->GetStatus()->Clone();
    status->unit = player;
    status->SetAttribute(AttributeType::CardLevel,
                         card->GetStatus()->GetAttribute(AttributeType::BuffBalanceAttack) > 0
                             ? 1.0f
                             : card->GetBasicAttribute(AttributeType::CardLevel));
    EffectList effects =
        skill->GetEffects(TriggerTime::When(UnitType::None, TriggerState::None), status, false);
    EffectList attack =
        skill->GetEffects(TriggerTime::When(UnitType::Self, TriggerState::Attack), status, false);
    effects.insert(effects.end(), attack.begin(), attack.end());
    Utility::AddStatusFromEffects(status, effects, nullptr, {}, false);
    if (static_cast<int>(status->GetAttribute(AttributeType::TargetCount)) != 9999) return;
    const int r = static_cast<int>(status->GetAttribute(AttributeType::TargetPosRow));
    UnitList candidates;
    if (static_cast<int>(status->GetAttribute(AttributeType::TargetPosOnlyOneRow)) < 1) {
        // The front row and the rows behind it up to the aimed row, never
        // past the board's last row.
        candidates = rows[0];
        for (int row = 1; row < std::min(r, 3); ++row)
            candidates.insert(candidates.end(), rows[static_cast<size_t>(row)].begin(),
                              rows[static_cast<size_t>(row)].end());
    } else if (r >= 0 && r < 3) {
        candidates = rows[static_cast<size_t>(r)];
    }
    for (const UnitPtr& u : candidates) {
        if (!u) continue;
        const bool holds =
            skill->targetConditions->isTriggerConditionsSatisfied(status, u->GetStatus());
        const bool special = skill->ID == 890 &&
                             card->GetStatus()->GetAttribute(AttributeType::CardLevel) > 0 &&
                             static_cast<int>(u->GetAttribute(AttributeType::Damage)) == 4;
        if (holds || special) u->SetCanSelect(true, false);
    }
}

void UIManager::MarkPileTargets(const ItemPtr& card) {
    UIFightPanel* panel = uiFightPanel.Get();
    if (!panel) return;
    // The pile buttons' live top cards come with the pile buttons; until they
    // exist a card that aims only at summoned cards finds nothing to mark.
    if (card->GetBasicAttribute(AttributeType::TargetSummonOnly) > 0) return;
    panel->SetCardBoxCursor(CardBoxType::Library, Utility::colorRed);
    panel->SetCardBoxCursor(CardBoxType::Discard, Utility::colorRed);
}

void UIManager::MarkUnitTargets(const ItemPtr& card) {
    if (card->GetSelectType() == SelectType::Unit) SetSelectUnit(selectUIUnit.Get());
    const std::array<UnitList, 3> rows = BoardRows();
    const bool ranged = card->GetStatus()->GetAttribute(AttributeType::RangedDamage) > 0;
    if (card->GetCardAbilityType() == CardAbilityType::Attack) {
        bool found = false;
        auto taunts = [&found](const UnitList& row) {
            for (const UnitPtr& u : row) {
                if (!u) continue;
                const bool taunt = u->GetAttribute(AttributeType::KeyWordTaunt) > 0;
                u->SetCanSelect(taunt, !taunt);
                found = found || taunt;
            }
        };
        taunts(rows[0]);
        if (ranged)
            taunts(rows[1]);
        else
            MarkAll(rows[1], false, found);
        if (found) {
            MarkAll(rows[2], false, true);
            return;
        }
    }
    MarkAll(rows[0], true, false);
    MarkAll(rows[1], ranged, false);
    MarkAll(rows[2], false, false);
}

void UIManager::SetSelectUnit(UIFightUnit* uiFightUnit) {
    selectUIUnit.Reset(uiFightUnit);
    UIFightItem* card = selectUIItem.Get();
    if (!card) return;
    card->uiTargetUnit.Reset(uiFightUnit);
    GameManager* game = GameManager::GetInstance();
    UnitPtr unit = uiFightUnit ? uiFightUnit->unit.lock() : nullptr;
    if (unit && card->item && game && game->player && game->player->ID == 110)
        card->SetCursor(card->item->IsUseConditionsSatisfied(),
                        card->item->isTriggerConditionsSatisfied(unit->GetStatus()));
}

void UIManager::SetSelectPile(AttributeType uiTargetPile) {
    if (UIFightItem* dragged = selectUIItem.Get()) dragged->uiTargetPile = uiTargetPile;
}

void UIManager::SetEffectPanelActive(bool active) {
    if (engine::GameObject* effects = effectPanel.Get()) effects->SetActive(active);
}

// ---------------------------------------------------------------------------
// Events to actions

void UIManager::OnUIActionEvent(UIActionType actionType, int actionObjectID, int targetObjectID,
                                std::string str1, std::string str2, float delayTime, ItemPtr card,
                                ItemPtr beforeCard) {
    auto info = std::make_shared<UIActionInfo>();
    info->actionType = actionType;
    info->actionObjectID = actionObjectID;
    info->targetObjectID = targetObjectID;
    info->str1 = std::move(str1);
    info->str2 = std::move(str2);
    info->delayTime = delayTime;
    info->card = std::move(card);
    info->beforeCard = std::move(beforeCard);
    AddUIAction(std::move(info));
}

void UIManager::OnUIActionEvent(UIActionType actionType, ItemList cards, SkillPtr skill,
                                StatusPtr skillStatus, UnitPtr unit, std::string str1,
                                std::string str2, float delayTime) {
    auto info = std::make_shared<UIActionInfo>();
    info->actionType = actionType;
    info->actionObjectID = -1;
    info->targetObjectID = -1;
    info->cards = std::move(cards);
    info->skill = std::move(skill);
    info->skillStatus = std::move(skillStatus);
    info->unit = std::move(unit);
    info->str1 = std::move(str1);
    info->str2 = std::move(str2);
    info->delayTime = delayTime;
    AddUIAction(std::move(info));
}

void UIManager::OnMoveCardEvent(ItemList cards, UnitType cardFrom, AttributeType destination,
                                UnitPtr fromUnit, UnitPtr toUnit) {
    const int fromID = fromUnit ? fromUnit->objectID : -1;
    const int toID = toUnit ? toUnit->objectID : -1;
    const std::string from(EnumName(cardFrom));
    const std::string to(EnumName(destination));
    // Only the last card pauses: the move pipeline reports every card's end.
    for (size_t i = 0; i < cards.size(); ++i) {
        const float delay = i + 1 == cards.size() ? kWaitForHandler : 0.0f;
        OnUIActionEvent(UIActionType::MoveCard, fromID, toID, from, to, delay, cards[i], nullptr);
    }
}

void UIManager::OnShowCardEvent(ItemUIInfoList itemUIInfos, CardOption cardUIOption) {
    const std::string option(EnumName(cardUIOption));
    // Queued from the last entry to the first: each lands at the same index,
    // so the queue ends up in list order with the first entry (the one that
    // pauses) ahead of the others.
    for (size_t i = itemUIInfos.size(); i-- > 0;) {
        const auto& entry = itemUIInfos[i];
        if (!entry) continue;
        auto info = std::make_shared<UIActionInfo>();
        info->actionType = UIActionType::ShowCard;
        info->actionObjectID = entry->unitObjectID;
        info->targetObjectID = -1;
        info->str1 = std::string(EnumName(entry->cardFrom));
        info->str2 = option;
        info->card = entry->item;
        info->beforeCard = entry->beforeItem;
        info->pos = entry->pos;
        info->delayTime = i == 0 ? kWaitForHandler : 0.0f;
        AddUIAction(std::move(info));
    }
}

void UIManager::OnSelectCardEvent(ItemList cards, SkillPtr skill, StatusPtr skillStatus,
                                  AttributeType destination, CardOption cardOption, UnitPtr unit) {
    OnUIActionEvent(UIActionType::SelectCard, std::move(cards), std::move(skill),
                    std::move(skillStatus), std::move(unit), std::string(EnumName(destination)),
                    std::string(EnumName(cardOption)), kWaitForHandler);
}

void UIManager::OnSelectCardOptionEvent(ItemList cards, int count, CardOption cardOption) {
    // In the shop the panel opens at once: the shop's own services are not
    // waiting behind battle pictures.
    if (IsShopOpen() && cardOption != CardOption::Reward) {
        CreateCardOptionPanel(cards, count, cardOption);
        return;
    }
    OnUIActionEvent(UIActionType::CardOption, std::move(cards), nullptr, nullptr, nullptr,
                    std::to_string(count), std::string(EnumName(cardOption)), kWaitForHandler);
}

// ---------------------------------------------------------------------------
// Queueing

float UIManager::SanitizeDelay(float delayTime) {
    // Negative and NaN delays mean "no pause".
    return delayTime > 0 ? delayTime : 0.0f;
}

bool UIManager::IsQueued(const UIActionInfoPtr& actionInfo) const {
    return std::find(actionInfos.begin(), actionInfos.end(), actionInfo) != actionInfos.end();
}

void UIManager::AddUIAction(UIActionInfoPtr actionInfo) {
    if (!actionInfo) return;
    if (isMain) return;
    actionInfo->delayTime = SanitizeDelay(actionInfo->delayTime);
    if (!actionInfos.empty() || pauseActionCount > 0) {
        const UIActionType type = actionInfo->actionType;
        if (type == UIActionType::CardOption || type == UIActionType::ShowCard) {
            // Choices and shown cards go right after the last coin pop, so a
            // reward never covers the coins it follows, but ahead of the rest.
            auto at = actionInfos.begin();
            for (size_t i = actionInfos.size(); i-- > 0;) {
                if (actionInfos[i]->actionType == UIActionType::PopCoin) {
                    at = actionInfos.begin() + static_cast<std::ptrdiff_t>(i + 1);
                    break;
                }
            }
            actionInfos.insert(at, actionInfo);
        } else {
            actionInfos.push_back(actionInfo);
        }
        Trace("add", actionInfo.get(), 0);
        return;
    }
    actionInfos.push_back(actionInfo);
    Trace("add", actionInfo.get(), 0);
    StartSequence("PlayUIActionDelay", PlayUIActionDelay(std::move(actionInfo)));
}

engine::Sequence UIManager::PlayUIActionDelay(UIActionInfoPtr actionInfo) {
    // The counter is shared so that a sequence outliving its manager (stopped
    // late during a scene change) touches nothing freed.
    std::shared_ptr<int> pending = pendingStarts_;
    ++*pending;
    struct Done {
        std::shared_ptr<int> n;
        ~Done() { --*n; }
    } done{pending};
    co_await engine::WaitEndOfFrame{};
    PlayUIAction(actionInfo);
}

void UIManager::PlayUIAction(const UIActionInfoPtr& actionInfo) {
    if (pauseNextAction) return;
    // Played already, by a reported end that reached it first, or dropped with
    // the queue: a deferred start never starts an action twice.
    if (!IsQueued(actionInfo)) return;
    UIAction(actionInfo);
}

// ---------------------------------------------------------------------------
// Playing

void UIManager::UIAction(const UIActionInfoPtr& actionInfo) {
    if (!actionInfo || !IsQueued(actionInfo)) {
        engine::Log::Warning("UIAction: action started twice, ignored");
        return;
    }
    if (pumping_) {
        RunAction(actionInfo);
        return;
    }
    // The delay-0 cascade: every start that lets the next one go asks for it
    // (pumpRequested_) and this loop plays it, so a thousand actions that do
    // not pause need a thousand turns of the loop, not a thousand frames of
    // the stack.
    struct Pump {
        UIManager& m;
        explicit Pump(UIManager& manager) : m(manager) {
            m.pumping_ = true;
            m.pumpRequested_ = false;
        }
        ~Pump() {
            m.pumping_ = false;
            m.pumpRequested_ = false;
        }
    } pump(*this);
    RunAction(actionInfo);
    while (pumpRequested_) {
        pumpRequested_ = false;
        if (pauseActionCount > 0 || actionInfos.empty()) break;
        pauseNextAction = false;
        RunAction(actionInfos.front());
    }
}

void UIManager::RunAction(const UIActionInfoPtr& actionInfo) {
    UIActionInfoPtr info = actionInfo;  // keeps the record alive while it is erased
    info->delayTime = SanitizeDelay(info->delayTime);
    if (info->delayTime > 0) {
        pauseNextAction = true;
        ++pauseActionCount;
    } else {
        ++noPauseActionCount;
    }
    Trace("start", info.get(), 0);
    auto it = std::find(actionInfos.begin(), actionInfos.end(), info);
    if (it != actionInfos.end()) actionInfos.erase(it);

    const ActionEnd end = Dispatch(info);

    // Some dispatches change the delay; read it again.
    const float delay = SanitizeDelay(info->delayTime);
    if (end == ActionEnd::ByHandler) {
        // The handler reports the end. A clock on top of it would count the
        // same action twice and let the queue run ahead, so a timed delay
        // here waits for the handler like 999 does.
        if (delay > 0 && delay < kWaitForHandler) {
            engine::Log::Warning(
                std::string("UIAction: ") + std::string(ToString(info->actionType)) +
                " ends by its handler; delay " + std::to_string(delay) + " waits for it");
        }
        if (delay == 0) PlayNextUIAction(0, false);
        return;
    }
    if (delay == 0) {
        PlayNextUIAction(1, false);
    } else if (delay < kWaitForHandler) {
        StartSequence("PlayNextUIActionDelay", PlayNextUIActionDelay(delay));
    } else {
        // Nothing will report this action's end: count it now instead of
        // holding the queue forever. A handler that is missing (nothing is
        // drawn) is normal; a type that never has one is the sender's slip.
        if (end == ActionEnd::ByType) {
            engine::Log::Warning(std::string("UIAction: ") +
                                 std::string(ToString(info->actionType)) +
                                 " has no handler to wait for; ended at once");
        }
        PlayNextUIAction(1, false);
    }
}

engine::Sequence UIManager::PlayNextUIActionDelay(float delayTime) {
    co_await engine::WaitSeconds{delayTime};
    PlayNextUIAction(1, false);
}

// ---------------------------------------------------------------------------
// Ending

void UIManager::UpdateUIActionCount(int count, bool log) {
    Trace("count", nullptr, count, log);
    // With no pausing action outstanding nothing may hold a deferred start
    // back: a flag left set here would stop every later start.
    if (count < 1) {
        if (pauseActionCount <= 0) pauseNextAction = false;
        return;
    }
    int& n = noPauseActionCount;
    int& p = pauseActionCount;
    if (n >= count) {
        n -= count;
    } else if (n < 1) {
        p -= count;
    } else {
        p -= count - n;
        n = 0;
    }
    // More ends than started actions: a handler reported twice. Going below 0
    // would let the next pausing action run without waiting, so the surplus is
    // dropped.
    if (p < 0 || n < 0) {
        engine::Log::Warning("UIAction: " + std::to_string(-std::min(p, 0) - std::min(n, 0)) +
                             " more ends than started actions, ignored");
        p = std::max(p, 0);
        n = std::max(n, 0);
    }
    if (p <= 0) pauseNextAction = false;
}

void UIManager::PlayNextUIAction(int count, bool log) {
    UpdateUIActionCount(count, log);
    if (pauseActionCount > 0) return;
    pauseNextAction = false;
    if (actionInfos.empty()) return;
    if (pumping_) {
        pumpRequested_ = true;
        return;
    }
    UIAction(actionInfos.front());
}

void UIManager::Trace(const char* what, const UIActionInfo* info, int count, bool force) const {
    if (!openLog && !force) return;
    std::string line = std::string("UIAction ") + what;
    if (info) {
        line += " " + std::string(ToString(info->actionType)) + " delay " +
                std::to_string(info->delayTime);
    } else {
        line += " " + std::to_string(count);
    }
    line += " queue " + std::to_string(actionInfos.size()) + " pause " +
            std::to_string(pauseActionCount) + " nopause " + std::to_string(noPauseActionCount);
    engine::Log::Info(line);
}

// ---------------------------------------------------------------------------
// Dispatch by type

UIManager::ActionEnd UIManager::Dispatch(const UIActionInfoPtr& info) {
    switch (info->actionType) {
        case UIActionType::SkillEffect:
        case UIActionType::EquipEffect:
        case UIActionType::UnitAttack:
        case UIActionType::UnitHP:
        case UIActionType::UnitAttribute:
        case UIActionType::UnitBuffs:
        case UIActionType::BuffTrigger:
        case UIActionType::BuffTimesTrigger:
        case UIActionType::ShowButton:
        case UIActionType::LibraryTop:
            StartVisible(info);
            return ActionEnd::ByType;
        case UIActionType::ActionDelay:
            // Only its delay matters: the clock (or nothing) ends it.
            StartVisible(info);
            return ActionEnd::ByType;
        case UIActionType::SelfEffect:
            // A shown effect reports its own end; updating or removing an
            // attached one ends at once.
            return StartVisible(info) ? ActionEnd::ByHandler : ActionEnd::Skipped;
        case UIActionType::ShowDamage:
            StartVisible(info);
            RunShowDamageScore(info);
            return ActionEnd::ByType;
        case UIActionType::UnitDeath:
            RunUnitDeath(info);
            return ActionEnd::ByType;
        case UIActionType::SummonActive:
            RunSummonActive(info);
            return ActionEnd::ByType;
        case UIActionType::SelectCard:
            if (!StartVisible(info)) return ActionEnd::Skipped;
            RunSelectCardPauseRelease(info);
            return ActionEnd::ByHandler;
        case UIActionType::DropOutUnit:
        case UIActionType::AttackAction:
        case UIActionType::UnderAttack:
        case UIActionType::SummonAttack:
            // A unit (or card) that is gone has nothing to animate: the action
            // is over at once, its delay dropped, and the next one starts in
            // the same call.
            if (StartVisible(info)) return ActionEnd::ByHandler;
            info->delayTime = 0;
            return ActionEnd::Skipped;
        case UIActionType::MoveCard:
        case UIActionType::ShowCard:
        case UIActionType::CardOption:
        case UIActionType::Dialog:
        case UIActionType::PlayerEnergy:
        case UIActionType::EXP:
        case UIActionType::PopCoin:
        case UIActionType::PopEXP:
            // Played by a widget, panel or counter that reports the end; with
            // nothing to play it, the action ends here.
            return StartVisible(info) ? ActionEnd::ByHandler : ActionEnd::Skipped;
    }
    engine::Log::Error("UIAction: unknown action type " +
                       std::to_string(static_cast<int>(info->actionType)) + ", skipped");
    return ActionEnd::Skipped;
}

bool UIManager::StartVisible(const UIActionInfoPtr& info) {
    // The battle screen's panel and widgets, the choice windows, the dialogues
    // and the counters are reached through Refs; those not built yet skip
    // their visible step, and the action ends by its type.
    if (info->actionType == UIActionType::ShowButton)
        if (UIFightPanel* panel = uiFightPanel.Get()) panel->ShowPassButton();
    return false;
}

// ---------------------------------------------------------------------------
// Rules inside the queue

void UIManager::RunShowDamageScore(const UIActionInfoPtr& info) {
    UnitPtr unit = FindUnit(info->actionObjectID);
    if (!unit) return;
    const int campID = static_cast<int>(unit->GetBasicAttribute(AttributeType::CampID));
    if (campID == kPlayerCampID) return;
    SetDamageScore(ParseInt(info->str1));
}

void UIManager::RunUnitDeath(const UIActionInfoPtr& info) {
    UnitPtr unit = FindUnit(info->actionObjectID);
    if (!unit) {
        StartVisible(info);  // nothing to remove; there is no widget to destroy either
        return;
    }
    // The slot is taken before the unit leaves the camp: leaving clears it.
    const engine::Ref<Slot> slot = unit->slot;
    EventManager::UnitDeath(unit);
    RemoveUnitFromCamp(unit);
    StartVisible(info);  // the widget's destroy animation
    if (Slot* s = slot.Get()) {
        if (engine::GameObject* background = s->background.Get()) background->SetActive(false);
        EventManager::ShowHint("Hint11", s->coord.x);
    }
}

void UIManager::RunSummonActive(const UIActionInfoPtr& info) {
    StartVisible(info);  // the new unit's widget on its slot
    UnitPtr unit = FindUnit(info->actionObjectID);
    if (unit) unit->UpdateStatus();
}

void UIManager::RunSelectCardPauseRelease(const UIActionInfoPtr& info) {
    // A choice among cards moved to the middle counts its own pause at once;
    // the next reported end plays the queue on.
    if (info->delayTime <= 0 || !SkillTargetsMiddleChoose(info->skill)) return;
    pauseActionCount = std::max(pauseActionCount - 1, 0);
    if (pauseActionCount <= 0) pauseNextAction = false;
}

// ---------------------------------------------------------------------------
// Questions

bool UIManager::HaveAction(UIActionType actionType) const {
    return std::any_of(actionInfos.begin(), actionInfos.end(),
                       [&](const UIActionInfoPtr& a) { return a->actionType == actionType; });
}

bool UIManager::HaveUIAction() const {
    return noPauseActionCount > 0 || pauseActionCount > 0 || !actionInfos.empty();
}

bool UIManager::HavePopWindow() const {
    // The deck list and the event-card display count as well once they exist.
    return static_cast<bool>(uiFightChoose) || static_cast<bool>(uiItemPanel) || HaveActiveDialog();
}

bool UIManager::HaveActiveDialog() const {
    return false;  // no dialogue panel exists yet
}

bool UIManager::HaveChoosePanel() const {
    // A card list panel with an option counts as well once it exists.
    return openChoosePanel || static_cast<bool>(chooseRewardPanel);
}

bool UIManager::IsMoveActionContainsCard(const ItemPtr& card) const {
    if (!card) return false;
    return std::any_of(actionInfos.begin(), actionInfos.end(), [&](const UIActionInfoPtr& a) {
        return a->actionType == UIActionType::MoveCard && a->card == card;
    });
}

bool UIManager::TryGetUIObject(int objectID, engine::Ref<UIFightUnit>& uiFightUnit) const {
    uiFightUnit = nullptr;
    if (objectID < 0) return false;
    UnitPtr unit = FindUnit(objectID);
    if (!unit) return false;
    uiFightUnit = unit->uiFightUnit.As<UIFightUnit>();
    return true;
}

engine::Ref<UIFightUnit> UIManager::GetUIObject(int objectID) const {
    engine::Ref<UIFightUnit> widget;
    TryGetUIObject(objectID, widget);
    return widget;
}

// ---------------------------------------------------------------------------
// Small services

void UIManager::ShowCoin(int coin, int changeCoin) {
    if (changeCoin == 0) return;  // the coin label is drawn by the header, once it exists
    OnUIActionEvent(UIActionType::PopCoin, -1, -1, std::to_string(coin), std::to_string(changeCoin),
                    kWaitForHandler, nullptr, nullptr);
}

void UIManager::ShowDiamonds(int diamonds) {
    (void)diamonds;  // there is no diamond counter on any screen yet
}

void UIManager::OnUnlockUnitEvent(int unitID) {
    (void)unitID;
}

const std::string& UIManager::GetLanguage() {
    if (!language_ || language_->empty()) language_ = ReadLanguageKey();
    return *language_;
}

SupportLanguagePtr UIManager::GetSupportLanguage() {
    if (isMain || !supportLanguage_) supportLanguage_ = FindSupportLanguage();
    return supportLanguage_;
}

void UIManager::OnLanguageSelectedEvent() {
    language_ = ReadLanguageKey();
    // The fonts follow the language: a choice made in the game's options
    // must not keep the old language's record.
    supportLanguage_ = nullptr;
}

// ---------------------------------------------------------------------------
// Neighbours

UnitPtr UIManager::FindUnit(int objectID) const {
    CampManager* camp = CampManager::GetInstance();
    return camp ? camp->GetUnitByObjectID(objectID) : nullptr;
}

void UIManager::RemoveUnitFromCamp(const UnitPtr& unit) {
    if (CampManager* camp = CampManager::GetInstance()) camp->RemoveUnit(unit, UnitState::None);
}

void UIManager::SetDamageScore(int damage) {
    if (ScoreManager* score = ScoreManager::GetInstance())
        score->SetScoreValue(ScoreType::DamagePoint, damage);
}

bool UIManager::IsShopOpen() const {
    ShopManager* shop = ShopManager::GetInstance();
    return shop && shop->shopState != ShopState::None;
}

bool UIManager::SkillTargetsMiddleChoose(const SkillPtr& skill) const {
    return skill && skill->skillTargetType == UnitType::MiddleChooseCard;
}

std::string UIManager::ReadLanguageKey() const {
    LanguageManager* texts = LanguageManager::GetInstance();
    if (!texts || !texts->languageDB()) return LanguageDB::kFallbackLanguage;
    return texts->languageDB()->GetLanguage();
}

SupportLanguagePtr UIManager::FindSupportLanguage() const {
    LanguageManager* texts = LanguageManager::GetInstance();
    if (!texts || !texts->languageDB()) return nullptr;
    const LanguageDB& table = *texts->languageDB();
    const int index = table.GetLanguageIndex();
    if (index < 0 || static_cast<size_t>(index) >= table.language.size()) return nullptr;
    return table.language[static_cast<size_t>(index)];
}

void UIManager::CreateCardOptionPanel(const ItemList& cards, int count, CardOption cardOption) {
    (void)cards;
    (void)count;
    (void)cardOption;
}

std::optional<bool> UIManager::ShownPlayerTurn() const {
    if (UIFightPanel* panel = uiFightPanel.Get()) return panel->isPlayerTurn;
    return std::nullopt;
}

bool UIManager::ShowCardsUnder(const ItemList& cards, engine::GameObject* slot) {
    UIFightPanel* panel = uiFightPanel.Get();
    if (!panel || !slot) return false;
    const engine::Vec3 at = slot->transform()->position();
    for (size_t i = 0; i < cards.size(); ++i) {
        engine::Ref<UIFightItem> widget =
            panel->CreateUIFightItem(cards[i], static_cast<int>(i), at, slot, false);
        if (UIFightItem* w = widget.Get()) {
            w->gameObject()->SetAsFirstSibling();
            w->gameObject()->transform()->SetLocalScale({1, 1, 1});
        }
    }
    return true;
}

}  // namespace tovran
