/*
 * Turns shared table records into cards of the running battle: a record is looked up and copied,
 * and only the copy receives levels, buffs, a position or an unlocked state, so the tables stay as
 * they were loaded. A missing table or record costs a warning and leaves a gap. Restoring a saved
 * turn depends on order: the piles are emptied, equipment goes on, the other piles are filled, the
 * hand is renumbered, and the two summon cards come last.
 */
#include "battle/CardManager.h"

#include <algorithm>
#include <map>
#include <string>

#include "battle/BattleServices.h"
#include "battle/CardManagerLocal.h"
#include "battle/GameManager.h"
#include "battle/SlotManager.h"
#include "data/BuffDB.h"
#include "data/DataManager.h"
#include "data/Item.h"
#include "data/ItemDB.h"
#include "data/ListRandomUtility.h"
#include "data/Unit.h"
#include "data/Utility.h"
#include "engine/core/Log.h"

// The card manager's rare work with the card and buff tables: the pools of
// cards a battle may offer, the cards restored from a saved turn, the mirror
// card's effects, and a card passed to a random other unit. It stands apart
// from CardManager.cpp so that the table lookups, the pools' maps and the
// random pick take none of the inlining room of the card moves there.

namespace tovran {

namespace {

using card_manager::Game;
using card_manager::Player;
using card_manager::Self;

// The catalogue card table of this scene, or null without a registry.
std::shared_ptr<ItemDB> Catalogue() {
    DataManager* registry = DataManager::GetInstance();
    if (!registry || !registry->HasDB<ItemDB>()) return nullptr;
    return registry->GetDB<ItemDB>();
}

// The clones are built in a list of their own and go behind whatever `to` already holds, so a
// caller that wants a replacement clears it first.
template <class List>
void AppendClones(List& to, const EffectList& from) {
    EffectList copies = CloneEffects(from);
    to.insert(to.end(), copies.begin(), copies.end());
}

}  // namespace

// Redirects the move in place. If another living unit stands in the row named by enemyCardUnitRow,
// the unit and the moment change and the destination stays as the caller set it. With no such
// unit, or no slot manager or game, the card goes to the library.
[[gnu::cold]] void CardManager::PassToAnotherUnit(Move& move) {
    GameManager* game = Game();
    SlotManager* slots = SlotManager::GetInstance();
    UnitList others = slots && game ? slots->GetUnits(game->enemyCardUnitRow) : UnitList{};
    std::erase_if(others, [&](const UnitPtr& u) {
        return !u || u->GetBasicAttribute(AttributeType::HealthPoint) <= 0 || u == move.unit;
    });
    if (others.empty()) {
        move.destination = AttributeType::ToLibrary;
        move.moment = Self(TriggerState::ToLibrary);
    } else {
        move.unit = ListRandomUtility::GetRandom(others, SeedKey::SkillFireEffect);
        if (game) game->enemyCardUnitID = move.unit->objectID;
        move.moment = Self(TriggerState::ToEnemy);
    }
}

// Empties all four effect lists before the lookup, so a copied card's effects are gone even when
// the catalogue record is missing. Only `effects` is refilled; the other three stay empty.
[[gnu::cold]] void CardManager::ResetMirrorCard(const ItemPtr& card) {
    card->desc = "ItemDesc342";
    card->effects.clear();
    card->libraryTopEffectsEnemy.clear();
    card->libraryTopEffectsPlayer.clear();
    card->effectsSummonCard.clear();
    std::shared_ptr<ItemDB> catalogue = Catalogue();
    ItemPtr original = catalogue ? catalogue->GetItemByID(kMirrorCardID) : nullptr;
    if (!original) {
        engine::Log::Warning("mirror card: catalogue card 342 is missing; its effects stay empty");
        return;
    }
    ItemPtr fresh = original->Clone();
    AppendClones(card->effects, fresh->effects);
}

// Only `effects` is emptied here. The other three lists are appended to, so they end up with the
// source's entries alone only if they were empty beforehand, as ResetMirrorCard leaves them.
[[gnu::cold]] void CardManager::CopyToMirrorCard(const ItemPtr& mirror, const ItemPtr& source) {
    mirror->effects.clear();
    mirror->desc = source->desc;
    AppendClones(mirror->effects, source->effects);
    AppendClones(mirror->libraryTopEffectsEnemy, source->libraryTopEffectsEnemy);
    AppendClones(mirror->libraryTopEffectsPlayer, source->libraryTopEffectsPlayer);
    AppendClones(mirror->effectsSummonCard, source->effectsSummonCard);
}

[[gnu::cold]] void CardManager::InitAllAvailableCards() {
    engine::Log::Info("InitAllAvailableCards");
    if (!allAvailableCards.empty()) return;
    std::shared_ptr<ItemDB> catalogue = Catalogue();
    if (!catalogue) {
        engine::Log::Warning("InitAllAvailableCards: no card table in this scene");
        return;
    }
    const std::vector<int> unlocked = BattleServices::GetUnlockedItemIDs();
    UnitPtr player = Player();
    // Without a player the character is 0, so only General cards and those whose owner has the
    // value 0 pass the owner test.
    const int character =
        player ? static_cast<int>(player->GetAttribute(AttributeType::CharacterType)) : 0;
    // Most catalogue cards join both lists: room for all of them at once.
    allCards.reserve(allCards.size() + catalogue->items.size());
    allAvailableCards.reserve(catalogue->items.size());
    // The filters narrow step by step: each copy joins allCards, an unlocked one with a fitting
    // owner joins allAvailableCards, and one that may also come up at random is filed by kind and
    // rarity. The lists and maps share the same copy.
    for (const ItemPtr& original : catalogue->items) {
        if (!original) continue;
        ItemPtr card = original->CloneForPool();
        card->UpdateStatus();
        allCards.push_back(card);
        const bool isUnlocked =
            original->itemState == ItemState::Unlock ||
            std::find(unlocked.begin(), unlocked.end(), original->ID) != unlocked.end();
        if (!isUnlocked) continue;
        // The copy is marked because the unlock may come from the ID list alone. This precedes the
        // owner test, so allCards shows another character's unlocked card as unlocked too.
        card->itemState = ItemState::Unlock;
        if (card->owner != CharacterClassType::General &&
            static_cast<int>(card->owner) != character)
            continue;
        allAvailableCards.push_back(card);
        if (card->cannotRandom) continue;
        // Content that leaves the kind attributes out is filed by the card's
        // own kind and rarity. The copy's basic values are the catalogue
        // card's, which is read every battle and answers from its own values
        // at once; the copy would combine them from nothing.
        int ability = static_cast<int>(original->GetBasicAttribute(AttributeType::CardAbilityType));
        if (ability == 0) ability = static_cast<int>(card->cardAbilityType);
        int rarity = static_cast<int>(original->GetBasicAttribute(AttributeType::CardRareType));
        if (rarity == 0) rarity = static_cast<int>(card->cardRareType);
        // The maps are keyed by ID: of two records with the same ID the later one takes the place,
        // though both stay in the lists. An unknown rarity is logged and the card left unfiled.
        auto file = [&](std::map<int, ItemPtr>& normal, std::map<int, ItemPtr>& advanced,
                        std::map<int, ItemPtr>& rarely) {
            switch (rarity) {
                case static_cast<int>(CardRareType::Normal):
                    normal[card->ID] = card;
                    break;
                case static_cast<int>(CardRareType::Advanced):
                    advanced[card->ID] = card;
                    break;
                case static_cast<int>(CardRareType::Rarely):
                    rarely[card->ID] = card;
                    break;
                default:
                    engine::Log::Error("CardRareType error");
                    break;
            }
        };
        switch (ability) {
            case static_cast<int>(CardAbilityType::Equip):
                file(allEquipNormalCards, allEquipAdvancedCards, allEquipRarelyCards);
                break;
            case static_cast<int>(CardAbilityType::Attack):
            case static_cast<int>(CardAbilityType::Skill):
                file(allNonEquipNormalCards, allNonEquipAdvancedCards, allNonEquipRarelyCards);
                break;
            // A curse is a valid kind without a map: it stays in the two lists and raises no
            // error.
            case static_cast<int>(CardAbilityType::Curse):
                break;
            default:
                engine::Log::Error("CardAbilityType error " + card->name);
                break;
        }
    }
}

// Lays the saved values over a catalogue copy, or returns null when the record is gone. The status
// is not rebuilt here; SetArchiveCards does that once it has set the position.
[[gnu::cold]] ItemPtr CardManager::StructToItem(const BattleServices::SavedCard& itemData) {
    std::shared_ptr<ItemDB> catalogue = Catalogue();
    ItemPtr original = catalogue ? catalogue->GetItemByID(itemData.itemID) : nullptr;
    if (!original) {
        engine::Log::Warning("StructToItem: card " + std::to_string(itemData.itemID) +
                             " is not in the catalogue; left out");
        return nullptr;
    }
    ItemPtr card = original->Clone();
    card->SetBasicAttribute(AttributeType::CardLevel, static_cast<float>(itemData.cardLevel));
    card->SetBasicAttribute(AttributeType::MaxCardLevel, static_cast<float>(itemData.maxCardLevel));
    // These two cards carry their damage over from the saved turn; any other keeps the
    // catalogue's.
    if (card->ID == 346 || card->ID == 322)
        card->SetBasicAttribute(AttributeType::Damage, static_cast<float>(itemData.damage));
    // The saved buffs are the whole set, so the copy must not bring the catalogue's own along.
    card->buffs.clear();
    DataManager* registry = DataManager::GetInstance();
    std::shared_ptr<BuffDB> buffTable =
        registry && registry->HasDB<BuffDB>() ? registry->GetDB<BuffDB>() : nullptr;
    for (const BattleServices::SavedBuff& saved : itemData.buffDatas) {
        BuffPtr buff = buffTable ? buffTable->GetBuffByID(saved.buffID) : nullptr;
        if (!buff) {
            engine::Log::Warning("StructToItem: buff " + std::to_string(saved.buffID) +
                                 " of card " + std::to_string(itemData.itemID) +
                                 " is not in the buff table; left out");
            continue;
        }
        // The saved times are written to a clone, since the table's buff serves other cards as
        // well.
        BuffPtr copy = buff->Clone();
        copy->times = saved.times;
        card->buffs.push_back(copy);
    }
    return card;
}

[[gnu::cold]] void CardManager::SetArchiveCards() {
    EmptyAllPiles();
    const BattleServices::Snapshot snapshot = BattleServices::GetSnapshot();
    // The piles were emptied before this test, so a snapshot without a started turn leaves them
    // empty.
    if (snapshot.gameTurn < 1) return;

    auto restore = [](const BattleServices::SavedCard& data, TargetPileType where) {
        ItemPtr card = StructToItem(data);
        if (!card) return card;
        // The position is written before UpdateStatus so that the rebuilt status already takes it
        // in.
        card->SetBasicAttribute(AttributeType::CurCardPosition, static_cast<float>(where));
        card->UpdateStatus();
        return card;
    };
    auto fill = [&](const std::vector<BattleServices::SavedCard>& datas, ItemList& pile,
                    TargetPileType where) {
        for (const BattleServices::SavedCard& data : datas)
            if (ItemPtr card = restore(data, where)) {
                pile.push_back(card);
                NotePileChange();
            }
    };
    for (const BattleServices::SavedCard& data : snapshot.equippedCardDatas)
        if (ItemPtr card = restore(data, TargetPileType::Equip)) PutOnEquipment(card, false);
    fill(snapshot.libraryCardDatas, libraryCards, TargetPileType::Library);
    fill(snapshot.handCardDatas, handCards, TargetPileType::Hand);
    fill(snapshot.discardCardDatas, discardCards, TargetPileType::Discard);
    fill(snapshot.playerCardDatas, playerCards, TargetPileType::Player);
    // Object ID 0 counts as a unit; only negative ones are passed over. A unit without saved cards
    // is skipped before unitCards is indexed for it.
    for (const BattleServices::SavedSlot& slot : snapshot.slotDatas)
        if (slot.objectID >= 0 && !slot.unitCardDatas.empty())
            fill(slot.unitCardDatas, unitCards[slot.objectID], TargetPileType::Unit);
    // The cards were appended straight to handCards, so the numbering is settled once, after the
    // last of them is in.
    RenumberHand();

    // A summon card stands on its pile with that pile's place, like one that
    // was moved there.
    auto summon = [&](const std::optional<BattleServices::SavedCard>& data, TargetPileType where) {
        if (!data || data->itemID <= 0) return ItemPtr{};
        return restore(*data, where);
    };
    librarySummonCard = summon(snapshot.librarySummonCardData, TargetPileType::Library);
    NotePileChange();
    discardSummonCard = summon(snapshot.discardSummonCardData, TargetPileType::Discard);
    NotePileChange();
}

}  // namespace tovran
