/*
 * Writes a card's title and text, then fits the box around them. The Init variants differ just in
 * their strings and in the flag they pass on, and they skip a text widget that is not set. LayOut
 * measures the strings as they stand, so it has to run after both are written.
 */
#include "ui/catalogue/UIManual.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tovran {

void UIManual::Init(int level, int remain, int increase) {
    if (titleText) titleText->text = "玩家等级：Level " + std::to_string(level);
    if (descText)
        descText->text = "经 验 值：" + std::to_string(remain) + "/" + std::to_string(increase);
    LayOut(true);
}

void UIManual::InitEnergy() {
    if (titleText) titleText->text = "能量";
    if (descText) descText->text = "在你的每个回合开始时，你会回满能量。";
    LayOut(false);
}

void UIManual::InitLibrary() {
    if (titleText) titleText->text = "生命堆";
    if (descText)
        descText->text = "每回合从生命堆抽牌，无牌可抽时，护甲堆中的卡牌将返回生命堆并洗牌。";
    LayOut(false);
}

void UIManual::InitCemetery() {
    if (titleText) titleText->text = "护甲堆";
    if (descText)
        descText->text =
            "使用过的卡牌会置入护甲堆。怪物会优先从护甲堆夺取卡牌，护甲堆无牌时，改为从生命堆夺取卡"
            "牌。";
    LayOut(false);
}

void UIManual::LayOut(bool always) {
    engine::Text* title = titleText.Get();
    engine::Text* desc = descText.Get();
    if (!title || !desc) return;
    // The 20 is the gap under the title: a title 40 high moves the text down by 60, and with a
    // text 100 high the box needs 160.
    const float titleHeight = title->preferredHeight() + 20;
    const float textHeight = desc->preferredHeight();
    auto* descRect = engine::RectTransform::Of(desc->gameObject());
    const engine::Vec2 at = descRect->anchoredPosition();
    descRect->SetAnchoredPosition({at.x, at.y - titleHeight});
    auto* box = engine::RectTransform::Of(rect.Get());
    // Without a box the text has still been moved below the title; only the resizing is left out.
    if (!box) return;
    const float needed = titleHeight + textHeight;
    const float titleY = title->transform()->localPosition().y;
    if (always || box->sizeDelta().y < needed)
        box->SetSizeDelta({box->sizeDelta().x, needed + titleY});
}

}  // namespace tovran
