/*
 * Gathers the targets of a firing as lists of units or cards and narrows them step by step. A unit
 * search starts from the board, the chosen unit or the remembered last targets, drops what the
 * skill's conditions refuse, and may then keep extremes or a random pick. The card helpers work on
 * a list the caller passes in, and SelectCards hands such a list on to the selection event. Which
 * aim applies is decided by attributes of the skill's status, read through AimValue so that held
 * battle-wide values are written first when a read needs them.
 */
#include <algorithm>
#include <string>

#include "battle/BattleHelpers.h"
#include "battle/CampManager.h"
#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "battle/SkillResolver.h"
#include "battle/SlotManager.h"
#include "data/DataManager.h"
#include "data/Item.h"
#include "data/ListRandomUtility.h"
#include "data/Skill.h"
#include "data/SkillDB.h"
#include "data/Status.h"
#include "data/Unit.h"
#include "engine/core/Log.h"

// The rare aims of a firing: the automatic enemy search, the player's picks,
// the summoned and last-target cards, and the skill looked up again. They
// stand apart from SkillResolver.cpp so that the random pick, the table
// lookup and the choice payload they bring in take none of the inlining room
// of the firing's hot path there.

namespace tovran {

namespace {
using AT = AttributeType;
using battle::Whole;

// The units of the row, last first, that stand in the column of `of`.
[[gnu::cold, gnu::noinline]] std::vector<UnitPtr> SameColumn(SlotManager* slots, int row,
                                                             const UnitPtr& of) {
    std::vector<UnitPtr> out;
    if (!slots || !of) return out;
    UnitList units = slots->GetUnits(row);
    // Walking from the back gives the last-first order that callers receive, which matters to
    // whoever takes front() of the result or picks by position.
    for (size_t i = units.size(); i-- > 0;)
        if (units[i] &&
            Whole(units[i]->GetAttribute(AT::PosCol)) == Whole(of->GetAttribute(AT::PosCol)))
            out.push_back(units[i]);
    return out;
}

// The units right behind `of`.
std::vector<UnitPtr> UnitsBehind(SlotManager* slots, const UnitPtr& of) {
    // Tested here as well as in SameColumn, because the row is read from `of` before that call.
    if (!slots || !of) return {};
    return SameColumn(slots, Whole(of->GetAttribute(AT::PosRow)) + 1, of);
}

// The units on the board whose damage is the given amount, row by row.
[[gnu::cold, gnu::noinline]] std::vector<UnitPtr> UnitsOfDamage(SlotManager* slots, int damage) {
    engine::Log::InfoOf([damage] { return "targetDamage = " + std::to_string(damage); });
    std::vector<UnitPtr> out;
    // The null test sits in the loop condition, so a missing board gives an empty list.
    for (int row = 0; row < 3 && slots; ++row)
        for (const UnitPtr& u : slots->GetUnits(row))
            if (u && Whole(u->GetAttribute(AT::Damage)) == damage) out.push_back(u);
    return out;
}

// Takes every unit of `left` out of `units`.
[[gnu::cold, gnu::noinline]] void LeaveOut(std::vector<UnitPtr>& units,
                                           const std::vector<UnitPtr>& left) {
    for (const UnitPtr& u : left)
        units.erase(std::remove(units.begin(), units.end(), u), units.end());
}

// Keeps the units with the largest (or smallest) value of the attribute,
// compared as a whole number not below 0 when asInteger.
[[gnu::cold, gnu::noinline]] void KeepBy(std::vector<UnitPtr>& units, AT a, bool largest,
                                         float start, bool asInteger) {
    // `start` takes part in the comparison as a bound. With smallest and 9999, health values 30,
    // 12 and 12 bring best to 12; the 30 is erased and both 12s stay, so ties survive.
    float best = start;
    for (const UnitPtr& u : units) {
        const float v = u->GetAttribute(a);
        best = largest ? std::max(best, v) : std::min(best, v);
    }
    // Going backwards keeps the indexes still to be visited valid after an erase.
    for (size_t i = units.size(); i-- > 0;) {
        float v = units[i]->GetAttribute(a);
        if (asInteger) v = static_cast<float>(std::max(Whole(v), 0));
        if (largest ? best > v : best < v) units.erase(units.begin() + static_cast<long>(i));
    }
}

// Adds every unit on the board named as one picked, after the picked ones.
[[gnu::cold, gnu::noinline]] void AddSameNamed(std::vector<UnitPtr>& picked, SlotManager* slots) {
    // Collected apart because growing `picked` while the loop walks it would invalidate its
    // iterators. `slots` is dereferenced untested, so the caller must check it.
    std::vector<UnitPtr> extra;
    for (const UnitPtr& p : picked)
        for (int row = 0; row < 3; ++row)
            for (const UnitPtr& u : slots->GetUnits(row))
                if (u && u->ID == p->ID) extra.push_back(u);
    picked.insert(picked.end(), extra.begin(), extra.end());
}

}  // namespace

// Gives null when the data manager, the skill table or its pointer is missing, so the result has
// to be tested by the caller.
SkillPtr SkillResolver::LookUpSkill(int id) {
    if (DataManager* dm = DataManager::GetInstance())
        if (dm->HasDB<SkillDB>())
            if (auto db = dm->GetDB<SkillDB>()) return db->GetSkillByID(id);
    return nullptr;
}

[[gnu::cold]] void SkillResolver::AddLastTargetCards(ItemList& list,
                                                     const StatusPtr& playerStatus) {
    // A copy, so that the queued info keeps its full list; null cards and those failing the
    // conditions are erased from the copy, and the rest keep their order.
    ItemList kept = info_->lastTargetCards;
    for (size_t i = kept.size(); i-- > 0;)
        if (!kept[i] || !skill_->targetConditions->isTriggerConditionsSatisfied(
                            playerStatus, kept[i]->GetStatus()))
            kept.erase(kept.begin() + static_cast<long>(i));
    list.insert(list.end(), kept.begin(), kept.end());
}

[[gnu::cold]] void SkillResolver::AddSummonCards(ItemList& list, CardDrawOption drawOption,
                                                 CardManager& cards) {
    if (skill_->skillSelectType == SkillSelectType::AutoTarget) {
        ItemList summons;
        if (cards.librarySummonCard) {
            summons.push_back(cards.librarySummonCard);
            skill_->skillTargetType = UnitType::LibraryCard;
        }
        if (cards.discardSummonCard) {
            summons.push_back(cards.discardSummonCard);
            skill_->skillTargetType = UnitType::DiscardCard;
        }
        // The seed is offset by the skill's ID, so skills with different IDs draw from different
        // seeds.
        ItemList picked = ListRandomUtility::GetRandom(
            summons, targetCount_, static_cast<int>(SeedKey::SkillFireEffect) + skill_->ID, false);
        list.insert(list.end(), picked.begin(), picked.end());
    } else if (card_) {
        // A reference: the pile filled in below is stored on the card itself, not just used here.
        AT& pile = card_->dropPile;
        engine::Log::InfoOf([&pile] {
            return "UnitType.SummonCard card.uiFightItem.uiTargetPile " +
                   std::to_string(static_cast<int>(pile));
        });
        // A pile of 0 counts as not set yet and is derived from which summon card is being played.
        // A pile already set is left alone.
        if (static_cast<int>(pile) == 0) {
            if (card_ == cards.librarySummonCard) pile = AT::ToLibrary;
            if (card_ == cards.discardSummonCard) pile = AT::ToDiscard;
        }
        if (pile == AT::ToLibrary && cards.librarySummonCard) {
            list.push_back(cards.librarySummonCard);
            skill_->skillTargetType = UnitType::LibraryCard;
        } else if (pile == AT::ToDiscard && cards.discardSummonCard) {
            list.push_back(cards.discardSummonCard);
            skill_->skillTargetType = UnitType::DiscardCard;
        }
        // Replaces the list, dropping a summon card just added. It comes last because GetCards is
        // handed the skill with the select type and target type set above.
        if (AimValue(AT::TargetPile) > 0) {
            skill_->skillSelectType = SkillSelectType::AutoTarget;
            list = cards.GetCards(skill_, skillStatus_, Whole(AimValue(AT::TargetCount)),
                                  drawOption, false);
        }
    }
}

[[gnu::cold]] void SkillResolver::SelectCards(ItemList& list, AT destination) {
    engine::Log::InfoOf(
        [&list] { return "EventManager.SelectCard cards.Count = " + std::to_string(list.size()); });
    if (skill_->ID != kNoMarkCastSkill && card_ &&
        card_->GetStatus()->GetAttribute(AT::MarkCast) > 0) {
        // Set before the event below, since the same status is handed on with it.
        skillStatus_->SetAttribute(AT::MarkCast, 1);
        ItemList picked =
            ListRandomUtility::GetRandom(list, skill_->targetLeftCount, SeedKey::None, false);
        game_.OnCardSelectedEvent(picked, skill_, skillStatus_, destination, CardOption::None);
    } else {
        // Without a camp the unit stays null and the selection is still raised.
        CampManager* camp = CampManager::GetInstance();
        UnitPtr unit = camp ? camp->GetUnitByObjectID(game_.enemyCardUnitID) : nullptr;
        if (skill_->skillTargetType != UnitType::MiddleChooseCard)
            list = CardManager::SortCardsForUI(list);
        EventManager::SelectCard(list, skill_, skillStatus_, destination, CardOption::Battle, unit);
    }
}

std::vector<UnitPtr> SkillResolver::EnemySearch() {
    SlotManager* slots = SlotManager::GetInstance();
    CampManager* camp = CampManager::GetInstance();
    std::vector<UnitPtr> base;
    auto s = [&](AT a) { return AimValue(a); };
    // The first aim that matches wins. A marked unit that cannot be found leaves the base empty
    // with no fallback, whereas a behind or front aim without an attacker falls through to the
    // search by row.
    if (s(AT::TargetMarkUnit) > 0) {
        if (UnitPtr u = camp ? camp->GetUnitByObjectID(game_.enemyCardUnitID) : nullptr)
            base.push_back(u);
    } else if (s(AT::TargetSameDamageUnit) > 0) {
        // With no player the amount is 0, so units whose damage is 0 match.
        base = UnitsOfDamage(
            slots, game_.player ? Whole(game_.player->GetAttribute(AT::CurTargetDamage)) : 0);
    } else if (s(AT::TargetPosBehind) > 0 && attacker_) {
        base = SameColumn(slots, Whole(attacker_->GetAttribute(AT::PosRow)) + 1, attacker_);
    } else if (s(AT::TargetPosFront) > 0 && attacker_) {
        base = SameColumn(slots, Whole(attacker_->GetAttribute(AT::PosRow)) - 1, attacker_);
    } else if (slots) {
        // The same number is an index in one case and a count in the other: 2 means row 2 alone
        // with TargetPosOnlyOneRow, but rows 0 and 1 without it. As a count, 0 still gives row 0,
        // and 5 is capped to the three rows.
        const int row = Whole(s(AT::TargetPosRow));
        if (Whole(s(AT::TargetPosOnlyOneRow)) >= 1) {
            base = slots->GetUnits(row);
        } else {
            base = slots->GetUnits(0);
            for (int r = 1; r < std::min(row, 3); ++r) {
                UnitList more = slots->GetUnits(r);
                base.insert(base.end(), more.begin(), more.end());
            }
        }
    }
    if (skill_->exceptSelf)
        base.erase(std::remove(base.begin(), base.end(), attacker_), base.end());
    FilterByTargetConditions(base, true);
    engine::Log::InfoOf([&base] { return "targetEnemies.Count = " + std::to_string(base.size()); });
    if (base.empty()) return base;
    // Last targets leave before the extremes are sought, so the highest or lowest is found among
    // the units that remain.
    if (s(AT::ExceptLastTargetUnit) > 0) LeaveOut(base, game_.lastTargetUnits);
    if (s(AT::TargetHighestDamageUnit) > 0)
        KeepBy(base, AT::Damage, true, 0, true);
    else if (s(AT::TargetLowestDamageUnit) > 0)
        KeepBy(base, AT::Damage, false, 9999, true);
    else if (s(AT::TargetLowestHPUnit) > 0)
        KeepBy(base, AT::HealthPoint, false, 9999, false);
    else if (s(AT::TargetHighestHPUnit) > 0)
        KeepBy(base, AT::HealthPoint, true, 0, false);
    // Drawn after the narrowing, so units tied for an extreme are chosen between at random.
    std::vector<UnitPtr> picked = ListRandomUtility::GetRandom(
        base, targetCount_, static_cast<int>(SeedKey::SkillFireEffect) + skill_->ID, false);
    // Added after the draw, so units of the same name do not count against targetCount_.
    if (s(AT::TargetSameNameUnit) > 0 && slots) AddSameNamed(picked, slots);
    return picked;
}

[[gnu::cold]] std::vector<UnitPtr> SkillResolver::LastTargetUnits(SlotManager* slots) {
    std::vector<UnitPtr> out;
    // A chosen unit takes the place of the remembered last targets entirely.
    if (chosen_) {
        out.push_back(chosen_);
        FilterByTargetConditions(out, false);
    } else {
        out = game_.lastTargetUnits;
        for (const UnitPtr& u : out)
            if (u) {
                // Read whether or not the line is written, as reading notes the value.
                const float hp = u->GetAttribute(AT::HealthPoint);
                engine::Log::InfoOf([hp] { return "enemy.GetStatus() " + std::to_string(hp); });
            }
        FilterByTargetConditions(out, false);
    }
    // Just the first remaining target counts here, and the units behind it replace the whole list.
    // The conditions were tested on the targets, not on the units behind them.
    if (!out.empty() && AimValue(AT::TargetPosBehind) > 0) out = UnitsBehind(slots, out.front());
    return out;
}

[[gnu::cold]] std::vector<UnitPtr> SkillResolver::SelectedEnemies(SlotManager* slots) {
    std::vector<UnitPtr> out;
    // Takes precedence over the same-name aim and leaves the chosen unit itself out; with none
    // chosen the result is empty. Unlike in LastTargetUnits, the filter runs afterwards, so here
    // the units behind must meet the conditions.
    if (AimValue(AT::TargetPosBehind) > 0) {
        out = UnitsBehind(slots, chosen_);
    } else if (AimValue(AT::TargetSameNameUnit) > 0 && chosen_ && slots) {
        // The chosen unit is not pushed separately, as its own ID matches when the scan reaches it
        // on the board.
        for (int row = 0; row < 3; ++row)
            for (const UnitPtr& u : slots->GetUnits(row))
                if (u && u->ID == chosen_->ID) out.push_back(u);
    } else if (chosen_) {
        out.push_back(chosen_);
    }
    FilterByTargetConditions(out, true);
    return out;
}

}  // namespace tovran
