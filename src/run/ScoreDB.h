#pragma once
// The run's score table, saved under "TOVRAN_Score" in the "Score" file.
#include <string>
#include <vector>

#include "run/Score.h"

namespace tovran {

class ScoreDB {
public:
    std::vector<ScorePtr> scores;

    std::string ToJsonText() const;
    // Overwrites the table from saved text; false (one log line when the text
    // is unreadable, the table unchanged) otherwise.
    bool LoadJsonText(const std::string& text);
};

OrderedJson ToJson(const ScoreDB& db);
void ReadJson(const Json& j, JsonPath& path, ScoreDB& out);

}  // namespace tovran
