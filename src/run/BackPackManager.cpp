/*
 * Keeps the player's backpack as a list of effect entries, each owned card being an entry that
 * holds its card ID and, once raised, its level. Card objects are cloned from the card table and
 * tied to their entry through backpackEffect, while the piles in CardManager hold the cards in
 * play. Result and quantity events lead either to a choice, answered through
 * OnCardSelectedOptionEvent, or straight to the remove, replace, level-up and reward methods.
 * Those ask ShopOpen first: in an open shop gains, removals and replacements reach the entries at
 * once, while rewards outside it get entries only at battle end. Awake must run before other
 * systems can call in through the hooks, and OnEnable before events arrive.
 */
#include "run/BackPackManager.h"

#include <algorithm>
#include <cmath>

#include "battle/CampManager.h"
#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "battle/GameServices.h"
#include "bridge/InterfaceView.h"
#include "data/BackPackDB.h"
#include "data/Data.h"
#include "data/DataManager.h"
#include "data/Item.h"
#include "data/ItemDB.h"
#include "data/ListRandomUtility.h"
#include "data/RecordServices.h"
#include "data/TextManager.h"
#include "data/Unit.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "run/ArchiveManager.h"
#include "run/RunHelpers.h"
#include "run/RunServices.h"
#include "run/ScoreManager.h"
#include "run/ShopManager.h"

namespace tovran {

namespace {
using run::NewEffect;
using run::Table;
using run::Truncated;
using AT = AttributeType;

// Null cards are dropped here, so lists built through this helper can be read without a null
// check, as GetGroupCardsByType and GetCanLevelUpBackpackCards do.
void Append(ItemList& out, const ItemList& list) {
    for (const ItemPtr& c : list)
        if (c) out.push_back(c);
}

// Compares pointers, not IDs: two clones of the same card count as different cards.
bool Contains(const ItemList& list, const ItemPtr& card) {
    return std::find(list.begin(), list.end(), card) != list.end();
}

// The list follows the map's ascending ID order, so a seeded draw from an unchanged pool meets the
// cards in the same order.
ItemList PoolList(const std::map<int, ItemPtr>& pool) {
    ItemList out;
    for (const auto& [id, card] : pool)
        if (card) out.push_back(card);
    return out;
}

// A unitObjectID of -1 means that the card lies under no unit; GetAllItemUIInfo passes a real
// object ID for the cards in unitCards.
ItemUIInfoPtr Info(const ItemPtr& card, UnitType from, int unitObjectID = -1) {
    auto info = std::make_shared<ItemUIInfo>();
    info->item = card;
    info->cardFrom = from;
    info->unitObjectID = unitObjectID;
    return info;
}

// A card's rarity: its basic attribute when content set one, else the record's.
int RareOf(const Item& card) {
    const int basic = Truncated(card.GetBasicAttribute(AT::CardRareType));
    return basic > 0 ? basic : static_cast<int>(card.GetCardRareType());
}

// Wraps a bare skill ID in the data record that FireSkill takes, with a plain value of 1.
DataPtr SkillData(int skillID) {
    auto d = MakeData(DataType::Skill, skillID, 1);
    d->valueType = ValueType::Value;
    return d;
}
}  // namespace

// ---- Lifecycle ---------------------------------------------------------------------

void BackPackManager::Awake() {
    Singleton<BackPackManager>::Awake();
    RunServices::Hooks& run = RunServices::Get();
    // The hooks look the manager up at the moment of the call instead of capturing this. With no
    // instance they do nothing, and the two reward hooks give an empty list, so a hook may outlive
    // the manager.
    run.setItemEffects = [](const EffectList& effects) {
        if (BackPackManager* m = GetInstance()) m->SetItemEffects(effects);
    };
    run.setCoin = [](int change) {
        if (BackPackManager* m = GetInstance()) m->SetCoin(change);
    };
    run.removeCardsByType = [](CardAbilityType type) {
        // Outside a fight the cards passed here are fresh clones. They still carry the pointer to
        // their real entry, and that pointer is what RemoveCardsByType erases by.
        if (BackPackManager* m = GetInstance())
            m->RemoveCardsByType(m->GetGroupCardsByType(CardAbilityType::All), type);
    };
    run.showUnlockCards = [] {
        if (BackPackManager* m = GetInstance()) m->ShowUnlockCards();
    };
    GameServices::Hooks& game = GameServices::Get();
    game.setCoin = [](int change) {
        if (BackPackManager* m = GetInstance()) m->SetCoin(change);
    };
    game.startRewardCards = [](int count, float rarely, float advanced) {
        BackPackManager* m = GetInstance();
        // Cards asked for through this hook get no forced level-up; the rolled chance and the
        // player's attributes in StartRewardCards still decide. The rarity argument is not read
        // there.
        return m ? m->StartRewardCards(count, rarely, advanced, false, CardRareType::Normal)
                 : ItemList{};
    };
    game.startRewardEquips = [](int count, float rarely, float advanced) {
        BackPackManager* m = GetInstance();
        return m ? m->StartRewardEquips(count, rarely, advanced) : ItemList{};
    };
}

// Fills one slot of a hook table that the caller owns and leaves its other slots as they are.
void BackPackManager::AddBattleHooks(BattleServices::Hooks& hooks) {
    hooks.getBackpackCards = [] {
        BackPackManager* m = GetInstance();
        return m ? m->GetBackpackCards(false) : ItemList{};
    };
}

// In the "Main" scene, or with no scene at all, uiManager keeps its earlier value. The methods
// below ask InterfaceView::Current() at each use instead of relying on this member.
void BackPackManager::Start() {
    engine::Scene* scene = engine::Scenes::Current();
    if (scene && scene->name() != "Main") uiManager = InterfaceView::Current();
}

void BackPackManager::OnEnable() {
    EventManager::OnResultEvent.Join(this, &BackPackManager::OnResultEvent);
    EventManager::OnCardSelectedOptionEvent.Join(this, &BackPackManager::OnCardSelectedOptionEvent);
    EventManager::OnItemQuantityChangeEvent.Join(this, &BackPackManager::OnItemQuantityChangeEvent);
    EventManager::OnMoveCardEvent.Join(this, &BackPackManager::OnMoveCardEvent);
    EventManager::OnUnlockCardEvent.Join(this, &BackPackManager::OnUnlockCardEvent);
}

// Must mirror OnEnable: a handler joined there and not left here would still be called on a
// disabled manager, and would be joined a second time at the next enable.
void BackPackManager::OnDisable() {
    EventManager::OnResultEvent.Leave(this, &BackPackManager::OnResultEvent);
    EventManager::OnCardSelectedOptionEvent.Leave(this,
                                                  &BackPackManager::OnCardSelectedOptionEvent);
    EventManager::OnItemQuantityChangeEvent.Leave(this,
                                                  &BackPackManager::OnItemQuantityChangeEvent);
    EventManager::OnMoveCardEvent.Leave(this, &BackPackManager::OnMoveCardEvent);
    EventManager::OnUnlockCardEvent.Leave(this, &BackPackManager::OnUnlockCardEvent);
}

// ---- Neighbours ----------------------------------------------------------------------

bool BackPackManager::ShopOpen() {
    // A shop manager that exists is not enough; its state must be Normal. This answer decides
    // whether a change is written to the backpack entries at once, so it is asked anew at each
    // step.
    ShopManager* shop = ShopManager::GetInstance();
    return shop && shop->shopState == ShopState::Normal;
}

// The unit of the running game goes before the one in the camp. Null when neither exists, so
// callers have to check before they read attributes.
UnitPtr BackPackManager::Player() {
    GameManager* game = GameManager::GetInstance();
    if (game && game->player) return game->player;
    CampManager* camp = CampManager::GetInstance();
    return camp ? camp->player : nullptr;
}

// Null without a card table or for an ID it does not hold. Callers clone the result before they
// change it or give it to the player, which keeps the catalogue record as it was.
ItemPtr BackPackManager::FindCard(int itemID) {
    auto cards = Table<ItemDB>();
    return cards ? cards->GetItemByID(itemID) : nullptr;
}

// ---- Store and queries -----------------------------------------------------------------

EffectList& BackPackManager::ItemEffects() {
    // The result is a reference to whichever list is current: the archive's while a run is loaded,
    // else the manager's own. Entries are not moved between the two, so don't keep the reference
    // across a change of archive.
    ArchiveManager* archive = ArchiveManager::GetInstance();
    if (archive && archive->currentArchive) return archive->currentArchive->itemEffects;
    return ownEffects_;
}

void BackPackManager::SetItemEffects(const EffectList& effects) {
    EffectList& list = ItemEffects();
    // The caller may pass the very list that ItemEffects returns, in which case there is nothing
    // to copy. The coin display is refreshed either way, with a change of 0.
    if (&list != &effects) list = effects;
    if (InterfaceView* ui = InterfaceView::Current()) ui->ShowCoin(Truncated(GetCoin()), 0);
}

// The first Item record in the entry decides which card it stands for. Null means that the entry
// has no status or stands for no card, and callers then pass over it.
DataPtr BackPackManager::GetEffectItemData(const EffectPtr& effect) {
    if (!effect || !effect->status) return nullptr;
    for (const DataPtr& d : effect->status->list)
        if (d && d->dataType == DataType::Item) return d;
    return nullptr;
}

// One entry is one copy, so three entries with the same card ID count as 3. The value stored
// beside the ID plays no part.
int BackPackManager::GetItemCount(int ID) {
    int n = 0;
    for (const EffectPtr& e : ItemEffects())
        if (DataPtr d = GetEffectItemData(e); d && d->ID == ID) ++n;
    return n;
}

ItemList BackPackManager::GetBackpackCards(bool showCards) {
    return GetEffectCards(ItemEffects(), showCards);
}

// Tells two kinds of null apart: an entry without an Item record is passed over silently, while an
// ID that the card table lacks is logged. The result is the table's own record, not a clone.
ItemPtr BackPackManager::CatalogueCardOf(const ItemDB& table, const EffectPtr& entry) {
    DataPtr item = GetEffectItemData(entry);
    if (!item) return nullptr;
    ItemPtr original = table.GetItemByID(item->ID);
    if (!original)
        engine::Log::Warning("GetBackpackCards: card " + std::to_string(item->ID) +
                             " is not in the card table; skipped");
    return original;
}

// Gives the catalogue records without cloning, for callers that only read. A level stored on an
// entry is therefore not visible in the result; GetBackpackCards applies it.
std::vector<std::shared_ptr<const Item>> BackPackManager::GetBackpackCatalogueCards() {
    std::vector<std::shared_ptr<const Item>> out;
    auto table = Table<ItemDB>();
    if (!table) return out;
    for (const EffectPtr& entry : ItemEffects())
        if (ItemPtr original = CatalogueCardOf(*table, entry)) out.push_back(std::move(original));
    return out;
}

// Rebuilds playable cards from entries: clone the catalogue card, lay the entry's stored
// attributes over it, then update its status. With showCards true, equipment is left out.
ItemList BackPackManager::GetEffectCards(const EffectList& entries, bool showCards) {
    ItemList out;
    auto table = Table<ItemDB>();
    if (!table) return out;
    for (const EffectPtr& entry : entries) {
        ItemPtr original = CatalogueCardOf(*table, entry);
        if (!original) continue;
        if (showCards && original->cardAbilityType == CardAbilityType::Equip) continue;
        ItemPtr clone = original->Clone();
        // This is how a raised level survives: an entry storing CardLevel 1 gives a clone whose
        // basic CardLevel comes from that record. The data is cloned first because affectType is
        // changed, which must not reach the stored entry. The entry's status cannot be null here,
        // since CatalogueCardOf found an Item record in it.
        for (const DataPtr& d : entry->status->GetDataByType(DataType::Attribute)) {
            DataPtr copy = d->Clone();
            copy->affectType = AffectType::Self;
            clone->basicStatus->AddData(copy);
        }
        // The link back to the entry lets DropEntry and RemoveCardsByType find the exact copy
        // later, even when several entries hold the same card ID.
        clone->backpackEffect = entry;
        clone->UpdateStatus();
        out.push_back(clone);
    }
    return out;
}

// Covers the four piles and the cards lying under units. Equipped cards are not part of it;
// GetGroupCardsByType adds them itself.
ItemList BackPackManager::GetBattleBackpackCards() const {
    ItemList out;
    CardManager* cards = CardManager::GetInstance();
    if (!cards) return out;
    Append(out, cards->libraryCards);
    Append(out, cards->discardCards);
    Append(out, cards->handCards);
    Append(out, cards->playerCards);
    for (const auto& [id, under] : cards->unitCards) Append(out, under);
    return out;
}

ItemList BackPackManager::GetGroupCardsByType(CardAbilityType type) {
    ItemList source;
    ArchiveManager* archive = ArchiveManager::GetInstance();
    // In a fight the piles hold the live cards, so those objects are returned. At other times the
    // result is made of clones built from the entries, and a change to such a clone does not reach
    // the backpack.
    const bool fight = archive && archive->currentArchive &&
                       archive->currentArchive->archiveState == ArchiveState::Fight;
    if (!fight) {
        source = GetBackpackCards(false);
    } else {
        source = GetBattleBackpackCards();
        if (CardManager* cards = CardManager::GetInstance()) Append(source, cards->equippedCards);
    }
    if (type == CardAbilityType::All) return source;
    ItemList out;
    for (const ItemPtr& c : source)
        if (c->cardAbilityType == type) out.push_back(c);
    return out;
}

// Leaves out equipment and cards under units, and bars a card whose basic CannotRemove is above 0.
// The result is a list of bare cards with no note of their pile, which is why the removal handler
// has to look the pile up again.
ItemList BackPackManager::GetCanRemoveBackpackCards() const {
    ItemList out;
    CardManager* cards = CardManager::GetInstance();
    if (!cards) return out;
    for (const ItemList* pile :
         {&cards->libraryCards, &cards->discardCards, &cards->handCards, &cards->playerCards})
        for (const ItemPtr& c : *pile)
            if (c && c->GetBasicAttribute(AT::CannotRemove) <= 0) out.push_back(c);
    return out;
}

ItemList BackPackManager::GetCanLevelUpBackpackCards() const {
    ItemList all;
    CardManager* cards = CardManager::GetInstance();
    if (!cards) return all;
    Append(all, cards->libraryCards);
    Append(all, cards->discardCards);
    Append(all, cards->handCards);
    Append(all, cards->playerCards);
    // Cards under units can be raised in a fight but are not offered in the shop.
    if (!ShopOpen())
        for (const auto& [id, under] : cards->unitCards) Append(all, under);
    ItemList out;
    // A negative MaxCardLevel means that no further level is possible, while 0 still allows one: a
    // card at 0 is offered, levelled once, set to -1 and no longer listed.
    for (const ItemPtr& c : all)
        if (c->GetStatus()->GetAttribute(AT::MaxCardLevel) >= 0) out.push_back(c);
    return out;
}

ItemUIInfoList BackPackManager::GetItemUIInfos(const ItemList& items, CardOption option,
                                               UnitType cardFrom, int unitObjectID) const {
    ItemUIInfoList out;
    for (const ItemPtr& c : items) {
        if (!c) continue;
        // The option picks the filter. A level-up needs room to rise and a card without
        // KeyWordVanish. Other options except None leave out cards marked CannotRemove, so a
        // replacement, which also takes the card away, respects that mark too.
        if (option == CardOption::CardLevelUp) {
            if (c->GetBasicAttribute(AT::MaxCardLevel) < 0) continue;
            if (c->GetStatus()->GetAttribute(AT::KeyWordVanish) > 0) continue;
        } else if (option != CardOption::None) {
            if (c->GetBasicAttribute(AT::CannotRemove) > 0) continue;
        }
        out.push_back(Info(c, cardFrom, unitObjectID));
    }
    return out;
}

ItemUIInfoList BackPackManager::GetAllItemUIInfo(CardOption option, bool haveEquip) const {
    ItemUIInfoList out;
    CardManager* cards = CardManager::GetInstance();
    if (!cards) return out;
    auto add = [&out](const ItemUIInfoList& part) {
        out.insert(out.end(), part.begin(), part.end());
    };
    // Each pile is tagged with its own UnitType because RemoveCardFrom and ChangeCardFrom are
    // later told the pile through cardFrom. The order matters as well: code that stops at the
    // first matches takes from the library first and from equipment last.
    add(GetItemUIInfos(cards->libraryCards, option, UnitType::LibraryCard, -1));
    add(GetItemUIInfos(cards->discardCards, option, UnitType::DiscardCard, -1));
    add(GetItemUIInfos(cards->handCards, option, UnitType::HandCard, -1));
    add(GetItemUIInfos(cards->playerCards, option, UnitType::PlayerCard, -1));
    for (const auto& [objectID, under] : cards->unitCards)
        add(GetItemUIInfos(under, option, UnitType::EnemyCard, objectID));
    if (haveEquip) add(GetItemUIInfos(cards->equippedCards, option, UnitType::Equip, -1));
    return out;
}

// Groups equal cards into one entry with a count for display. The first copy met stands for its
// group, and groups keep the order in which they were first seen.
ItemUIInfoList BackPackManager::GetMergeAllItemUIInfos(const ItemList& items) {
    ItemUIInfoList out;
    TextManager* texts = TextManager::GetInstance();
    // Without a TextManager the raw description is compared instead of the built text.
    auto text = [texts](const ItemPtr& c) { return texts ? texts->GetDesc(c, false) : c->desc; };
    for (const ItemPtr& c : items) {
        if (!c) continue;
        const std::string desc = text(c);
        // The ID alone is not enough, since copies can differ in level or cost. Two copies at
        // level 0 and one at level 1 give two entries, with counts 2 and 1.
        auto same = std::find_if(out.begin(), out.end(), [&](const ItemUIInfoPtr& e) {
            const ItemPtr& o = e->item;
            return o->ID == c->ID && o->GetName() == c->GetName() && text(o) == desc &&
                   o->GetBasicAttribute(AT::CostEnergy) == c->GetBasicAttribute(AT::CostEnergy) &&
                   o->GetBasicAttribute(AT::CardLevel) == c->GetBasicAttribute(AT::CardLevel);
        });
        if (same != out.end()) {
            ++(*same)->count;
            continue;
        }
        c->UpdateStatus();
        ItemUIInfoPtr entry = std::make_shared<ItemUIInfo>();
        entry->item = c;
        entry->count = 1;
        entry->unitObjectID = -1;
        out.push_back(entry);
    }
    return out;
}

// Equipment is left out of the draw, and cards that the option does not allow have already been
// filtered away.
ItemUIInfoList BackPackManager::GetEventRandomCards(CardOption option, int count) const {
    return ListRandomUtility::GetRandom(GetAllItemUIInfo(option, false), count, SeedKey::Event,
                                        false);
}

// Takes every matching copy, equipment included, where GetEventRandomCards leaves equipment out.
ItemUIInfoList BackPackManager::GetEventItemsByID(CardOption option, int itemID) const {
    ItemUIInfoList out;
    for (const ItemUIInfoPtr& info : GetAllItemUIInfo(option, true))
        if (info->item && info->item->ID == itemID) out.push_back(info);
    return out;
}

// Matches by ID, so any clone or catalogue record of a worn piece counts as equipped, not just the
// worn object itself.
bool BackPackManager::IsEquippedCard(const ItemPtr& card) const {
    CardManager* cards = CardManager::GetInstance();
    if (!card || !cards) return false;
    for (const ItemPtr& e : cards->equippedCards)
        if (e && e->ID == card->ID) return true;
    return false;
}

// Null cards are skipped, so the result can be shorter than the input and positions need not
// match.
ItemList BackPackManager::GetCloneCards(const ItemList& cards) {
    ItemList out;
    for (const ItemPtr& c : cards) {
        if (!c) continue;
        ItemPtr clone = c->Clone();
        clone->UpdateStatus();
        out.push_back(clone);
    }
    return out;
}

// ---- Coins ------------------------------------------------------------------------------

float BackPackManager::GetCoin() const {
    UnitPtr player = Player();
    return player ? player->GetBasicAttribute(AT::Coin) : 0.0f;
}

// The argument is a difference, not a new total: positive for a gain, negative for a cost. Only
// gains pass through the player's gold attributes and into the score.
void BackPackManager::SetCoin(int change) {
    UnitPtr player = Player();
    if (!player) {
        engine::Log::Warning("SetCoin: no player unit; coins unchanged");
        return;
    }
    if (change >= 0) {
        const float discount = player->GetAttribute(AT::RewardGoldDiscount);
        // CannotGainGold stops a gain before the score, the total or the display is touched. Costs
        // never reach this check.
        if (player->GetAttribute(AT::CannotGainGold) > 0) return;
        // RewardGoldDiscount is a percentage of the gain: at 120 a gain of 50 becomes 60, at 80 a
        // gain of 33 becomes 26 after truncation, and at 100 it is unchanged. The score then
        // counts the adjusted amount.
        change = Truncated(discount * static_cast<float>(change) / 100.0f);
        if (ScoreManager* score = ScoreManager::GetInstance())
            score->SetScoreValue(ScoreType::CoinCount, change);
    }
    const float coins = player->GetBasicAttribute(AT::Coin) + static_cast<float>(change);
    player->SetBasicAttribute(AT::Coin, coins);
    player->UpdateStatus();
    if (InterfaceView* ui = InterfaceView::Current()) ui->ShowCoin(Truncated(coins), change);
    // What the player can afford has just changed, so the open shop has to recolour its prices.
    if (ShopOpen()) RunServices::UpdateShopCardsCostColor();
}

// ---- Card operations ---------------------------------------------------------------------

EffectPtr BackPackManager::AddItemEffect(const ItemPtr& item) {
    if (!item) return nullptr;
    EffectPtr entry = NewEffect();
    entry->status->AddData(DataType::Item, item->ID, 0);
    const int level = Truncated(item->GetBasicAttribute(AT::CardLevel));
    if (level > 0) entry->status->SetAttribute(AT::CardLevel, static_cast<float>(level));
    ItemEffects().push_back(entry);
    return entry;
}

// Removes exactly the copy this card is tied to, by pointer, and leaves other entries with the
// same ID. The link is cleared even if the entry was no longer in the list, so a second call does
// nothing.
void BackPackManager::DropEntry(const ItemPtr& card) {
    if (!card || !card->backpackEffect) return;
    EffectList& list = ItemEffects();
    auto it = std::find(list.begin(), list.end(), card->backpackEffect);
    if (it != list.end()) list.erase(it);
    card->backpackEffect.reset();
}

// The position stored on the card and the pile that holds it have to agree, so both are set here,
// and the pile change is announced once the card is in. The backpack entries are not touched.
void BackPackManager::JoinLifePile(const ItemPtr& card) {
    CardManager* cards = CardManager::GetInstance();
    if (!cards || !card) return;
    card->SetBasicAttribute(AT::CurCardPosition, static_cast<float>(TargetPileType::Library));
    cards->libraryCards.push_back(card);
    cards->NotePileChange();
}

// The trigger flag goes on to PutOnEquipment. New rewards pass true, while EquipItems passes false
// for pieces the player already owned.
void BackPackManager::PutOn(const ItemPtr& card, bool trigger) {
    CardManager* cards = CardManager::GetInstance();
    if (!cards || !card) return;
    card->SetBasicAttribute(AT::CurCardPosition, static_cast<float>(TargetPileType::Equip));
    cards->PutOnEquipment(card, trigger);
}

// Gives a card and its entry in one step. In the shop this can't be left to the battle-end check
// that RewardCard makes, so the entry is added here whatever the game state.
void BackPackManager::GainInShop(const ItemPtr& card, bool trigger) {
    if (!card) return;
    if (card->cardAbilityType == CardAbilityType::Equip) {
        PutOn(card, trigger);
    } else {
        JoinLifePile(card);
    }
    card->backpackEffect = AddItemEffect(card);
}

// Takes cards out of their piles, and out of the backpack entries only while the shop is open. The
// infos must carry the right cardFrom, because this method does not search for the pile.
void BackPackManager::RemoveCards(const ItemUIInfoList& infos) {
    CardManager* cards = CardManager::GetInstance();
    for (const ItemUIInfoPtr& info : infos) {
        if (!info || !info->item) continue;
        if (cards) cards->RemoveCardFrom(info->cardFrom, {info->item});
        if (ShopOpen()) DropEntry(info->item);
    }
    EventManager::ShowCard(infos, CardOption::Remove);
}

// Works on the entries alone and leaves the piles as they are. The type is compared as it stands,
// so All is no wildcard here as it is in GetGroupCardsByType.
void BackPackManager::RemoveCardsByType(const ItemList& cards, CardAbilityType type) {
    EffectList& list = ItemEffects();
    for (const ItemPtr& c : cards) {
        if (!c || c->cardAbilityType != type || !c->backpackEffect) continue;
        auto it = std::find(list.begin(), list.end(), c->backpackEffect);
        if (it != list.end()) list.erase(it);
    }
}

// Sets the level to 1 instead of adding to it, since it is meant for newly cloned cards;
// LevelUpCard raises cards in play. MaxCardLevel is read from the computed status, so UpdateStatus
// must run before this call, and again after it for the new level to take effect.
void BackPackManager::LevelUp(const ItemPtr& card) {
    card->SetBasicAttribute(AT::CardLevel, 1);
    if (Truncated(card->GetStatus()->GetAttribute(AT::MaxCardLevel)) == 0)
        card->SetBasicAttribute(AT::MaxCardLevel, -1);
}

void BackPackManager::LevelUpCard(const ItemUIInfoPtr& info) {
    if (!info || !info->item) return;
    const ItemPtr& card = info->item;
    // The copy is taken before anything changes, so the display can show the card before and
    // after.
    info->beforeItem = card->Clone();
    info->beforeItem->UpdateStatus();
    // A card at level 0 with MaxCardLevel 0 goes to level 1, and its basic maximum becomes -1,
    // which the level-up filters read as no more room.
    const float level = card->GetBasicAttribute(AT::CardLevel) + 1;
    card->SetBasicAttribute(AT::CardLevel, level);
    if (Truncated(card->GetStatus()->GetAttribute(AT::MaxCardLevel)) == 0)
        card->SetBasicAttribute(AT::MaxCardLevel, -1);
    card->UpdateStatus();
    if (card->backpackEffect) {
        // The entry must take the new level too, or the next rebuild by GetEffectCards would bring
        // the card back at its old one. A card without an entry gets its level stored later by
        // AddItemEffect.
        card->backpackEffect->status->SetAttribute(AT::CardLevel, level);
        card->backpackEffect->status->SetAttribute(AT::MaxCardLevel, -1);
    }
}

// Returns a new list, so callers may erase from it without changing the pools. The cards in it are
// still shared with the pools and have to be cloned before use. Any band other than Rarely and
// Advanced gives the Normal pool.
ItemList BackPackManager::RarePool(CardRareType band, bool equipment) const {
    CardManager* cards = CardManager::GetInstance();
    if (!cards) return {};
    switch (band) {
        case CardRareType::Rarely:
            return PoolList(equipment ? cards->allEquipRarelyCards : cards->allNonEquipRarelyCards);
        case CardRareType::Advanced:
            return PoolList(equipment ? cards->allEquipAdvancedCards
                                      : cards->allNonEquipAdvancedCards);
        default:
            return PoolList(equipment ? cards->allEquipNormalCards : cards->allNonEquipNormalCards);
    }
}

ItemList BackPackManager::ReplacementPool(CardOption option, const ItemPtr& old) const {
    // One step up: Normal leads to Advanced, while Advanced and Rarely both lead to Rarely. The
    // old card is read here, so it must not be null for this option.
    if (option == CardOption::ReplaceMoreRare) {
        const bool normal = RareOf(*old) == static_cast<int>(CardRareType::Normal);
        return RarePool(normal ? CardRareType::Advanced : CardRareType::Rarely, false);
    }
    // For the other options the old card's rarity does not matter: the three bands are joined,
    // from the equipment pools for ReplaceEquip and from the other pools otherwise.
    const bool equipment = option == CardOption::ReplaceEquip;
    ItemList pool = RarePool(CardRareType::Normal, equipment);
    Append(pool, RarePool(CardRareType::Advanced, equipment));
    Append(pool, RarePool(CardRareType::Rarely, equipment));
    return pool;
}

void BackPackManager::ReplaceCards(const ItemUIInfoList& infos, CardOption option) {
    const int n = static_cast<int>(infos.size());
    ItemList picks;
    if (option == CardOption::ReplaceMoreRare) {
        // The pool depends on each card's own rarity, so the draws are made one by one. Something
        // is pushed for every info, even an empty one, to keep picks and infos at the same index.
        for (const ItemUIInfoPtr& info : infos) {
            ItemList pool = info && info->item ? ReplacementPool(option, info->item) : ItemList{};
            picks.push_back(ListRandomUtility::GetRandom(pool, SeedKey::Event));
        }
    } else {
        // These options share one pool, so a single draw serves the whole list; the first card
        // only shows that there is something to replace.
        const ItemPtr first = n > 0 && infos[0] ? infos[0]->item : nullptr;
        picks = ListRandomUtility::GetRandom(first ? ReplacementPool(option, first) : ItemList{}, n,
                                             SeedKey::Event, false);
        if (option == CardOption::ReplaceEquip) {
            while (static_cast<int>(picks.size()) < n) {
                auto backpack = Table<BackPackDB>();
                picks.push_back(backpack ? FindCard(backpack->replaceEquipID) : nullptr);
            }
        }
    }
    CardManager* cards = CardManager::GetInstance();
    for (int i = 0; i < n; ++i) {
        const ItemUIInfoPtr& info = infos[static_cast<size_t>(i)];
        if (!info || !info->item) continue;
        // A pool with too few cards leaves the rest of the cards as they are.
        if (i >= static_cast<int>(picks.size()) || !picks[static_cast<size_t>(i)]) {
            engine::Log::InfoOf([&] {
                return "ReplaceCards: no replacement left for card " +
                       std::to_string(info->item->ID) + "; kept";
            });
            continue;
        }
        const ItemPtr old = info->item;
        ItemPtr fresh = picks[static_cast<size_t>(i)]->Clone();
        if (option == CardOption::ReplaceAndLevelUp) {
            // LevelUp reads the computed maximum, so the clone's status has to be brought up to
            // date first.
            fresh->UpdateStatus();
            LevelUp(fresh);
        }
        // The new card takes over the old one's recorded position, so it stays in the same pile in
        // its own record as well.
        fresh->SetBasicAttribute(
            AT::CurCardPosition,
            static_cast<float>(Truncated(old->GetStatus()->GetAttribute(AT::CurCardPosition))));
        fresh->UpdateStatus();
        // The infos are changed in place: after the loop they carry both the old and the new card
        // for the ShowCard event.
        info->beforeItem = old;
        info->item = fresh;
        if (cards) cards->ChangeCardFrom(old, fresh, static_cast<int>(info->cardFrom));
        // The test comes before DropEntry, which clears the link. A card that had no entry passes
        // none on, and outside the shop the entries stay as they are.
        if (ShopOpen() && old->backpackEffect) {
            DropEntry(old);
            fresh->backpackEffect = AddItemEffect(fresh);
        }
    }
    EventManager::ShowCard(infos, CardOption::Replace);
}

// Puts one gained card into play, shows it and, when the time is right, records it. In the shop
// GainInShop does the giving and the recording, and nothing is shown from here.
void BackPackManager::RewardCard(const ItemPtr& item, const engine::Vec3& pos) {
    if (!item) return;
    if (ShopOpen()) {
        GainInShop(item);
        return;
    }
    const bool equipment = item->cardAbilityType == CardAbilityType::Equip;
    if (equipment) {
        PutOn(item, true);
    } else {
        JoinLifePile(item);
    }
    InterfaceView* ui = InterfaceView::Current();
    // An open choose panel shows the card itself, starting from pos; otherwise the ShowCard event
    // carries the position along.
    if (ui && ui->HaveChoosePanel()) {
        ui->ShowFightRewardUIItem(item, pos);
    } else {
        ItemUIInfoPtr info = Info(item, equipment ? UnitType::Equip : UnitType::LibraryCard);
        info->pos = pos;
        EventManager::ShowCard({info}, CardOption::Reward);
    }
    GameManager* game = GameManager::GetInstance();
    // A card gained in mid-battle stays in the piles without an entry. Only a reward given once
    // the battle has ended is recorded here as owned.
    if (game && game->gameState == GameState::BattleEnd) item->backpackEffect = AddItemEffect(item);
}

// Outside the shop the destination decides for the whole list, so equipment and other cards must
// not be mixed in one call. In the shop it is not used, since GainInShop looks at each card's
// type.
void BackPackManager::RewardCards(const ItemList& items, AttributeType destination) {
    if (ShopOpen()) {
        for (const ItemPtr& c : items) GainInShop(c);
        if (InterfaceView* ui = InterfaceView::Current()) ui->ShowRewardCards(items);
        return;
    }
    for (const ItemPtr& c : items) {
        if (!c) continue;
        if (destination == AT::ToEquip) {
            PutOn(c, true);
        } else {
            JoinLifePile(c);
        }
    }
    // OnMoveCardEvent in this class also hears this event, but it acts only on moves from
    // MiddleChooseCard. The entries are therefore added below, and not twice.
    EventManager::MoveCard(items, UnitType::RewardCard, destination, nullptr, nullptr);
    GameManager* game = GameManager::GetInstance();
    if (game && game->gameState == GameState::BattleEnd)
        for (const ItemPtr& c : items)
            if (c) c->backpackEffect = AddItemEffect(c);
}

// Puts the owned equipment back on from the entries, for instance when the piles are new. The
// trigger is off for these pieces, and the player's status is updated once, after the last of
// them.
void BackPackManager::EquipItems() {
    CardManager* cards = CardManager::GetInstance();
    for (const ItemPtr& c : GetBackpackCards(false))
        if (c->cardAbilityType == CardAbilityType::Equip && cards) PutOn(c, false);
    if (UnitPtr player = Player()) player->UpdateStatus();
}

// Counts entries of any kind, not just cards, and acts when exactly one is left. The return value
// tells the caller whether the end of the game has been set going.
bool BackPackManager::CheckDeath() {
    if (ItemEffects().size() != 1) return false;
    if (UnitPtr player = Player()) player->SetUnitState(UnitState::Dead);
    if (GameManager* game = GameManager::GetInstance()) {
        // The game manager runs the delay when there is one; otherwise this object runs its own,
        // so GameOver is still raised after the wait.
        game->StartGameOverDelay();
    } else {
        StartSequence("GameOverDelay", GameOverDelay());
    }
    return true;
}

engine::Sequence BackPackManager::GameOverDelay() {
    co_await engine::WaitSeconds{2.2f};
    EventManager::GameOver();
}

void BackPackManager::ShowUnlockCards() {
    // The score is shown when there are no unlocked cards or when the panel could not be opened.
    // If the panel does open, showing the score is left to what follows it.
    if (!unlockCards.empty() && RunServices::OpenUnlockPanel(unlockCards)) return;
    if (ScoreManager* score = ScoreManager::GetInstance()) score->ShowScore();
}

// ---- Events -----------------------------------------------------------------------------

void BackPackManager::OnCardSelectedOptionEvent(ItemUIInfoList infos, CardOption option) {
    CardManager* cards = CardManager::GetInstance();
    switch (option) {
        case CardOption::Reward:
            for (const ItemUIInfoPtr& info : infos)
                if (info) RewardCard(info->item, info->pos);
            break;
        case CardOption::Remove:
        case CardOption::RemoveEquip:
        case CardOption::RemoveAnyCount:
            if (ShopOpen()) {
                for (const ItemUIInfoPtr& info : infos) {
                    if (!info || !info->item || !cards) continue;
                    // The shop offers bare cards, so their pile has to be found by pointer before
                    // they can be removed. A card in none of the four piles, such as equipment,
                    // keeps the cardFrom it came with.
                    if (Contains(cards->libraryCards, info->item))
                        info->cardFrom = UnitType::LibraryCard;
                    else if (Contains(cards->discardCards, info->item))
                        info->cardFrom = UnitType::DiscardCard;
                    else if (Contains(cards->handCards, info->item))
                        info->cardFrom = UnitType::HandCard;
                    else if (Contains(cards->playerCards, info->item))
                        info->cardFrom = UnitType::PlayerCard;
                    cards->RemoveCardFrom(info->cardFrom, {info->item});
                    // In the shop the entry goes together with the card, and the shop displays
                    // each removal itself instead of the ShowCard event.
                    DropEntry(info->item);
                    RunServices::ShowShopOptionCard(info->item, CardOption::Remove);
                }
            } else {
                for (const ItemUIInfoPtr& info : infos)
                    if (info && info->item && cards)
                        cards->RemoveCardFrom(info->cardFrom, {info->item});
                EventManager::ShowCard(infos, CardOption::Remove);
            }
            break;
        case CardOption::Replace:
        case CardOption::ReplaceAnyCount:
            // How many cards were chosen no longer matters at this point, so both options run as a
            // plain Replace.
            ReplaceCards(infos, CardOption::Replace);
            break;
        case CardOption::ReplaceAndLevelUp:
        case CardOption::ReplaceMoreRare:
        case CardOption::ReplaceEquip:
            ReplaceCards(infos, option);
            break;
        case CardOption::CardLevelUp:
            for (const ItemUIInfoPtr& info : infos) {
                // LevelUpCard ignores an empty info by itself; the check after it is there for the
                // shop display, which reads the item.
                LevelUpCard(info);
                if (ShopOpen() && info && info->item)
                    RunServices::ShowShopOptionCard(info->item, CardOption::CardLevelUp);
            }
            if (!ShopOpen()) EventManager::ShowCard(infos, CardOption::CardLevelUp);
            break;
        default:
            break;
    }
}

// The change is a difference in the number of copies of one card. Gains build fresh clones, and
// losses outside the shop are taken from whatever copies are in the piles or worn.
void BackPackManager::OnItemQuantityChangeEvent(int itemID, int change) {
    if (ShopOpen()) {
        ItemPtr original = FindCard(itemID);
        for (int i = 0; i < change; ++i) {
            if (!original) {
                engine::Log::Warning("OnItemQuantityChangeEvent: card " + std::to_string(itemID) +
                                     " is not in the card table");
                break;
            }
            // One clone per copy, so that each gets an entry of its own and can later be removed
            // or levelled alone.
            ItemPtr clone = original->Clone();
            clone->UpdateStatus();
            GainInShop(clone);
            rewardCards.push_back(clone);
        }
        // Several gains can arrive before the display starts. The first one starts the sequence
        // and later ones only add to rewardCards, so they are shown together; ShowRewardCard
        // lowers the flag when it is done.
        if (change > 0 && !startShow) {
            startShow = true;
            StartSequence("ShowRewardCard", ShowRewardCard());
        }
        return;
    }
    if (change >= 1) {
        ItemPtr original = FindCard(itemID);
        if (!original) {
            engine::Log::Warning("OnItemQuantityChangeEvent: card " + std::to_string(itemID) +
                                 " is not in the card table");
            return;
        }
        ItemList clones;
        for (int i = 0; i < change; ++i) {
            ItemPtr clone = original->Clone();
            clone->UpdateStatus();
            clones.push_back(clone);
        }
        // The clones all come from one card, so a single destination fits the whole list, as
        // RewardCards requires.
        RewardCards(clones, original->cardAbilityType == CardAbilityType::Equip ? AT::ToEquip
                                                                                : AT::ToLibrary);
        return;
    }
    ItemUIInfoList taken;
    // Counts a negative change up to 0: at -2 the first match gives -1, the second gives 0 and the
    // search stops. With fewer copies than asked for, those found are taken. Cards marked
    // CannotRemove are not in the list, and worn pieces come last.
    for (const ItemUIInfoPtr& info : GetAllItemUIInfo(CardOption::Remove, true)) {
        if (info->item && info->item->ID == itemID) {
            taken.push_back(info);
            ++change;
        }
        if (change >= 0) break;
    }
    if (!taken.empty()) RemoveCards(taken);
}

// Waits a moment so that gains arriving close together are shown as one group. The move count is
// raised for the time of the wait and lowered again at the end.
engine::Sequence BackPackManager::ShowRewardCard() {
    InterfaceView* ui = InterfaceView::Current();
    if (ui) ui->ChangeMoveCount(1);
    co_await engine::WaitSeconds{0.1f};
    // The cards are already owned; the interface only shows them arriving.
    if ((ui = InterfaceView::Current())) ui->ShowRewardCards(rewardCards);
    rewardCards.clear();
    startShow = false;
    if ((ui = InterfaceView::Current())) ui->ChangeMoveCount(-1);
}

// Adds the entries for cards picked from the middle chooser into the library while the shop is
// open. It touches no pile, and other moves are ignored because their entries are added where the
// cards are gained.
void BackPackManager::OnMoveCardEvent(const MoveCardEventInfo& move) {
    if (move.destination != AT::ToLibrary || move.cardFrom != UnitType::MiddleChooseCard ||
        !ShopOpen())
        return;
    for (const ItemPtr& c : move.cards)
        if (c) c->backpackEffect = AddItemEffect(c);
}

// Collects the cards that ShowUnlockCards later offers to the panel. An ID the card table lacks is
// passed over without a log line.
void BackPackManager::OnUnlockCardEvent(int itemID) {
    if (ItemPtr original = FindCard(itemID)) {
        ItemPtr clone = original->Clone();
        clone->UpdateStatus();
        unlockCards.push_back(clone);
    }
}

// ---- Rewards ----------------------------------------------------------------------------

CardRareType BackPackManager::RareBand(int r, float rareChance, float advancedChance) {
    // With a roll r from 1 to 100 the chances are percentages. For rarely 5 and advanced 30, rolls
    // 1 to 5 give Rarely, 6 to 35 Advanced and 36 to 100 Normal. Because r starts at 1, a chance
    // of 0 can't be met.
    if (rareChance >= static_cast<float>(r)) return CardRareType::Rarely;
    if (static_cast<float>(r) <= rareChance + advancedChance) return CardRareType::Advanced;
    return CardRareType::Normal;
}

ItemList BackPackManager::GetRandomCardRareList(float rarely, float advanced) {
    UnitPtr player = Player();
    // The attribute scales the rare chance in percent: 150 turns 4 into 6, and 0 or less leaves it
    // alone. The advanced chance keeps its width, since RareBand counts it from the end of the
    // rare band.
    if (player && player->GetAttribute(AT::C_RarelyCardChance) > 0)
        rarely *= player->GetAttribute(AT::C_RarelyCardChance) / 100.0f;
    const int r = RecordServices::RandomRange0(100, SeedKey::RewardCard) + 1;
    ItemList list = RarePool(RareBand(r, rarely, advanced), false);
    engine::Log::InfoOf([&] {
        return "card rarity roll: rarely " + std::to_string(rarely) + ", advanced " +
               std::to_string(advanced) + ", pool " + std::to_string(list.size());
    });
    return list;
}

// Rolls as GetRandomCardRareList does, with the same player attribute and seed key, but draws from
// the equipment pools. Both advance the same reward sequence, so the order of calls affects later
// rolls.
ItemList BackPackManager::GetRandomEquipRareList(float rarely, float advanced) {
    UnitPtr player = Player();
    if (player && player->GetAttribute(AT::C_RarelyCardChance) > 0)
        rarely *= player->GetAttribute(AT::C_RarelyCardChance) / 100.0f;
    const int r = RecordServices::RandomRange0(100, SeedKey::RewardCard) + 1;
    return RarePool(RareBand(r, rarely, advanced), true);
}

// Makes an offer of up to count cards in two passes: first different cards are picked, each from a
// newly rolled rarity pool, then each is cloned and perhaps levelled. Nothing joins the backpack
// here.
ItemList BackPackManager::StartRewardCards(int count, float rarely, float advanced, bool levelUp,
                                           CardRareType) {
    ItemList picks;
    for (int i = 0; i < count; ++i) {
        const ItemList list = GetRandomCardRareList(rarely, advanced);
        // An offer holds at most one card of the General class. This is worked out anew for each
        // pick, so the limit starts right after the first such card.
        const bool ownerlessPicked = std::any_of(picks.begin(), picks.end(), [](const ItemPtr& c) {
            return c->owner == CharacterClassType::General;
        });
        auto acceptable = [&](const ItemPtr& c) {
            return c && !Contains(picks, c) &&
                   !(ownerlessPicked && c->owner == CharacterClassType::General);
        };
        // A pool with no acceptable card left gives no card for this pick
        // instead of drawing for ever.
        if (std::none_of(list.begin(), list.end(), acceptable)) {
            engine::Log::Info("StartRewardCards: no further card in the pool; pick skipped");
            continue;
        }
        ItemPtr card = ListRandomUtility::GetRandom(list, SeedKey::RewardCard);
        // The bound keeps the redraws finite: a pool of 20 cards allows 20000 further draws. If
        // they all miss, the first acceptable card is taken, which must exist because an empty
        // choice was ruled out above.
        for (long long bound = 1000LL * static_cast<long long>(list.size());
             !acceptable(card) && bound > 0; --bound)
            card = ListRandomUtility::GetRandom(list, SeedKey::RewardCard);
        if (!acceptable(card)) card = *std::find_if(list.begin(), list.end(), acceptable);
        picks.push_back(card);
    }
    UnitPtr player = Player();
    auto backpack = Table<BackPackDB>();
    GameManager* game = GameManager::GetInstance();
    const int level = game ? game->GetPlayerLevel() : 1;
    // The chance grows with the player's level up to a cap: with a scale of 2 and a cap of 10,
    // level 14 gives 20. D_CardRewardLevelUpLess halves that to 10. Without the table the chance
    // is 0.
    float chance = backpack ? backpack->levelUpScale *
                                  static_cast<float>(std::min(level, backpack->maxScaleLevel))
                            : 0;
    if (player && player->GetAttribute(AT::D_CardRewardLevelUpLess) > 0) chance /= 2;
    engine::Log::InfoOf([&] { return "reward level-up chance " + std::to_string(chance); });
    ItemList out;
    for (const ItemPtr& pick : picks) {
        ItemPtr clone = pick->Clone();
        clone->UpdateStatus();
        // Rolled for each card even when levelUp or an attribute has already settled the matter,
        // so these do not shift the seeded sequence for later rewards.
        const int r = RecordServices::RandomRange0(100, SeedKey::RewardCard);
        // Any one reason is enough: the roll, the caller's flag, or the player's attribute for
        // attack or skill cards. A chance of 20 wins on rolls 0 to 19.
        const bool levelled =
            chance > static_cast<float>(r) || levelUp ||
            (player && Truncated(player->GetAttribute(AT::RewardAttackCardLevelUp)) >= 1 &&
             clone->cardAbilityType == CardAbilityType::Attack) ||
            (player && Truncated(player->GetAttribute(AT::RewardSkillCardLevelUp)) >= 1 &&
             clone->cardAbilityType == CardAbilityType::Skill);
        if (levelled) LevelUp(clone);
        clone->UpdateStatus();
        // This entry belongs to the offered card alone and is not put into ItemEffects. Once the
        // card is really gained, AddItemEffect makes the entry that counts.
        EffectPtr entry = NewEffect();
        entry->status->AddData(DataType::Item, clone->ID, 0);
        entry->status->AddData(DataType::Attribute, static_cast<int>(AT::CardLevel),
                               clone->GetBasicAttribute(AT::CardLevel));
        clone->backpackEffect = entry;
        out.push_back(clone);
    }
    return out;
}

ItemList BackPackManager::StartRewardEquips(int count, float rarely, float advanced) {
    ItemList picks;
    ShopManager* shop = ShopManager::GetInstance();
    auto backpack = Table<BackPackDB>();
    for (int i = 0; i < count; ++i) {
        ItemList list = GetRandomEquipRareList(rarely, advanced);
        // Pieces already on sale in the open shop are left out by ID, since the shop holds other
        // objects than the pool.
        if (shop && shop->shopState == ShopState::Normal)
            std::erase_if(list, [shop](const ItemPtr& c) {
                return std::any_of(shop->cardsForSale.begin(), shop->cardsForSale.end(),
                                   [&c](const ItemPtr& s) { return s && s->ID == c->ID; });
            });
        std::erase_if(list, [&picks](const ItemPtr& c) {
            return std::any_of(picks.begin(), picks.end(),
                               [&c](const ItemPtr& p) { return p->ID == c->ID; });
        });
        ItemPtr pick = list.empty() ? (backpack ? FindCard(backpack->replaceEquipID) : nullptr)
                                    : ListRandomUtility::GetRandom(list, SeedKey::RewardCard);
        if (!pick) {
            engine::Log::Warning(
                "StartRewardEquips: no equipment and no stand-in card; pick skipped");
            continue;
        }
        picks.push_back(pick);
    }
    engine::Log::InfoOf([&] {
        return "equipment reward chances: rarely " + std::to_string(rarely) + ", advanced " +
               std::to_string(advanced);
    });
    return GetCloneCards(picks);
}

// What value means depends on the event: a number of cards for choices and random picks, a card
// ability type for RemoveCardsByType, and a card ID for the events ending in ByID.
void BackPackManager::OnResultEvent(ResultEventType resultEvent, int value) {
    UnitPtr player = Player();
    CardManager* cards = CardManager::GetInstance();
    switch (resultEvent) {
        case ResultEventType::ChanceRewardRandomAdvancedEquip: {
            if (!player) return;
            // Both numbers are read before they are raised, so this try uses the old ones. From
            // price 2 and chance 10, a failed try leaves 4 and 20 for the next, then 6 and 30; a
            // win sets them back to 2 and 10.
            const float price = player->GetBasicAttribute(AT::EventRandomEquipCoin);
            const float chance = player->GetBasicAttribute(AT::EventRandomEquipChance);
            player->SetBasicAttribute(AT::EventRandomEquipCoin, price + 2);
            player->SetBasicAttribute(AT::EventRandomEquipChance, chance + 10);
            player->UpdateStatus();
            SetCoin(-Truncated(price));
            engine::Log::InfoOf(
                [&] { return "random equipment chance " + std::to_string(chance); });
            if (chance > static_cast<float>(RecordServices::RandomRange0(100, SeedKey::Event))) {
                if (GameManager* game = GameManager::GetInstance()) {
                    game->FireSkill(player, SkillData(637), nullptr, nullptr, true);
                    game->CheckSkillPool();
                }
                player->SetBasicAttribute(AT::EventRandomEquipCoin, 2);
                player->SetBasicAttribute(AT::EventRandomEquipChance, 10);
            } else {
                EventManager::Dialog(11, DialogState::Start);
            }
            break;
        }
        case ResultEventType::RemoveCard:
            // Only the open shop passes a list made here. Outside it the list is empty and the
            // chooser is given just the number and the option.
            SelectCardOption(ShopOpen() ? GetCanRemoveBackpackCards() : ItemList{}, value,
                             CardOption::Remove);
            break;
        case ResultEventType::RemoveCardsByType: {
            ItemUIInfoList taken;
            // Works on the live cards in the piles and on equipment, unlike the method of the same
            // name, which erases entries.
            for (const ItemUIInfoPtr& info : GetAllItemUIInfo(CardOption::Remove, true))
                if (info->item && static_cast<int>(info->item->cardAbilityType) == value)
                    taken.push_back(info);
            RemoveCards(taken);
            break;
        }
        case ResultEventType::RemoveEquip:
        case ResultEventType::RandomRemoveEquip: {
            if (!cards) return;
            // A copy, because the removal below changes equippedCards.
            const ItemList equipped = cards->equippedCards;
            // A choice is offered only when fewer pieces are asked for than are worn. With 3 worn
            // and a value of 1, RemoveEquip asks and RandomRemoveEquip draws one; with a value of
            // 3 both take everything removable.
            if (resultEvent == ResultEventType::RemoveEquip &&
                value < static_cast<int>(equipped.size())) {
                SelectCardOption(equipped, value, CardOption::RemoveEquip);
                break;
            }
            ItemList chosen = equipped;
            if (resultEvent == ResultEventType::RandomRemoveEquip &&
                value < static_cast<int>(equipped.size()))
                chosen = ListRandomUtility::GetRandom(equipped, value, SeedKey::Event, false);
            ItemUIInfoList infos = GetItemUIInfos(chosen, CardOption::Remove, UnitType::Equip, -1);
            if (infos.empty()) break;
            // The rarity of the first piece is noted on the player before the piece is gone. The
            // check for an empty list above makes reading infos[0] valid.
            if (player)
                player->SetBasicAttribute(AT::RemovedCardRare,
                                          static_cast<float>(RareOf(*infos[0]->item)));
            OnCardSelectedOptionEvent(infos, CardOption::Remove);
            break;
        }
        case ResultEventType::ReplaceCard:
            SelectCardOption({}, value, CardOption::Replace);
            break;
        case ResultEventType::ReplaceAnyCountCard:
            SelectCardOption({}, value, CardOption::ReplaceAnyCount);
            break;
        case ResultEventType::RandomReplaceCard:
            ReplaceCards(GetEventRandomCards(CardOption::Replace, value), CardOption::Replace);
            break;
        case ResultEventType::ReplaceEquip:
            if (cards && !cards->equippedCards.empty())
                SelectCardOption(cards->equippedCards, value, CardOption::ReplaceEquip);
            break;
        case ResultEventType::ReplaceAndLevelUpCard:
            SelectCardOption({}, value, CardOption::ReplaceAndLevelUp);
            break;
        case ResultEventType::ReplaceMoreRareCard:
            SelectCardOption({}, value, CardOption::ReplaceMoreRare);
            break;
        case ResultEventType::CardLevelUp: {
            // Checked before the chooser opens, so that a player with nothing to raise gets a hint
            // instead of an empty choice. Outside the shop the list serves this test alone.
            const ItemList can = GetCanLevelUpBackpackCards();
            if (can.empty()) {
                const std::string nothing = RecordServices::GetText("UI80");
                engine::Log::Info(nothing);
                RunServices::ShowHintInfo(nothing);
            } else {
                SelectCardOption(ShopOpen() ? can : ItemList{}, value, CardOption::CardLevelUp);
            }
            break;
        }
        case ResultEventType::RandomCardLevelUp:
        case ResultEventType::LevelUpAllCardsByID: {
            // Neither event asks the player: one draws value cards at random, the other takes each
            // copy of the card whose ID is value. The CardLevelUp filter has already left out
            // cards with no room to rise.
            const ItemUIInfoList infos = resultEvent == ResultEventType::RandomCardLevelUp
                                             ? GetEventRandomCards(CardOption::CardLevelUp, value)
                                             : GetEventItemsByID(CardOption::CardLevelUp, value);
            for (const ItemUIInfoPtr& info : infos) LevelUpCard(info);
            EventManager::ShowCard(infos, CardOption::CardLevelUp);
            break;
        }
        case ResultEventType::ReplaceAllCardsByID:
            ReplaceCards(GetEventItemsByID(CardOption::Replace, value), CardOption::Replace);
            break;
        case ResultEventType::ChooseFromAllRarelyCard: {
            // Goes by the rarity in the card's record and leaves out equipment and cards marked
            // cannotRandom. Without a CardManager the offer is empty.
            ItemList offered;
            if (cards)
                for (const ItemPtr& c : cards->allAvailableCards)
                    if (c && c->cardRareType == CardRareType::Rarely && !c->cannotRandom &&
                        c->cardAbilityType != CardAbilityType::Equip)
                        offered.push_back(c);
            SelectCardOption(offered, value, CardOption::RewardByCardCroup);
            break;
        }
        case ResultEventType::RandomRemove2CardsEvery10: {
            int n = 0;
            for (const ItemUIInfoPtr& info : GetAllItemUIInfo(CardOption::Remove, false))
                if (info->item && info->item->GetStatus()->GetAttribute(AT::KeyWordVanish) <= 0)
                    ++n;
            // Whole tens count: 37 cards give 3 tens and so 6 removals, and fewer than 10 give
            // none.
            RemoveCards(GetEventRandomCards(CardOption::Remove, (n / 10) * 2));
            break;
        }
        case ResultEventType::MoveAllCoinToNextGame: {
            // Whole coins are moved: from 12.7 the next game's effect gets 12, and the same 12 are
            // taken here. As a negative change, the removal is not scaled by the gold discount.
            const int coins = Truncated(GetCoin());
            if (coins <= 0) break;
            EffectPtr effect = NewEffect();
            effect->status->SetAttribute(AT::Coin, static_cast<float>(coins));
            if (ArchiveManager* archive = ArchiveManager::GetInstance())
                archive->AddNextGameEffect(effect);
            SetCoin(-coins);
            break;
        }
        default:
            break;
    }
}

}  // namespace tovran
