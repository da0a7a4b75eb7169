/*
 * Turns the typed payload of an interface action into two numbers and two texts that tests can
 * compare. Flatten visits the payload variant, and a compile-time chain picks the branch for the
 * payload's type, so the meaning of the four fields depends on that type. The line doesn't carry
 * the kind of action, so a recorder that needs it must keep it separately.
 */
#pragma once
// A typed interface action seen as one flat line: the unit it concerns, a
// second identifier, and two values as text. Recorders in the rules' tests
// compare these lines, which keeps each expectation to one short literal.
#include <string>
#include <type_traits>

#include "bridge/UIActionInfo.h"
#include "data/AttributeType.h"
#include "data/Enums.h"

namespace tovran::test {

// A field keeps -1 or an empty text when the payload has nothing for it.
struct FlatAction {
    int objectID = -1;
    int targetID = -1;
    std::string value1;
    std::string value2;
};

inline FlatAction Flatten(const UIActionInfo& info) {
    using std::to_string;
    auto name = [](auto e) { return std::string(EnumName(e)); };
    return std::visit(
        [&](const auto& p) -> FlatAction {
            using P = std::decay_t<decltype(p)>;
            if constexpr (std::is_same_v<P, SkillEffectPayload>) {
                return {p.attackerObjectID, p.targetObjectID, to_string(p.effectID), ""};
            } else if constexpr (std::is_same_v<P, SelfEffectPayload>) {
                if (p.kind == SelfEffectKind::Keyword)
                    return {p.unitObjectID, -1, name(p.keyword), p.on ? "1" : "0"};
                // The first value says whether the effect loops, the second whether a loop is
                // switched on: a loop gives "1" with "1" or "0", while an effect that doesn't loop
                // gives "0" and "0" even if p.on is true.
                const bool loop = p.kind == SelfEffectKind::Loop;
                return {p.unitObjectID, p.effectID, loop ? "1" : "0", loop && p.on ? "1" : "0"};
            } else if constexpr (std::is_same_v<P, ShowDamagePayload>) {
                return {p.unitObjectID, -1, to_string(p.damage), p.colour};
            } else if constexpr (std::is_same_v<P, UnitAttackPayload>) {
                return {p.unitObjectID, -1, to_string(p.damage), ""};
            } else if constexpr (std::is_same_v<P, UnitHPPayload>) {
                return {p.unitObjectID, -1, to_string(p.healthPoint), ""};
            } else if constexpr (std::is_same_v<P, UnitAttributePayload>) {
                // The attribute is written as its number, unlike the keyword and pile names, so an
                // expectation must hold the enum's numeric value.
                return {p.unitObjectID, -1, to_string(static_cast<int>(p.attribute)),
                        to_string(p.value)};
            } else if constexpr (std::is_same_v<P, BuffTriggerPayload> ||
                                 std::is_same_v<P, BuffTimesTriggerPayload>) {
                return {p.unitObjectID, p.buffID, "", ""};
            } else if constexpr (std::is_same_v<P, MoveCardPayload>) {
                return {p.fromObjectID, p.toObjectID, name(p.cardFrom), name(p.destination)};
            } else if constexpr (std::is_same_v<P, DropOutUnitPayload>) {
                return {p.unitObjectID, p.row, "", ""};
            } else if constexpr (std::is_same_v<P, PlayerEnergyPayload>) {
                return {-1, -1, to_string(p.energy), to_string(p.energyTurnStart)};
            } else if constexpr (std::is_same_v<P, EXPPayload>) {
                // No unit is concerned here, so the level takes the first field.
                return {p.level, -1, to_string(p.maxExp), to_string(p.remainExp)};
            } else if constexpr (std::is_same_v<P, LibraryTopPayload>) {
                return {-1, -1, to_string(p.faceUp), to_string(p.canUse)};
            } else if constexpr (std::is_same_v<P, PopCoinPayload>) {
                return {-1, -1, to_string(p.coin), to_string(p.changeCoin)};
            } else if constexpr (std::is_same_v<P, UnitBuffsPayload> ||
                                 std::is_same_v<P, AttackActionPayload> ||
                                 std::is_same_v<P, UnderAttackPayload> ||
                                 std::is_same_v<P, UnitDeathPayload> ||
                                 std::is_same_v<P, SummonActivePayload>) {
                return {p.unitObjectID, -1, "", ""};
            } else {
                // A payload type with no branch still compiles and gives the default line, -1 and
                // -1 with two empty texts.
                return {};
            }
        },
        info.payload);
}

}  // namespace tovran::test
