#pragma once
// What the game manager asks of the layers around the battle: the run and the
// saved battle, achievements, the backpack, sound, screen effects and the
// battle screen's turn controls. Those layers install their answers when they
// start; a question nobody answers gets a neutral answer (nothing saved, no
// endless loop, no coins, no reward cards, nothing shown), which is also what
// tests and the headless bot start from.
#include <functional>
#include <string>

#include "bridge/EventManager.h"

namespace tovran {

class GameServices {
public:
    struct Hooks {
        // ArchiveManager.SaveGameTurn / GetEndLessTimes / KillAllUnit.
        std::function<void()> saveGameTurn;
        std::function<int()> getEndLessTimes;
        std::function<void()> killAllUnit;
        // AchieveManager.OnBattleEndEvent.
        std::function<void()> achieveBattleEnd;
        // BackPackManager.SetCoin / StartRewardCards / StartRewardEquips.
        std::function<void(int change)> setCoin;
        std::function<ItemList(int count, float rarelyChance, float advancedChance)>
            startRewardCards;
        std::function<ItemList(int count, float rarelyChance, float advancedChance)>
            startRewardEquips;
        // AudioManager.PlaySound (clip name, loop).
        std::function<void(const std::string& clip, bool loop)> playSound;
        // EffectManager.GetEffectByID(id).delayTime; 0 when unknown.
        std::function<float(int effectID)> effectDelay;
        // UIManager.OnBattleStart / OnTurnStart / DisableButtonPass / TurnEndHint /
        // ShowCardsCount / PlayCardEffect.
        std::function<void()> uiBattleStart;
        std::function<void(const UnitPtr& unit)> uiTurnStart;
        std::function<void()> uiDisableButtonPass;
        std::function<void(bool hint)> uiTurnEndHint;
        std::function<void()> uiShowCardsCount;
        std::function<void(int effectID, const ItemPtr& card)> uiPlayCardEffect;
        // The player's speech bubble (UIFightUnit.ShowDialog / HideDialog).
        std::function<void(const std::string& text, bool isGameOver)> showPlayerDialog;
        std::function<void()> hidePlayerDialog;
        // ScoreManager.SetScoreValue(DamagePoint, damage): damage shown on an enemy.
        std::function<void(int damage)> setDamageScore;
        // A localised text by key; the key itself when unanswered.
        std::function<std::string(const std::string& key)> getText;
    };

    static void Install(Hooks hooks);
    static void Reset();
    static Hooks& Get();

    static void SaveGameTurn();
    static int GetEndLessTimes();
    static void KillAllUnit();
    static void AchieveBattleEnd();
    static void SetCoin(int change);
    static ItemList StartRewardCards(int count, float rarelyChance, float advancedChance);
    static ItemList StartRewardEquips(int count, float rarelyChance, float advancedChance);
    static void PlaySound(const std::string& clip, bool loop);
    static float EffectDelay(int effectID);
    static void UIBattleStart();
    static void UITurnStart(const UnitPtr& unit);
    static void UIDisableButtonPass();
    static void UITurnEndHint(bool hint);
    static void UIShowCardsCount();
    static void UIPlayCardEffect(int effectID, const ItemPtr& card);
    static void ShowPlayerDialog(const std::string& text, bool isGameOver);
    static void HidePlayerDialog();
    static std::string GetText(const std::string& key);
    static void SetDamageScore(int damage);
};

}  // namespace tovran
