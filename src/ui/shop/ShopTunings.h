#pragma once
// The look of the shop panel with its articles ("UIShopPanel") and of the
// card information panel ("UIItemInfo"), read from content/ui. Sizes and
// places are canvas units of the reference screen (1920x1080 in landscape,
// 1080x1920 in portrait), measured from the panel's centre; speeds are per
// second.
#include <string>

#include "engine/core/Math.h"

namespace tovran {

class UITuning;

struct UIShopPanelTuning {
    // The backdrop pictures for landscape and portrait, and their own size
    // (the backdrop keeps this shape and takes the panel's height).
    std::string backSpriteH = "ui_shop_back_h";
    std::string backSpriteV = "ui_shop_back_v";
    engine::Vec2 backSizeH{1920, 1080};
    engine::Vec2 backSizeV{1080, 1920};
    // The shopkeeper, shown on screens at least this wide for their height.
    std::string humanSprite = "ui_shopkeeper";
    engine::Vec2 humanPosition{-800, -250};
    engine::Vec2 humanSize{300, 480};
    float humanMinAspect = 1.777f;
    // The shelves drawn under the rows in portrait.
    std::string underCardSprite = "ui_shop_shelf";
    engine::Vec2 underCardSize{1000, 20};
    int underCardCount = 3;
    // The grid: columns and the first row's height by orientation, gaps.
    int landscapeColumns = 6;
    int portraitColumns = 4;
    float landscapeStartY = 210;
    float portraitStartY = 400;
    float offsetX = 40;
    float offsetY = 110;
    // The service buttons' places when no cell is free after the articles.
    engine::Vec2 levelUpPosition{600, -330};
    engine::Vec2 removePosition{820, -330};
    engine::Vec2 portraitLevelUpPosition{-200, -720};
    engine::Vec2 portraitRemovePosition{200, -720};
    std::string serviceSprite = "ui_shop_service";
    std::string levelUpIcon = "ui_shop_levelup";
    std::string removeIcon = "ui_shop_remove";
    std::string levelUpTextKey = "UIShop1";
    std::string removeTextKey = "UIShop2";
    int serviceFontSize = 28;
    // The leave control and the title.
    std::string buttonSprite = "ui_button";
    engine::Vec2 leavePosition{760, -440};
    engine::Vec2 portraitLeavePosition{330, -860};
    engine::Vec2 leaveSize{260, 84};
    int buttonFontSize = 30;
    engine::Color buttonTextColor{1, 1, 1, 1};
    std::string leaveTextKey = "UIShop0";
    engine::Vec2 titlePosition{0, 440};
    engine::Vec2 portraitTitlePosition{0, 740};
    engine::Vec2 titleSize{700, 80};
    int titleFontSize = 48;
    engine::Color titleColor{1, 0.93f, 0.75f, 1};
    std::string titleTextKey = "UIShop3";
    // An article: its scale at rest and under the pointer, the scale change
    // per second, its price line under the card and the pop-up anchors.
    engine::Vec3 normalScale{0.8f, 0.8f, 1};
    engine::Vec3 largeScale{0.9f, 0.9f, 1};
    engine::Vec3 sizeSpeed{1.5f, 1.5f, 0};
    std::string coinSprite = "ui_coin";
    engine::Vec2 coinPosition{-44, -166};
    engine::Vec2 coinSize{48, 48};
    engine::Vec2 pricePosition{40, -166};
    engine::Vec2 priceSize{110, 50};
    int priceFontSize = 36;
    float infoAnchorX = 130;
    float infoAnchorY = 140;
    // The price colour when affordable, and when not.
    engine::Color defaultColor{200.0f / 255, 200.0f / 255, 200.0f / 255, 1};
    engine::Color expensiveColor{1, 0.25f, 0.2f, 1};

    void Read(UITuning& t);
};

struct UIItemInfoTuning {
    engine::Color backdropColor{0, 0, 0, 0.78f};
    // The large card and its pop-up anchor (right of the card), by orientation.
    engine::Vec2 cardPosition{-160, 40};
    engine::Vec2 portraitCardPosition{-200, 200};
    engine::Vec3 cardScale{1.3f, 1.3f, 1};
    float infoOffsetX = 150;
    float infoOffsetY = 180;
    // The before-and-after views of an upgrade and the arrow between them.
    engine::Vec2 beforePosition{-230, 40};
    engine::Vec2 newPosition{230, 40};
    engine::Vec2 portraitBeforePosition{-200, 430};
    engine::Vec2 portraitNewPosition{-200, -90};
    engine::Vec3 pairScale{1.1f, 1.1f, 1};
    // The pair's pop-up anchors, beside each view's outer edge.
    engine::Vec2 pairInfoOffset{130, 160};
    std::string arrowSprite = "ui_info_arrow";
    engine::Vec2 arrowSize{110, 80};
    // Title, confirm, cancel and close controls, browse arrows.
    engine::Vec2 titlePosition{0, 430};
    engine::Vec2 portraitTitlePosition{0, 800};
    engine::Vec2 titleSize{1100, 80};
    int titleFontSize = 46;
    engine::Color titleColor{1, 1, 1, 1};
    std::string buttonSprite = "ui_button";
    engine::Vec2 buttonSize{240, 84};
    int buttonFontSize = 30;
    engine::Color buttonTextColor{1, 1, 1, 1};
    engine::Vec2 surePosition{-160, -400};
    engine::Vec2 cancelPosition{160, -400};
    engine::Vec2 returnPosition{0, -400};
    engine::Vec2 portraitButtonsOffset{0, -260};
    std::string leftSprite = "ui_info_left";
    std::string rightSprite = "ui_info_right";
    engine::Vec2 leftPosition{-640, 40};
    engine::Vec2 rightPosition{640, 40};
    engine::Vec2 portraitLeftPosition{-440, -330};
    engine::Vec2 portraitRightPosition{440, -330};
    engine::Vec2 browseSize{100, 140};
    std::string sureTextKey = "UIButton1";
    std::string cancelTextKey = "UIButton2";
    std::string returnTextKey = "UIButton3";

    void Read(UITuning& t);
};

}  // namespace tovran
