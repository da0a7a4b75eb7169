#include "SimScript.h"

#include "data/Choice.h"
#include "data/Content.h"
#include "data/Data.h"
#include "data/DataManager.h"
#include "data/Dialog.h"
#include "data/DialogDB.h"
#include "data/Status.h"

namespace tovran::sim {

namespace {
SimScript* gActive = nullptr;

// The choice ends the dialogue and does nothing else: what the bot's
// finishing of a dialogue does.
bool OnlyEnds(const ChoicePtr& choice) {
    if (!choice || (choice->conditions && choice->conditions->HasTriggerConditions())) return false;
    if (!choice->results) return true;
    for (const DataPtr& d : choice->results->list)
        if (d && d->dataType != DataType::Dialog) return false;
    return true;
}
}  // namespace

ChoicePtr FinishingChoice(int dialogID, int* screenIndex) {
    if (screenIndex) *screenIndex = -1;
    // The dialogues are read where the scene's copy would be made from, and
    // the choice found is handed out as that copy would hold it: the scene
    // copies the whole table only for a reader that may change it.
    DataManager* data = DataManager::GetInstance();
    auto table = data ? data->PeekDB<DialogDB>() : nullptr;
    DialogPtr dialog;
    if (table)
        for (const DialogPtr& d : table->dialogs)
            if (d && d->ID == dialogID) dialog = d;
    if (!dialog || dialog->contents.size() != 1 || !dialog->contents.front()) return nullptr;
    const ContentPtr& content = dialog->contents.front();
    if (content->isRandomShow || content->isRandomCount) return nullptr;
    // The screen lists the choices that are not fixed first, then the fixed ones.
    int place = 0;
    for (bool fixed : {false, true})
        for (const ChoicePtr& c : content->choices) {
            if (!c || c->isFixed != fixed) continue;
            ChoicePtr copy = c->Clone();
            if (OnlyEnds(copy)) {
                if (screenIndex) *screenIndex = place;
                return copy;
            }
            ++place;
        }
    return nullptr;
}

SimScript::~SimScript() {
    if (gActive == this) gActive = nullptr;
    if (file_) std::fclose(file_);
}

bool SimScript::Open(const std::string& path) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) return false;
    gActive = this;
    Line("# Made by tovran-sim --script: the bot's decisions by pointer.");
    return true;
}

SimScript* SimScript::Active() {
    return gActive;
}

void SimScript::Line(const std::string& text) {
    if (!file_) return;
    std::fputs((text + "\n").c_str(), file_);
}

void SimScript::WaitIdle(int seconds) {
    Line("wait-idle " + std::to_string(seconds));
}

void SimScript::Note(const std::string& text) {
    Line("# " + text);
}

void SimScript::NewRun(int rosterIndex, int difficulty) {
    WaitIdle();
    Line("wait 0.5");
    Line("click Start");
    Line("wait 0.3");
    Line("click Select/Left");
    Line("wait 0.3");
    // A fresh data folder shows the roster's first character at level 1.
    for (int i = 0; i < rosterIndex; ++i) {
        Line("click GameChoose/Right");
        Line("wait 0.2");
    }
    for (int i = 1; i < difficulty; ++i) {
        Line("click GameChoose/Difficulty/HardRight");
        Line("wait 0.2");
    }
    Line("click GameChoose/Start");
    WaitIdle(30);
}

void SimScript::PlayCard(int handIndex, int column, int row) {
    // Named by its place in the rules' hand, which the bot's choice is.
    const std::string card = "HeldCard" + std::to_string(handIndex);
    WaitIdle();
    // The idle wait does not see units stepping into a place left free;
    // the card must land on the unit, not on the one passing.
    Line("wait 1.5");
    Line("move " + card);
    Line("wait 0.3");
    Line("drag " + card + " Board/Slot" + std::to_string(column) + "_" + std::to_string(row));
}

void SimScript::EndTurn() {
    WaitIdle();
    Line("wait 0.3");
    Line("click UIFightPanel/Pass");
    WaitIdle(30);
}

void SimScript::Dialog(int dialogID, int choiceIndex) {
    if (choiceIndex < 0) {
        ++unscriptable;
        Note("dialogue " + std::to_string(dialogID) +
             " offers no choice that only ends it; the bot took none");
        return;
    }
    WaitIdle();
    Line("click Choice" + std::to_string(choiceIndex));
}

void SimScript::PickCards(int count) {
    WaitIdle();
    Line("wait 0.5");
    for (int i = 0; i < count; ++i) {
        Line("click UIFightChoose/Window/Row/Card" + std::to_string(i) + "/Pick");
        Line("wait 0.2");
    }
    Line("click UIFightChoose/Window/Sure");
}

void SimScript::TakeReward(int index) {
    WaitIdle();
    // The row's cards fly in before they take a click.
    Line("wait 1");
    Line("expect-object RewardRow");
    Line("click RewardRow/Cards/Card" + std::to_string(index));
    WaitIdle(10);
    Line("wait 0.3");
    Line("click ItemInfo/Sure");
    Line("wait 0.5");
}

void SimScript::PickFromList(int count) {
    WaitIdle();
    Line("wait 0.5");
    for (int i = 0; i < count; ++i) {
        Line("click Content/Card" + std::to_string(i));
        Line("wait 0.2");
    }
    Line("click Sure");
}

void SimScript::Buy(int index) {
    const std::string item = "Shop/Item" + std::to_string(index);
    WaitIdle();
    Line("wait 0.5");
    Line("move " + item);
    Line("wait 0.5");
    Line("click " + item);
    WaitIdle(10);
    Line("wait 0.3");
    Line("click ItemInfo/Sure");
    Line("wait 1");
}

void SimScript::LeaveShop() {
    WaitIdle();
    Line("click Shop/Leave");
    WaitIdle(60);
}

void SimScript::Score(int unlockScreens) {
    WaitIdle(30);
    for (int i = 0; i < unlockScreens; ++i) {
        Line("wait 3");
        Line("expect-object Unlock/Sure");
        Line("click Unlock/Sure");
    }
    // The score panel fades in before its button is shown.
    Line("wait 6");
    Line("expect-object Score/Return");
    Line("click Score/Return");
    WaitIdle(30);
    Line("wait 1");
}

}  // namespace tovran::sim
