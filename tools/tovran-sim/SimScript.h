#pragma once
// The input script of a simulated run: for each decision of the bot, the
// pointer steps that make the same decision in the game (see the README's
// input scripts), with waits until the game is idle between them. Played with
// `tovran --headless --seed S --input FILE` from a fresh data folder, the
// script plays the run the simulator played for seed S.
//
// A decision that no pointer can make the same way (a dialogue whose every
// choice has an effect, where the bot takes none) is written as a comment and
// counted in `unscriptable`; such a script does not repeat the run.
#include <cstdio>
#include <memory>
#include <string>

namespace tovran {
class Choice;
}

namespace tovran::sim {

// The choice of the dialogue that ends it and does nothing else, with its
// place among the choices the screen shows; null when it has none (or its
// choices are shown in a random order).
std::shared_ptr<Choice> FinishingChoice(int dialogID, int* screenIndex);

class SimScript {
public:
    SimScript() = default;
    ~SimScript();
    SimScript(const SimScript&) = delete;
    SimScript& operator=(const SimScript&) = delete;

    // Opens the file and makes this the run's script; false when it cannot
    // be written.
    bool Open(const std::string& path);
    // The run's open script, or null (no --script).
    static SimScript* Active();

    // The main menu: a normal journey of the character at this place of the
    // character choice's roster, at that difficulty (from 1).
    void NewRun(int rosterIndex, int difficulty);
    // The card at that place of the rules' hand (HeldCardN) carried onto the
    // board cell of that column and row.
    void PlayCard(int handIndex, int column, int row);
    void EndTurn();
    // The dialogue's choice at that place (FinishingChoice), or a note when
    // it has none (-1).
    void Dialog(int dialogID, int choiceIndex);
    // The battle's card choice window: the first `count` cards, confirmed.
    void PickCards(int count);
    // The reward row's card at that place taken through the information panel.
    void TakeReward(int index);
    // A card list of an option: its first `count` cards, confirmed.
    void PickFromList(int count);
    // The shop's article at that place bought, and the shop left.
    void Buy(int index);
    void LeaveShop();
    // The end of the run: the screens of the cards it unlocked, then the
    // score panel, back to the main menu.
    void Score(int unlockScreens);
    void Note(const std::string& text);

    int unscriptable = 0;

private:
    void Line(const std::string& text);
    void WaitIdle(int seconds = 20);

    std::FILE* file_ = nullptr;
};

}  // namespace tovran::sim
