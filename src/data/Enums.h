/*
 * Defines scoped enumerations with fixed int values and the two ways out of them: EnumName for the
 * text and ToInt for the number. Scoped enumerations do not convert to int or to each other
 * implicitly, so a mix-up between two types fails to compile unless someone writes a cast. A cast
 * from a number is not checked against the listed values; an empty result from EnumName shows that
 * the number has no enumerator.
 */
#pragma once
// The small shared enumerations of the records. Content, saves and the
// interface exchange them as numbers; the numbers are fixed.
#include <string_view>
#include <type_traits>

#include "data/AttributeType.h"

namespace tovran {

// Within one enumeration each number must be unique, because two enumerators with the same value
// would give duplicate case labels in EnumName and stop the build. The gaps leave room to add an
// entry without moving others, as 1032 does between 1030 and 1050.
enum class DataType : int {
    Attribute = 1000,
    State = 1010,
    Item = 1020,
    EquippedItem = 1030,
    HandItem_Condition = 1032,
    Dialog = 1050,
    Unit = 1070,
    Skill = 1080,
    Event = 1090,
    ObjectEvent = 1100,
    Interact = 1110,
    PopupString = 1120,
    Room = 1130,
    UnlockItem = 1140,
    UnlockUnit = 1150,
};

// Each Special value is its plain counterpart plus 400: ValuePercentMultiply is 300, so
// SpecialValuePercentMultiply is 700. BeSummoned and FireSkill stand outside that pattern.
enum class ValueType : int {
    Value = 100,
    ValuePercentAdd = 200,
    ValuePercentMultiply = 300,
    ValueFixed = 400,
    SpecialValue = 500,
    SpecialValuePercentAdd = 600,
    SpecialValuePercentMultiply = 700,
    SpecialValueFixed = 800,
    BeSummoned = 900,
    FireSkill = 1000,
};

enum class AffectType : int {
    Target = 0,
    Self = 1,
    Spellcaster = 2,
};

enum class EffectiveType : int {
    AllEffective = 0,
    RandomEffective = 1,
};

// The numbers have gaps (4, 6, 12 to 19, 107 and others), so they cannot serve as array indexes or
// be walked by counting up.
enum class UnitType : int {
    None = 0,
    Self = 1,
    Target = 2,
    Anyone = 3,
    Enemy = 5,
    Player = 7,
    Host = 8,
    LastTargetCards = 9,
    LastTargetUnits = 10,
    LastAttacker = 11,
    TriggeredUnit = 20,
    CurrentCard = 99,
    PlayedCard = 100,
    HandCard = 101,
    LibraryCard = 102,
    DiscardCard = 103,
    Equip = 104,
    SummonCard = 105,
    MiddleChooseCard = 106,
    AllCards = 108,
    AvailableCards = 110,
    EnemyCard = 112,
    PlayerCard = 113,
    RewardCard = 114,
    Pile = 116,
};

// The values rise down the list, and the enumerators are told apart by number alone. Insert a new
// one at an unused number and leave the present ones as they are.
enum class TriggerState : int {
    None = 0,
    LevelUp = 1,
    UseSkillPoint = 2,
    ChangeBasicStatus = 3,
    GameStart = 5,
    BattleStart = 8,
    BattleEnd = 20,
    TurnStart = 30,
    TurnStartFinish = 32,
    TurnEnd = 40,
    TurnEndFinish = 42,
    BeSummoned = 45,
    FallToTheBottom = 47,
    ReachTheBottom = 48,
    Attack = 50,
    UnderAttack = 60,
    Kill = 70,
    Dying = 80,
    Dead = 90,
    Dodge = 100,
    Pickup = 110,
    Dialog = 120,
    TryToUseCard = 128,
    UseCard = 130,
    UseCardEnd = 140,
    TakeDamage = 150,
    ToPlayer = 196,
    ToEnemy = 199,
    ToDiscard = 200,
    ToDestory = 201,
    ToEquip = 202,
    ToLibrary = 203,
    ToHand = 204,
    ToMiddleChoose = 205,
    LeaveHand = 206,
    DrawCard = 210,
    DrawCardFinish = 211,
    UseSkillCard = 390,
    UseSummonCard = 392,
    UseAttackCard = 399,
    TriggerFinishMove = 400,
    NoHandCard = 500,
    NoLibraryCard = 502,
    NoEnergy = 510,
    DefenseDecrease = 600,
    DiscardCard = 700,
    EnterShop = 800,
    RewardCard = 890,
    SkipRewardCard = 900,
    ShopDeleteCard = 1000,
    KeyWordFinishMoveTriggered = 1100,
    KeyWordForeseeTriggered = 1110,
    KeyWordCastTriggered = 1120,
    KeyWordPrayTriggered = 1130,
    KeyWordRetributionTriggered = 1140,
    KeyWordMarkTriggered = 1150,
    KeyWordCommandTriggered = 1160,
    KeyWordInspireTriggered = 1170,
    KeyWordBiteTriggered = 1180,
    KeyWordKickerTriggered = 1190,
    KeyWordKickerEnergyTriggered = 1192,
    KeyWordCriticalTriggered = 1200,
    KeyWordEchoTriggered = 1210,
    KeyWordStarPoinTriggered = 1220,
};

// The three rarities rise with their numbers, but All (100) compares greater than Rarely (30). A
// numeric comparison such as "at least Advanced" would also let All through.
enum class CardRareType : int {
    Normal = 10,
    Advanced = 20,
    Rarely = 30,
    All = 100,
};

enum class CardAbilityType : int {
    Curse = 10,
    Attack = 20,
    Skill = 30,
    Equip = 40,
    Defense = 50,
    All = 100,
};

enum class SelectType : int {
    Unit = 10,
    AutoTarget = 20,
    Card = 30,
    Pile = 40,
};

enum class SkillSelectType : int {
    Select = 0,
    AutoTarget = 1,
    None = 2,
};

enum class CardSkillSelectType : int {
    Select = 1,
    AutoTarget = 2,
};

// Character_N is N times 100, so Character_4 is 400. General (0) and All (1000) lie on either side
// of that run and are not numbered characters.
enum class CharacterClassType : int {
    General = 0,
    Character_1 = 100,
    Character_2 = 200,
    Character_3 = 300,
    Character_4 = 400,
    Character_5 = 500,
    Character_6 = 600,
    Character_7 = 700,
    All = 1000,
};

enum class ItemState : int {
    Unlock = 10,
    Lock = 20,
};

enum class ItemKindType : int {
    Card = 0,
};

enum class CardOption : int {
    None = 0,
    Reward = 1,
    RewardByCardCroup = 2,
    Remove = 3,
    RemoveEquip = 4,
    Replace = 5,
    ReplaceAndLevelUp = 6,
    ReplaceMoreRare = 7,
    Copy = 8,
    Battle = 9,
    BattleCopy = 10,
    RemoveAnyCount = 11,
    ReplaceAnyCount = 12,
    ReplaceEquip = 13,
    CardLevelUp = 14,
    Shop = 15,
};

enum class CardDrawOption : int {
    Order = 0,
    Random = 1,
    All = 2,
    ExceptCannotRandomCard = 3,
};

enum class CardInsertOption : int {
    ToTheTop = 0,
    Random = 1,
    ToTheBottom = 2,
};

// These values start at 10570, above every other number in this header, so none of them coincides
// with a value of another enumeration here.
enum class TargetPileType : int {
    Play = 10570,
    Destroy = 10580,
    Hand = 10590,
    Library = 10600,
    Discard = 10610,
    Equip = 10620,
    MiddleChoose = 10622,
    Sacrifice = 10630,
    Unit = 10640,
    Player = 10641,
    Disapper = 10642,
};

enum class CardBoxType : int {
    Library = 0,
    Discard = 1,
};

// SeedKey{} is 0, which is not None (6000) and not any other listed key. Initialise a field to
// SeedKey::None explicitly where no key is meant.
enum class SeedKey : int {
    RewardCard = 100,
    RewardGold = 200,
    Level = 300,
    EliteLevel = 400,
    Shop = 500,
    Event = 600,
    EventResultChance = 700,
    Boss = 800,
    MonsterAIChance = 1700,
    MoveCard = 1800,
    SkillFireEffect = 2000,
    Music = 5000,
    UITip = 5100,
    Dodge = 5200,
    CriticalHit = 5300,
    ChallengeMode = 5400,
    None = 6000,
};

enum class BuffType : int {
    CannotRemove = 1000,
    Buff = 1010,
    DeBuff = 1011,
    DeBuffReduceDamage = 1012,
    Poison = 1020,
    Fire = 1030,
    Choice = 1035,
    CardBuffDice = 1040,
    CardBuffDoll = 1050,
    BuffTangleWorm = 2000,
    BuffBossMenHP = 3000,
    BuffLockdown = 3100,
    BuffDisrupt = 3200,
    BuffDeathStare = 3300,
    BuffLove = 3400,
    BuffDog = 3500,
    BuffDamage = 3600,
};

enum class ResultEventType : int {
    None = 0,
    ChanceRewardRandomAdvancedEquip = 58,
    RemoveCard = 60,
    RemoveAnyCountCard = 61,
    RandomRemoveCard = 62,
    RemoveCardsByType = 63,
    RemoveEquip = 64,
    RandomRemoveEquip = 65,
    ReplaceCard = 70,
    ReplaceAnyCountCard = 71,
    RandomReplaceCard = 72,
    ReplaceEquip = 73,
    ReplaceAndLevelUpCard = 74,
    ReplaceMoreRareCard = 75,
    CopyCard = 80,
    CardLevelUp = 100,
    RandomCardLevelUp = 105,
    Shop = 200,
    LevelUpAllCardsByID = 300,
    ReplaceAllCardsByID = 310,
    ChooseFromAllRarelyCard = 400,
    RandomRemove2CardsEvery10 = 550,
    MoveAllCoinToNextGame = 600,
};

enum class UnitState : int {
    None = 0,
    Stand = 1,
    Walk = 2,
    Run = 3,
    Attack = 4,
    UnderAttack = 5,
    Dead = 6,
    Disappear = 7,
};

enum class ValueOperation : int {
    LessThan = 0,
    LessThanOrEqualTo = 1,
    GreaterThan = 2,
    GreaterThanOrEqualTo = 3,
    EqualTo = 4,
    NotEqualTo = 5,
};

enum class ConditionOperation : int {
    And = 1,
    Or = 2,
    AndRemove = 4,
};

enum class SkillType : int {
    ActiveSkill = 0,
    PassiveSkill = 100,
    AuraSkill = 200,
};

enum class CampType : int {
    None = 0,
    Player = 100,
    Enemy = 200,
    Confusion = 300,
};

// Each value is a separate bit, so several fit in one int: FaceUp and Selected give 2 | 16 = 18. A
// scoped enumeration has no built-in | operator, so combine them through ToInt. A new flag needs
// the next free power of two, 32.
enum class CardFlag : int {
    FaceDown = 1,
    FaceUp = 2,
    Wreck = 4,
    Destroyed = 8,
    Selected = 16,
};

enum class GradeType : int {
    A = 10,
    B = 20,
    C = 30,
    D = 40,
};

enum class DialogType : int {
    Event = 0,
    Speak = 1,
};

enum class DialogState : int {
    Start = 0,
    Satisfied = 1,
    Talked = 2,
    Finish = 3,
    Hide = 4,
    Show = 5,
};

enum class InteractState : int {
    Start = 0,
    Enable = 1,
    Disable = 2,
    Finish = 3,
    Interacted = 4,
    SceneLayer = 5,
    FarStart = 6,
};

// Names of the values as written in code; empty for a number that names no value.
std::string_view EnumName(DataType value);
// The overloads differ only in the enumeration type, and that type decides the name: 100 is
// "Value" as a ValueType but "All" as a CardRareType. A plain int matches none of them, so cast a
// raw number to its own enumeration first.
std::string_view EnumName(ValueType value);
std::string_view EnumName(AffectType value);
std::string_view EnumName(EffectiveType value);
std::string_view EnumName(UnitType value);
std::string_view EnumName(TriggerState value);
std::string_view EnumName(CardRareType value);
std::string_view EnumName(CardAbilityType value);
std::string_view EnumName(SelectType value);
std::string_view EnumName(SkillSelectType value);
std::string_view EnumName(CardSkillSelectType value);
std::string_view EnumName(CharacterClassType value);
std::string_view EnumName(ItemState value);
std::string_view EnumName(ItemKindType value);
std::string_view EnumName(CardOption value);
std::string_view EnumName(CardDrawOption value);
std::string_view EnumName(CardInsertOption value);
std::string_view EnumName(TargetPileType value);
std::string_view EnumName(CardBoxType value);
std::string_view EnumName(SeedKey value);
std::string_view EnumName(BuffType value);
std::string_view EnumName(ResultEventType value);
std::string_view EnumName(UnitState value);
std::string_view EnumName(ValueOperation value);
std::string_view EnumName(ConditionOperation value);
std::string_view EnumName(SkillType value);
std::string_view EnumName(CampType value);
std::string_view EnumName(CardFlag value);
std::string_view EnumName(GradeType value);
std::string_view EnumName(DialogType value);
std::string_view EnumName(DialogState value);
std::string_view EnumName(InteractState value);

// The number of an enumeration value.
template <class E>
constexpr int ToInt(E value) requires std::is_enum_v<E> {
    // The requires clause admits enumeration types only, so passing a plain int fails to compile.
    // For the enumerations above the cast loses nothing, as int is their underlying type; one with
    // a wider underlying type could be narrowed. Being constexpr, the result can be used in
    // constant expressions: ToInt(CardFlag::Selected) is 16.
    return static_cast<int>(value);
}

}  // namespace tovran
