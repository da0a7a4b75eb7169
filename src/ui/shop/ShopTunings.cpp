/*
 * Fills the two tuning records from their JSON files, one Read per member under the member's own
 * name. UITuning::LoadRecord creates the record with its defaults, opens the file and calls Read
 * here; a value that is missing or refused leaves the default in place. A new member needs a line
 * here too, otherwise its key in the file is logged as unknown and has no effect.
 */
#include "ui/shop/ShopTunings.h"

#include "ui/shell/UITuning.h"

namespace tovran {

// The member's type selects the overload and so the form the file must use: a whole number for
// int, a list for a vector, a text for a colour. The order of the lines affects only the order of
// log messages.
void UIShopPanelTuning::Read(UITuning& t) {
    t.Read("backSpriteH", backSpriteH);
    t.Read("backSpriteV", backSpriteV);
    t.Read("backSizeH", backSizeH);
    t.Read("backSizeV", backSizeV);
    t.Read("humanSprite", humanSprite);
    t.Read("humanPosition", humanPosition);
    t.Read("humanSize", humanSize);
    // The default 1.777 lies just below 1920/1080, about 1.7778, so the landscape reference screen
    // reaches it; 1080/1920 is 0.5625 and does not.
    t.Read("humanMinAspect", humanMinAspect);
    t.Read("underCardSprite", underCardSprite);
    t.Read("underCardSize", underCardSize);
    t.Read("underCardCount", underCardCount);
    t.Read("landscapeColumns", landscapeColumns);
    t.Read("portraitColumns", portraitColumns);
    t.Read("landscapeStartY", landscapeStartY);
    t.Read("portraitStartY", portraitStartY);
    t.Read("offsetX", offsetX);
    t.Read("offsetY", offsetY);
    t.Read("levelUpPosition", levelUpPosition);
    t.Read("removePosition", removePosition);
    t.Read("portraitLevelUpPosition", portraitLevelUpPosition);
    t.Read("portraitRemovePosition", portraitRemovePosition);
    t.Read("serviceSprite", serviceSprite);
    t.Read("levelUpIcon", levelUpIcon);
    t.Read("removeIcon", removeIcon);
    t.Read("levelUpTextKey", levelUpTextKey);
    t.Read("removeTextKey", removeTextKey);
    t.Read("serviceFontSize", serviceFontSize);
    t.Read("buttonSprite", buttonSprite);
    t.Read("leavePosition", leavePosition);
    t.Read("portraitLeavePosition", portraitLeavePosition);
    t.Read("leaveSize", leaveSize);
    t.Read("buttonFontSize", buttonFontSize);
    t.Read("buttonTextColor", buttonTextColor);
    t.Read("leaveTextKey", leaveTextKey);
    t.Read("titlePosition", titlePosition);
    t.Read("portraitTitlePosition", portraitTitlePosition);
    t.Read("titleSize", titleSize);
    t.Read("titleFontSize", titleFontSize);
    t.Read("titleColor", titleColor);
    t.Read("titleTextKey", titleTextKey);
    // Scales need three numbers; [0.8, 0.8] is refused and the default stays.
    t.Read("normalScale", normalScale);
    t.Read("largeScale", largeScale);
    t.Read("sizeSpeed", sizeSpeed);
    t.Read("coinSprite", coinSprite);
    // Given for a card at full scale, since the article's scale shrinks it afterwards: -44 at 0.8
    // ends up at -35.2.
    t.Read("coinPosition", coinPosition);
    t.Read("coinSize", coinSize);
    t.Read("pricePosition", pricePosition);
    t.Read("priceSize", priceSize);
    t.Read("priceFontSize", priceFontSize);
    t.Read("infoAnchorX", infoAnchorX);
    t.Read("infoAnchorY", infoAnchorY);
    // Written as hex text in the file; the default grey is "#C8C8C8", as C8 is 200.
    t.Read("defaultColor", defaultColor);
    t.Read("expensiveColor", expensiveColor);
    // Has to stay last: a field read after it would already have been reported as unknown.
    t.Done();
}

void UIItemInfoTuning::Read(UITuning& t) {
    t.Read("backdropColor", backdropColor);
    t.Read("cardPosition", cardPosition);
    t.Read("portraitCardPosition", portraitCardPosition);
    t.Read("cardScale", cardScale);
    t.Read("infoOffsetX", infoOffsetX);
    t.Read("infoOffsetY", infoOffsetY);
    // The arrow's place is derived from this and newPosition as their midpoint, so moving either
    // view moves the arrow by half as much.
    t.Read("beforePosition", beforePosition);
    t.Read("newPosition", newPosition);
    t.Read("portraitBeforePosition", portraitBeforePosition);
    t.Read("portraitNewPosition", portraitNewPosition);
    t.Read("pairScale", pairScale);
    // One [x, y] list, unlike infoOffsetX and infoOffsetY above, which are two separate numbers in
    // the file.
    t.Read("pairInfoOffset", pairInfoOffset);
    t.Read("arrowSprite", arrowSprite);
    t.Read("arrowSize", arrowSize);
    t.Read("titlePosition", titlePosition);
    t.Read("portraitTitlePosition", portraitTitlePosition);
    t.Read("titleSize", titleSize);
    t.Read("titleFontSize", titleFontSize);
    t.Read("titleColor", titleColor);
    t.Read("buttonSprite", buttonSprite);
    t.Read("buttonSize", buttonSize);
    t.Read("buttonFontSize", buttonFontSize);
    t.Read("buttonTextColor", buttonTextColor);
    t.Read("surePosition", surePosition);
    t.Read("cancelPosition", cancelPosition);
    t.Read("returnPosition", returnPosition);
    t.Read("portraitButtonsOffset", portraitButtonsOffset);
    t.Read("leftSprite", leftSprite);
    t.Read("rightSprite", rightSprite);
    t.Read("leftPosition", leftPosition);
    t.Read("rightPosition", rightPosition);
    t.Read("portraitLeftPosition", portraitLeftPosition);
    t.Read("portraitRightPosition", portraitRightPosition);
    t.Read("browseSize", browseSize);
    // This and the next two are keys that the builder looks up in LanguageManager, not the words
    // shown on the buttons.
    t.Read("sureTextKey", sureTextKey);
    t.Read("cancelTextKey", cancelTextKey);
    t.Read("returnTextKey", returnTextKey);
    t.Done();
}

}  // namespace tovran
