// The action log of the interface queue: one line per action the rules
// raise. It is written only when a run asks for it, so it is kept apart from
// the queue's own steps, which every action goes through.
#include <cstdio>
#include <string>
#include <variant>

#include "data/Item.h"
#include "ui/shell/UIActionQueue.h"

namespace tovran {

namespace {
std::FILE* gActionLog = nullptr;

std::string Num(int v) {
    return std::to_string(v);
}
template <class E>
std::string Num(E v) {
    return std::to_string(static_cast<int>(v));
}
std::string CardID(const ItemPtr& card) {
    return card ? std::to_string(card->ID) : std::string("-1");
}
std::string CardIDs(const ItemList& cards) {
    std::string out;
    for (const ItemPtr& c : cards) {
        if (!out.empty()) out += ',';
        out += CardID(c);
    }
    return out.empty() ? "-" : out;
}

// The fields that say which action it is: units by object identifier,
// cards by their table identifier, values; no positions, colours or
// widgets, which belong to the screen.
struct LogFields {
    std::string operator()(const SkillEffectPayload& p) const {
        return "attacker=" + Num(p.attackerObjectID) + " target=" + Num(p.targetObjectID) +
               " effect=" + Num(p.effectID);
    }
    std::string operator()(const SelfEffectPayload& p) const {
        return "unit=" + Num(p.unitObjectID) + " kind=" + Num(p.kind) +
               " effect=" + Num(p.effectID) + " keyword=" + Num(p.keyword) +
               " on=" + Num(p.on ? 1 : 0);
    }
    std::string operator()(const EquipEffectPayload& p) const {
        return "unit=" + Num(p.unitObjectID) + " equip=" + Num(p.equipID);
    }
    std::string operator()(const ShowDamagePayload& p) const {
        return "unit=" + Num(p.unitObjectID) + " damage=" + Num(p.damage);
    }
    std::string operator()(const UnitAttackPayload& p) const {
        return "unit=" + Num(p.unitObjectID) + " damage=" + Num(p.damage);
    }
    std::string operator()(const UnitHPPayload& p) const {
        return "unit=" + Num(p.unitObjectID) + " hp=" + Num(p.healthPoint);
    }
    std::string operator()(const UnitAttributePayload& p) const {
        return "unit=" + Num(p.unitObjectID) + " attribute=" + Num(p.attribute) +
               " value=" + Num(p.value);
    }
    std::string operator()(const UnitBuffsPayload& p) const {
        return "unit=" + Num(p.unitObjectID);
    }
    std::string operator()(const BuffTriggerPayload& p) const {
        return "unit=" + Num(p.unitObjectID) + " buff=" + Num(p.buffID);
    }
    std::string operator()(const BuffTimesTriggerPayload& p) const {
        return "unit=" + Num(p.unitObjectID) + " buff=" + Num(p.buffID);
    }
    std::string operator()(const MoveCardPayload& p) const {
        return "from=" + Num(p.fromObjectID) + " to=" + Num(p.toObjectID) +
               " cardFrom=" + Num(p.cardFrom) + " destination=" + Num(p.destination) +
               " card=" + CardID(p.card);
    }
    std::string operator()(const ShowCardPayload& p) const {
        return "unit=" + Num(p.unitObjectID) + " cardFrom=" + Num(p.cardFrom) +
               " option=" + Num(p.option) + " card=" + CardID(p.card) +
               " before=" + CardID(p.beforeCard);
    }
    std::string operator()(const SelectCardPayload& p) const {
        return "cards=" + CardIDs(p.cards) + " destination=" + Num(p.destination) +
               " option=" + Num(p.option);
    }
    std::string operator()(const DropOutUnitPayload& p) const {
        return "unit=" + Num(p.unitObjectID) + " row=" + Num(p.row);
    }
    std::string operator()(const CardOptionPayload& p) const {
        return "cards=" + CardIDs(p.cards) + " count=" + Num(p.count) + " option=" + Num(p.option);
    }
    std::string operator()(const DialogPayload& p) const {
        return "dialog=" + Num(p.dialogID) + " state=" + Num(p.state);
    }
    std::string operator()(const AttackActionPayload& p) const {
        return "unit=" + Num(p.unitObjectID);
    }
    std::string operator()(const UnderAttackPayload& p) const {
        return "unit=" + Num(p.unitObjectID);
    }
    std::string operator()(const UnitDeathPayload& p) const {
        return "unit=" + Num(p.unitObjectID);
    }
    std::string operator()(const SummonAttackPayload& p) const { return "card=" + CardID(p.card); }
    std::string operator()(const ActionDelayPayload&) const { return {}; }
    std::string operator()(const PlayerEnergyPayload& p) const {
        return "energy=" + Num(p.energy) + " turnStart=" + Num(p.energyTurnStart);
    }
    std::string operator()(const ShowButtonPayload&) const { return {}; }
    std::string operator()(const EXPPayload& p) const {
        return "level=" + Num(p.level) + " max=" + Num(p.maxExp) + " remain=" + Num(p.remainExp);
    }
    std::string operator()(const LibraryTopPayload& p) const {
        return "faceUp=" + Num(p.faceUp) + " canUse=" + Num(p.canUse);
    }
    std::string operator()(const PopCoinPayload& p) const {
        return "coin=" + Num(p.coin) + " change=" + Num(p.changeCoin);
    }
    std::string operator()(const PopEXPPayload& p) const { return "exp=" + Num(p.exp); }
    std::string operator()(const SummonActivePayload& p) const {
        return "unit=" + Num(p.unitObjectID);
    }
};

// The last top card state written: the player's every status update raises
// it again, so the log keeps its changes only.
std::string gLastLibraryTop;

void WriteLine(const std::string& text) {
    if (!gActionLog) return;
    const std::string line = text + "\n";
    std::fputs(line.c_str(), gActionLog);
    // Each line reaches the file at once: a run that crashes keeps its log.
    std::fflush(gActionLog);
}
}  // namespace

bool UIActionQueue::OpenActionLog(const std::string& path) {
    if (gActionLog) std::fclose(gActionLog);
    gActionLog = nullptr;
    actionLogOpen_ = false;
    gLastLibraryTop.clear();
    if (path.empty()) return true;
    gActionLog = std::fopen(path.c_str(), "w");
    actionLogOpen_ = gActionLog != nullptr;
    return actionLogOpen_;
}

void UIActionQueue::LogDialogStart(int dialogID) {
    WriteLine("DialogStart dialog=" + std::to_string(dialogID));
}

std::string UIActionQueue::ActionLogLine(const UIActionInfo& info) {
    std::string fields = std::visit(LogFields{}, info.payload);
    std::string line(ToString(info.actionType));
    if (!fields.empty()) line += " " + fields;
    return line;
}

void UIActionQueue::WriteActionLog(const UIActionInfo& info) {
    if (!gActionLog) return;
    // A dialogue's action is the interface's own, raised by its dialogue
    // manager; the rules' start of the dialogue is logged instead
    // (LogDialogStart).
    if (info.actionType == UIActionType::Dialog) return;
    const std::string line = ActionLogLine(info);
    if (info.actionType == UIActionType::LibraryTop) {
        if (line == gLastLibraryTop) return;
        gLastLibraryTop = line;
    }
    WriteLine(line);
}

}  // namespace tovran
