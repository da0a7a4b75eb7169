#pragma once
// The pacing of the event card display (content/ui/UIEventCard.json): how
// long entries gather into one batch, how fast the cards fly (canvas units
// per second of real time), how long they rest in the middle before and after
// their change, how long a removed card takes to vanish, and the effect shown
// where a card is redrawn as its new card.
namespace tovran {

class UITuning;

struct UIEventCardTuning {
    float gatherTime = 0.15f;
    float moveSpeed = 4000;
    float showTime = 1.0f;
    float changeTime = 1.0f;
    float vanishTime = 0.4f;
    int changeEffect = 38;

    void Read(UITuning& t);
};

}  // namespace tovran
