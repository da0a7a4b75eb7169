#pragma once
// Plays the battle engine's card moves on the battle screen. Every card the
// rules move arrives as one MoveCard action; the pipeline gathers the moves
// that arrive within a short window into groups of the same source,
// destination and unit, dispatches each group to its flights (between the
// piles and the hand, to the played row, under a unit and back, to
// destruction), and reports each card's end through the battle panel's
// MoveCardEnd once its group has landed, so the action queue goes on.
//
// What holds whatever happens:
// - every card that came through the queue is reported exactly once: a group
//   reports its own cards; a pair with no flight of its own flies straight;
//   the end of the battle (or the pipeline going away) reports what is left;
//   more ends than cards received are never passed on;
// - a flight whose widget is destroyed ends at once and its group goes on;
// - each group keeps its own card speed and curve steps, read when it is
//   dispatched, so a later group never changes a flight in the air;
// - motion is measured in game seconds, so a flight takes the same time at
//   any frame rate.
//
// It lives on the battle panel's object and reads the panel's parts (piles,
// hand, played row) and its card speed (timeScale, moveSpeed).
#include <memory>
#include <string>
#include <vector>

#include "battle/CardMoveInfo.h"
#include "bridge/EventManager.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Signal.h"
#include "ui/battle/CardFlight.h"
#include "ui/battle/CardMoveTuning.h"

namespace tovran {

class UIFightItem;
class UIFightPanel;
class UnitView;

class CardMovePipeline : public engine::Component {
public:
    // A group being gathered, with how many of its cards the queue waits for.
    struct Gathered {
        CardMoveInfo info;
        int owed = 0;
    };

    std::shared_ptr<const CardMoveTuning> tuning;
    engine::Ref<UIFightPanel> panel;
    // The groups of the present gathering, in order of their first card.
    std::vector<Gathered> cardMoveInfos;
    // True from the first move of a gathering until its last group is dispatched.
    bool moveCardDelay = false;
    // A card's flight has ended on its destination, the widget still where it
    // landed (before it goes back to the pool); for what shows the places.
    engine::Signal<UIFightItem*, AttributeType> onLanded;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // Adds one card move. `owed`: it came through the action queue, which
    // waits for its end.
    void OnMoveCardEvent(const ItemPtr& card, UnitType cardFrom, AttributeType destination,
                         const UnitPtr& unit, bool owed);
    // Reports `cardCount` cards' ends to the queue, never more than it owes.
    void MoveCardEnd(int cardCount);
    // The end of the battle: stops every flight, takes the widgets in the air
    // away and reports the cards still owed.
    void BattleEnd();

    // Gatherings and groups under way.
    int InFlight() const { return *inFlight_; }
    // Card flights in the air.
    int FlightsInAir() const { return *flights_; }
    // Cards received through the queue whose end is not yet reported.
    int OwedEnds() const { return owedEnds_; }
    // Anything gathered, flying or still owed.
    bool Busy() const { return moveCardDelay || *inFlight_ > 0 || owedEnds_ > 0; }
    // The card speed a group dispatched now flies with.
    CardSpeed CurrentSpeed() const;

private:
    enum class Arrival { Pool, Pile, Played, UnderUnit, Dissolve, Middle };
    struct Landing {
        Arrival arrival = Arrival::Pool;
        AttributeType destination{};
        engine::Ref<UnitView> unit;
        float pause = 0;
        std::string trigger;
    };
    struct Group {
        CardMoveInfo info;
        int owed = 0;
        CardSpeed speed;
        int steps = 20;
        // Moves into the middle choice row: where each card stands there.
        std::vector<engine::Vec3> middleTargets;
    };

    engine::Sequence MoveCardDelay();
    void MoveCardProcess(Gathered gathered);
    engine::Sequence RunGroup(Group group);
    engine::Sequence Fly(engine::Ref<UIFightItem> widget, CardFlight flight, Landing landing);
    // The widget the card flies with, taken from where it is or made where it starts.
    engine::Ref<UIFightItem> TakeWidget(const Group& group, size_t index);
    // Starts the card's flight by the group's destination.
    void Launch(const Group& group, size_t index, const engine::Ref<UIFightItem>& widget);
    void JoinHand(UIFightItem* widget, float speed);
    void Land(UIFightItem* widget, const Landing& landing);
    void Dissolve(UIFightItem* widget, const std::string& trigger);
    // The middle choice row: the window the cards fly into (made hidden
    // before the first of them leaves), the targets, and new cards that
    // appear there without a flight.
    void PrepareMiddle(Group& group);
    void AppearInMiddle(const Group& group);
    float Spacing(const Group& group) const;
    bool FliesAtAll(const Group& group, const ItemPtr& card) const;

    // Places, in world units.
    engine::Vec3 PilePosition(bool library) const;
    engine::Vec3 PileControl(bool library) const;
    engine::Vec3 ShowRow(size_t index, size_t count) const;
    engine::Vec3 NewCardRow(size_t index, size_t count) const;
    engine::Vec3 DestroyRow(size_t index, size_t count) const;
    engine::Vec3 Local(float x, float y) const;
    engine::Vec3 UnitPosition(const UnitView* unit) const;
    UnitView* ViewOf(const UnitPtr& unit) const;
    UnitView* PlayerView() const;
    // Canvas units (of the reference) as world units.
    float World(float canvasUnits) const;
    float ShowPosY() const;
    bool ShopOpen() const;
    const CardMoveTuning& Tune() const;

    std::shared_ptr<int> inFlight_ = std::make_shared<int>(0);
    std::shared_ptr<int> flights_ = std::make_shared<int>(0);
    int owedEnds_ = 0;
    // Groups before this index are dispatched: later moves start new groups.
    size_t dispatched_ = 0;
    // Shared with the flights, which take themselves off it when they end.
    // New cards standing in their row before they fly.
    std::vector<engine::Ref<UIFightItem>> shownRow_;
    std::shared_ptr<std::vector<engine::Ref<UIFightItem>>> inAir_ =
        std::make_shared<std::vector<engine::Ref<UIFightItem>>>();
};

}  // namespace tovran
