#pragma once
// What each kind of interface action carries. One small struct per action
// type, in the order of UIActionType, so that the payload alone says which
// action it is (UIActionTypeOf) and a handler reads named, typed fields
// instead of numbers and texts whose meaning changes with the type. Object
// identifiers are the units' objectID; -1 means none.
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "bridge/UIActionType.h"
#include "engine/core/Math.h"

namespace tovran {

class Item;
class Unit;
class Status;
class Skill;
enum class AttributeType : int;
enum class UnitType : int;
enum class CardOption : int;
enum class DialogState : int;

using ItemPtr = std::shared_ptr<Item>;
using UnitPtr = std::shared_ptr<Unit>;
using StatusPtr = std::shared_ptr<Status>;
using SkillPtr = std::shared_ptr<Skill>;
using ItemList = std::vector<ItemPtr>;

// An action delay at or above this does not run a clock: the queue waits
// until the action's handler reports its end (and, with no handler, ends it
// at once).
inline constexpr float kUIWaitForHandler = 999.0f;

// An effect played on a target unit by an attacker.
struct SkillEffectPayload {
    int attackerObjectID = -1;
    int targetObjectID = -1;
    int effectID = -1;
};

// How a unit's own effect is shown.
enum class SelfEffectKind : int {
    Once,     // plays once and reports its end
    Loop,     // an attached, looping effect switched on or off
    Keyword,  // the mark of a keyword attribute switched on or off
};

struct SelfEffectPayload {
    int unitObjectID = -1;
    SelfEffectKind kind = SelfEffectKind::Once;
    int effectID = -1;        // Once and Loop
    AttributeType keyword{};  // Keyword
    bool on = false;          // Loop and Keyword
};

struct EquipEffectPayload {
    int unitObjectID = -1;
    int equipID = -1;
};

struct ShowDamagePayload {
    int unitObjectID = -1;
    int damage = 0;
    std::string colour;  // the number's colour name ("red", "white", "green", ...)
};

struct UnitAttackPayload {
    int unitObjectID = -1;
    int damage = 0;
};

struct UnitHPPayload {
    int unitObjectID = -1;
    int healthPoint = 0;
};

struct UnitAttributePayload {
    int unitObjectID = -1;
    AttributeType attribute{};
    int value = 0;
};

struct UnitBuffsPayload {
    int unitObjectID = -1;
};

struct BuffTriggerPayload {
    int unitObjectID = -1;
    int buffID = -1;
};

struct BuffTimesTriggerPayload {
    int unitObjectID = -1;
    int buffID = -1;
};

// One card flying from one pile to another.
struct MoveCardPayload {
    int fromObjectID = -1;
    int toObjectID = -1;
    UnitType cardFrom{};
    AttributeType destination{};
    ItemPtr card;
};

struct ShowCardPayload {
    int unitObjectID = -1;
    UnitType cardFrom{};
    CardOption option{};
    ItemPtr card;
    ItemPtr beforeCard;
    engine::Vec3 pos;
};

// A choice among cards in battle, answered by EventManager::CardSelected.
struct SelectCardPayload {
    ItemList cards;
    SkillPtr skill;
    StatusPtr skillStatus;
    UnitPtr unit;
    AttributeType destination{};
    CardOption option{};
};

struct DropOutUnitPayload {
    int unitObjectID = -1;
    int row = -1;
};

// A choice among cards outside the battle's own choices (rewards, removals,
// replacements), answered by EventManager::CardSelectedOption.
struct CardOptionPayload {
    ItemList cards;
    int count = 0;
    CardOption option{};
};

struct DialogPayload {
    int dialogID = -1;
    DialogState state{};
};

struct AttackActionPayload {
    int unitObjectID = -1;
};

struct UnderAttackPayload {
    int unitObjectID = -1;
};

struct UnitDeathPayload {
    int unitObjectID = -1;
};

struct SummonAttackPayload {
    ItemPtr card;
};

// Only the action's delay matters.
struct ActionDelayPayload {};

struct PlayerEnergyPayload {
    int energy = 0;
    int energyTurnStart = 0;
};

struct ShowButtonPayload {};

struct EXPPayload {
    int level = 0;
    int maxExp = 0;
    int remainExp = 0;
};

// The top card of the life pile: shown face up, playable.
struct LibraryTopPayload {
    int faceUp = 0;
    int canUse = 0;
};

struct PopCoinPayload {
    int coin = 0;
    int changeCoin = 0;
};

struct PopEXPPayload {
    int exp = 0;
};

struct SummonActivePayload {
    int unitObjectID = -1;
};

// Alternative i is the payload of UIActionType(i).
using UIActionPayload =
    std::variant<SkillEffectPayload, SelfEffectPayload, EquipEffectPayload, ShowDamagePayload,
                 UnitAttackPayload, UnitHPPayload, UnitAttributePayload, UnitBuffsPayload,
                 BuffTriggerPayload, BuffTimesTriggerPayload, MoveCardPayload, ShowCardPayload,
                 SelectCardPayload, DropOutUnitPayload, CardOptionPayload, DialogPayload,
                 AttackActionPayload, UnderAttackPayload, UnitDeathPayload, SummonAttackPayload,
                 ActionDelayPayload, PlayerEnergyPayload, ShowButtonPayload, EXPPayload,
                 LibraryTopPayload, PopCoinPayload, PopEXPPayload, SummonActivePayload>;

static_assert(std::variant_size_v<UIActionPayload> == kUIActionTypeCount,
              "one payload per action type");

inline UIActionType UIActionTypeOf(const UIActionPayload& payload) {
    return static_cast<UIActionType>(payload.index());
}

namespace detail {
template <class P, size_t I = 0>
constexpr UIActionType PayloadType() {
    if constexpr (std::is_same_v<P, std::variant_alternative_t<I, UIActionPayload>>)
        return static_cast<UIActionType>(I);
    else
        return PayloadType<P, I + 1>();
}

template <class P, class V>
struct IsPayloadOf : std::false_type {};
template <class P, class... Alternatives>
struct IsPayloadOf<P, std::variant<Alternatives...>>
    : std::bool_constant<(std::is_same_v<P, Alternatives> || ...)> {};
}  // namespace detail

// One of the payload structs (not the payload of any type).
template <class P>
concept UIActionPayloadStruct = detail::IsPayloadOf<P, UIActionPayload>::value;

// The action type a payload struct belongs to, at compile time.
template <class P>
inline constexpr UIActionType kUIActionTypeOf = detail::PayloadType<P>();

static_assert(kUIActionTypeOf<SummonActivePayload> == UIActionType::SummonActive);
static_assert(kUIActionTypeOf<MoveCardPayload> == UIActionType::MoveCard);
static_assert(kUIActionTypeOf<PopCoinPayload> == UIActionType::PopCoin);

// A default payload of the given type (for diagnostics and tests that walk
// every type).
UIActionPayload DefaultPayload(UIActionType type);

}  // namespace tovran
