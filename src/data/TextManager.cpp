/*
 * Builds the coloured description texts of cards, skills, events and buffs. The description
 * methods localise a text, prepare a current and a basic status for it, and pass both to
 * ReplaceSpecialString. That method walks the text with ScanPlaceholders and looks each braced
 * token up in the TextDB rows, attribute rows before keyword rows. The difference between the two
 * statuses picks the colour of a number, so which effects go into which status decides what a
 * player sees as raised or lowered. Statuses are built on fresh or cloned objects, but an item's
 * keyword list is changed along the way.
 */
#include "data/TextManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

#include "data/DataHooks.h"
#include "data/DataManager.h"
#include "data/LanguageManager.h"
#include "data/SkillDB.h"
#include "data/TextDB.h"
#include "data/Utility.h"

namespace tovran {
namespace {

// A null status reads as 0 for every attribute, so callers may pass a missing status straight
// through.
float Read(const StatusPtr& status, AttributeType type) {
    return status ? status->GetAttribute(type) : 0.0f;
}

// Keeps the order of first appearance and drops repeats; the linear search relies on the list
// being short.
void AddKeyword(std::vector<std::string>& keywords, const std::string& token) {
    if (std::find(keywords.begin(), keywords.end(), token) == keywords.end())
        keywords.push_back(token);
}

// Texts of keys that may be left empty in content: an empty key is no text
// (not the "Empty Key" marker, which would end up in a description).
std::string Localise(const std::string& key) {
    return key.empty() ? std::string() : LanguageManager::GetValue(key);
}

std::string CardWord(bool plural) {
    return LanguageManager::GetValue(plural ? "UI61" : "UI60");
}
std::string GearWord(bool plural) {
    return LanguageManager::GetValue(plural ? "UI63" : "UI62");
}

// Walks the text and hands each "{...}" token to replace; a "{" without a
// closing "}" and the text after it are copied as written.
template <class Replace>
std::string ScanPlaceholders(const std::string& str, Replace&& replace) {
    std::string out;
    out.reserve(str.size() + 32);
    size_t copied = 0;
    while (true) {
        const size_t open = str.find('{', copied);
        if (open == std::string::npos) break;
        // The first "}" after the opening brace ends the token, so "{a{b}" is handed over as one
        // token and matches no key "{b}".
        const size_t close = str.find('}', open);
        if (close == std::string::npos) break;
        out.append(str, copied, open - copied);
        // The replacement goes straight to the output and the scan resumes after the closing brace
        // in the source, so braces inside a replacement are not expanded again.
        out += replace(str.substr(open, close - open + 1));
        copied = close + 1;
    }
    out.append(str, copied, std::string::npos);
    return out;
}

}  // namespace

TextManager* TextManager::GetInstance() {
    if (TextManager* found = Singleton<TextManager>::GetInstance()) return found;
    // A holder object is created only while a scene is current; without one the result is null,
    // and callers have to allow for that.
    if (!engine::Scenes::Current()) return nullptr;
    engine::GameObject* holder = engine::GameObject::Create("TextManager");
    if (!holder) return nullptr;
    holder->AddComponent<TextManager>();
    return Singleton<TextManager>::GetInstance();
}

// Null when there is no DataManager or it holds no TextDB; the lookups then go on without rows
// instead of failing.
std::shared_ptr<TextDB> TextManager::Table() {
    DataManager* registry = DataManager::GetInstance();
    if (!registry || !registry->HasDB<TextDB>()) return nullptr;
    return registry->GetDB<TextDB>();
}

std::string TextManager::FormatNumber(float value) {
    if (value == 0.0f || std::isnan(value)) return "0";  // also turns -0 into 0
    char buffer[64];
    // With no precision given, to_chars writes the fewest digits that read back as the same float:
    // 3.0f gives "3" and 0.1f gives "0.1". The buffer has room for the largest float, which takes
    // 39 digits in fixed form.
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
}

std::string TextManager::Separator() {
    const std::string language = LanguageManager::GetInstance()->CurrentLanguage();
    if (language == "Chinese" || language == "Japanese" || language == "tchinese") return "。";
    return ". ";
}

StateTextDataPtr TextManager::GetKeyText(const std::string& key) const {
    auto table = Table();
    if (!table) return nullptr;
    for (const auto& row : table->stateTextDatas)
        if (row && row->key == key) return row;
    return nullptr;
}

// Each token goes through three steps: the card and gear words, the attribute rows, then the
// keyword rows. A token that matches nothing comes back as written, braces included. The item and
// unit may be null; they only receive the keywords found.
std::string TextManager::ReplaceSpecialString(const std::string& str, const StatusPtr& status,
                                              const StatusPtr& basicStatus, bool showBasic,
                                              bool showPositive, const ItemPtr& item,
                                              const UnitPtr& unit) const {
    auto table = Table();
    return ScanPlaceholders(str, [&](std::string token) {
        if (token == "{card}") {
            // Counts are cut to whole numbers before the test, so 1.9 still gives the singular
            // word and 2 gives the plural.
            const int targets = static_cast<int>(Read(status, AttributeType::TargetCount));
            const int selects = static_cast<int>(Read(status, AttributeType::SelectCount));
            token = CardWord(targets >= 2 || selects >= 2);
        } else if (token == "{gear}") {
            token = GearWord(static_cast<int>(Read(status, AttributeType::TargetCount)) >= 2);
        }
        // Without the table only the card and gear words are replaced; other tokens keep their
        // braces.
        if (!table) return token;
        // There is no break: once a row matches, the token becomes colour markup, which later keys
        // are compared with instead. The first matching row therefore wins, and an attribute row
        // wins over a keyword row with the same key.
        for (const auto& row : table->attributeTextDatas) {
            if (!row || row->key != token) continue;
            const float cur = Read(status, row->attributeType);
            const float basic = Read(basicStatus, row->attributeType);
            float shown = cur;
            // Energy shows its basic value even in current mode, so it takes the row's normal
            // colour. Negative damage is shown as 0: with a current value of -2 and a basic value
            // of 3, the text reads 0 in the low colour.
            if (row->attributeType == AttributeType::Energy)
                shown = basic;
            else if (row->attributeType == AttributeType::Damage && cur < 0)
                shown = 0;
            std::string colour;
            std::string openingEnd = ">";
            float value;
            if (showBasic) {
                colour = row->color;
                // The plus sign goes inside the colour tag, giving ">+2" for a basic value of 2.
                // Zero gets no sign, and a negative value brings its own minus.
                if (basic > 0 && showPositive && row->key != "{bufftimes}") openingEnd = ">+";
                value = basic;
            } else {
                // The shown value is compared, not the raw one: 5 against a basic 3 takes the high
                // colour, 2 the low colour, and 3 the normal colour.
                colour = shown > basic   ? row->highColor
                         : shown < basic ? row->lowColor
                                         : row->color;
                value = shown;
            }
            token = "<color=#" + colour + openingEnd + FormatNumber(value) + "</color>";
        }
        for (const auto& row : table->stateTextDatas) {
            if (!row || row->key != token) continue;
            // The keyword is collected before the token is overwritten below, because the list
            // holds the placeholder key, not the localised name.
            if (row->isShow) {
                if (item) AddKeyword(item->keywords, token);
                if (unit) AddKeyword(unit->keywords, token);
            }
            token =
                "<color=#" + row->color + ">" + LanguageManager::GetValue(row->state) + "</color>";
        }
        return token;
    });
}

// The number arrives already formatted and is inserted without colour; count only chooses between
// singular and plural. Other tokens stay in braces, so ReplaceSpecialString can still resolve them
// afterwards.
std::string TextManager::ReplaceStringNumber(const std::string& str, const std::string& number,
                                             int count) const {
    return ScanPlaceholders(str, [&](const std::string& token) {
        if (token == "{num}" || token == "{targetCount}") return number;
        if (token == "{card}") return CardWord(count > 1);
        if (token == "{gear}") return GearWord(count > 1);
        return token;
    });
}

// Returns raw placeholders, such as "{Ranged}. {Taunt}. ", each followed by the separator. They
// become coloured names only when passed through ReplaceSpecialString.
std::string TextManager::GetKeyWordDesc(const StatusPtr& status) const {
    const std::string sep = Separator();
    std::string out;
    if (Read(status, AttributeType::RangedDamage) > 0) out += "{Ranged}" + sep;
    if (Read(status, AttributeType::KeyWordAgile) > 0) out += "{Agile}" + sep;
    if (Read(status, AttributeType::KeyWordRebirth) > 0) out += "{Rebirth}" + sep;
    if (Read(status, AttributeType::KeyWordTaunt) > 0) out += "{Taunt}" + sep;
    if (Read(status, AttributeType::KeyWordIronDefense) > 0) out += "{IronDefense}" + sep;
    return out;
}

// Joins the card's own text, the text of each distinct skill, and then lines for keywords on the
// card's status. Calling it also rebuilds the item's keyword list, even though the method is
// const. A null item gives an empty text.
std::string TextManager::GetDesc(const ItemPtr& item, bool showBasic) const {
    if (!item) return {};
    // The replacements below only add to this list, so without clearing it keywords from an
    // earlier description would remain.
    item->keywords.clear();
    const StatusPtr cardStatus = item->GetStatus();
    const StatusPtr displayStatus = item->GetDisplayStatus();
    std::string text = ReplaceSpecialString(Localise(item->GetDesc()), cardStatus, displayStatus,
                                            showBasic, false, item, nullptr);

    DataManager* registry = DataManager::GetInstance();
    auto skills = registry && registry->HasDB<SkillDB>() ? registry->GetDB<SkillDB>() : nullptr;
    const float level = Read(cardStatus, AttributeType::CardLevel);
    const UnitPtr player = DataHooks::Player();
    std::set<int> handled;
    for (const DataPtr& entry : item->GetSkill()) {
        // A skill ID listed twice is described once: insert reports false for the second one and
        // the entry is skipped.
        if (!entry || !handled.insert(entry->ID).second) continue;
        const SkillPtr record = skills ? skills->GetSkillByID(entry->ID) : nullptr;
        if (!record) continue;
        const std::string& key =
            record->useDescUpgraded && level > 0 ? record->descUpgraded : record->desc;
        const std::string skillText = Localise(key);
        if (skillText.empty()) continue;
        // The table's skill is shared: gathering its effects may consume their
        // conditions, so a description works on a copy.
        const SkillPtr skill = record->Clone();

        // This is the basic side of the comparison; ownStatus further down is the current side.
        // Anything added to only one of them can change the colour of the numbers in the skill's
        // text.
        auto skillStatus = std::make_shared<Status>();
        // While comparing an upgrade, the basic side is built one level lower: a level 1 card asks
        // for its effects at level 0, while ownStatus keeps level 1.
        skillStatus->SetAttribute(AttributeType::CardLevel,
                                  item->compareUpgrade ? level - 1 : level);
        // The skill's standing effects; a description draws no chances.
        const EffectList effects = skill->GetEffects(TriggerTime(), skillStatus, true);
        Utility::AddStatusFromEffects(skillStatus, effects, nullptr, {}, false);

        auto ownStatus = std::make_shared<Status>();
        ownStatus->SetAttribute(AttributeType::CardLevel, level);
        // Each status is built from its own copies, so that conditions one
        // build consumes still stand for the other.
        EffectList ownEffects = CloneEffects(effects);
        if (player && player->ID >= 0) {
            // The player's attack effects join the current side only, so what they add appears as
            // a change from the skill's basic value.
            const EffectList attack =
                player->GetEffects(TriggerTime(UnitType::Self, TriggerState::Attack));
            ownEffects.insert(ownEffects.end(), attack.begin(), attack.end());
        }
        // An equipment card is measured with the player's status, other cards with their own.
        // Since the card's status enters the current side, the basic side needs the card's
        // matching base values as well, or they would be coloured as gains.
        if (item->GetCardAbilityType() == CardAbilityType::Equip) {
            if (player) ownStatus->AddRange(player->GetStatus());
        } else {
            ownStatus->AddRange(cardStatus);
            // The card's base demand is added to what the skill's effects already gave: 1 from the
            // effects and 2 from the card make 3. The three attributes after it are overwritten
            // instead.
            skillStatus->SetAttribute(AttributeType::PotentialDemand,
                                      skillStatus->GetAttribute(AttributeType::PotentialDemand) +
                                          item->GetBasicAttribute(AttributeType::PotentialDemand));
            skillStatus->SetAttribute(AttributeType::BiteBloodCount,
                                      item->GetBasicAttribute(AttributeType::BiteBloodCount));
            skillStatus->SetAttribute(AttributeType::CriticalChance,
                                      Read(displayStatus, AttributeType::CriticalChance));
            skillStatus->SetAttribute(AttributeType::CurPlayTimes,
                                      Read(displayStatus, AttributeType::CurPlayTimes));
        }
        Utility::AddStatusFromEffects(ownStatus, ownEffects, nullptr, {}, false);
        // What the skill gives its target (armour or energy for the player)
        // is what its text names, so both statuses show those values too;
        // effects with conditions or a random pick stay out, as above.
        for (const EffectPtr& e : effects) {
            if (!e || !e->status || e->status->effectiveType == EffectiveType::RandomEffective ||
                (e->triggerConditions && e->triggerConditions->HasTriggerConditions()))
                continue;
            skillStatus->Add(e->status->list, AffectType::Target);
            ownStatus->Add(e->status->list, AffectType::Target);
        }
        // The argument order matters: ownStatus is the current value and skillStatus the basic
        // one. Swapping them would reverse the high and low colours.
        text += ReplaceSpecialString(skillText, ownStatus, skillStatus, showBasic, false, item,
                                     nullptr);
    }

    const std::string sep = Separator();
    auto line = [&](const std::string& raw) {
        text +=
            ReplaceSpecialString(raw, cardStatus, displayStatus, showBasic, false, item, nullptr);
    };
    if (Read(cardStatus, AttributeType::KeyWordMark) > 0) line("{Mark}" + sep);
    // Writes a line only for a value the card does not have in its basic attributes. The count is
    // cut to a whole number, so 0.5 gives no line and 2 gives "{Bite}2" plus the separator, with
    // the number outside the coloured keyword.
    auto counted = [&](AttributeType type, const char* token) {
        const int n = static_cast<int>(Read(cardStatus, type));
        if (!(item->GetBasicAttribute(type) > 0) && n >= 1) line(token + std::to_string(n) + sep);
    };
    counted(AttributeType::BiteBloodCount, "{Bite}");
    counted(AttributeType::CriticalChance, "{Critical}");
    // Like counted, but without a number, and any value above 0 is enough.
    auto flagged = [&](AttributeType type, const char* token) {
        if (!(item->GetBasicAttribute(type) > 0) && Read(cardStatus, type) > 0) line(token + sep);
    };
    flagged(AttributeType::Combo1, "{Combo1}");
    flagged(AttributeType::Combo2, "{Combo2}");
    flagged(AttributeType::KeyWordEcho, "{Echo}");
    if (Read(cardStatus, AttributeType::KeyWordVanish) > 0) line("{Banish}" + sep);
    return text;
}

std::string TextManager::GetEventSkillDesc(int skillID) const {
    DataManager* registry = DataManager::GetInstance();
    auto skills = registry && registry->HasDB<SkillDB>() ? registry->GetDB<SkillDB>() : nullptr;
    const SkillPtr record = skills ? skills->GetSkillByID(skillID) : nullptr;
    if (!record) return {};
    const std::string text = Localise(record->desc);
    if (text.empty()) return {};
    // Applying the effects may consume their conditions: work on a copy of the
    // table's skill.
    const SkillPtr skill = record->Clone();
    auto basic = std::make_shared<Status>();
    // The basic side holds the record's effects alone, without the player, so the player's own
    // attributes show up as differences in the final text.
    Utility::AddStatusFromEffects(basic, CloneEffects(record->effects), nullptr, {}, false);
    // A copy of the player's status: showing a text must not change the player.
    const UnitPtr player = DataHooks::Player();
    StatusPtr current =
        player && player->GetStatus() ? player->GetStatus()->Clone() : std::make_shared<Status>();
    // The effects are fetched against the player's copied status before being applied to that same
    // copy, so they do not see their own result.
    const EffectList effects = skill->GetEffects(TriggerTime(), current, true);
    Utility::AddStatusFromEffects(current, effects, nullptr, {}, false);
    return ReplaceSpecialString(text, current, basic, false, false, nullptr, nullptr);
}

std::string TextManager::GetSkillWindowDesc(const SkillPtr& skill,
                                            const StatusPtr& skillStatus) const {
    if (!skill) return {};
    const std::string text = Localise(skill->windowDesc);
    if (text.empty()) return {};
    // The same status serves as both current and basic, so numbers of zero or more take the row's
    // normal colour.
    return ReplaceSpecialString(text, skillStatus, skillStatus, false, false, nullptr, nullptr);
}

std::string TextManager::GetBuffDesc(const BuffPtr& buff) const {
    if (!buff) return {};
    auto basic = std::make_shared<Status>();
    // Every effect's status is merged, whatever its conditions. The text then shows these basic
    // values, with a plus sign on positive ones.
    for (const auto& effect : buff->effects)
        if (effect) basic->AddRange(effect->status);
    return ReplaceSpecialString(Localise(buff->desc), basic, basic, true, true, nullptr, nullptr);
}

// Returns the part of the description after the first occurrence of one coloured keyword, or an
// empty text when the keyword is absent. Since it goes through GetDesc, the card's keyword list is
// rebuilt too.
std::string TextManager::GetOptionDesc(const ItemPtr& card) const {
    const std::string desc = GetDesc(card, false);
    // The closing tag must match what ReplaceSpecialString writes after a name; if that markup
    // changes, this search finds nothing.
    const std::string marker = LanguageManager::GetValue("KeyName6") + "</color>";
    const size_t at = desc.find(marker);
    if (at == std::string::npos) return {};
    return desc.substr(at + marker.size());
}

}  // namespace tovran
