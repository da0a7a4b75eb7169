/*
 * Turns the enumeration values of Enums.h into text, with one EnumName overload per enumeration,
 * chosen at compile time by the argument's type. Each overload is a single switch that returns a
 * string literal spelled like the enumerator; a value that matches no case leaves the switch and
 * gets the empty view at the end. The functions keep no state and do not call each other, so no
 * order of calls matters. A new enumerator needs a case here as well as its number in the header,
 * or its name comes out empty.
 */
#include "data/Enums.h"

namespace tovran {

// The view points at a string literal, which lives as long as the program, so a caller may keep it
// without copying the text. The same holds for the names from the other overloads.
std::string_view EnumName(DataType value) {
    // There is no default label on purpose of coverage: compilers that check switches over
    // enumerations, such as GCC and Clang with -Wswitch, can then report an enumerator without a
    // case. A default would silence that report.
    switch (value) {
        case DataType::Attribute:
            return "Attribute";
        case DataType::State:
            return "State";
        case DataType::Item:
            return "Item";
        case DataType::EquippedItem:
            return "EquippedItem";
        case DataType::HandItem_Condition:
            return "HandItem_Condition";
        case DataType::Dialog:
            return "Dialog";
        case DataType::Unit:
            return "Unit";
        case DataType::Skill:
            return "Skill";
        case DataType::Event:
            return "Event";
        case DataType::ObjectEvent:
            return "ObjectEvent";
        case DataType::Interact:
            return "Interact";
        case DataType::PopupString:
            return "PopupString";
        case DataType::Room:
            return "Room";
        case DataType::UnlockItem:
            return "UnlockItem";
        case DataType::UnlockUnit:
            return "UnlockUnit";
    }
    // Reached when the value was cast from a number with no enumerator. For example 1031 lies
    // between EquippedItem (1030) and HandItem_Condition (1032) and ends here. Such a cast is well
    // defined because the underlying type is fixed as int. The empty view has size 0 and a null
    // data(), so callers should go by its size and not treat data() as a C string.
    return {};
}

// The match is on the exact number, never on the nearest one. 250 lies between ValuePercentAdd
// (200) and ValuePercentMultiply (300) and yields the empty name.
std::string_view EnumName(ValueType value) {
    switch (value) {
        case ValueType::Value:
            return "Value";
        case ValueType::ValuePercentAdd:
            return "ValuePercentAdd";
        case ValueType::ValuePercentMultiply:
            return "ValuePercentMultiply";
        case ValueType::ValueFixed:
            return "ValueFixed";
        // The four Special names repeat the four above with a prefix, so a search for the text
        // "ValueFixed" also hits "SpecialValueFixed". Compare whole names to tell 400 from 800.
        case ValueType::SpecialValue:
            return "SpecialValue";
        case ValueType::SpecialValuePercentAdd:
            return "SpecialValuePercentAdd";
        case ValueType::SpecialValuePercentMultiply:
            return "SpecialValuePercentMultiply";
        case ValueType::SpecialValueFixed:
            return "SpecialValueFixed";
        // TriggerState has a BeSummoned too, numbered 45 there and 900 here. The text alone does
        // not say which enumeration it came from, so log or store the type beside it where that
        // matters.
        case ValueType::BeSummoned:
            return "BeSummoned";
        case ValueType::FireSkill:
            return "FireSkill";
    }
    return {};
}

// Target is 0, so a zero-initialised AffectType reads as "Target". An unset field cannot be told
// from a deliberate Target by its name.
std::string_view EnumName(AffectType value) {
    switch (value) {
        case AffectType::Target:
            return "Target";
        case AffectType::Self:
            return "Self";
        case AffectType::Spellcaster:
            return "Spellcaster";
    }
    return {};
}

// Only 0 and 1 have names here. A zero-initialised value gives "AllEffective", and 2 already falls
// through to the empty view.
std::string_view EnumName(EffectiveType value) {
    switch (value) {
        case EffectiveType::AllEffective:
            return "AllEffective";
        case EffectiveType::RandomEffective:
            return "RandomEffective";
    }
    return {};
}

// None is a real enumerator and returns the text "None", while an unknown number such as 4 or 6
// returns an empty view. A caller that tests only for empty() therefore does not catch None.
std::string_view EnumName(UnitType value) {
    switch (value) {
        case UnitType::None:
            return "None";
        case UnitType::Self:
            return "Self";
        case UnitType::Target:
            return "Target";
        case UnitType::Anyone:
            return "Anyone";
        case UnitType::Enemy:
            return "Enemy";
        case UnitType::Player:
            return "Player";
        case UnitType::Host:
            return "Host";
        case UnitType::LastTargetCards:
            return "LastTargetCards";
        case UnitType::LastTargetUnits:
            return "LastTargetUnits";
        case UnitType::LastAttacker:
            return "LastAttacker";
        case UnitType::TriggeredUnit:
            return "TriggeredUnit";
        // The numbers jump from 20 (TriggeredUnit) to 99 here. The cases follow the header's order
        // only to make the two lists easy to compare; their order has no effect on the result.
        case UnitType::CurrentCard:
            return "CurrentCard";
        case UnitType::PlayedCard:
            return "PlayedCard";
        case UnitType::HandCard:
            return "HandCard";
        case UnitType::LibraryCard:
            return "LibraryCard";
        case UnitType::DiscardCard:
            return "DiscardCard";
        case UnitType::Equip:
            return "Equip";
        case UnitType::SummonCard:
            return "SummonCard";
        case UnitType::MiddleChooseCard:
            return "MiddleChooseCard";
        case UnitType::AllCards:
            return "AllCards";
        case UnitType::AvailableCards:
            return "AvailableCards";
        case UnitType::EnemyCard:
            return "EnemyCard";
        case UnitType::PlayerCard:
            return "PlayerCard";
        case UnitType::RewardCard:
            return "RewardCard";
        case UnitType::Pile:
            return "Pile";
    }
    return {};
}

// The numbers are sparse, so close values may differ in kind or have no name at all: 45 gives
// "BeSummoned", 46 gives the empty view and 47 gives "FallToTheBottom".
std::string_view EnumName(TriggerState value) {
    switch (value) {
        case TriggerState::None:
            return "None";
        case TriggerState::LevelUp:
            return "LevelUp";
        case TriggerState::UseSkillPoint:
            return "UseSkillPoint";
        case TriggerState::ChangeBasicStatus:
            return "ChangeBasicStatus";
        case TriggerState::GameStart:
            return "GameStart";
        case TriggerState::BattleStart:
            return "BattleStart";
        case TriggerState::BattleEnd:
            return "BattleEnd";
        case TriggerState::TurnStart:
            return "TurnStart";
        case TriggerState::TurnStartFinish:
            return "TurnStartFinish";
        case TriggerState::TurnEnd:
            return "TurnEnd";
        case TriggerState::TurnEndFinish:
            return "TurnEndFinish";
        case TriggerState::BeSummoned:
            return "BeSummoned";
        case TriggerState::FallToTheBottom:
            return "FallToTheBottom";
        case TriggerState::ReachTheBottom:
            return "ReachTheBottom";
        case TriggerState::Attack:
            return "Attack";
        case TriggerState::UnderAttack:
            return "UnderAttack";
        case TriggerState::Kill:
            return "Kill";
        case TriggerState::Dying:
            return "Dying";
        case TriggerState::Dead:
            return "Dead";
        case TriggerState::Dodge:
            return "Dodge";
        case TriggerState::Pickup:
            return "Pickup";
        case TriggerState::Dialog:
            return "Dialog";
        case TriggerState::TryToUseCard:
            return "TryToUseCard";
        case TriggerState::UseCard:
            return "UseCard";
        case TriggerState::UseCardEnd:
            return "UseCardEnd";
        case TriggerState::TakeDamage:
            return "TakeDamage";
        case TriggerState::ToPlayer:
            return "ToPlayer";
        case TriggerState::ToEnemy:
            return "ToEnemy";
        case TriggerState::ToDiscard:
            return "ToDiscard";
        // The text repeats the enumerator letter for letter. Code that compares names has to use
        // this exact form, and a rename must change the enumerator and its string together.
        case TriggerState::ToDestory:
            return "ToDestory";
        case TriggerState::ToEquip:
            return "ToEquip";
        case TriggerState::ToLibrary:
            return "ToLibrary";
        case TriggerState::ToHand:
            return "ToHand";
        case TriggerState::ToMiddleChoose:
            return "ToMiddleChoose";
        case TriggerState::LeaveHand:
            return "LeaveHand";
        case TriggerState::DrawCard:
            return "DrawCard";
        case TriggerState::DrawCardFinish:
            return "DrawCardFinish";
        case TriggerState::UseSkillCard:
            return "UseSkillCard";
        case TriggerState::UseSummonCard:
            return "UseSummonCard";
        case TriggerState::UseAttackCard:
            return "UseAttackCard";
        case TriggerState::TriggerFinishMove:
            return "TriggerFinishMove";
        case TriggerState::NoHandCard:
            return "NoHandCard";
        case TriggerState::NoLibraryCard:
            return "NoLibraryCard";
        case TriggerState::NoEnergy:
            return "NoEnergy";
        case TriggerState::DefenseDecrease:
            return "DefenseDecrease";
        // Not the same value as ToDiscard above: ToDiscard is 200 and DiscardCard is 700. UnitType
        // also has a DiscardCard, numbered 103, which yields the same text.
        case TriggerState::DiscardCard:
            return "DiscardCard";
        case TriggerState::EnterShop:
            return "EnterShop";
        case TriggerState::RewardCard:
            return "RewardCard";
        case TriggerState::SkipRewardCard:
            return "SkipRewardCard";
        case TriggerState::ShopDeleteCard:
            return "ShopDeleteCard";
        case TriggerState::KeyWordFinishMoveTriggered:
            return "KeyWordFinishMoveTriggered";
        case TriggerState::KeyWordForeseeTriggered:
            return "KeyWordForeseeTriggered";
        case TriggerState::KeyWordCastTriggered:
            return "KeyWordCastTriggered";
        case TriggerState::KeyWordPrayTriggered:
            return "KeyWordPrayTriggered";
        case TriggerState::KeyWordRetributionTriggered:
            return "KeyWordRetributionTriggered";
        case TriggerState::KeyWordMarkTriggered:
            return "KeyWordMarkTriggered";
        case TriggerState::KeyWordCommandTriggered:
            return "KeyWordCommandTriggered";
        case TriggerState::KeyWordInspireTriggered:
            return "KeyWordInspireTriggered";
        case TriggerState::KeyWordBiteTriggered:
            return "KeyWordBiteTriggered";
        case TriggerState::KeyWordKickerTriggered:
            return "KeyWordKickerTriggered";
        // This value is 1192, squeezed between KeyWordKickerTriggered (1190) and
        // KeyWordCriticalTriggered (1200). Its name starts like the one before it, so matching on
        // the start "KeyWordKicker" catches both.
        case TriggerState::KeyWordKickerEnergyTriggered:
            return "KeyWordKickerEnergyTriggered";
        case TriggerState::KeyWordCriticalTriggered:
            return "KeyWordCriticalTriggered";
        case TriggerState::KeyWordEchoTriggered:
            return "KeyWordEchoTriggered";
        case TriggerState::KeyWordStarPoinTriggered:
            return "KeyWordStarPoinTriggered";
    }
    return {};
}

// All is a value of its own, 100, and not a combination of the others. Adding Normal, Advanced and
// Rarely gives 10 + 20 + 30 = 60, which matches no case and returns the empty view.
std::string_view EnumName(CardRareType value) {
    switch (value) {
        case CardRareType::Normal:
            return "Normal";
        case CardRareType::Advanced:
            return "Advanced";
        case CardRareType::Rarely:
            return "Rarely";
        case CardRareType::All:
            return "All";
    }
    return {};
}

// The numbers run from 10 to 50 in tens and then jump to All at 100, so 60 to 90 have no name.
// Zero has none either, which makes a zero-initialised ability type show up as empty text.
std::string_view EnumName(CardAbilityType value) {
    switch (value) {
        case CardAbilityType::Curse:
            return "Curse";
        case CardAbilityType::Attack:
            return "Attack";
        case CardAbilityType::Skill:
            return "Skill";
        case CardAbilityType::Equip:
            return "Equip";
        case CardAbilityType::Defense:
            return "Defense";
        case CardAbilityType::All:
            return "All";
    }
    return {};
}

// No enumerator is 0, so a zero-initialised SelectType yields the empty view. The smallest named
// value is Unit at 10.
std::string_view EnumName(SelectType value) {
    switch (value) {
        case SelectType::Unit:
            return "Unit";
        case SelectType::AutoTarget:
            return "AutoTarget";
        case SelectType::Card:
            return "Card";
        case SelectType::Pile:
            return "Pile";
    }
    return {};
}

// None is 2 here, not 0. A zero-initialised SkillSelectType therefore reads as "Select", and a
// test for None has to use the enumerator and not compare with zero.
std::string_view EnumName(SkillSelectType value) {
    switch (value) {
        case SkillSelectType::Select:
            return "Select";
        case SkillSelectType::AutoTarget:
            return "AutoTarget";
        case SkillSelectType::None:
            return "None";
    }
    return {};
}

// The two names also occur in SkillSelectType, but with numbers one lower. The number 1 is
// "Select" here and "AutoTarget" there, so convert between the two types by enumerator and never
// by casting the number.
std::string_view EnumName(CardSkillSelectType value) {
    switch (value) {
        case CardSkillSelectType::Select:
            return "Select";
        case CardSkillSelectType::AutoTarget:
            return "AutoTarget";
    }
    return {};
}

// For the numbered classes the suffix is the value divided by 100: 300 gives "Character_3". The
// pattern stops at 700, so 800 and 900 return the empty view, and 1000 is All.
std::string_view EnumName(CharacterClassType value) {
    switch (value) {
        case CharacterClassType::General:
            return "General";
        case CharacterClassType::Character_1:
            return "Character_1";
        case CharacterClassType::Character_2:
            return "Character_2";
        case CharacterClassType::Character_3:
            return "Character_3";
        case CharacterClassType::Character_4:
            return "Character_4";
        case CharacterClassType::Character_5:
            return "Character_5";
        case CharacterClassType::Character_6:
            return "Character_6";
        case CharacterClassType::Character_7:
            return "Character_7";
        case CharacterClassType::All:
            return "All";
    }
    return {};
}

// Neither state is 0, so a zero-initialised ItemState is neither Unlock (10) nor Lock (20) and its
// name is empty.
std::string_view EnumName(ItemState value) {
    switch (value) {
        case ItemState::Unlock:
            return "Unlock";
        case ItemState::Lock:
            return "Lock";
    }
    return {};
}

// With a single enumerator at 0, a zero-initialised value reads as "Card" and any other number
// gives the empty view. A further kind needs its own case next to this one.
std::string_view EnumName(ItemKindType value) {
    switch (value) {
        case ItemKindType::Card:
            return "Card";
    }
    return {};
}

// The numbers fill 0 to 15 without a gap, so only a value outside that range, such as -1 or 16,
// reaches the empty return.
std::string_view EnumName(CardOption value) {
    switch (value) {
        case CardOption::None:
            return "None";
        case CardOption::Reward:
            return "Reward";
        case CardOption::RewardByCardCroup:
            return "RewardByCardCroup";
        case CardOption::Remove:
            return "Remove";
        case CardOption::RemoveEquip:
            return "RemoveEquip";
        case CardOption::Replace:
            return "Replace";
        case CardOption::ReplaceAndLevelUp:
            return "ReplaceAndLevelUp";
        case CardOption::ReplaceMoreRare:
            return "ReplaceMoreRare";
        case CardOption::Copy:
            return "Copy";
        case CardOption::Battle:
            return "Battle";
        case CardOption::BattleCopy:
            return "BattleCopy";
        case CardOption::RemoveAnyCount:
            return "RemoveAnyCount";
        case CardOption::ReplaceAnyCount:
            return "ReplaceAnyCount";
        case CardOption::ReplaceEquip:
            return "ReplaceEquip";
        case CardOption::CardLevelUp:
            return "CardLevelUp";
        case CardOption::Shop:
            return "Shop";
    }
    return {};
}

// All is 2 here, in the middle of the run, unlike the 100 it has in CardRareType and
// CardAbilityType. Nothing may assume that All is the last or largest value, since 3 is
// "ExceptCannotRandomCard".
std::string_view EnumName(CardDrawOption value) {
    switch (value) {
        case CardDrawOption::Order:
            return "Order";
        case CardDrawOption::Random:
            return "Random";
        case CardDrawOption::All:
            return "All";
        case CardDrawOption::ExceptCannotRandomCard:
            return "ExceptCannotRandomCard";
    }
    return {};
}

// A zero-initialised value reads as "ToTheTop". Random is 1 both here and in CardDrawOption, but
// the neighbours differ: 2 is "ToTheBottom" here and "All" there.
std::string_view EnumName(CardInsertOption value) {
    switch (value) {
        case CardInsertOption::ToTheTop:
            return "ToTheTop";
        case CardInsertOption::Random:
            return "Random";
        case CardInsertOption::ToTheBottom:
            return "ToTheBottom";
    }
    return {};
}

// The values start at 10570, so a small number cast to this type by mistake, such as a CardBoxType
// 0 or 1, yields the empty view and not a wrong pile name.
std::string_view EnumName(TargetPileType value) {
    switch (value) {
        case TargetPileType::Play:
            return "Play";
        case TargetPileType::Destroy:
            return "Destroy";
        case TargetPileType::Hand:
            return "Hand";
        case TargetPileType::Library:
            return "Library";
        case TargetPileType::Discard:
            return "Discard";
        case TargetPileType::Equip:
            return "Equip";
        case TargetPileType::MiddleChoose:
            return "MiddleChoose";
        case TargetPileType::Sacrifice:
            return "Sacrifice";
        case TargetPileType::Unit:
            return "Unit";
        case TargetPileType::Player:
            return "Player";
        case TargetPileType::Disapper:
            return "Disapper";
    }
    return {};
}

// Both names also occur in TargetPileType, where Library is 10600 and Discard is 10610. The texts
// of the two types agree while their numbers do not, so a cast between them loses the meaning.
std::string_view EnumName(CardBoxType value) {
    switch (value) {
        case CardBoxType::Library:
            return "Library";
        case CardBoxType::Discard:
            return "Discard";
    }
    return {};
}

// None is 6000 and not 0. A zero-initialised SeedKey has an empty name, so an unset key and an
// explicit None look different in text.
std::string_view EnumName(SeedKey value) {
    switch (value) {
        case SeedKey::RewardCard:
            return "RewardCard";
        case SeedKey::RewardGold:
            return "RewardGold";
        case SeedKey::Level:
            return "Level";
        case SeedKey::EliteLevel:
            return "EliteLevel";
        case SeedKey::Shop:
            return "Shop";
        case SeedKey::Event:
            return "Event";
        case SeedKey::EventResultChance:
            return "EventResultChance";
        case SeedKey::Boss:
            return "Boss";
        case SeedKey::MonsterAIChance:
            return "MonsterAIChance";
        case SeedKey::MoveCard:
            return "MoveCard";
        case SeedKey::SkillFireEffect:
            return "SkillFireEffect";
        case SeedKey::Music:
            return "Music";
        case SeedKey::UITip:
            return "UITip";
        case SeedKey::Dodge:
            return "Dodge";
        case SeedKey::CriticalHit:
            return "CriticalHit";
        case SeedKey::ChallengeMode:
            return "ChallengeMode";
        case SeedKey::None:
            return "None";
    }
    return {};
}

// The plain name "Buff" is also the start of names such as "BuffLove" and "BuffDog". Compare the
// whole view; a prefix test for 1010 would also accept 3400 and 3500.
std::string_view EnumName(BuffType value) {
    switch (value) {
        case BuffType::CannotRemove:
            return "CannotRemove";
        case BuffType::Buff:
            return "Buff";
        case BuffType::DeBuff:
            return "DeBuff";
        case BuffType::DeBuffReduceDamage:
            return "DeBuffReduceDamage";
        case BuffType::Poison:
            return "Poison";
        case BuffType::Fire:
            return "Fire";
        case BuffType::Choice:
            return "Choice";
        case BuffType::CardBuffDice:
            return "CardBuffDice";
        case BuffType::CardBuffDoll:
            return "CardBuffDoll";
        case BuffType::BuffTangleWorm:
            return "BuffTangleWorm";
        case BuffType::BuffBossMenHP:
            return "BuffBossMenHP";
        case BuffType::BuffLockdown:
            return "BuffLockdown";
        case BuffType::BuffDisrupt:
            return "BuffDisrupt";
        case BuffType::BuffDeathStare:
            return "BuffDeathStare";
        case BuffType::BuffLove:
            return "BuffLove";
        case BuffType::BuffDog:
            return "BuffDog";
        case BuffType::BuffDamage:
            return "BuffDamage";
    }
    return {};
}

// Several names are shared with CardOption under other numbers: CardLevelUp is 100 here and 14
// there, and Shop is 200 here and 15 there. None is 0 in both.
std::string_view EnumName(ResultEventType value) {
    switch (value) {
        case ResultEventType::None:
            return "None";
        case ResultEventType::ChanceRewardRandomAdvancedEquip:
            return "ChanceRewardRandomAdvancedEquip";
        case ResultEventType::RemoveCard:
            return "RemoveCard";
        case ResultEventType::RemoveAnyCountCard:
            return "RemoveAnyCountCard";
        case ResultEventType::RandomRemoveCard:
            return "RandomRemoveCard";
        case ResultEventType::RemoveCardsByType:
            return "RemoveCardsByType";
        case ResultEventType::RemoveEquip:
            return "RemoveEquip";
        case ResultEventType::RandomRemoveEquip:
            return "RandomRemoveEquip";
        case ResultEventType::ReplaceCard:
            return "ReplaceCard";
        case ResultEventType::ReplaceAnyCountCard:
            return "ReplaceAnyCountCard";
        case ResultEventType::RandomReplaceCard:
            return "RandomReplaceCard";
        case ResultEventType::ReplaceEquip:
            return "ReplaceEquip";
        case ResultEventType::ReplaceAndLevelUpCard:
            return "ReplaceAndLevelUpCard";
        case ResultEventType::ReplaceMoreRareCard:
            return "ReplaceMoreRareCard";
        case ResultEventType::CopyCard:
            return "CopyCard";
        case ResultEventType::CardLevelUp:
            return "CardLevelUp";
        case ResultEventType::RandomCardLevelUp:
            return "RandomCardLevelUp";
        case ResultEventType::Shop:
            return "Shop";
        case ResultEventType::LevelUpAllCardsByID:
            return "LevelUpAllCardsByID";
        case ResultEventType::ReplaceAllCardsByID:
            return "ReplaceAllCardsByID";
        case ResultEventType::ChooseFromAllRarelyCard:
            return "ChooseFromAllRarelyCard";
        // The digits belong to the text only and nothing here reads them. The value itself is 550.
        case ResultEventType::RandomRemove2CardsEvery10:
            return "RandomRemove2CardsEvery10";
        case ResultEventType::MoveAllCoinToNextGame:
            return "MoveAllCoinToNextGame";
    }
    return {};
}

// The numbers fill 0 to 7, so 8 is the first positive value without a name. "Attack",
// "UnderAttack" and "Dead" are TriggerState names as well: Dead is 6 here and 90 there.
std::string_view EnumName(UnitState value) {
    switch (value) {
        case UnitState::None:
            return "None";
        case UnitState::Stand:
            return "Stand";
        case UnitState::Walk:
            return "Walk";
        case UnitState::Run:
            return "Run";
        case UnitState::Attack:
            return "Attack";
        case UnitState::UnderAttack:
            return "UnderAttack";
        case UnitState::Dead:
            return "Dead";
        case UnitState::Disappear:
            return "Disappear";
    }
    return {};
}

// The result is the enumerator's name in words and not an operator sign: 1 gives
// "LessThanOrEqualTo", not "<=". A zero-initialised operation reads as "LessThan", as there is no
// None.
std::string_view EnumName(ValueOperation value) {
    switch (value) {
        case ValueOperation::LessThan:
            return "LessThan";
        case ValueOperation::LessThanOrEqualTo:
            return "LessThanOrEqualTo";
        case ValueOperation::GreaterThan:
            return "GreaterThan";
        case ValueOperation::GreaterThanOrEqualTo:
            return "GreaterThanOrEqualTo";
        case ValueOperation::EqualTo:
            return "EqualTo";
        case ValueOperation::NotEqualTo:
            return "NotEqualTo";
    }
    return {};
}

// The values are 1, 2 and 4, so 0 and 3 have no name. In particular 3, the number of And and Or
// taken together, is not treated as both and returns the empty view.
std::string_view EnumName(ConditionOperation value) {
    switch (value) {
        case ConditionOperation::And:
            return "And";
        case ConditionOperation::Or:
            return "Or";
        case ConditionOperation::AndRemove:
            return "AndRemove";
    }
    return {};
}

// A zero-initialised SkillType reads as "ActiveSkill". The other two are 100 and 200, so the
// numbers 1 and 2 give the empty view.
std::string_view EnumName(SkillType value) {
    switch (value) {
        case SkillType::ActiveSkill:
            return "ActiveSkill";
        case SkillType::PassiveSkill:
            return "PassiveSkill";
        case SkillType::AuraSkill:
            return "AuraSkill";
    }
    return {};
}

// Zero is the enumerator None and returns "None"; a number between the steps, such as 150, returns
// the empty view. The two results mean different things to a caller.
std::string_view EnumName(CampType value) {
    switch (value) {
        case CampType::None:
            return "None";
        case CampType::Player:
            return "Player";
        case CampType::Enemy:
            return "Enemy";
        case CampType::Confusion:
            return "Confusion";
    }
    return {};
}

// The switch compares the whole value and does not test single bits. FaceUp (2) and Selected (16)
// each have a name, but their combination 18 matches no case and returns the empty view. To
// describe a combined value, test each bit and ask for its name separately.
std::string_view EnumName(CardFlag value) {
    switch (value) {
        case CardFlag::FaceDown:
            return "FaceDown";
        case CardFlag::FaceUp:
            return "FaceUp";
        case CardFlag::Wreck:
            return "Wreck";
        case CardFlag::Destroyed:
            return "Destroyed";
        case CardFlag::Selected:
            return "Selected";
    }
    return {};
}

// Number order and letter order agree, from 10 for "A" to 40 for "D", so sorting by value or by
// name gives the same sequence. Zero has no name.
std::string_view EnumName(GradeType value) {
    switch (value) {
        case GradeType::A:
            return "A";
        case GradeType::B:
            return "B";
        case GradeType::C:
            return "C";
        case GradeType::D:
            return "D";
    }
    return {};
}

// "Event" is also a name in DataType (1090) and SeedKey (600), while here it is 0 and thus what a
// zero-initialised DialogType reads as.
std::string_view EnumName(DialogType value) {
    switch (value) {
        case DialogType::Event:
            return "Event";
        case DialogType::Speak:
            return "Speak";
    }
    return {};
}

// The six numbers run from 0 to 5 without a gap, and a zero-initialised state reads as "Start".
std::string_view EnumName(DialogState value) {
    switch (value) {
        case DialogState::Start:
            return "Start";
        case DialogState::Satisfied:
            return "Satisfied";
        case DialogState::Talked:
            return "Talked";
        case DialogState::Finish:
            return "Finish";
        case DialogState::Hide:
            return "Hide";
        case DialogState::Show:
            return "Show";
    }
    return {};
}

// Start (0) and Finish (3) have the same names and numbers as in DialogState, but the values
// around them differ: 1 is "Enable" here and "Satisfied" there. The two state types are not
// interchangeable by number.
std::string_view EnumName(InteractState value) {
    switch (value) {
        case InteractState::Start:
            return "Start";
        case InteractState::Enable:
            return "Enable";
        case InteractState::Disable:
            return "Disable";
        case InteractState::Finish:
            return "Finish";
        case InteractState::Interacted:
            return "Interacted";
        case InteractState::SceneLayer:
            return "SceneLayer";
        case InteractState::FarStart:
            return "FarStart";
    }
    return {};
}

}  // namespace tovran
