/*
 * Run carries one play through: it pays, lets the card manager place the card, and then queues
 * either a single counter skill or the card's own skills, followed by the played-card moments. It
 * sets isTempCopy_ first, which the payment and the counting read, so those steps depend on being
 * called from Run. Results go to the counters in game_ and to the player's basic attributes. A
 * return of true leaves the copy and its target in game_ for the caller to play.
 */
#include "battle/CardPlay.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleHelpers.h"
#include "battle/CampManager.h"
#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "bridge/UIActionType.h"
#include "data/Data.h"
#include "data/Item.h"
#include "data/Status.h"
#include "data/Unit.h"
#include "engine/core/Log.h"

namespace tovran {

namespace {
using AT = AttributeType;
using battle::When;
using battle::Whole;
}  // namespace

CardPlay::CardPlay(GameManager& game, ItemPtr card, UnitPtr target)
    : game_(game), card_(std::move(card)), target_(std::move(target)) {}

// Returns the energy left. What PlayedCardCostEnergy records can differ from what is taken: with 3
// energy and a CostEnergy of 2, an ordinary card leaves 1 and records 2, one under MarkCast leaves
// 3 and still records 2, and one with DisplayXEnergy records the 1 that is left.
int CardPlay::PayEnergy() {
    const UnitPtr& player = game_.player;
    // The card is marked for a rebuild once it is paid for: its values are
    // read one by one, leaving the rest of it unwritten until then.
    auto cs = [this](AT a) { return card_->CurrentValue(a); };
    int cost = Whole(cs(AT::CostEnergy));
    if (cs(AT::MarkCast) > 0) cost = 0;
    cost = std::max(cost, 0);
    float energy = player->curStatus->GetAttribute(AT::Energy);
    if (!isTempCopy_) energy -= static_cast<float>(cost);
    energy = std::max(energy, 0.0f);
    // Written to the basic and the current status alike, so reads before the player's next rebuild
    // already see the new energy.
    player->SetBasicAttribute(AT::Energy, energy);
    player->curStatus->SetAttribute(AT::Energy, energy);
    float paid = static_cast<float>(cost);
    if (cs(AT::DisplayXEnergy) > 0)
        paid = energy;
    else if (cs(AT::MarkCast) > 0)
        paid = cs(AT::CostEnergy);
    player->SetBasicAttribute(AT::PlayedCardCostEnergy, paid);
    EventManager::UIAction(
        PlayerEnergyPayload{Whole(energy), Whole(player->GetAttribute(AT::EnergyTurnStart))});
    return Whole(energy);
}

// A return of false sends Run on to the item skills; true means the command skills took their
// place.
bool CardPlay::FireCommandSkills() {
    CardManager* cards = CardManager::GetInstance();
    if (!cards || card_->commandSkills->list.empty()) return false;
    const AT pile = card_->dropPile;
    const bool all = card_->GetStatus()->GetAttribute(AT::TargetSummonAll) > 0;
    ItemList summons;
    if (cards->librarySummonCard && (all || pile == AT::ToLibrary))
        summons.push_back(cards->librarySummonCard);
    if (cards->discardSummonCard && (all || pile == AT::ToDiscard))
        summons.push_back(cards->discardSummonCard);
    if (summons.empty()) return false;
    const UnitPtr& player = game_.player;
    const bool cannotTrigger = card_->GetStatus()->GetAttribute(AT::CannotTriggerCommand) > 0;
    // CommandExtTime adds to the first round: 2 gives three rounds, a negative value still gives
    // one, and 100 is the cap.
    const int repeats =
        cannotTrigger ? 1 : std::clamp(Whole(player->GetAttribute(AT::CommandExtTime)) + 1, 1, 100);
    for (size_t s = 0; s < summons.size(); ++s) {
        for (int r = 0; r < repeats; ++r) {
            const bool last = s + 1 == summons.size() && r + 1 == repeats;
            for (const DataPtr& entry : card_->commandSkills->list) {
                if (!entry || entry->dataType != DataType::Skill) continue;
                // These two entries wait for the final round of the last summon: with two summons
                // and three rounds they are queued on the sixth pass only.
                if ((entry->ID == kCommandLastSkillA || entry->ID == kCommandLastSkillB) && !last)
                    continue;
                DataPtr copy = entry->Clone();
                const ItemPtr& c = entry->affectType == AffectType::Self ? card_ : summons[s];
                game_.FireSkill(player, copy, nullptr, c, true);
            }
            if (!cannotTrigger)
                game_.TriggerUnit(
                    player, When(UnitType::Anyone, TriggerState::KeyWordCommandTriggered), nullptr);
        }
    }
    return true;
}

void CardPlay::FireItemSkills() {
    const UnitPtr& player = game_.player;
    for (const DataPtr& entry : card_->itemSkills->list) {
        if (!entry || entry->dataType != DataType::Skill) continue;
        DataPtr copy = entry->Clone();
        // These two named values become plain numbers now, energy as it stands after the payment;
        // any other special value is queued unresolved. The clone takes the write, so the card's
        // own entry still names the attribute at its next play.
        if (copy->valueType == ValueType::SpecialValue) {
            const int named = Whole(copy->value);
            if (named == static_cast<int>(AT::KeyWordKickerTimes) ||
                named == static_cast<int>(AT::Energy)) {
                copy->value = static_cast<float>(
                    Whole(player->curStatus->GetAttribute(static_cast<AT>(named))));
                copy->valueType = ValueType::Value;
            }
        }
        game_.FireSkill(player, copy, target_, card_, true);
    }
}

// A temporary copy raises the played counts like any card but skips the attack, skill, summon and
// empty-hand moments. The moments from CheckSkillPool onwards make no such exception.
void CardPlay::CountAndTrigger() {
    const UnitPtr& player = game_.player;
    ++game_.playedCardCount;
    player->SetBasicAttribute(AT::CurTurnPlayedCardCount,
                              static_cast<float>(game_.playedCardCount));
    const CardAbilityType ability = card_->GetCardAbilityType();
    if (ability == CardAbilityType::Attack) {
        ++game_.playedAttackCardCount;
        player->SetBasicAttribute(AT::CurTurnUsedAttackCardCount,
                                  static_cast<float>(game_.playedAttackCardCount));
        if (!isTempCopy_ && !(card_->GetBasicAttribute(AT::TriggerUseAttackAfterMovetoDiscard) > 0))
            game_.TriggerUnit(player, When(UnitType::Self, TriggerState::UseAttackCard), nullptr);
    } else if (ability == CardAbilityType::Skill && !isTempCopy_) {
        game_.TriggerUnit(player, When(UnitType::Self, TriggerState::UseSkillCard), nullptr);
        if (card_->GetBasicAttribute(AT::CardTypeSummon) > 0)
            game_.TriggerUnit(player, When(UnitType::Self, TriggerState::UseSummonCard), nullptr);
    }
    CardManager* cards = CardManager::GetInstance();
    // Tested after Run has passed the card to PlayCard, so a hand emptied by this very play
    // counts.
    if (!isTempCopy_ && game_.isPlayerTurn() && cards && cards->handCards.empty())
        game_.TriggerUnit(player, When(UnitType::Self, TriggerState::NoHandCard), nullptr);
    game_.CheckSkillPool();
    // MarkCast swaps the card's own UseCard moment for one on the player; the camp-wide UseCard
    // follows in both cases.
    if (!(card_->CurrentValue(AT::MarkCast) > 0))
        game_.TriggerItem(card_, When(UnitType::Self, TriggerState::UseCard), nullptr);
    else
        game_.TriggerUnit(player, When(UnitType::Anyone, TriggerState::KeyWordCastTriggered),
                          nullptr);
    // Most units have nothing for the moment and never read the card.
    if (CampManager* camp = CampManager::GetInstance())
        camp->TriggerAllUnit(card_->BuiltStatus(), When(UnitType::Anyone, TriggerState::UseCard));
    if (!card_->parasiticEffectsPlayer.empty()) player->UpdateStatus();
}

bool CardPlay::Run() {
    const UnitPtr& player = game_.player;
    if (!card_ || !player) return false;
    // Compared by pointer, so another card with the same ID is not taken for the copy.
    isTempCopy_ = card_ == game_.tempCopyCard;
    player->SetBasicAttribute(AT::DamageOverflow, 0);
    player->SetBasicAttribute(AT::SelectedCardsCostEnergy, 0);
    player->SetBasicAttribute(AT::SelectedCardCostEnergy, 0);
    // Read before the payment and PlayCard, so neither can change whether this play is countered.
    const float counter = player->GetAttribute(AT::Counter);
    const int energyBefore = Whole(player->GetAttribute(AT::Energy));
    game_.lastPlayedCard = card_;
    const int energyLeft = PayEnergy();
    // Counts what was taken, not the cost: 1 energy against a cost of 3 counts 1.
    if (energyBefore - energyLeft > 0) {
        game_.usedEnergyCount += energyBefore - energyLeft;
        player->SetBasicAttribute(AT::CurTurnUsedEnergyCount,
                                  static_cast<float>(game_.usedEnergyCount));
    }
    // The card is placed in play below, which rebuilds it: a card on screen
    // shows what it costs now, any other waits for that.
    card_->MarkStatusStale();
    // A temporary copy is never due another, so one attack yields at most one copy.
    const bool copyDue = !isTempCopy_ && card_->GetCardAbilityType() == CardAbilityType::Attack &&
                         player->GetAttribute(AT::DoubleAttack) >= 1;
    if (copyDue) player->UpdateStatus();
    if (CardManager* cards = CardManager::GetInstance()) cards->PlayCard(card_);
    // A countered play keeps its payment and placement but leaves the played counts untouched. It
    // returns false, so a copy that was due is dropped.
    if (counter > 0) {
        auto entry = MakeData(DataType::Skill, GameManager::kCounterSkillID, 1.0f);
        entry->valueType = ValueType::Value;
        game_.FireSkill(player, entry, target_, card_, true);
        game_.CheckSkillPool();
        if (CampManager* camp = CampManager::GetInstance())
            camp->TriggerAllUnit(card_->GetStatus(),
                                 When(UnitType::Anyone, TriggerState::TryToUseCard));
        game_.CheckTurnEndTip();
        return false;
    }
    if (!FireCommandSkills()) FireItemSkills();
    if (copyDue) {
        game_.tempCopyCard = card_->Clone();
        game_.tempCopyCard->SetBasicAttribute(AT::TempCard, 1);
        // The copy is played as dropped where the card was.
        game_.tempCopyCard->dropPile = card_->dropPile;
        game_.tempCopyCardTarget = target_;
    }
    CountAndTrigger();
    game_.CheckTurnEndTip();
    return copyDue;
}

}  // namespace tovran
