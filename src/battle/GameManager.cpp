#include "battle/GameManager.h"

#include <algorithm>
#include <exception>

#include "battle/BattleHelpers.h"
#include "battle/CampManager.h"
#include "battle/CardManager.h"
#include "battle/GameManagerValues.h"
#include "battle/GameServices.h"
#include "bridge/InterfaceView.h"
#include "bridge/UIActionType.h"
#include "data/Buff.h"
#include "data/Data.h"
#include "data/DataHooks.h"
#include "data/DataManager.h"
#include "data/Item.h"
#include "data/RecordPool.h"
#include "data/Skill.h"
#include "data/SkillDB.h"
#include "data/Status.h"
#include "data/Unit.h"
#include "data/Utility.h"
#include "engine/core/Log.h"

namespace tovran {

namespace {

using AT = AttributeType;
using battle::IsDead;
using battle::Join;
using battle::When;
using game_manager::NameOf;
using game_manager::Whole;

// A firing that threw is reported and the queue goes on; its text is built
// out of line, away from the queue's loop.
[[gnu::cold, gnu::noinline]] void ReportResolveFailure(const char* what) {
    engine::Log::Error(std::string("skill resolution failed: ") + what);
}

// The unit's basic values as a status of the trigger's own. Statuses replace
// an entry they change rather than write into it, so the entries are shared
// instead of copied; the other fields are those a copy would have. Made for
// one trigger's work and mostly dropped after it, it comes from the kept
// statuses, with the storage of their lists and memos.
StatusPtr WorkingBasicOf(const UnitPtr& unit) {
    const Status& basic = *unit->basicStatus;
    StatusPtr s = MakePooled<Status>();
    s->effectiveType = basic.effectiveType;
    s->randomCount = basic.randomCount;
    s->item = basic.item;
    s->AddShared(basic);
    s->unit = unit;
    return s;
}

// A trigger's effects, standing ones included, worked on the basic values of
// the unit or card that owns them. When the trigger names a unit, the
// trigger's own effects are also worked on that unit's basic values and carried
// out for it, and the owner records which unit it was (-1 for none).
template <class Owner>
void WorkTriggerEffects(GameManager& game, const Owner& owner, const EffectList& combined,
                        const EffectList& effects, const StatusPtr& basic,
                        const StatusPtr& targetStatus, const ItemPtr& card) {
    int triggering = -1;
    Utility::AddStatusFromEffects(basic, combined, targetStatus, {}, true);
    if (targetStatus && Whole(targetStatus->GetAttribute(AT::UnitID)) > 0) {
        if (UnitPtr target = targetStatus->unit.lock()) {
            StatusPtr copy = owner->GetStatus()->Clone();
            StatusPtr targetBasic = WorkingBasicOf(target);
            Utility::AddStatusFromEffects(copy, effects, targetBasic, {}, true);
            game.FollowUpEffect(target, targetBasic, card, nullptr);
            triggering = target->objectID;
        }
    }
    owner->SetBasicAttribute(AT::TriggerUnitObjectID, static_cast<float>(triggering));
}

// TriggerUnit for a unit with effects at the moment. Kept out of line: most
// units have none, and their quick return then sets up no frame for this work.
[[gnu::noinline]] void TriggerUnitWork(GameManager& game, const UnitPtr& unit,
                                       const EffectList& effects, const StatusPtr& targetStatus) {
    const EffectList combined = Join(unit->GetEffects(TriggerTime{}), effects);
    // Effects work on a copy of the basic values: what they leave behind is
    // carried out by the follow-up (health, defence, chained skills).
    StatusPtr basic = WorkingBasicOf(unit);
    WorkTriggerEffects(game, unit, combined, effects, basic, targetStatus, nullptr);
    game.CheckDead(unit, basic, nullptr, nullptr, nullptr);
    ItemPtr card;
    if (targetStatus && Whole(targetStatus->GetAttribute(AT::CardID)) > 0) {
        unit->SetBasicAttribute(AT::TargetCardEnergyCost,
                                targetStatus->GetAttribute(AT::PlayedCardCostEnergy));
        card = targetStatus->item.lock();
    }
    game.FollowUpEffect(unit, basic, card, nullptr);
    unit->CheckRemoveBuff(basic);
}

// Whether the weak handle names another object than `held` (or a live one
// where `held` is empty), as comparing its lock with `held` tells. A live
// `held` is compared by owner, without the lock's two counts: a handle that
// shares its owner is not expired and names the same object.
template <class T>
bool HeldForAnother(const std::weak_ptr<T>& handle, const std::shared_ptr<T>& held) {
    if (!held) return !handle.expired();
    return handle.owner_before(held) || held.owner_before(handle);
}

// The card's current status as the moments of its move are handed it. Its
// values rebuild it first when it is out of date, so the rebuild is left to
// whatever reads them; its owner fields are read as they stand, so a status
// not yet built for this player and card is rebuilt now. The card's own
// handle is handed, without a copy: a card keeps its current status for its
// life, and the moved cards are held by the move.
const StatusPtr& MovedCardStatus(const ItemPtr& card, const UnitPtr& player) {
    const StatusPtr& status = card->curStatus;
    if (status->IsStale() &&
        (HeldForAnother(status->unit, player) || HeldForAnother(status->item, card)))
        status->Fresh();
    return status;
}

// A card without buffs, whose own effects hold none of the moment and that
// does not stand on a pile as its summon card (which takes the pile's auras),
// gathers nothing and counts nothing down at the moment.
bool HasNothingFor(const Item& item, const TriggerTime& moment) {
    // The card's own work first: it needs no question to the battle.
    if (item.HasOwnWorkAt(moment)) return false;
    if (const CardPiles* cards = DataHooks::Battle().Cards())
        if (cards->librarySummonCard.get() == &item || cards->discardSummonCard.get() == &item)
            return false;
    return true;
}

// Copies the cards of the last choice for a firing aimed at them; few skills
// are, so the copy is made out of line.
[[gnu::noinline]] void AppendCards(ItemList& into, const ItemList& cards) {
    into.insert(into.end(), cards.begin(), cards.end());
}

// Aims a firing at the unit that set off the card's or the attacker's last
// trigger, when it is still in the battle. Few skills aim so: out of line.
[[gnu::noinline]] void AimAtTriggeringUnit(SkillInfo& info, const UnitPtr& attacker,
                                           const ItemPtr& card) {
    const float id = card ? card->GetBasicAttribute(AT::TriggerUnitObjectID)
                          : (attacker ? attacker->GetBasicAttribute(AT::TriggerUnitObjectID) : 0);
    if (Whole(id) >= 1)
        if (CampManager* camp = CampManager::GetInstance())
            if (UnitPtr u = camp->GetUnitByObjectID(Whole(id))) info.target = u;
}

// Rebuilds the hand's cards marked to be rebuilt on a move. Rebuilding a card
// may change the hand, so the walk goes over a copy.
[[gnu::noinline]] void RebuildMarkedHandCards(const ItemList& handCards) {
    const ItemList hand = handCards;
    for (const ItemPtr& c : hand)
        if (c && c->GetBasicAttribute(AT::UpdateHandCard) > 0) c->UpdateStatus();
}

// Whether counting the buffs down at the moment and releasing the released
// ones would touch the buff: it answers the moment, or it is released already
// (flagged, or its caster dead when that releases it). Counting down touches
// only buffs that answer, so a released one was released before.
bool BuffConcerned(const BuffPtr& b, const TriggerTime& moment) {
    if (!b) return false;
    if (b->isRelease || b->RespondsTo(moment)) return true;
    if (!b->releaseWhenSpellcasterDies) return false;
    const UnitPtr caster = b->spellcaster.lock();
    return caster && caster->GetUnitState() == UnitState::Dead;
}

// Whether any of the equipment carries buffs.
bool AnyEquipmentBuffs(const CardPiles* cards) {
    return cards && std::any_of(cards->equippedCards.begin(), cards->equippedCards.end(),
                                [](const ItemPtr& card) { return card && !card->buffs.empty(); });
}

// Whether the unit is the player with equipment that carries buffs.
bool PlayerEquipmentCarriesBuffs(const Unit& unit) {
    BattleQuery& battle = DataHooks::Battle();
    if (!battle.IsPlayer(&unit)) return false;
    // Counting the equipment's buffs down first asks whether the equipment
    // works, and the question notes its answer in the player's values: it is
    // asked here too, so that they stand as they would whatever the equipment
    // carries.
    static_cast<void>(unit.GetAttribute(AT::EquipmentDisable));
    return AnyEquipmentBuffs(battle.Cards());
}

// Counts the unit's buffs down at the moment and releases the released ones,
// the player's equipment's too; false when there was none to touch, which
// leaves the unit as it was. Out of line, where the unit's trigger keeps to
// the units without buffs.
[[gnu::noinline]] bool CountDownBuffs(Unit& unit, const TriggerTime& moment) {
    if (!unit.buffs.empty()) {
        BattleQuery& battle = DataHooks::Battle();
        const bool player = battle.IsPlayer(&unit);
        if (!(player && AnyEquipmentBuffs(battle.Cards())) &&
            std::none_of(unit.buffs.begin(), unit.buffs.end(),
                         [&moment](const BuffPtr& b) { return BuffConcerned(b, moment); })) {
            // No buff answers the moment or is released, and no equipment
            // carries buffs: counting down and releasing would change nothing.
            // Counting down still asks the player whether the equipment works,
            // which notes the answer in the player's values, as it would.
            if (player) static_cast<void>(unit.GetAttribute(AT::EquipmentDisable));
            return false;
        }
    }
    unit.TriggerBuff(moment);
    unit.RemoveReleasedBuff();
    return true;
}

}  // namespace

bool GameManager::isPlayerTurn() const {
    if (gameState == GameState::BattleEnd) return true;
    return !isTurnButtonPressed && player && player == selectedUnit;
}

// ---- Waits ---------------------------------------------------------------------

bool GameManager::InterfaceHoldsSkills() const {
    InterfaceView* ui = InterfaceView::Current();
    if (!ui) return false;
    return ui->HaveActionOf(UIActionType::SelectCard, UIActionType::Dialog) || ui->HavePopWindow();
}

bool GameManager::AnyWaitHolds() const {
    if (!skillInfos.empty()) return true;
    InterfaceView* ui = InterfaceView::Current();
    if (!ui) return false;
    // Any queued action holds the wait: that is asked first, as it is the
    // cheapest question and spares the walks of the queue below.
    return ui->QueueLength() > 0 || InterfaceHoldsSkills();
}

float GameManager::PlayerEnergy() const {
    return player ? player->GetAttribute(AT::Energy) : 0.0f;
}

// ---- Turn loop ---------------------------------------------------------------------

bool GameManager::AnyEnemyAlive() const {
    CampManager* camp = CampManager::GetInstance();
    return camp && camp->AnyAliveBesides(player.get());
}

void GameManager::NextUnit() {
    if (gameState == GameState::BattleEnd) return;
    CampManager* camp = CampManager::GetInstance();
    if (!camp) return;
    // A board emptied of enemies ends the battle here, through the same end as a
    // boss board, instead of giving the player turns against nobody.
    if (!AnyEnemyAlive()) {
        selectedUnit.reset();
        Victory();
        return;
    }
    UnitPtr unit = camp->GetNextUnit();
    if (!unit) {
        selectedUnit.reset();
        unit = camp->NewRound();
        if (!unit) {
            Victory();
            return;
        }
    }
    EventManager::TurnStart(unit);
}

void GameManager::OnTurnStartEvent(UnitPtr unit) {
    if (!unit) return;
    engine::Log::InfoOf([&unit] { return "TurnStart " + NameOf(unit); });
    if (curTurn > 0 && unit == player) GameServices::SaveGameTurn();
    if (gameState == GameState::BattleEnd) return;

    const float row = unit->GetBasicAttribute(AT::PosRow);
    if (row > 1 || (row > 0 && unit->GetAttribute(AT::RangedDamage) <= 0)) {
        TriggerUnit(unit, When(UnitType::Self, TriggerState::TurnStart), nullptr);
        EventManager::TurnEnd(unit);
        return;
    }
    unit->UpdateStatus();
    playedAttackCardCount = usedEnergyCount = drawCardCount = playedCardCount = 0;
    gameState = GameState::TurnStart;
    selectedUnit = unit;
    unit->SetBasicAttribute(AT::DamageToLibraryCard, 0);
    unit->SetBasicAttribute(AT::DamageToHandCard, 0);
    unit->SetBasicAttribute(AT::CannotUseCard, 0);
    if (unit == player) {
        ++curTurn;
        player->SetBasicAttribute(AT::CurTurnDrawCardCount, 0);
        player->SetBasicAttribute(AT::CurTurnPlayedCardCount, 0);
        player->SetBasicAttribute(AT::CurTurnUsedAttackCardCount, 0);
        player->SetBasicAttribute(AT::CurTurnUsedEnergyCount, static_cast<float>(usedEnergyCount));
        if (CardManager* cards = CardManager::GetInstance())
            cards->TriggerAllCards(player->GetStatus(),
                                   When(UnitType::Self, TriggerState::TurnStart));
        if (CampManager* camp = CampManager::GetInstance())
            camp->TriggerAllUnit(player->GetStatus(),
                                 When(UnitType::Player, TriggerState::TurnStart));
    }
    isTurnButtonPressed = false;
    TriggerUnit(unit, When(UnitType::Self, TriggerState::TurnStart), nullptr);
    CheckSkillPool();
    TriggerUnit(unit, When(UnitType::Self, TriggerState::TurnStartFinish), nullptr);
    if (gameState == GameState::BattleEnd) return;

    if (IsDead(unit) || unit->GetAttribute(AT::CannotAct) > 0) {
        unit->SetBasicAttribute(AT::Acted, 1);
        EventManager::TurnEnd(unit);
        return;
    }
    if (unit->GetAttribute(AT::AIControl) > 0) StartSequence("UnitAction", UnitAction(unit));
    GameServices::UITurnStart(unit);
    if (gameState == GameState::BattleEnd) return;
    gameState = GameState::UnitTurn;
    if (unit == player) EventManager::UIAction(ShowButtonPayload{});
    CheckSkillPool();
}

engine::Sequence GameManager::UnitAction(UnitPtr unit) {
    engine::Log::InfoOf([&unit] { return "UnitAction unit = " + NameOf(unit); });
    const std::vector<DataPtr> skills = unit->skillStatus->GetDataByType(DataType::Skill);
    FireSkills(unit, skills, nullptr, nullptr);
    co_await engine::WaitEndOfFrame{};
    const int again = std::clamp(Whole(unit->GetAttribute(AT::ActAgain)), 0, 100);
    for (int i = 0; i < again; ++i) {
        FireSkills(unit, unit->skillStatus->GetDataByType(DataType::Skill), nullptr, nullptr);
        co_await engine::WaitEndOfFrame{};
    }
    StartTurnPass();
}

void GameManager::StartTurnPass() {
    if (IsSequenceRunning("TurnPass")) {
        engine::Log::Info("TurnPass already running; second start ignored");
        return;
    }
    StartSequence("TurnPass", TurnPass());
}

engine::Sequence GameManager::TurnPass() {
    CheckSkillPool();
    co_await engine::WaitEndOfFrame{};
    GameServices::UIDisableButtonPass();
    while (AnyWaitHolds()) co_await engine::WaitEndOfFrame{};
    isTurnButtonPressed = true;
    if (gameState != GameState::BattleEnd) EventManager::TurnEnd(selectedUnit);
}

void GameManager::OnTurnEndEvent(UnitPtr unit) {
    if (gameState == GameState::BattleEnd || !unit) return;
    gameState = GameState::TurnEnd;
    if (!IsDead(unit)) {
        TriggerUnit(unit, When(UnitType::Self, TriggerState::TurnEnd), nullptr);
        if (unit == player)
            if (CardManager* cards = CardManager::GetInstance())
                cards->TriggerAllCards(nullptr, When(UnitType::Self, TriggerState::TurnEnd));
        TriggerUnit(unit, When(UnitType::Self, TriggerState::TurnEndFinish), nullptr);
    }
    CheckSkillPool();
    if (gameState == GameState::BattleEnd) return;
    if (unit->GetAttribute(AT::TurnRestart) > 0) {
        StartSequence("WaitRestartCamp", WaitRestartCamp(unit));
        return;
    }
    unit->SetBasicAttribute(AT::Acted, 1);
    unit->UpdateStatus();
    StartWaitChangeCamp();
}

void GameManager::StartWaitChangeCamp() {
    StartSequence("WaitChangeCamp", WaitChangeCamp());
}

engine::Sequence GameManager::WaitChangeCamp() {
    co_await engine::WaitEndOfFrame{};
    while (AnyWaitHolds()) co_await engine::WaitEndOfFrame{};
    NextUnit();
}

void GameManager::CheckTurnEndTip() {
    CardManager* cards = CardManager::GetInstance();
    bool hint = true;
    if (cards)
        for (const ItemPtr& c : cards->handCards)
            if (c && c->IsUseConditionsSatisfied()) {
                hint = false;
                break;
            }
    engine::Log::InfoOf(
        [hint] { return std::string("CheckTurnEndTip ") + (hint ? "True" : "False"); });
    GameServices::UITurnEndHint(hint);
}

// ---- The skill queue ----------------------------------------------------------------

void GameManager::FireSkill(const UnitPtr& attacker, const DataPtr& data, const UnitPtr& target,
                            const ItemPtr& card, bool insert) {
    if (!data) return;
    auto info = MakePooled<SkillInfo>();
    info->attacker = attacker;
    info->skill = data;
    info->target = target;
    info->card = card;
    info->recordIndexing = SkillDB::Indexings();
    if (DataManager* dm = DataManager::GetInstance())
        if (auto db = dm->HasDB<SkillDB>() ? dm->GetDB<SkillDB>() : nullptr)
            info->record = db->GetSkillByID(data->ID);
    if (const SkillPtr& record = info->record) {
        switch (record->skillTargetType) {
            case UnitType::LastAttacker:
                info->lastAttacker = lastAttacker;
                break;
            case UnitType::LastTargetCards:
                AppendCards(info->lastTargetCards, lastTargetCards);
                break;
            case UnitType::TriggeredUnit:
                AimAtTriggeringUnit(*info, attacker, card);
                break;
            default:
                break;
        }
    }
    if (insert)
        skillInfos.push_front(std::move(info));
    else
        skillInfos.push_back(std::move(info));
}

void GameManager::FireSkills(const UnitPtr& attacker, const std::vector<DataPtr>& skills,
                             const UnitPtr& target, const ItemPtr& card) {
    for (const DataPtr& d : skills) FireSkill(attacker, d, target, card, true);
}

void GameManager::StartWaitActionFinish() {
    StopSequence("WaitActionFinish");
    StartSequence("WaitActionFinish", WaitActionFinish());
}

engine::Sequence GameManager::WaitActionFinish() {
    while (InterfaceHoldsSkills()) co_await engine::WaitEndOfFrame{};
    CheckSkillPool();
}

void GameManager::CheckSkillPool() {
    int resolved = 0;
    while (!isSkillRunning && !skillInfos.empty()) {
        if (InterfaceHoldsSkills()) {
            StartWaitActionFinish();
            return;
        }
        if (++resolved > kMaxResolvesPerRun) {
            engine::Log::WarningOf([] {
                return "CheckSkillPool: " + std::to_string(kMaxResolvesPerRun) +
                       " firings in one run; the rest waits for the next frame";
            });
            if (!IsSequenceRunning("ResumeSkillPool"))
                StartSequence("ResumeSkillPool", ResumeSkillPool());
            return;
        }
        ResolveHead();
    }
    // The queue ran dry: the next SkillFireAgain chain starts from nothing.
    if (!isSkillRunning && skillInfos.empty()) fireAgainDepth_ = 0;
}

void GameManager::ResolveHead() {
    isSkillRunning = true;
    SkillInfoPtr info = std::move(skillInfos.front());
    skillInfos.pop_front();
    // Whatever happens inside, the queue is not left marked busy.
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{isSkillRunning};
    try {
        const int n = info && info->skill ? Whole(info->skill->value) : 0;
        if (n >= 2) {
            // The entry may be shared content (a unit's or card's own skill
            // list): the copies get their own entry and the original is left
            // as it was.
            DataPtr one = info->skill->Clone();
            one->value = 1;
            for (int i = 0; i < n; ++i)
                FireSkill(info->attacker, one, info->target, info->card, true);
        } else if (info) {
            FireSkill(info);
        }
    } catch (const std::exception& e) {
        ReportResolveFailure(e.what());
    } catch (...) {
        engine::Log::Error("skill resolution failed");
    }
}

bool GameManager::IsSkillQueued(int skillID) const {
    return std::any_of(skillInfos.begin(), skillInfos.end(), [&](const SkillInfoPtr& s) {
        return s && s->skill && s->skill->ID == skillID;
    });
}

// ---- Triggers ----------------------------------------------------------------------

void GameManager::TriggerUnit(const UnitPtr& unit, const TriggerTime& triggerTime,
                              const StatusPtr& targetStatus) {
    if (!unit) return;
    const EffectList effects = unit->GetEffects(triggerTime);
    if (!effects.empty()) {
        ++unitTriggersWorked_;
        TriggerUnitWork(*this, unit, effects, targetStatus);
    }
    // Only buffs are counted down and released: the unit's own, and the
    // player's equipment's too. Most units carry none at most moments, and
    // then neither step has anything to do.
    if (unit->buffs.empty() && !PlayerEquipmentCarriesBuffs(*unit)) return;
    if (CountDownBuffs(*unit, triggerTime)) ++unitTriggersWorked_;
}

void GameManager::TriggerItem(const ItemPtr& item, const TriggerTime& triggerTime,
                              const StatusPtr& targetStatus) {
    if (!item || HasNothingFor(*item, triggerTime)) return;
    TriggerItemWork(item, triggerTime, targetStatus);
}

void GameManager::TriggerItemWork(const ItemPtr& handed, const TriggerTime& triggerTime,
                                  const StatusPtr& targetStatus) {
    // The card may be handed as a pile's own entry, which what the card sets
    // off may move or drop: it is held for the work.
    const ItemPtr item = handed;
    EffectList effects = item->GetEffects(triggerTime);
    if (!effects.empty()) {
        const EffectList combined = Join(item->GetEffects(TriggerTime{}), effects);
        StatusPtr basic = item->GetBasicStatus();
        basic->item = item;
        WorkTriggerEffects(*this, item, combined, effects, basic, targetStatus, item);
        FollowUpEffect(player, basic, item, nullptr);
    }
    item->TriggerBuff(triggerTime);
}

void GameManager::MoveCardTrigger(const ItemList& cards, const TriggerTime& time) {
    CampManager* camp = CampManager::GetInstance();
    // A sweep in which nothing acted leaves its units listed for the next
    // one, as long as nothing acts in between either: a card's own work drops
    // them before it starts.
    bool quiet = false;
    for (size_t i = cards.size(); i-- > 0;) {
        const ItemPtr& c = cards[i];
        if (!c) continue;
        if (camp)
            quiet = camp->TriggerAllUnitInTurn(MovedCardStatus(c, player),
                                               When(UnitType::Anyone, time.triggerState), quiet);
        if (HasNothingFor(*c, time)) continue;
        if (camp) camp->DropListed();
        quiet = false;
        TriggerItem(c, time, nullptr);
    }
    if (time.triggerState == TriggerState::DiscardCard) {
        if (camp) camp->DropListed();
        TriggerUnit(player, When(UnitType::Player, TriggerState::DiscardCard), nullptr);
    } else if (time.triggerState == TriggerState::DrawCard && camp && !cards.empty() &&
               cards.front()) {
        camp->TriggerAllUnitInTurn(MovedCardStatus(cards.front(), player),
                                   When(UnitType::Anyone, TriggerState::DrawCardFinish), quiet);
    }
    if (camp) camp->DropListed();
    if (CardManager* cm = CardManager::GetInstance()) {
        auto updates = [](const ItemPtr& c) {
            return c && c->GetBasicAttribute(AT::UpdateHandCard) > 0;
        };
        // Most hands hold no card to rebuild, and need no copy of the hand.
        if (std::any_of(cm->handCards.begin(), cm->handCards.end(), updates))
            RebuildMarkedHandCards(cm->handCards);
    }
}

// ---- Player's piles ----------------------------------------------------------------------

bool GameManager::PlayerPilesEmpty() const {
    CardManager* cards = CardManager::GetInstance();
    return cards && cards->handCards.empty() && cards->libraryCards.empty() &&
           cards->discardCards.empty();
}

}  // namespace tovran
