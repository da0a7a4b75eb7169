/*
 * Assembles the battle board's objects in code: unit widgets, cells, the board with its layers,
 * and the card stacks and buttons of the piles. Register and LoadPileTuning read the two tuning
 * records into shared holders, and the registered builders fetch the unit record each time an
 * object is made. Each Build function creates the child objects first, then adds the component
 * that drives them and hands it references to those children. Since later siblings are drawn over
 * earlier ones, the order in which children are made is part of the look. A null tuning is
 * replaced by the defaults everywhere, so the builders also work before anything is loaded.
 */
#include "ui/battle/UnitTemplates.h"

#include <algorithm>

#include "battle/Slot.h"
#include "battle/SlotManager.h"
#include "data/Enums.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/battle/UICardBox.h"
#include "ui/battle/UIDefence.h"
#include "ui/battle/UIFightBoard.h"
#include "ui/battle/UIFightUnit.h"
#include "ui/battle/UIFightUnitTuning.h"
#include "ui/battle/UILibraryButton.h"
#include "ui/battle/UIUnderCardPanel.h"
#include "ui/shell/UITuning.h"

namespace tovran {

namespace {

using engine::Vec2;

// Null until Register has run. Replacing the pointer affects only objects built afterwards, as
// those already built hold their own share of the old record.
std::shared_ptr<const UIFightUnitTuning>& UnitTuning() {
    static std::shared_ptr<const UIFightUnitTuning> tuning;
    return tuning;
}

// Filled by LoadPileTuning and not by Register, so PileTuning gives null until that has been
// called; AddPile accepts this and uses the defaults.
std::shared_ptr<const UICardBoxTuning>& BoxTuning() {
    static std::shared_ptr<const UICardBoxTuning> tuning;
    return tuning;
}

// Stands apart from the struct, unlike the unit tuning's own Read, and covers each field of it; a
// field added there needs a line here or the file cannot change it.
void ReadBoxTuning(UICardBoxTuning& b, UITuning& t) {
    t.Read("librarySprite", b.librarySprite);
    t.Read("discardSprite", b.discardSprite);
    t.Read("cardSize", b.cardSize);
    t.Read("stackPosition", b.stackPosition);
    t.Read("offset", b.offset);
    t.Read("lean", b.lean);
    t.Read("limit", b.limit);
    t.Read("popupSprite", b.popupSprite);
    t.Read("popupSize", b.popupSize);
    t.Read("titleFontSize", b.titleFontSize);
    t.Read("descFontSize", b.descFontSize);
    t.Read("textColor", b.textColor);
    t.Read("libraryInfoOffset", b.libraryInfoOffset);
    t.Read("discardInfoOffset", b.discardInfoOffset);
    t.Done();
}

engine::GameObject* Node(const char* name, engine::GameObject* parent, Vec2 pos, Vec2 size) {
    engine::GameObject* g = engine::RectTransform::CreateObject(name, parent);
    auto* rt = engine::RectTransform::Of(g);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return g;
}

// Pictures let the pointer through unless hit is set, so decorations do not block the part of the
// widget meant to receive it.
engine::Image* Picture(const char* name, engine::GameObject* parent, Vec2 pos, Vec2 size,
                       const std::string& sprite, bool hit = false) {
    auto* image = Node(name, parent, pos, size)->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->raycastTarget = hit;
    return image;
}

// The number on a badge: centred, outlined to be legible over the picture, never wrapped and never
// taking the pointer. The zero only stands until a value is written.
engine::Text* Number(engine::GameObject* parent, Vec2 size, const UIFightUnitTuning& t) {
    auto* text = Node("Text", parent, {0, 0}, size)->AddComponent<engine::Text>();
    text->fontSize = t.numberFontSize;
    text->color = t.numberColor;
    text->outlineColor = t.outlineColor;
    text->outlineWidth = 2;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->wrap = false;
    text->raycastTarget = false;
    text->text = "0";
    return text;
}

}  // namespace

void UnitTemplates::Register() {
    auto unit = std::make_shared<UIFightUnitTuning>();
    UITuning unitFile = UITuning::Load("UIFightUnit");
    unit->Read(unitFile);
    // Stored before the templates are registered, because their builders read this holder when
    // they run and not a captured copy.
    UnitTuning() = unit;
    engine::Templates::Register(
        "UIFightUnit", [](engine::GameObject* parent) { return BuildUnit(parent, UnitTuning()); });
    engine::Templates::Register(
        "Slot", [](engine::GameObject* parent) { return BuildSlot(parent, UnitTuning()); });
    UIUnderCardPanel::Register();
}

void UnitTemplates::LoadPileTuning() {
    auto box = std::make_shared<UICardBoxTuning>();
    UITuning boxFile = UITuning::Load("UICardBox");
    ReadBoxTuning(*box, boxFile);
    BoxTuning() = box;
}

void UnitTemplates::Unregister() {
    engine::Templates::Unregister("UIFightUnit");
    engine::Templates::Unregister("Slot");
    // Takes the under-card list away too, mirroring Register; the tuning records themselves stay
    // loaded.
    UIUnderCardPanel::Unregister();
}

std::shared_ptr<const UIFightUnitTuning> UnitTemplates::Tuning() {
    return UnitTuning();
}

std::shared_ptr<const UICardBoxTuning> UnitTemplates::PileTuning() {
    return BoxTuning();
}

engine::GameObject* UnitTemplates::BuildUnit(engine::GameObject* parent,
                                             std::shared_ptr<const UIFightUnitTuning> tuning) {
    // From here on the record is never null, so t can refer into it and the widget can share it.
    if (!tuning) tuning = std::make_shared<UIFightUnitTuning>();
    const UIFightUnitTuning& t = *tuning;
    // The player's widget is made without a cell: it stands in the player's area.
    if (!parent)
        if (UIFightBoard* board = UIFightBoard::GetInstance()) parent = board->playerArea.Get();
    engine::GameObject* root = engine::RectTransform::CreateObject("UIFightUnit", parent);
    engine::RectTransform::Of(root)->SetSizeDelta(t.size);
    engine::Image* cursor = Picture("Cursor", root, {0, 0}, t.cursorSize, t.cursorSprite);
    // Fully transparent at first: the cursor object stays active and is shown by its colour, while
    // mark, hint, badges and bubble are hidden by deactivating them.
    cursor->color = engine::Color{0, 0, 0, 0};
    engine::Image* icon = Picture("Portrait", root, {0, 0}, t.portraitSize, "");
    // Made after the portrait so that it covers the portrait's edges. It is the part of the unit
    // that takes the pointer, being built with hit set.
    engine::Image* frame = Picture("Frame", root, {0, 0}, t.size, t.normalFrame, true);
    engine::Image* mark = Picture("Mark", root, t.markPosition, t.markSize, "");
    mark->gameObject()->SetActive(false);
    engine::Image* hint =
        Picture("AttackHint", root, t.attackHintPosition, t.attackHintSize, t.attackHintSprite);
    hint->gameObject()->SetActive(false);
    engine::Image* hp = Picture("HP", root, t.hpPosition, t.badgeSize, t.hpSprite);
    // Child of its badge, so the number moves and hides with it; the attack number below is made
    // the same way.
    engine::Text* hpText = Number(hp->gameObject(), t.badgeSize, t);
    engine::Image* attack = Picture("Attack", root, t.attackPosition, t.badgeSize, t.attackSprite);
    engine::Text* attackText = Number(attack->gameObject(), t.badgeSize, t);
    engine::Image* range = Picture("Ranged", root, t.rangePosition, t.keywordSize, t.rangeSprite);
    engine::Image* death =
        Picture("Deathrattle", root, t.deathrattlePosition, t.keywordSize, t.deathrattleSprite);
    engine::Image* rebirth =
        Picture("Rebirth", root, t.deathrattlePosition, t.keywordSize, t.rebirthSprite);
    for (engine::Image* fixed : {range, death, rebirth}) {
        // The keyword's effect: lit when the badge first shows, then as the
        // rules switch it.
        Picture("Effect", fixed->gameObject(), {0, 0}, t.badgeEffectSize, t.badgeEffectSprite)
            ->gameObject()
            ->SetActive(false);
        fixed->gameObject()->SetActive(false);
    }
    // Attributes and buffs are empty nodes of zero size: anchors under which the widget's icons
    // can be put, measured from the node's point.
    engine::GameObject* attributes = Node("Attributes", root, t.attributeRectPosition, {0, 0});
    engine::GameObject* buffs = Node("Buffs", root, t.buffsPosition, {0, 0});
    engine::Image* bubble = Picture("Bubble", root, t.bubblePosition, t.bubbleSize, t.bubbleSprite);
    auto* bubbleText =
        Node("Text", bubble->gameObject(), {0, 8}, {t.bubbleSize.x - 36, t.bubbleSize.y - 34})
            ->AddComponent<engine::Text>();
    bubbleText->fontSize = t.bubbleFontSize;
    bubbleText->color = t.bubbleTextColor;
    bubbleText->alignment = engine::TextAnchor::MiddleCenter;
    bubbleText->raycastTarget = false;
    bubble->gameObject()->SetActive(false);
    // Over the stack of cards under the unit; sized when cards are laid there.
    engine::Image* underStack = Picture("UnderStack", root, {0, 0}, {0, 0}, "", true);
    // Invisible but still a pointer target, since raycastTarget does not depend on the colour.
    underStack->color = engine::Color{0, 0, 0, 0};
    underStack->gameObject()->SetActive(false);
    engine::GameObject* leftInfo =
        Node("LeftInfo", root, {-t.infoAnchor.x, t.infoAnchor.y}, {0, 0});
    engine::GameObject* rightInfo = Node("RightInfo", root, t.infoAnchor, {0, 0});

    // The component comes last, when every child it needs exists. A child added above must also be
    // handed over here, as the widget gets its parts through these references.
    auto* widget = root->AddComponent<UIFightUnit>();
    widget->tuning = tuning;
    widget->cursor.Reset(cursor);
    widget->unitIcon.Reset(icon);
    widget->rareTypeImage.Reset(frame);
    widget->unitTypeImage.Reset(mark);
    widget->attackHint.Reset(hint->gameObject());
    widget->hpImage.Reset(hp);
    widget->hpText.Reset(hpText);
    widget->attackImage.Reset(attack);
    widget->attackT.Reset(attackText);
    widget->rangeImage.Reset(range);
    widget->deathrattleImage.Reset(death);
    widget->rebirthImage.Reset(rebirth);
    widget->attributeRect.Reset(attributes);
    widget->buffsRect.Reset(buffs);
    widget->bubble.Reset(bubble->gameObject());
    widget->bubbleDialog.Reset(bubbleText);
    widget->underStack.Reset(underStack);
    widget->leftInfoT.Reset(leftInfo);
    widget->rightInfoT.Reset(rightInfo);
    return root;
}

engine::GameObject* UnitTemplates::BuildSlot(engine::GameObject* parent,
                                             std::shared_ptr<const UIFightUnitTuning> tuning) {
    if (!tuning) tuning = std::make_shared<UIFightUnitTuning>();
    engine::GameObject* root = Node("Slot", parent, {0, 0}, tuning->cellSize);
    engine::Image* background =
        Picture("Background", root, {0, 0}, tuning->cellSize, tuning->slotSprite);
    // The background is a child object of its own, so it can be hidden without hiding the unit
    // that stands in the cell.
    auto* slot = root->AddComponent<Slot>();
    slot->background.Reset(background->gameObject());
    return root;
}

// Also links the board to the slot manager when there is one; without it the board is still built,
// but no cell measures are passed on.
UIFightBoard* UnitTemplates::BuildBoard(engine::GameObject* canvas,
                                        std::shared_ptr<const UIFightUnitTuning> tuning) {
    if (!tuning) tuning = std::make_shared<UIFightUnitTuning>();
    const UIFightUnitTuning& t = *tuning;
    engine::GameObject* root = Node("Board", canvas, t.boardPosition, {0, 0});
    engine::GameObject* player = Node("Player", root, t.playerPosition, t.size);
    engine::GameObject* front = Node("Front", root, {0, 0}, {0, 0});
    // Made last of the three nodes, so at build time the floating layer is drawn over the front
    // layer and both over the player's area.
    engine::GameObject* floats = Node("Floating", root, {0, 0}, {0, 0});
    auto* board = root->AddComponent<UIFightBoard>();
    board->tuning = tuning;
    board->playerArea.Reset(player);
    board->frontLayer.Reset(front);
    board->floatLayer.Reset(floats);
    // Comes after tuning and layers are set, so the layout has them to work with.
    board->LayOut(true);
    if (SlotManager* slots = SlotManager::GetInstance()) {
        slots->slotParent.Reset(root);
        // The name must equal the one given to Templates in Register, or the manager would ask for
        // a template that does not exist.
        slots->slotPrefab = "Slot";
        slots->cellWidth = t.cellSize.x;
        slots->cellHeight = t.cellSize.y;
        slots->spaceX = t.cellGap.x;
        slots->spaceY = t.cellGap.y;
    }
    return board;
}

// Puts three things on an existing pile object: the stack of card backs, the button component and
// the anchor for the pop-up. Both card back sprites are passed whatever the type, and boxType
// tells the stack which pile it is.
UIPileButton* UnitTemplates::AddPile(engine::GameObject* pile, CardBoxType type,
                                     engine::Text* countLabel,
                                     std::shared_ptr<const UICardBoxTuning> tuning) {
    if (!tuning) tuning = std::make_shared<UICardBoxTuning>();
    const UICardBoxTuning& t = *tuning;
    engine::GameObject* stackObject = Node("Stack", pile, t.stackPosition, {0, 0});
    // Over the pile's own picture, under its count label.
    stackObject->SetAsFirstSibling();
    auto* box = stackObject->AddComponent<UICardBox>();
    box->libraryCardSprite = t.librarySprite;
    box->discardCardSprite = t.discardSprite;
    box->cardSize = t.cardSize;
    box->offset = t.offset;
    box->lean = t.lean;
    box->limit = t.limit;
    box->boxType = type;
    box->countLabel.Reset(countLabel);
    const bool library = type == CardBoxType::Library;
    // The two button classes differ, so the first is cast to the common base to give the
    // conditional one type. Every type other than Library gets UIDefence.
    UIPileButton* button = library
                               ? static_cast<UIPileButton*>(pile->AddComponent<UILibraryButton>())
                               : pile->AddComponent<UIDefence>();
    engine::GameObject* anchor =
        Node("InfoAnchor", pile, library ? t.libraryInfoOffset : t.discardInfoOffset, {0, 0});
    button->infoAnchor.Reset(anchor);
    button->cardBox.Reset(box);
    button->popupSprite = t.popupSprite;
    button->popupSize = t.popupSize;
    button->titleFontSize = t.titleFontSize;
    button->descFontSize = t.descFontSize;
    button->textColor = t.textColor;
    return button;
}

}  // namespace tovran
