#pragma once
// Building a current status from effects, and the shared colours of the
// interface. AddStatusFromEffects is the one way a current status is built:
// ungated effects apply at once, gated ones as soon as their conditions hold,
// pass after pass until nothing more applies.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "data/Effect.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tovran {

class EquipView;
class Item;
class Unit;

class Utility : public engine::Component {
public:
    static constexpr engine::Color colorNone{0, 0, 0, 0};
    static constexpr engine::Color colorShadow{0, 0, 0, 0.4f};
    static constexpr engine::Color colorGreen{0, 1, 0, 0.8f};
    static constexpr engine::Color colorRed{1, 0.1f, 0.1f, 0.8f};
    static constexpr engine::Color colorMagenta{1, 0.2f, 0.2f, 0.8f};
    static constexpr engine::Color colorCardNormal{0.4f, 0.04f, 0.04f, 1};
    static constexpr engine::Color colorCardAdvance{0.04f, 0.25f, 0.7f, 1};
    static constexpr engine::Color colorCardRare{0.9f, 0.35f, 0.14f, 1};
    static constexpr engine::Color colorEnergyBlue{0.47f, 0.706f, 1, 1};
    static constexpr engine::Color colorCardNameNormal{0.9f, 0.64f, 0.32f, 1};
    static constexpr engine::Color colorCardNameUpgrade{0.18f, 0.98f, 0.18f, 1};

    // Pours one effect's entries into the statuses: Self entries to the front of
    // selfStatus, Target entries to the front of targetStatus.
    static void AddStatusFromEffect(const EffectPtr& effect, const StatusPtr& selfStatus,
                                    const StatusPtr& targetStatus,
                                    std::vector<engine::Ref<EquipView>>& triggeredEquips);
    // Applies two sets of effects; targetEffects are applied with the roles of
    // the statuses swapped. Either status may be null. A caller that reads
    // the target status nowhere but through conditions of selfEffects that
    // never look at it passes targetUnread: with no targetEffects, the target
    // status is then left without the battle-wide values nothing would read.
    static void AddStatusFromEffects(const StatusPtr& selfStatus, const EffectList& selfEffects,
                                     const StatusPtr& targetStatus, const EffectList& targetEffects,
                                     bool triggerEquip, bool targetUnread = false);
    // The same as status.AddShared(shared) followed by an application of no
    // effects to the status: the entries of `shared`, then the battle-wide
    // values. The entries of the values the battle sets are not copied only
    // to be taken out again.
    static void AddSharedWithBattleWide(Status& status, const Status& shared);
    // Writes the battle's measured counts (piles, hand, turn, cards under units)
    // into a status so that conditions can test them.
    static void AddBasicAttributeFor(const StatusPtr& attributes,
                                     const std::shared_ptr<Unit>& target);

    // The battle-wide values measured for a status and not yet written into
    // it: the plan of their numbers and the values in the plan's order.
    struct HeldBatch {
        static constexpr size_t kMostValues = 24;
        const Status::SettingPlan* plan = nullptr;
        float values[kMostValues] = {};
    };
    // AddStatusFromEffects for a status without a target, except that when no
    // gated effect is left to read them, the battle-wide values are measured
    // into `held` instead of being written (true then). WriteHeld writes them
    // later as they would have been written now: what is held was measured
    // now, and nothing else in the status depends on those entries.
    static bool AddStatusFromEffectsHolding(const StatusPtr& status, const EffectList& effects,
                                            bool triggerEquip, HeldBatch& held);
    // The same for a status with a target status and no target effects: the
    // target's values the batch takes are held with the others.
    static bool AddStatusFromEffectsHolding(const StatusPtr& selfStatus,
                                            const EffectList& selfEffects,
                                            const StatusPtr& targetStatus, bool triggerEquip,
                                            bool targetUnread, HeldBatch& held);
    // AddStatusFromEffects, except that when no gated effect is left to read
    // them, the statuses' battle-wide values are measured into `heldSelf` and
    // `heldTarget` instead of being written (each holds nothing otherwise).
    // The caller writes them before anything may read them: with WriteHeld
    // when one of the status's entries takes another value or something
    // reads one of those values, and with AddStatusFromEffectsOverHeld when
    // effects are applied to it again.
    static void AddStatusFromEffectsHeld(const StatusPtr& selfStatus, const EffectList& selfEffects,
                                         const StatusPtr& targetStatus,
                                         const EffectList& targetEffects, bool triggerEquip,
                                         HeldBatch& heldSelf, HeldBatch& heldTarget);
    // AddStatusFromEffects for statuses whose battle-wide values, measured
    // earlier, are still held in `earlierSelf` and `earlierTarget` (either
    // may be null or hold nothing): they go in as if they had been written
    // before the effects were applied, and are held no longer. Values of the
    // same numbers measured now would have replaced them: then they are not
    // written at all.
    static void AddStatusFromEffectsOverHeld(const StatusPtr& selfStatus,
                                             const EffectList& selfEffects,
                                             const StatusPtr& targetStatus,
                                             const EffectList& targetEffects, bool triggerEquip,
                                             HeldBatch* earlierSelf, HeldBatch* earlierTarget);
    // AddStatusFromEffectsOverHeld, except that when no gated effect is left
    // to read them, the values measured now are held in `earlierSelf` and
    // `earlierTarget` in place of the earlier ones, as AddStatusFromEffectsHeld
    // holds them (earlier ones of other numbers go in first). The caller
    // writes them before anything may read them.
    static void AddStatusFromEffectsOverHeldHolding(const StatusPtr& selfStatus,
                                                    const EffectList& selfEffects,
                                                    const StatusPtr& targetStatus,
                                                    const EffectList& targetEffects,
                                                    bool triggerEquip, HeldBatch& earlierSelf,
                                                    HeldBatch& earlierTarget);
    static void WriteHeld(Status& status, const HeldBatch& held);
    // Whether the battle measured now for a status of the card (null for
    // none) sets every number the held values are of, so that values
    // measured and written now would leave no trace of them. False when no
    // battle is measured.
    static bool MeasureNowReplaces(const HeldBatch& held, const Item* card);
    // One of the battle-wide numbers. Asked for many values of every firing
    // and of every card read: one bit looked up where it is asked.
    static bool IsBattleWide(AttributeType type) {
        const auto at = static_cast<uint32_t>(type);
        return at < kBattleWideRange && (battleWideBits_[at >> 6] >> (at & 63) & 1) != 0;
    }
    // Whether a status built now (AddStatusFromEffects) holds the value as the
    // battle measures it, whatever entries of it went in before: the battle
    // is measured, and every shape of the batch sets the value, which
    // replaces each entry of its number. Asked once per firing that tests
    // fire conditions.
    static bool SetsMeasured(AttributeType type);
    // An entry whose value is the number of another attribute, whose value it
    // takes: it may take a battle-wide one.
    static bool RefersToAnotherValue(const Data& entry) {
        return entry.valueType == ValueType::SpecialValue ||
               entry.valueType == ValueType::SpecialValueFixed;
    }
    // Whether an entry of the status takes another value, which may be a
    // battle-wide one still held for it. A status told to hold only plain
    // amounts has none, and its entries are not read.
    static bool HoldsEntryTakingAnotherValue(const Status& status) {
        return status.MayHoldSpecialEntry() &&
               std::any_of(status.list.begin(), status.list.end(),
                           [](const DataPtr& d) { return d && RefersToAnotherValue(*d); });
    }
    // Whether any value of the status may be made of a battle-wide one: an
    // entry takes a battle-wide value itself. An entry that takes another
    // value reads it from the same status, so a chain of them reaches a
    // battle-wide value only through an entry that takes one.
    static bool HoldsEntryTakingBattleWideValue(const Status& status);

private:
    // Attribute numbers are small: every battle-wide one is below the range.
    static constexpr uint32_t kBattleWideRange = 16384;
    static const std::array<uint64_t, kBattleWideRange / 64> battleWideBits_;
};

}  // namespace tovran
