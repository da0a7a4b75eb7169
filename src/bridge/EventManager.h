#pragma once
// The process-wide event hub. Every game event is a list of handlers that
// components join when enabled and leave when disabled, and a raising
// operation that calls them in order of joining. A raise walks the list as it
// was when the raise began: a join or leave made by a handler during a raise
// takes effect from the next raise. The lists survive scene changes.
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bridge/UIActionPayload.h"
#include "engine/core/Singleton.h"

namespace tovran {

class Item;
class Unit;
class Status;
class Skill;
class UIPlayer;
struct ItemUIInfo;
class UIActionInfo;
enum class UIActionType : int;
enum class DialogState : int;
enum class ResultEventType : int;
enum class InteractState : int;
enum class CardOption : int;
enum class AttributeType : int;
enum class UnitType : int;
enum class CardBoxType : int;

using ItemPtr = std::shared_ptr<Item>;
using UnitPtr = std::shared_ptr<Unit>;
using StatusPtr = std::shared_ptr<Status>;
using SkillPtr = std::shared_ptr<Skill>;
using ItemList = std::vector<ItemPtr>;
using ItemUIInfoList = std::vector<std::shared_ptr<ItemUIInfo>>;

// Cards that change piles, as one move. It refers to the mover's own list and
// units for the length of the raise: a handler that keeps any of them copies it.
struct MoveCardEventInfo {
    const ItemList& cards;
    UnitType cardFrom{};
    AttributeType destination{};
    const UnitPtr& fromUnit;
    const UnitPtr& toUnit;
};

// A choice among cards that a skill asks for. It refers to the asker's own
// list and records for the length of the raise, as a move does.
struct SelectCardEventInfo {
    const ItemList& cards;
    const SkillPtr& skill;
    const StatusPtr& skillStatus;
    AttributeType destination{};
    CardOption option{};
    const UnitPtr& unit;
};

// One event: a handler list that a join or leave during a raise replaces
// instead of changing the one being walked. A handler is identified by (receiver, operation), so
// the same pair can leave exactly what it joined.
template <class... Args>
class Event {
public:
    using Function = std::function<void(Args...)>;

    // Joins a member function of a receiver.
    template <class C>
    void Join(C* receiver, void (C::*operation)(Args...)) {
        Key key = MakeKey(receiver, operation);
        Add(key,
            [receiver, operation](Args... a) { (receiver->*operation)(std::forward<Args>(a)...); });
    }
    template <class C>
    void Leave(C* receiver, void (C::*operation)(Args...)) {
        Remove(MakeKey(receiver, operation));
    }
    // Joins any callable under a receiver and a tag chosen by the caller.
    void Join(const void* receiver, int tag, Function f) {
        Add(KeyOf(receiver, tag), std::move(f));
    }
    void Leave(const void* receiver, int tag) { Remove(KeyOf(receiver, tag)); }

    // Calls every handler joined when the raise began, in order of joining.
    // The last one is handed the raise's own arguments, which nothing reads
    // after it: a list or a shared record passed by value is not copied for it.
    void Raise(Args... args) const {
        std::shared_ptr<const List> list = list_;
        if (!list || list->empty()) return;
        const size_t last = list->size() - 1;
        for (size_t i = 0; i < last; ++i) (*list)[i].function(args...);
        (*list)[last].function(std::forward<Args>(args)...);
    }

    size_t Count() const { return list_ ? list_->size() : 0; }
    // Empties the list; for tests that start from a clean hub.
    void Reset() { list_.reset(); }

private:
    struct Key {
        const void* receiver = nullptr;
        unsigned char operation[2 * sizeof(void*)] = {};
        bool operator==(const Key& o) const {
            return receiver == o.receiver &&
                   std::memcmp(operation, o.operation, sizeof operation) == 0;
        }
    };
    struct Handler {
        Key key;
        Function function;
    };
    using List = std::vector<Handler>;

    template <class C, class M>
    static Key MakeKey(C* receiver, M operation) {
        static_assert(sizeof(M) <= sizeof(Key::operation));
        Key k;
        k.receiver = receiver;
        std::memcpy(k.operation, &operation, sizeof(M));
        return k;
    }
    static Key KeyOf(const void* receiver, int tag) {
        Key k;
        k.receiver = receiver;
        k.operation[0] = 0xEE;  // never the first byte pattern of a tag-less member key
        std::memcpy(k.operation + 1, &tag, sizeof tag);
        return k;
    }
    // A raise holds the list it walks. Only then is a join or a leave made
    // on a copy; otherwise nobody else sees the list and it is changed in
    // place, so that the managers of every scene joining and leaving do not
    // copy each handler again for every one of them.
    List& Writable() {
        if (!list_)
            list_ = std::make_shared<List>();
        else if (list_.use_count() > 1)
            list_ = std::make_shared<List>(*list_);
        return *list_;
    }
    void Add(const Key& key, Function f) { Writable().push_back({key, std::move(f)}); }
    void Remove(const Key& key) {
        if (!list_) return;
        for (size_t i = list_->size(); i-- > 0;) {
            if ((*list_)[i].key == key) {
                List& list = Writable();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    std::shared_ptr<List> list_;
};

// A component of the game scene only so that it exists; all its members are
// static. Each event is declared once; the raise is a plain verb on the event
// object, e.g. EventManager::OnPlayCardEvent.Raise(card, unit, pile) or the named
// wrappers below.
class EventManager : public engine::Singleton<EventManager> {
public:
    static inline Event<> OnReloadDBEvent;
    static inline Event<int> OnAnyKeyDownEvent;
    static inline Event<int> OnKeyDownEvent;
    static inline Event<int> OnKeyUpEvent;
    static inline Event<bool> OnShowKeyCodeEvent;
    static inline Event<int, int> OnItemQuantityChangeEvent;
    static inline Event<UnitPtr> OnUnitDeathEvent;
    static inline Event<> OnPlayerDeathEvent;
    static inline Event<int, DialogState> OnDialogEvent;
    static inline Event<ResultEventType, int> OnResultEvent;
    static inline Event<StatusPtr> OnStatusEvent;
    static inline Event<> OnInteractKeyEvent;
    static inline Event<int> OnObjectEvent;
    static inline Event<int, InteractState> OnInteractObjectEvent;
    static inline Event<int> OnBattleStartEvent;
    static inline Event<> OnBattleEndEvent;
    static inline Event<UnitPtr> OnTurnStartEvent;
    static inline Event<UnitPtr> OnTurnEndEvent;
    // A fresh record per raise; the interface queues it.
    static inline Event<std::shared_ptr<UIActionInfo>> OnUIActionEvent;
    static inline Event<ItemPtr, UnitPtr, AttributeType> OnPlayCardEvent;
    static inline Event<ItemList, int, CardOption> OnSelectCardOptionEvent;
    static inline Event<ItemUIInfoList, CardOption> OnCardSelectedOptionEvent;
    static inline Event<const SelectCardEventInfo&> OnSelectCardEvent;
    static inline Event<ItemList, SkillPtr, StatusPtr, AttributeType, CardOption>
        OnCardSelectedEvent;
    static inline Event<ItemPtr, StatusPtr, UnitPtr> OnCardOptionsEvent;
    static inline Event<ItemPtr, StatusPtr, UnitPtr, bool> OnCardOptionsChosenEvent;
    static inline Event<const MoveCardEventInfo&> OnMoveCardEvent;
    static inline Event<ItemUIInfoList, CardOption> OnShowCardEvent;
    static inline Event<> OnGameFinishEvent;
    static inline Event<> OnGameOverEvent;
    static inline Event<int> OnUnlockCardEvent;
    static inline Event<int> OnUnlockUnitEvent;
    static inline Event<ItemPtr> OnPlayTempCardEvent;
    static inline Event<> OnLanguageSelectedEvent;
    static inline Event<bool> OnCardSpeedSelectedEvent;
    static inline Event<bool> OnInteractableEvent;
    static inline Event<std::string, int> OnHintEvent;
    static inline Event<int, std::string, std::string> OnSocketMessageSeedReceived;
    static inline Event<std::string> OnSocketMessageNameReceived;
    static inline Event<std::string> OnSocketMessageCheckNameFinish;
    static inline Event<int, int> OnSocketMessageRankReceived;
    static inline Event<int, int, int> OnSocketMessageMyScoreReceived;
    static inline Event<std::vector<std::string>, std::vector<int>>
        OnSocketMessageLeaderboardReceived;
    static inline Event<int, int, int> OnSocketMessageMyStdScoreReceived;
    static inline Event<std::vector<std::string>, std::vector<int>>
        OnSocketMessageStdLeaderboardReceived;
    static inline Event<CardBoxType> OnEmptyStackEvent;
    static inline Event<std::shared_ptr<UIPlayer>> OnUIPlayerSelectedEvent;

    // Raising operations, named as the game's code calls them.
    static void ReloadDBEvent() { OnReloadDBEvent.Raise(); }
    static void AnyKeyDown(int key) { OnAnyKeyDownEvent.Raise(key); }
    static void KeyDown(int key) { OnKeyDownEvent.Raise(key); }
    static void KeyUp(int key) { OnKeyUpEvent.Raise(key); }
    static void ShowKeyCode(bool show) { OnShowKeyCodeEvent.Raise(show); }
    static void ItemQuantityChange(int itemID, int change) {
        OnItemQuantityChangeEvent.Raise(itemID, change);
    }
    static void UnitDeath(const UnitPtr& unit) { OnUnitDeathEvent.Raise(unit); }
    static void PlayerDeath() { OnPlayerDeathEvent.Raise(); }
    static void Dialog(int dialogID, DialogState state) { OnDialogEvent.Raise(dialogID, state); }
    static void ResultEvent(ResultEventType type, int value) { OnResultEvent.Raise(type, value); }
    static void Status(const StatusPtr& status) { OnStatusEvent.Raise(status); }
    static void InteractKey() { OnInteractKeyEvent.Raise(); }
    static void ObjectEvent(int id) { OnObjectEvent.Raise(id); }
    static void InteractObject(int id, InteractState state) {
        OnInteractObjectEvent.Raise(id, state);
    }
    static void BattleStart(int scene) { OnBattleStartEvent.Raise(scene); }
    static void BattleEnd() { OnBattleEndEvent.Raise(); }
    static void TurnStart(const UnitPtr& unit) { OnTurnStartEvent.Raise(unit); }
    static void TurnEnd(const UnitPtr& unit) { OnTurnEndEvent.Raise(unit); }
    // Raises one interface action; delayTime as UIActionInfo's (kUIWaitForHandler
    // waits for the handler).
    static void UIAction(UIActionPayload payload, float delayTime = 0);
    // The same for the struct of one type, which goes straight into the record.
    template <UIActionPayloadStruct P>
    static void UIAction(P payload, float delayTime = 0);
    // dropPile: the pile the card was dropped on (ToLibrary, ToDiscard), None
    // when none; it decides which summon cards its command skills reach.
    static void PlayCard(const ItemPtr& card, const UnitPtr& unit, AttributeType dropPile) {
        OnPlayCardEvent.Raise(card, unit, dropPile);
    }
    static void SelectCardOption(const ItemList& cards, int count, CardOption option) {
        OnSelectCardOptionEvent.Raise(cards, count, option);
    }
    static void CardSelectedOption(const ItemUIInfoList& infos, CardOption option) {
        OnCardSelectedOptionEvent.Raise(infos, option);
    }
    static void SelectCard(const ItemList& cards, const SkillPtr& skill,
                           const StatusPtr& skillStatus, AttributeType destination,
                           CardOption option, const UnitPtr& unit) {
        OnSelectCardEvent.Raise(
            SelectCardEventInfo{cards, skill, skillStatus, destination, option, unit});
    }
    static void CardSelected(const ItemList& cards, const SkillPtr& skill,
                             const StatusPtr& skillStatus, AttributeType destination,
                             CardOption option) {
        OnCardSelectedEvent.Raise(cards, skill, skillStatus, destination, option);
    }
    static void CardOptions(const ItemPtr& card, const StatusPtr& status, const UnitPtr& target) {
        OnCardOptionsEvent.Raise(card, status, target);
    }
    static void CardOptionsChosen(const ItemPtr& card, const StatusPtr& status,
                                  const UnitPtr& target, bool result) {
        OnCardOptionsChosenEvent.Raise(card, status, target, result);
    }
    static void MoveCard(const ItemList& cards, UnitType cardFrom, AttributeType destination,
                         const UnitPtr& fromUnit, const UnitPtr& toUnit) {
        OnMoveCardEvent.Raise(MoveCardEventInfo{cards, cardFrom, destination, fromUnit, toUnit});
    }
    static void ShowCard(const ItemUIInfoList& infos, CardOption option) {
        OnShowCardEvent.Raise(infos, option);
    }
    static void GameFinish() { OnGameFinishEvent.Raise(); }
    static void GameOver() { OnGameOverEvent.Raise(); }
    static void UnlockCard(int itemID) { OnUnlockCardEvent.Raise(itemID); }
    static void UnlockUnit(int unitID) { OnUnlockUnitEvent.Raise(unitID); }
    static void PlayTempCard(const ItemPtr& item) { OnPlayTempCardEvent.Raise(item); }
    static void LanguageSelected() { OnLanguageSelectedEvent.Raise(); }
    static void CardSpeedSelected(bool speedUp) { OnCardSpeedSelectedEvent.Raise(speedUp); }
    static void Interactable(bool interactable) { OnInteractableEvent.Raise(interactable); }
    static void ShowHint(const std::string& key, int col) { OnHintEvent.Raise(key, col); }
    static void SocketMessageSeed(int seed, const std::string& time, const std::string& startDay) {
        OnSocketMessageSeedReceived.Raise(seed, time, startDay);
    }
    static void SocketMessageName(const std::string& result) {
        OnSocketMessageNameReceived.Raise(result);
    }
    static void SocketMessageCheckNameFinish(const std::string& result) {
        OnSocketMessageCheckNameFinish.Raise(result);
    }
    static void SocketMessageRank(int unitID, int difficulty) {
        OnSocketMessageRankReceived.Raise(unitID, difficulty);
    }
    static void SocketMessageMyScore(int score, int rank, int count) {
        OnSocketMessageMyScoreReceived.Raise(score, rank, count);
    }
    static void SocketMessageLeaderboard(const std::vector<std::string>& names,
                                         const std::vector<int>& scores) {
        OnSocketMessageLeaderboardReceived.Raise(names, scores);
    }
    static void SocketMessageMyStdScore(int score, int rank, int count) {
        OnSocketMessageMyStdScoreReceived.Raise(score, rank, count);
    }
    static void SocketMessageStdLeaderboard(const std::vector<std::string>& names,
                                            const std::vector<int>& scores) {
        OnSocketMessageStdLeaderboardReceived.Raise(names, scores);
    }
    static void OnEmptyStack(CardBoxType boxType) { OnEmptyStackEvent.Raise(boxType); }
    static void OnUIPlayerSelected(const std::shared_ptr<UIPlayer>& player) {
        OnUIPlayerSelectedEvent.Raise(player);
    }

    // Empties every list; tests call it between cases.
    static void ResetAll();
};

}  // namespace tovran
