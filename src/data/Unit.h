#pragma once
// One character or enemy: identity from the unit table, basic attributes, the
// current status rebuilt from them and from the effects that reach the unit,
// its buffs, and the last values it sent to the battle screen (so that only
// changes are sent).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/Buff.h"
#include "data/Effect.h"
#include "data/Status.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace tovran {

class Skill;
class Slot;
class UnitView;
class Unit;
using UnitPtr = std::shared_ptr<Unit>;
using UnitList = std::vector<UnitPtr>;

class Unit : public std::enable_shared_from_this<Unit> {
public:
    int ID = -1;
    // Number of this copy in the battle; screen actions and cards refer to it.
    int objectID = -1;
    std::string unitName = "unit";
    std::string desc;
    std::vector<std::string> keywords;
    UnitState unitState = UnitState::None;
    std::string icon, smallIcon, selectSmallIcon;
    std::string bigIconName;
    // The unit that summoned this one; a summoned unit keeps its summoner.
    UnitPtr parent;
    std::weak_ptr<Unit> lastAttacker;
    bool isBoss = false;
    bool isUnlock = false;
    bool isShowInManual = true;
    bool isDieWithParent = true;
    int rewards = 0;
    // Last health and attack values sent to the screen.
    int curHP = -1;
    int curDamage = -1;
    std::string deadSound, moveSound, selectedSound;
    engine::Ref<UnitView> uiFightUnit;
    // Authoring data; not read by the battle rules.
    std::map<AttributeType, std::vector<DataPtr>> basicData;
    StatusPtr basicStatus = std::make_shared<Status>();
    StatusPtr curStatus = std::make_shared<Status>();
    StatusPtr skillStatus = std::make_shared<Status>();
    MomentEffects effects;
    EffectList behindAuraEffects;
    EffectList sameRowAuraEffects;
    EffectList auraEffectsPlayer;
    engine::Ref<engine::GameObject> playerCard;
    BuffList buffs;
    // Looping screen effects now shown, by effect identifier (value: seen mark).
    std::map<int, int> curUILoopEffects;
    int oldKeyWordDeathrattle = -1, oldRangedDamage = -1, oldKeyWordAgile = -1,
        oldKeyWordRebirth = -1, oldKeyWordTaunt = -1, oldKeyWordIronDefense = -1,
        oldKeyWordForward = -1, oldKeyWordBottom = -1, oldRow = -1;
    engine::Ref<Slot> slot;

    Unit() = default;
    explicit Unit(UnfilledCopy) : basicStatus(), curStatus(), skillStatus() {}

    UnitPtr Clone() const;

    float GetAttribute(AttributeType attributeType) const {
        return curStatus->GetAttribute(attributeType);
    }
    float GetBasicAttribute(AttributeType attributeType) const {
        return basicStatus->GetAttribute(attributeType);
    }
    // Sets the basic value and makes the current value read it at once.
    void SetBasicAttribute(AttributeType attributeType, float value);
    // The same for each pair in turn. Values set again and again mostly find
    // their entries last and unchanged, and those entries then stay (the
    // card counts' entries only while the list stands as the last batch of
    // them left it).
    void SetBasicAttributes(const std::pair<AttributeType, float>* sets, size_t count);
    // A new status holding copies of the basic entries, bound to this unit.
    StatusPtr GetBasicStatus() const;
    StatusPtr GetStatus() const { return curStatus; }
    UnitState GetUnitState() const { return unitState; }
    void SetUnitState(UnitState state, const std::shared_ptr<Skill>& skill = nullptr);
    void RecoverEvent() { SetUnitState(UnitState::Stand); }
    void PlayAnimationDeath() { SetUnitState(UnitState::Dead); }
    void PlayAnimationDisappear();
    void SetCanSelect(bool canSelect, bool shouldAttackOthers);
    void OnLibraryCardChangedEvent() { UpdateStatus(); }

    // Rebuilds the current status and sends the screen what changed.
    void UpdateStatus();
    void UpdateHPUI(int healthPoint);

    // Buffs merged by identifier, opposite counts cancelling (copies).
    BuffList GetUIBuffs() const;
    void AddBuff(const BuffPtr& buff, const StatusPtr& spellcasterStatus);
    bool IsSameBuff(const BuffPtr& buff);
    void TriggerBuff(const TriggerTime& triggerTime);
    void CheckRemoveBuff(const StatusPtr& status);
    void RemoveBuffType(BuffType buffType);
    void RemoveAllBuff();
    void RemoveReleasedBuff();
    BuffList GetInheritBuffs() const;
    // The effects that fire for the unit at the moment: its buffs', auras of
    // its neighbours, cards under it, the top of the life pile, summon cards,
    // equipment and its own.
    EffectList GetEffects(const TriggerTime& triggerTime);

private:
    // How the settings meet the last batch: its entries moved, or its
    // numbers are not these; its entries stand as it left them, but a value
    // differs; or its entries and values stand, and only the memos are
    // written.
    enum class SettledMatch { Moved, EntriesStand, AllStand };
    // SetBasicAttributes, made where it is called: every gathering of
    // effects sets its counts this way. `counts` when the settings' numbers
    // are the card counts' (with the row damage first or not), in their
    // order: a batch noted with their plan then has these numbers, which
    // need not be compared one by one.
    void SetBasicAttributesHere(const std::pair<AttributeType, float>* sets, size_t count,
                                bool counts = false);
    SettledMatch MatchSettledBatch(const std::pair<AttributeType, float>* sets, size_t count,
                                   bool counts) const;
    // SetBasicAttributes for settings that change the basic values. Kept
    // out of line: most batches find them standing.
    [[gnu::noinline]] void ResetBasicAttributes(const std::pair<AttributeType, float>* sets,
                                                size_t count, SettledMatch match);
    // ResetBasicAttributes for one setting, which it leaves last.
    void ResetLoneBasicAttribute(AttributeType number, float value);
    // Notes what the batch just made left; `sameNumbers` when its numbers
    // are the ones noted last, in their order. Made in ResetBasicAttributes,
    // its one caller.
    void NoteSettledBatch(const std::pair<AttributeType, float>* sets, size_t count,
                          bool sameNumbers);
    bool IsPlayer() const;
    UnitPtr CloneWithDepth(int depth) const;
    void ShowBuffHint(const BuffPtr& buff, const std::string& text);

    // What the last batch of basic settings left. Entries leave a unit's
    // basic list only when their numbers are set again or the list is
    // cleared, and come in only at its end; every setting notes its value in
    // the memo. So while the status, its storage and its size stand and the
    // batch's own entries are still last with their values, the list is as
    // the same batch would leave it, and the memo is once the batch's values
    // are written into it.
    struct SettledBatch {
        static constexpr size_t kMost = 5;
        const Status* status = nullptr;
        const DataPtr* storage = nullptr;
        size_t size = 0;
        // 0 when there is no batch to compare with.
        size_t count = 0;
        AttributeType numbers[kMost];
        float values[kMost];
        // The entries as the batch left them, and the values they hold
        // (rounded down).
        const Data* entries[kMost];
        float held[kMost];
        // The numbers' memo slots, when every number has one (true in
        // `slotted`): a batch found standing then writes the current values
        // by slot, without looking each number's slot up again.
        uint16_t slots[kMost];
        bool slotted = false;
        // The plan made for the numbers, when they are the card counts.
        const Status::SettingPlan* plan = nullptr;
    };
    SettledBatch settled_;
};

}  // namespace tovran
