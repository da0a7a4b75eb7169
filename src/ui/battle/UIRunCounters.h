#pragma once
// The run's counters on the battle screen: the energy orb beside the hand,
// the experience bar with the level, and the run header (difficulty, scene,
// run modifiers, coins, the deck button and the options button). It plays the
// counter actions of the interface queue: the energy flash when energy rises,
// the experience bar, and the floating coin and experience changes, each
// reporting its end once, also when the screen goes away mid-animation.
#include <string>

#include "bridge/UIActionPayload.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Text.h"
#include "ui/shell/UIActionEnd.h"

namespace tovran {

class UITuning;

struct UIRunCountersTuning {
    // Energy orb and experience bar, anchored at the battle panel's lower left
    // corner (so they rise with the hand in portrait).
    engine::Vec2 energyPosition{330, 210};
    engine::Vec2 portraitEnergyPosition{380, 470};
    engine::Vec2 energySize{130, 130};
    std::string energySprite = "ui_energy";
    std::string noEnergySprite = "ui_energy_empty";
    int energyFontSize = 44;
    float energyFlashScale = 4;
    float energyFlashSpeed = 4;  // scale lost per second
    engine::Vec2 expPosition{400, 470};
    engine::Vec2 portraitExpPosition{240, 385};
    engine::Vec2 expSize{220, 34};
    std::string expBackSprite = "ui_exp_back";
    std::string expFillSprite = "ui_exp_fill";
    int levelFontSize = 26;
    // Header cells, in a column at the top right in landscape and in a row
    // along the top in portrait.
    engine::Vec2 cellSize{170, 86};
    std::string cellSprite = "ui_header_cell";
    int cellFontSize = 34;
    engine::Color textColor{0.96f, 0.92f, 0.84f, 1};
    engine::Color outlineColor{0.17f, 0.13f, 0.2f, 1};
    // Floating changes: start scale, the scale at which they end, how fast
    // they shrink and rise (per second).
    float popScale = 2.5f;
    float popEndScale = 1.1f;
    float coinShrinkSpeed = 5;
    float coinRiseSpeed = 200;
    float expShrinkSpeed = 2;
    float expRiseSpeed = 100;
    float coinColourTime = 0.3f;
    int popFontSize = 34;

    void Read(UITuning& t);
};

class UIRunCounters : public engine::Component {
public:
    // Rich-text colours of a coin gain and a coin loss.
    static constexpr const char* kGainColour = "FFC11B";
    static constexpr const char* kLossColour = "8C1902";

    engine::Ref<engine::Text> energyT;
    engine::Ref<engine::Image> energyI;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Image> expSlider;
    engine::Ref<engine::Image> expBGImage;
    engine::Ref<engine::Text> coinT;
    engine::Ref<engine::GameObject> cardGroupT;  // the deck button
    int energy = 0;                              // the energy last shown

    // Builds the energy orb and the experience bar on the battle panel and the
    // run header on the canvas, and hands the header's parts to the screen
    // layout of the interface manager.
    static UIRunCounters* Build(engine::GameObject* canvasRoot, engine::GameObject* fightPanel);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The queue's counter actions. Each answers whether it is still playing;
    // then, when `owed`, it reports the queue's end once it is over (a call
    // that is done at once reports nothing: the queue ends the action).
    bool ShowEnergy(int energyValue, int energyTurnStart, bool owed = true);
    void SetEXP(int level, int maxExp, int remainExp);
    bool StartCoinChange(int coin, int changeCoin, bool owed = true);
    bool PopEXPChange(int exp, bool owed = true);
    // Sets the coin label (a change of 0, the start of a battle).
    void SetCoin(int coin);
    // The coin change text: "+15" in the gain colour, "-15" in the loss colour.
    static std::string CoinChangeText(int changeCoin);

private:
    void PlaceForOrientation();
    engine::Text* MakePop(engine::GameObject* parent, engine::Vec3 position,
                          const std::string& text);
    engine::Sequence EnergyFlash(UIActionEnd end);
    engine::Sequence CoinChange(engine::Ref<engine::Text> pop, int coin, int changeCoin,
                                UIActionEnd end);
    engine::Sequence EXPChange(engine::Ref<engine::Text> pop, UIActionEnd end);

    UIRunCountersTuning t_;
    int laidOutOrientation_ = -1;
    int popSerial_ = 0;  // names the floating changes' sequences apart
};

// The energy orb and the experience bar explain themselves while pressed.
class UICounterInfo : public engine::Component,
                      public engine::PointerDownHandler,
                      public engine::PointerUpHandler,
                      public engine::PointerExitHandler {
public:
    bool isExperience = false;
    engine::Ref<engine::GameObject> info;

    void OnDisable() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void OnPointerExit(const engine::PointerEvent& e) override;
    // The title and text of the explanation.
    static std::pair<std::string, std::string> Texts(bool isExperience);

private:
    void Close();
};

}  // namespace tovran
