#pragma once
// A card, also a piece of equipment: identity, kind and rarity, conditions, the
// effect lists it carries, its buffs and four statuses (basic, current,
// display, skills). A card may stand in for a while for another card
// (replaceItem); the identity getters then answer for the replacement.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/Buff.h"
#include "data/Conditions.h"
#include "data/Effect.h"
#include "data/RecordPool.h"
#include "data/Status.h"
#include "data/Utility.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tovran {

class Item;
class CardView;
class EquipView;

// The first few cards whose mark was undone (see Item::undoneMarks), by
// address.
struct UndoneCardMarks {
    static constexpr size_t kListed = 8;
    Item* cards[kListed] = {};
    // How many marks were undone; past kListed, the later cards are not
    // listed.
    size_t count = 0;
    void Forget(const Item* card) {
        for (size_t i = 0; i < count && i < kListed; ++i)
            if (cards[i] == card) cards[i] = nullptr;
    }
};

// A card's widget. A card with one is rebuilt at every mark, where one without
// stays marked until it is rebuilt: each widget given is counted, so that a
// walk which left every card marked and none shown is known to hold.
class CardViewRef : public engine::Ref<CardView> {
public:
    CardViewRef() = default;
    CardViewRef(const CardViewRef&) = default;
    CardViewRef& operator=(const engine::Ref<CardView>& other) {
        engine::Ref<CardView>::operator=(other);
        if (other) ++given;
        return *this;
    }
    CardViewRef& operator=(const CardViewRef& other) {
        return *this = static_cast<const engine::Ref<CardView>&>(other);
    }
    void Reset(CardView* view = nullptr);
    // The battle runs on one thread: it is counted without a lock.
    static inline uint64_t given = 0;
};
using ItemPtr = std::shared_ptr<Item>;
using ItemList = std::vector<ItemPtr>;

class Item : public std::enable_shared_from_this<Item> {
public:
    int ID = 0;
    std::string filter;
    std::string name = "name";
    std::string desc = "desc";
    std::vector<std::string> keywords;
    std::string icon, equipIcon, spriteRareType, spriteAbilityType;
    CardViewRef uiFightItem;

private:
    // Marked stale, and nothing has undone the mark since (no rebuild, no
    // values held, no text built): marking the card again changes nothing.
    // It sits beside the widget, which a mark reads too, so that a card
    // marked again (most cards, on every rebuild of the player) is answered
    // from one line of it.
    mutable bool markedStale_ = false;
    // The last walk of the piles that marked the card (see
    // MarkStatusStaleInWalk).
    uint64_t markWalk_ = 0;

public:
    // The pile the card was dropped on when it was last played (ToLibrary,
    // ToDiscard; None when none). The play carries it, so the card's command
    // skills and summon skills read it the same with or without a widget.
    // A clone starts without one, as it has not been played.
    AttributeType dropPile = AttributeType::None;
    ItemKindType itemType = ItemKindType::Card;
    CharacterClassType owner = CharacterClassType::General;
    CardRareType cardRareType = CardRareType::Normal;
    CardAbilityType cardAbilityType = CardAbilityType::Attack;
    SelectType selectType = SelectType::Unit;
    ItemState itemState = ItemState::Lock;
    bool canPlay = true;
    bool raycast = false;
    ConditionsPtr triggerConditions = std::make_shared<Conditions>();
    ConditionsPtr useConditions = std::make_shared<Conditions>();
    // Every moment asks every card of the piles whether it has work of its
    // own (see HasOwnWorkAt), which reads its buffs' bounds and the moments of
    // its effects: the two sit side by side, so that the question mostly
    // reads one line of the card and none of its effects.
    MomentEffects effects;
    BuffList buffs;
    EffectList libraryTopEffectsEnemy;
    EffectList libraryTopEffectsPlayer;
    EffectList parasiticEffectsHost;
    EffectList parasiticEffectsPlayer;
    EffectList effectsSummonCard;
    // Rebuilt again and again while the card lives, and copies of cards are
    // made and dropped by the thousand: these two come from the kept
    // statuses, with the storage they grew. The shown values are made when
    // first asked for (GetDisplayStatus): most copies, such as a battle's
    // pool cards, are never shown.
    mutable StatusPtr displayStatus;
    StatusPtr curStatus = MakePooled<Status>();
    StatusPtr basicStatus = std::make_shared<Status>();
    StatusPtr itemSkills = std::make_shared<Status>();
    StatusPtr commandSkills = std::make_shared<Status>();
    // The card this one stands in for the moment; the card keeps it alive.
    ItemPtr replaceItem;
    bool cannotRandom = false;
    bool onlyShop = false;
    bool cannotEndless = false;
    bool compareUpgrade = false;
    EffectPtr backpackEffect;
    engine::Ref<EquipView> uiEquip;

    Item() = default;
    explicit Item(UnfilledCopy)
        : triggerConditions(), useConditions(), basicStatus(), itemSkills(), commandSkills() {}
    ~Item() {
        if (undoneMarks.count > 0) undoneMarks.Forget(this);
    }

    ItemPtr Clone() const;
    // A copy for the battle's pool of cards, made from a catalogue card for
    // every battle: the lists no rule changes once a card is made (its
    // condition and skill lists, its effects' conditions) are shared with the
    // catalogue card instead of copied. A list its checks can use up, or one
    // with an entry carrying a text, is still copied.
    ItemPtr CloneForPool() const;

    void SetID(int id) { ID = id; }
    void SetReplaceItem(const ItemPtr& item) {
        replaceItem = item;
        ++kindChanges;
    }
    void SetIcon(const std::string& value) { icon = value; }
    void SetEquipIcon(const std::string& value) { equipIcon = value; }
    void SetName(const std::string& value) { name = value; }
    void SetDesc(const std::string& value) { desc = value; }
    void SetCardRareType(CardRareType value) { cardRareType = value; }
    void SetCardAbilityType(CardAbilityType value) {
        cardAbilityType = value;
        ++kindChanges;
    }
    // Moved whenever a card already made may answer another kind (it takes or
    // drops a card to stand in for, or its kind is set): counts of the kinds
    // of the cards lying in the piles hold while it and the piles' stamp stay.
    // The battle runs on one thread: it is counted without a lock.
    static inline uint64_t kindChanges = 0;
    void SetSelectType(SelectType value) { selectType = value; }

    // The identity getters answer for the last card of the replacement chain.
    int GetID() const;
    std::string GetIcon() const;
    std::string GetDesc() const;
    CardRareType GetCardRareType() const;
    // Read for every card of a pile on every rebuild: a card that stands in
    // for no other answers here without walking the chain.
    CardAbilityType GetCardAbilityType() const {
        return replaceItem ? Current()->cardAbilityType : cardAbilityType;
    }
    SelectType GetSelectType() const;
    // The localised name with the level suffix (" +", or " +" and the level).
    std::string GetName() const;
    engine::Color GetNameColor() const;
    // Skill entries of the card's skills and its effects.
    std::vector<DataPtr> GetBasicSkills() const;
    // The basic skills followed by the skills those skills and the parasitic
    // effects name.
    std::vector<DataPtr> GetSkill() const;
    bool IsEnergySatisfied();
    bool IsUseConditionsSatisfied();
    bool isTriggerConditionsSatisfied(const StatusPtr& targetStatus);

    // The current status, rebuilt first when it is stale (its owner fields
    // are read directly).
    StatusPtr GetStatus() const {
        curStatus->Fresh();
        return curStatus;
    }
    // One value of the current status, as GetAttribute on it gives it. A
    // value that the battle-wide values do not go into is read without
    // writing them: they are written when anything else reads the status.
    float CurrentValue(AttributeType attributeType);
    // The current status built for this card and its player, its battle-wide
    // values perhaps still held: it is handed on as it is, and whatever reads
    // it writes them first.
    StatusPtr BuiltStatus();
    // Appends the current status's entries to `into` as Status::AddRange
    // does, when all it waits for is its battle-wide values and a measure of
    // the battle now would replace every one of them: the status goes on
    // waiting for them, and they are copied to `held` instead, for the
    // caller's own measure to replace. False, and nothing done, otherwise.
    bool AppendStatusHoldingBatch(Status& into, Utility::HeldBatch& held);
    StatusPtr GetBasicStatus() const;
    float GetBasicAttribute(AttributeType attributeType) const {
        return basicStatus->GetAttribute(attributeType);
    }
    void SetBasicAttribute(AttributeType attributeType, float value);
    // The same, for a card whose current status is marked stale next, before
    // anything reads it (the card is being placed elsewhere). A rebuild that
    // setting would bring about is then left to the card's next use, except
    // for what it does beyond the status: the card's and the player's
    // standing effects are still gathered now, with what that draws and
    // writes. When applying those effects could write anywhere else, the
    // status is rebuilt from them after all.
    void SetBasicAttributeBeforeMark(AttributeType attributeType, float value);
    // The status a description shows: the card's own effects on its basic
    // values at its current level, built when first asked for after a change.
    StatusPtr GetDisplayStatus() const;
    // The damage text of an attack card (empty for other cards), as its widget
    // shows it: built when first asked for after the card changed, so that
    // the rules pay for it only when something shows it.
    const std::string& GetDamageStr();

    void AddBuff(const BuffPtr& buff, const StatusPtr& spellcasterStatus);
    bool IsSameBuff(const BuffPtr& buff);
    void TriggerBuff(const TriggerTime& trigger);
    void RemoveAllBuff();
    void RemoveBuffType(BuffType type);
    void RemoveReleasedBuff();
    EffectList GetEffects(const TriggerTime& triggerTime);
    // Whether the card has work of its own at the moment: a buff to count
    // down, or an effect of its own for it. Without either it acts at a moment
    // only while it stands on a pile as its summon card (it takes the pile's
    // auras then). Every card is asked at every moment: it is answered where
    // it is asked.
    bool HasOwnWorkAt(const TriggerTime& moment) const {
        if (!buffs.empty()) return true;
        if (!effects.MayHold(moment)) return false;
        for (const EffectPtr& e : effects)
            if (e && e->triggerTime == moment) return true;
        return false;
    }
    // Rebuilds the current status now and refreshes the card's widget.
    void UpdateStatus();
    // What the card is built from may have changed (the player's values did):
    // a card on screen is rebuilt now; any other card rebuilds its current
    // status at its next use, and its texts when next asked for. Every card of
    // the battle is marked on every rebuild of the player, and most are
    // stale already: those are answered here, where the caller inlines it.
    // It answers whether the card is left marked and off screen, where
    // marking it again changes nothing.
    bool MarkStatusStale() {
        if (markedStale_ && !uiFightItem) return true;
        if (uiFightItem || !curStatus->IsStaleFor(this)) {
            MarkStatusStaleNow();
            return markedStale_ && !uiFightItem;
        }
        batchHeld_ = false;
        displayStale_ = true;
        damageStale_ = true;
        markedStale_ = true;
        return true;
    }
    // The same, for a walk of the piles: the card is noted as found by it.
    bool MarkStatusStaleInWalk(uint64_t walk) {
        markWalk_ = walk;
        return MarkStatusStale();
    }
    // Whether the walk was the last to mark the card in the piles.
    bool MarkedInWalk(uint64_t walk) const { return markWalk_ == walk; }
    // The cards whose mark was undone (see markedStale_) since the list was
    // last emptied: with the widgets given (CardViewRef::given) and the piles'
    // stamp, it tells which cards found marked may no longer be. A card
    // leaves it as it goes.
    using UndoneMarks = UndoneCardMarks;
    // The battle runs on one thread: it is kept without a lock.
    static inline UndoneMarks undoneMarks;
    // Rebuilds the current status of a card marked stale (its status calls
    // this on its first use). A status rebuilt but for its battle-wide values
    // only takes those.
    void RebuildStaleStatus() {
        if (batchHeld_)
            WriteHeldBatch();
        else
            RebuildCurrentStatus();
    }

private:
    // The last card of the replacement chain (this card when there is none).
    const Item* Current() const;
    ItemPtr Copy(bool shareTested) const;
    int Level() const;
    // With holdBatch, the battle-wide values may be held back (batchHeld_);
    // the caller then marks the status stale, to be written at its next use.
    void RebuildCurrentStatus(bool holdBatch = false);
    // Empties the current status and fills it with the card's and the
    // player's basic entries, for the player and this card.
    void FillFromBasics(const std::shared_ptr<Unit>& player);
    void WriteHeldBatch();
    // The attribute is a battle-wide value or may be made of one: an entry of
    // it refers to another value.
    bool TakesBattleWideValues(AttributeType attributeType) const;
    void MarkStatusStaleNow();
    void UndoMark() const {
        if (!markedStale_) return;
        markedStale_ = false;
        if (undoneMarks.count < UndoneMarks::kListed)
            undoneMarks.cards[undoneMarks.count] = const_cast<Item*>(this);
        ++undoneMarks.count;
    }
    // Marks the current status stale for this card. The card's own reads and
    // rebuilds leave it noted as the owner, so that marking it again mostly
    // takes no new handle to the card.
    void MarkOwnStale() {
        if (!curStatus->MarkStaleAgain(this)) curStatus->MarkStale(weak_from_this());
    }
    void BuildDamageText();

    std::string damageStr_;
    mutable bool displayStale_ = true;
    bool damageStale_ = true;
    // The battle-wide values of the last rebuild, measured then and not yet
    // written: most rebuilt statuses are marked stale again before anything
    // reads those values.
    bool batchHeld_ = false;
    Utility::HeldBatch heldBatch_;
};

}  // namespace tovran
