#include "ui/score/UIShowInfo.h"

#include "engine/core/GameObject.h"

namespace tovran {

void UIShowInfo::Init(const std::string& str) {
    if (engine::Text* t = infoT.Get()) t->text = str;
    StopSequence("CloseDelay");
    StartSequence("CloseDelay", CloseDelay());
}

engine::Sequence UIShowInfo::CloseDelay() {
    // Real time: a message shown while the game is paused still goes.
    co_await engine::WaitSecondsRealtime{stayTime};
    engine::Destroy(gameObject());
}

void UIShowInfo::Close() {
    StopSequence("CloseDelay");
    engine::Destroy(gameObject());
}

}  // namespace tovran
