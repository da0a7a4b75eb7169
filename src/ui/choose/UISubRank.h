#pragma once
// One row of a leaderboard: the place, the player's name and the score. The
// name comes from the server as the player typed it, so its label shows plain
// text (no colour or size tags), and a name wider than its label is cut at a
// character and ends in "...".
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace tovran {

class UISubRank : public engine::Component {
public:
    engine::Ref<engine::Text> rankT;
    engine::Ref<engine::Text> nameT;
    engine::Ref<engine::Text> scoreT;

    void Init(const std::string& rank, const std::string& name, const std::string& score);

    // The name as it fits: whole when width(name) <= maxWidth, else the
    // longest start of it (whole characters) followed by "..." that fits, down
    // to "..." alone. The name is split into characters once and the cut
    // found by halving, so a long name costs a few measures, not one per
    // character.
    static std::string FitName(const std::string& name,
                               const std::function<float(const std::string&)>& width,
                               float maxWidth);
};

}  // namespace tovran
