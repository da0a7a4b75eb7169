#pragma once
// Turns authored texts with placeholders in braces into the coloured texts the
// screens show: attribute placeholders become the current value of an
// attribute coloured against its basic value, keyword placeholders the
// keyword's localised name in its colour (collected on the card or unit so the
// screens can list their explanations).
#include <memory>
#include <string>

#include "data/Buff.h"
#include "data/Item.h"
#include "data/Skill.h"
#include "data/StateTextData.h"
#include "data/Status.h"
#include "data/Unit.h"
#include "engine/core/Singleton.h"

namespace tovran {

class TextDB;

class TextManager : public engine::Singleton<TextManager> {
public:
    // The scene's text manager; a scene without one gets one.
    static TextManager* GetInstance();

    // The first keyword row of that placeholder, or null.
    StateTextDataPtr GetKeyText(const std::string& key) const;

    std::string ReplaceSpecialString(const std::string& str, const StatusPtr& status,
                                     const StatusPtr& basicStatus, bool showBasic,
                                     bool showPositive, const ItemPtr& item,
                                     const UnitPtr& unit) const;
    std::string ReplaceStringNumber(const std::string& str, const std::string& number,
                                    int count) const;

    std::string GetDesc(const ItemPtr& item, bool showBasic) const;
    std::string GetKeyWordDesc(const StatusPtr& status) const;
    std::string GetEventSkillDesc(int skillID) const;
    std::string GetSkillWindowDesc(const SkillPtr& skill, const StatusPtr& skillStatus) const;
    std::string GetBuffDesc(const BuffPtr& buff) const;
    std::string GetOptionDesc(const ItemPtr& card) const;

    // ". ", or "。" for the languages written without spaces.
    static std::string Separator();
    // A value as a plain decimal: "3", "2.5", "-1"; never "3.000000".
    static std::string FormatNumber(float value);

private:
    static std::shared_ptr<TextDB> Table();
};

}  // namespace tovran
