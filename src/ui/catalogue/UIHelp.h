#pragma once
// A help pop-up: lines of text stacked from the top of a scroll area, in the
// font and with the line gap of the interface language. The languages are
// named as the language table names them ("English", "Chinese"); any other
// language keeps the template's font and gap.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class Text;
}

namespace tovran {

class UIHelp : public engine::Component {
public:
    engine::Ref<engine::GameObject> background;
    engine::Ref<engine::GameObject> scrollRect;
    engine::Ref<engine::GameObject> content;
    std::vector<std::string> helpKeys;
    std::vector<engine::Ref<engine::Text>> helpInfos;
    std::string cnFont, enFont;
    // The font the lines use (empty: the text's own by its characters).
    std::string font;
    float offset = 8;
    int fontSize = 26;

    // The lines are the localised texts of helpKeys, or the given strings.
    void Init();
    void Init(const std::vector<std::string>& lines);
    // Stacks the lines from the top now (what the delayed layout runs).
    void SetPositionNow();
    void Close();
    // The font and line gap for a language name.
    void ChooseFont(const std::string& language);

private:
    engine::Sequence SetPositionDelay();
};

}  // namespace tovran
