/*
 * Builds a small battle from fixed skills, cards and units and runs it frame by frame without
 * drawing anything. The constructor clears the global events and services, builds the scene's
 * managers and joins the events it records; BuildFixtureBattle must then fill the battle before
 * StartBattle raises its start. Each Step lets the bot act if it is enabled and then runs one
 * engine frame, whose flush phase checks the battle's rules. A card choice travels from the select
 * event into the interface manager's pending choice, from there to a sequence that asks the
 * chooser, and back to the battle as a CardSelected event. Managers, hooks and events refer to one
 * another, so the order of setup and teardown matters.
 */
#include "support/BattleHarness.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "battle/BattleServices.h"
#include "battle/CampManager.h"
#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "battle/GameServices.h"
#include "battle/Slot.h"
#include "battle/SlotManager.h"
#include "data/Data.h"
#include "data/DataHooks.h"
#include "data/DataManager.h"
#include "data/Effect.h"
#include "data/Item.h"
#include "data/RandomManager.h"
#include "data/RecordServices.h"
#include "data/Skill.h"
#include "data/SkillDB.h"
#include "data/Status.h"
#include "data/Unit.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "presentation/GameScenes.h"
#include "support/BattleInvariants.h"
#include "support/FlatAction.h"
#include "ui/shell/UIActionHandlers.h"
#include "ui/shell/UIManager.h"

namespace tovran::test {

namespace {
using AT = AttributeType;
// A fixed step keeps game time independent of how fast the machine runs the test.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kHarnessTag = 0x4842;

// Holds the select event's data by value, shared pointers included, because the answer comes a
// frame after the event's own argument is gone.
struct PendingChoice {
    ItemList cards;
    SkillPtr skill;
    StatusPtr skillStatus;
    AttributeType destination = AttributeType::None;
};

DataPtr Attr(AT a, float v, AffectType affect, ValueType vt) {
    auto d = MakeData(DataType::Attribute, static_cast<int>(a), v);
    d->affectType = affect;
    d->valueType = vt;
    return d;
}

DataPtr SkillEntry(int id, float times = 1) {
    return MakeData(DataType::Skill, id, times);
}

// Entries are added in the order given. Callers depend on this, since the order in the list
// decides the order in which skills resolve.
EffectPtr EffectAt(TriggerTime when, const std::vector<DataPtr>& entries) {
    auto e = std::make_shared<Effect>();
    e->triggerTime = when;
    for (const DataPtr& d : entries) e->status->AddData(d);
    return e;
}
}  // namespace

// Answers each card choice one frame after it opens, with the chooser's pick.
class ChoiceAnswerer : public engine::Component {
public:
    BattleHarness* harness = nullptr;
    // The choice is moved into the sequence's own parameter, so a later choice that overwrites the
    // pending one cannot change an answer already under way.
    void Answer(PendingChoice choice) { StartSequence("answer", Run(harness, std::move(choice))); }

private:
    static engine::Sequence Run(BattleHarness* h, PendingChoice c);
};

// The interface manager of the harness: nothing is drawn; a card choice is
// handed to the scripted chooser (the handler of SelectCard), and its window
// counts as a pop-up from the moment it opens, as the real one does.
class HarnessUIManager : public UIManager {
public:
    // Null until the constructor has built the managers; a SelectCard action arriving before that
    // is answered with false.
    ChoiceAnswerer* answerer = nullptr;
    // Filled by the harness's select-event handler and read when the SelectCard action is played,
    // so the event has to come first. A newer event replaces what is here.
    PendingChoice pending;
    // The choice window is on screen (a pop-up, as the real one is).
    bool choiceOpen = false;

    bool HavePopWindow() const override { return choiceOpen || UIManager::HavePopWindow(); }

    void OnEnable() override {
        UIManager::OnEnable();
        // Only opens the choice and starts the answer. The window stays open until Run closes it
        // and plays the next interface action.
        UIActionHandlers::Join(UIActionType::SelectCard, this, [this](const UIActionInfoPtr&) {
            if (!answerer) return false;
            choiceOpen = true;
            answerer->Answer(pending);
            return true;
        });
    }
    void OnDisable() override {
        // The handler captures this object, so it has to leave before the manager is disabled or
        // destroyed.
        UIActionHandlers::LeaveAll(this);
        UIManager::OnDisable();
    }
};

engine::Sequence ChoiceAnswerer::Run(BattleHarness* h, PendingChoice c) {
    // Waiting a frame keeps the answer out of the handler that opened the window, so the battle
    // gets to run with the choice still open.
    co_await engine::NextFrame{};
    // A choice without a skill, or with a negative count left, allows no cards. The chooser is
    // still called then, with a count of 0.
    const int count = c.skill ? std::max(c.skill->targetLeftCount, 0) : 0;
    ItemList picked;
    if (h->chooser) {
        picked = h->chooser(c.cards, count);
    } else {
        // Without a chooser the first cards offered are taken, up to the count: three cards and a
        // count of 5 give all three, and an empty list gives an empty pick.
        for (size_t i = 0; i < c.cards.size() && static_cast<int>(i) < count; ++i)
            picked.push_back(c.cards[i]);
    }
    ++h->choicesAnswered;
    // The window is marked closed before the selection is announced; code run by that event would
    // otherwise still find a pop-up open.
    if (h->ui) h->ui->choiceOpen = false;
    EventManager::CardSelected(picked, c.skill, c.skillStatus, c.destination, CardOption::Battle);
    if (UIManager* ui = UIManager::GetInstance()) ui->PlayNextUIAction(1, false);
}

BattleHarness::BattleHarness(int seed) {
    static std::atomic<int> counter{0};
    // The process ID keeps test programs running side by side apart, and the counter does the same
    // for several harnesses within one process.
    dataDir_ = (std::filesystem::temp_directory_path() /
                ("tovran-harness-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
                   .string();
    engine::Paths::SetDataDir(dataDir_);
    engine::Time::Reset();
    engine_ = std::make_unique<engine::Engine>();
    engine::Scenes::Register("BattleHarness", [](engine::Scene&) {});
    // An empty scene is enough, but it has to be current before the managers are built, as they
    // are built into the current scene.
    engine::Scenes::LoadNow("BattleHarness");

    // Events and services are global and may still hold what an earlier test installed. They are
    // cleared before the managers are built and the handlers joined, since a reset after that
    // would remove the new ones too.
    EventManager::ResetAll();
    GameServices::Reset();
    BattleServices::Reset();
    DataHooks::Reset();
    DataHooks::SetChallengeRunQuery([] { return true; });
    DataHooks::SetMainSceneQuery([] { return true; });
    // Looks the player up at each call, so it gives null until a game manager exists and follows
    // later changes of the player. It captures the harness, which is why the destructor resets the
    // hooks.
    DataHooks::SetPlayerQuery([this] { return game ? game->player : nullptr; });
    RecordServices::Hooks hooks;
    // Text is its own key, so results do not depend on a language table.
    hooks.getText = [](const std::string& key) { return key; };
    RecordServices::Install(hooks);
    DataManager::SetContentDir(std::filesystem::path(TOVRAN_FIXTURES_DIR) / "content");

    // The battle and interface layers of the game's scene, the interface
    // manager being the harness's own.
    SceneOptions layers;
    layers.run = false;
    // Supplying the manager here is what makes the static_cast of the built interface manager
    // below valid.
    layers.addUIManager = [](engine::GameObject& holder) -> UIManager* {
        return holder.AddComponent<HarnessUIManager>();
    };
    const SceneManagers built = BuildSceneManagers(*engine::Scenes::Current(), layers);
    managers_ = built.holder;
    game = built.battle.game;
    cards = built.battle.cards;
    slots = built.battle.slots;
    camp = built.battle.camp;
    ui = static_cast<HarnessUIManager*>(built.ui);
    ui->answerer = managers_->AddComponent<ChoiceAnswerer>();
    ui->answerer->harness = this;
    RandomManager::GetInstance()->SetChallengeRootSeed(seed);
    DataManager::GetInstance();

    // Logs each interface action as one line of numbers: type, object, target, two values and the
    // delay. Two runs can then be compared as plain text.
    EventManager::OnUIActionEvent.Join(this, kHarnessTag, [this](UIActionInfoPtr info) {
        const test::FlatAction f = test::Flatten(*info);
        std::ostringstream os;
        os << static_cast<int>(info->actionType) << ' ' << f.objectID << ' ' << f.targetID << ' '
           << f.value1 << ' ' << f.value2 << ' ' << info->delayTime;
        uiLog.push_back(os.str());
    });
    EventManager::OnSelectCardEvent.Join(this, kHarnessTag, [this](const SelectCardEventInfo& c) {
        ui->pending = PendingChoice{c.cards, c.skill, c.skillStatus, c.destination};
    });
    // A turn start without a unit raises the counter but adds nothing to the order, so the two can
    // differ. The player's turns are counted by comparing with the unit that BuildFixtureBattle
    // summoned.
    EventManager::OnTurnStartEvent.Join(this, kHarnessTag, [this](UnitPtr u) {
        ++turnStarts;
        if (u) turnOrder.push_back(u->objectID);
        if (u && u == player) ++playerTurns;
    });
    EventManager::OnUnitDeathEvent.Join(this, kHarnessTag, [this](UnitPtr u) {
        ++unitDeaths;
        if (u) deathObjectIDs.push_back(u->objectID);
    });
    EventManager::OnBattleEndEvent.Join(this, kHarnessTag, [this] { battleEnded = true; });
    EventManager::OnGameOverEvent.Join(this, kHarnessTag, [this] {
        gameOver = true;
        gameOverTime = engine::Time::time;
    });
    // The hook runs inside the engine's step, so every frame is checked whether it came from Step
    // or from RunUntil.
    engine_->AddHook(engine::FramePhase::Flush, [this] { CheckFrame(); });
}

BattleHarness::~BattleHarness() {
    // Handlers and hooks capture the harness, so they go first; nothing that happens during the
    // rest of the teardown can then call back into it.
    EventManager::ResetAll();
    GameServices::Reset();
    BattleServices::Reset();
    RecordServices::Reset();
    DataHooks::Reset();
    // The units, cards and skills the managers hold are released while the managers still exist.
    // Once the engine is reset, these pointers must not be used.
    if (game) {
        game->skillInfos.clear();
        game->player.reset();
        game->selectedUnit.reset();
        game->lastPlayedCard.reset();
        game->lastTargetUnits.clear();
        game->lastAttacker.reset();
        game->tempCopyCard.reset();
    }
    if (camp) {
        camp->player.reset();
        camp->allUnits.clear();
    }
    player.reset();
    enemies.clear();
    engine_.reset();
    engine::Time::Reset();
    engine::Paths::SetDataDir({});
    std::error_code ec;
    // The error code overload is used so that a folder that cannot be deleted does not throw out
    // of the destructor.
    std::filesystem::remove_all(dataDir_, ec);
}

// Puts all entries into a single effect and registers the skill in the skill table. Cards and
// units refer to skills by ID, so a skill has to be added here before anything uses that ID.
std::shared_ptr<Skill> BattleHarness::AddSkill(int id, UnitType target, SkillSelectType select,
                                               const std::vector<Entry>& entries) {
    auto skill = std::make_shared<Skill>();
    skill->ID = id;
    skill->name = "Skill" + std::to_string(id);
    skill->skillTargetType = target;
    skill->skillSelectType = select;
    skill->cardDrawOption = CardDrawOption::Order;
    auto effect = std::make_shared<Effect>();
    for (const Entry& e : entries)
        effect->status->AddData(Attr(e.attribute, e.value, e.affect, e.valueType));
    skill->effects.push_back(effect);
    auto db = DataManager::GetInstance()->GetDB<SkillDB>();
    db->skills.push_back(skill);
    // The index is rebuilt after each addition so that a look-up by ID finds the new skill.
    db->Index();
    return skill;
}

// Makes a card directly, without a record in the card table. The skills keep the order given, and
// the status is updated last so that it takes in the cost and the skills.
ItemPtr BattleHarness::MakeCard(int id, CardAbilityType ability, int cost,
                                const std::vector<int>& skills) {
    auto c = std::make_shared<Item>();
    c->ID = id;
    c->name = "Card" + std::to_string(id);
    c->cardAbilityType = ability;
    c->SetBasicAttribute(AT::CostEnergy, static_cast<float>(cost));
    for (int s : skills) c->itemSkills->AddData(SkillEntry(s));
    c->UpdateStatus();
    return c;
}

// Ten cards: five strikes, three guards, one draw and one select. Each lists kDiscardPlayed last,
// which moves the played card on to the discard pile after its own skill.
ItemList BattleHarness::DefaultDeck() {
    ItemList d;
    for (int i = 0; i < 5; ++i)
        d.push_back(MakeCard(kStrikeCard, CardAbilityType::Attack, 1, {kStrike, kDiscardPlayed}));
    for (int i = 0; i < 3; ++i)
        d.push_back(MakeCard(kGuardCard, CardAbilityType::Skill, 1, {kGuard, kDiscardPlayed}));
    d.push_back(MakeCard(kDrawCard, CardAbilityType::Skill, 0, {kDrawOne, kDiscardPlayed}));
    d.push_back(
        MakeCard(kSelectCard, CardAbilityType::Skill, 1, {kSelectFromDiscard, kDiscardPlayed}));
    return d;
}

// Adds two cards that leave play in other ways: the summon card has no discard skill, and the
// vanish card goes back to the library. Attributes set after MakeCard need another UpdateStatus to
// show in the card's status.
ItemList BattleHarness::FullDeck() {
    ItemList d = DefaultDeck();
    ItemPtr summon = MakeCard(kSummonCard, CardAbilityType::Skill, 1, {kSummonPlayed});
    summon->SetBasicAttribute(AT::Summon, 1);
    summon->UpdateStatus();
    d.push_back(summon);
    ItemPtr vanish = MakeCard(kVanishCard, CardAbilityType::Attack, 0, {kStrike, kReturnPlayed});
    vanish->SetBasicAttribute(AT::KeyWordVanish, 1);
    vanish->UpdateStatus();
    d.push_back(vanish);
    return d;
}

void BattleHarness::BuildFixtureBattle(std::vector<EnemySpec> specs) {
    BuildFixtureBattle(std::move(specs), {});
}

// Meant to be called once per harness, before StartBattle. The skills come first because the units
// and cards refer to them, and the slots come before the enemies placed in them. An empty deck
// selects DefaultDeck.
void BattleHarness::BuildFixtureBattle(std::vector<EnemySpec> specs, ItemList startDeck) {
    using ST = SkillSelectType;
    AddSkill(kStrike, UnitType::Enemy, ST::AutoTarget, {{AT::Damage, 6}, {AT::TargetCount, 1}});
    AddSkill(kDiscardPlayed, UnitType::PlayedCard, ST::AutoTarget,
             {{AT::ToDiscard, 1}, {AT::TargetCount, 1}});
    AddSkill(kGuard, UnitType::Player, ST::AutoTarget, {{AT::Defense, 5, AffectType::Target}});
    AddSkill(kDraw, UnitType::LibraryCard, ST::AutoTarget, {{AT::ToHand, 1}, {AT::TargetCount, 5}});
    AddSkill(kDrawOne, UnitType::LibraryCard, ST::AutoTarget,
             {{AT::ToHand, 1}, {AT::TargetCount, 1}});
    // The target count is simply larger than any pile in these battles, so the whole discard pile
    // moves; kDiscardHand does the same for the hand.
    AddSkill(kReshuffle, UnitType::DiscardCard, ST::AutoTarget,
             {{AT::ToLibrary, 1}, {AT::TargetCount, 9999}});
    AddSkill(kDiscardHand, UnitType::HandCard, ST::AutoTarget,
             {{AT::ToDiscard, 1}, {AT::TargetCount, 9999}});
    // The skill itself adds no damage. The amount from the spec is put on each enemy unit below,
    // so one skill serves all enemies.
    AddSkill(kEnemyAttack, UnitType::Player, ST::AutoTarget, {{AT::Damage, 0}});
    AddSkill(kSelectFromDiscard, UnitType::DiscardCard, ST::Select,
             {{AT::ToHand, 1}, {AT::TargetCount, 1}});
    AddSkill(kRefillEnergy, UnitType::Player, ST::AutoTarget,
             {{AT::Energy, 3, AffectType::Target, ValueType::ValueFixed}});
    AddSkill(kDestroyPlayed, UnitType::PlayedCard, ST::AutoTarget,
             {{AT::ToDestroy, 1}, {AT::TargetCount, 1}});
    AddSkill(kSummonPlayed, UnitType::PlayedCard, ST::AutoTarget,
             {{AT::Summon, 1}, {AT::TargetCount, 1}});
    AddSkill(kReturnPlayed, UnitType::PlayedCard, ST::AutoTarget,
             {{AT::ToLibrary, 1}, {AT::TargetCount, 1}});

    if (specs.empty())
        specs = {{501, 0, 12, 3, 30, false}, {502, 1, 10, 2, 20, true}, {503, 2, 8, 4, 10, false}};

    // Player: energy, reshuffle and draw at turn start (they resolve in that
    // order: the queue is newest first), the hand discarded at turn end.
    auto p = std::make_shared<Unit>();
    p->ID = kPlayer;
    p->unitName = "Player";
    p->SetBasicAttribute(AT::CampID, 100);
    p->SetBasicAttribute(AT::HealthPoint, 30);
    p->SetBasicAttribute(AT::MaxHandCard, 10);
    // The reshuffle has to resolve before the draw. The hand is discarded at each turn's end, so a
    // library of ten cards drawn five at a time would be empty after two turns if the discard pile
    // did not return to it.
    p->effects.push_back(
        EffectAt(TriggerTime::When(UnitType::Self, TriggerState::TurnStart),
                 {SkillEntry(kDraw), SkillEntry(kReshuffle), SkillEntry(kRefillEnergy)}));
    p->effects.push_back(EffectAt(TriggerTime::When(UnitType::Self, TriggerState::TurnEnd),
                                  {SkillEntry(kDiscardHand)}));
    // From here on the unit that SummonUnit returned is used, not the template passed in. Camp and
    // game must both be given that same unit.
    player = camp->SummonUnit(kPlayer, nullptr, p);
    // The player stands outside the grid, whose columns and rows start at 0.
    player->SetBasicAttribute(AT::PosRow, -1);
    player->SetBasicAttribute(AT::PosCol, -1);
    camp->player = player;
    game->SetPlayer(player);

    int maxRow = 0;
    int maxCol = 0;
    for (const EnemySpec& s : specs) {
        maxRow = std::max(maxRow, s.row);
        maxCol = std::max(maxCol, s.col);
    }
    for (int c = 0; c <= maxCol; ++c)
        for (int r = 0; r <= std::max(maxRow, 2); ++r) {
            auto* go = engine::GameObject::Create("Slot");
            auto* slot = go->AddComponent<Slot>();
            slot->coord = {c, r};
            slots->colSlots.Set(c, r, slot);
        }
    for (const EnemySpec& s : specs) {
        auto t = std::make_shared<Unit>();
        t->ID = s.id;
        t->unitName = "Enemy" + std::to_string(s.id);
        t->SetBasicAttribute(AT::CampID, 200);
        t->SetBasicAttribute(AT::HealthPoint, s.hp);
        // Current and maximum health both come from the spec, so each enemy starts at full health.
        t->SetBasicAttribute(AT::HealthPointMax, s.hp);
        t->SetBasicAttribute(AT::Damage, s.damage);
        t->SetBasicAttribute(AT::Speed, s.speed);
        t->SetBasicAttribute(AT::AIControl, 1);
        if (s.ranged) t->SetBasicAttribute(AT::RangedDamage, 1);
        t->skillStatus->AddData(SkillEntry(kEnemyAttack));
        UnitPtr u = camp->SummonUnit(s.id, nullptr, t);
        SlotManager::PlaceUnit(slots->GetSlot(s.col, s.row), u);
        u->UpdateStatus();
        enemies.push_back(u);
    }
    deck = startDeck.empty() ? DefaultDeck() : std::move(startDeck);
    BattleServices::Hooks services;
    // Returns a copy of the list at each call, but the cards in it are shared with the deck, and
    // CheckFrame checks the piles against that same deck.
    services.getBackpackCards = [this] { return deck; };
    BattleServices::Install(services);
    player->UpdateStatus();
}

void BattleHarness::StartBattle(int scene) {
    EventManager::BattleStart(scene);
}

void BattleHarness::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // The bot acts before the engine's step, so a card it plays is already taken up in the
        // same frame.
        if (botEnabled) BotStep();
        engine_->Step(kFrame);
        ++framesRun;
    }
}

// The condition is tested before each frame and once more after the last. If it already holds, no
// frame runs; if it comes true in the very last frame, that still counts.
bool BattleHarness::RunUntil(const std::function<bool()>& predicate, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        Step(1);
    }
    return predicate();
}

// Collects violations with their frame number instead of failing on the spot, so a test can show
// where a rule first broke.
void BattleHarness::CheckFrame() {
    if (!checkFrames) return;
    if (game && game->isSkillRunning)
        violations.push_back("frame " + std::to_string(engine::Time::frameCount) +
                             ": a skill is still marked running at frame end");
    // Once the battle has ended, hand cards are marked as back in the life
    // pile for the run: the place rules no longer hold.
    if (battleEnded) return;
    for (const std::string& v : CheckBattleInvariants(cards, slots, camp, deck))
        violations.push_back("frame " + std::to_string(engine::Time::frameCount) + ": " + v);
}

// Takes at most one action per frame, and none while the battle waits on something or is already
// passing the turn. That keeps the bot from playing into an effect still being resolved.
void BattleHarness::BotStep() {
    if (!game || game->gameState != GameState::UnitTurn || !game->isPlayerTurn()) return;
    if (game->AnyWaitHolds() || game->IsSequenceRunning("TurnPass") ||
        game->IsSequenceRunning("PlayTempCopyCard"))
        return;
    UnitPtr front;
    // The loop does not stop at the first unit, so the last one present becomes the target. With
    // no unit left the target stays null, and cards are still played with it.
    for (const UnitPtr& u : slots->GetUnits(0))
        if (u) front = u;
    for (const ItemPtr& c : cards->handCards) {
        if (!c || !c->IsUseConditionsSatisfied()) continue;
        ++cardsPlayed;
        EventManager::PlayCard(c, front, AttributeType::None);
        // Returns at once, because playing the card may change the hand this loop is walking
        // through. The next card is looked for in a later frame, with its conditions tested
        // afresh.
        return;
    }
    // Reached only when no card in hand can be used, which includes an empty hand.
    game->StartTurnPass();
}

}  // namespace tovran::test
