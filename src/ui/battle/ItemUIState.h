#pragma once
// The interaction state of a card widget.

namespace tovran {

enum class ItemUIState : int {
    Normal = 0,        // at rest, or moving to a rest position
    DrawCard = 1,      // flying into the hand; a move does not change it before arrival
    MouseEnter = 2,    // hovered: raised and enlarged
    MouseClicked = 3,  // pressed: held by the pointer until lifted above its leave height
    FollowMouse = 4,   // held above the hand, or aiming at a target
    LeavePanel = 5,    // being played, or leaving the hand
    Play = 6,
};

}  // namespace tovran
