#pragma once
// The question shown when a new run is asked for while a run is unfinished:
// give that run up and go on to the new one, or keep it. A normal run gives
// the old one up at once and opens the character choice; a challenge opens
// its panel first and the old run is given up only when the challenge run
// is made (the challenge's seed comes from the server and may never come),
// so backing out of the challenge loses nothing.
#include "run/RunEnums.h"
#include "ui/menu/UIBase.h"

namespace tovran {

class UISelect : public UIBase {
public:
    ArchiveType archiveType = ArchiveType::Player;

    void Start() override;
    // The confirm button.
    void StartNewGame();
    // The cancel button and Escape: the unfinished run stays.
    void DestroyPanel();
    void Close() override { DestroyPanel(); }
};

}  // namespace tovran
