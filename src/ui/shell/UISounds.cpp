/*
 * Keeps one program-wide callback in a function-local static and passes played sounds to it; while
 * it is empty, a sound is dropped.
 */
#include "ui/shell/UISounds.h"

#include <utility>

namespace tovran {

namespace {

std::function<void(UISound)>& Player() {
    static std::function<void(UISound)> player;
    return player;
}

}  // namespace

void UISounds::SetPlayer(std::function<void(UISound)> player) {
    Player() = std::move(player);
}

void UISounds::Play(UISound sound) {
    if (const auto& player = Player()) player(sound);
}

}  // namespace tovran
