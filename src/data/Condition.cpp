/*
 * Decides whether one condition holds. IsSatisfied picks the status to test by the affect type,
 * measures a value m from that status, the battle or the record services, and compares it with the
 * wanted value c. ReadsTargetStatus tells beforehand whether the target status can matter to that
 * answer, so a change to what one of them reads must be matched in the other.
 */
#include "data/Condition.h"

#include "data/DataHooks.h"
#include "data/Item.h"
#include "data/RecordServices.h"
#include "data/Unit.h"

namespace tovran {

ConditionPtr Condition::Clone() const {
    auto c = std::make_shared<Condition>();
    c->valueOperation = valueOperation;
    c->data = data ? data->Clone() : MakeData();
    return c;
}

namespace {

int CountCardsByID(UnitType pile, int cardID) {
    BattleQuery& battle = DataHooks::Battle();
    // Without a card manager the count is 0, which still satisfies a test such as "less than 1".
    if (!battle.Cards()) return 0;
    return static_cast<int>(battle.GetCardsByID(pile, cardID).size());
}

}  // namespace

bool Condition::ReadsTargetStatus() const {
    if (!data) return false;
    if (data->affectType != AffectType::Self && data->affectType != AffectType::Spellcaster)
        return true;
    // The self test compares the card of the target status with its own.
    return data->dataType == DataType::Attribute &&
           static_cast<AttributeType>(data->ID) == AttributeType::IsSelf;
}

bool Condition::IsSatisfied(const StatusPtr& selfStatus, const StatusPtr& targetStatus) const {
    if (!data) return false;
    const Data& d = *data;
    const StatusPtr& tested =
        (d.affectType == AffectType::Self || d.affectType == AffectType::Spellcaster)
            ? selfStatus
            : targetStatus;
    // A missing status fails the condition whatever its operation, even for the kinds below that
    // only count cards or units.
    if (!tested) return false;
    UnitPtr testedUnit = tested->unit.lock();

    if (d.dataType == DataType::Dialog) {
        // A dialogue test ignores valueOperation: it holds only when a state exists and equals the
        // value cut to a whole number.
        std::optional<int> state = RecordServices::GetDialogState(d.ID);
        return state && *state == static_cast<int>(d.value);
    }

    float c = d.value;
    float m = 0;
    switch (d.dataType) {
        case DataType::Attribute: {
            const auto id = static_cast<AttributeType>(d.ID);
            if (id == AttributeType::SkillTargetCount) {
                m = static_cast<float>(RecordServices::SkillTargetCount(d.skillID, testedUnit));
            } else if (id == AttributeType::IsSelf) {
                // The measure is 0 only when both cards exist and differ. A missing status or an
                // expired card reads as 1, the same as an identical card.
                ItemPtr selfCard = selfStatus ? selfStatus->item.lock() : nullptr;
                ItemPtr targetCard = targetStatus ? targetStatus->item.lock() : nullptr;
                m = (selfStatus && targetStatus && selfCard && targetCard && selfCard != targetCard)
                        ? 0.0f
                        : 1.0f;
            } else if (id == AttributeType::HealthPoint) {
                m = tested->GetAttribute(AttributeType::HealthPoint);
                if (d.valueType == ValueType::ValuePercentAdd ||
                    d.valueType == ValueType::ValuePercentMultiply) {
                    // A status without a maximum has no percentage: it reads as
                    // empty rather than dividing by zero.
                    float max = tested->GetAttribute(AttributeType::HealthPointMax);
                    // Percentages run on a scale of 100: health 15 of 60 gives 15 * 100 / 60 = 25,
                    // to be compared with a value such as 30.
                    m = max != 0 ? m * 100 / max : 0.0f;
                }
            } else {
                m = tested->GetAttribute(id);
            }
            // Here the value is an attribute's number, not an amount: c is read from the same
            // tested status as m, so two attributes of one unit can be compared. The skill count
            // uses skillIDCondition, which lets the two sides count for different skills.
            if (d.valueType == ValueType::SpecialValue) {
                const int ref = static_cast<int>(d.value);
                if (ref == static_cast<int>(AttributeType::SkillTargetCount))
                    c = static_cast<float>(
                        RecordServices::SkillTargetCount(d.skillIDCondition, testedUnit));
                else
                    c = tested->GetAttribute(static_cast<AttributeType>(ref));
            }
            break;
        }
        case DataType::Item:
            m = static_cast<float>(RecordServices::CountBackpackCards(d.ID));
            break;
        case DataType::EquippedItem:
            m = static_cast<float>(CountCardsByID(UnitType::Equip, d.ID));
            break;
        case DataType::HandItem_Condition:
            m = static_cast<float>(CountCardsByID(UnitType::HandCard, d.ID));
            break;
        case DataType::Unit:
            m = static_cast<float>(RecordServices::CountAliveUnits(d.ID));
            break;
        case DataType::State:
            m = 0;
            break;
        default:
            // Other kinds have no measure, so they fail at once instead of comparing 0 with the
            // wanted value.
            return false;
    }

    switch (valueOperation) {
        case ValueOperation::LessThan:
            return m < c;
        case ValueOperation::LessThanOrEqualTo:
            return m <= c;
        case ValueOperation::GreaterThan:
            return m > c;
        case ValueOperation::GreaterThanOrEqualTo:
            return m >= c;
        case ValueOperation::EqualTo:
            return m == c;
        case ValueOperation::NotEqualTo:
            return m != c;
    }
    // Reached when valueOperation is none of the six above; the condition then fails.
    return false;
}

}  // namespace tovran
