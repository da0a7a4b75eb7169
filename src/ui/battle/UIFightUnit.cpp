/*
 * Draws one unit on the battle board and plays its attack, hit, move and death. SetUnit binds the
 * unit weakly, so the methods lock it anew and cope with a unit that has gone. Badges, buff icons
 * and the cards underneath are refreshed in place, while movement runs in named sequences that
 * work in board coordinates. The attack and move sequences end in Settle, which puts the widget
 * back in its cell and restacks the cards. An action's UIActionEnd is reported from inside its
 * sequence, for the attack before the widget is home again. Once dying is set, the buff refresh
 * and the attack hint stay off.
 */
#include "ui/battle/UIFightUnit.h"

#include <algorithm>
#include <cmath>

#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "battle/Slot.h"
#include "battle/SlotManager.h"
#include "data/Buff.h"
#include "data/Item.h"
#include "data/Unit.h"
#include "data/Utility.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "run/ArchiveManager.h"
#include "run/BackPackManager.h"
#include "ui/battle/UIBuff.h"
#include "ui/battle/UIDamage.h"
#include "ui/battle/UIFightBoard.h"
#include "ui/battle/UIFightItem.h"
#include "ui/battle/UIFightUnitTuning.h"
#include "ui/battle/UILibraryButton.h"
#include "ui/battle/UIUnderCardPanel.h"
#include "ui/shell/UIManager.h"

namespace tovran {

namespace {
// A screen template of a unit widget without the widget itself gets one.
const bool kMakerRegistered = [] {
    // This runs with the static initialisers, so the maker is registered without a call from
    // elsewhere. The bool only gives the lambda a reason to run.
    UnitView::SetMaker([](engine::GameObject* object) -> UnitView* {
        return object->AddComponent<UIFightUnit>();
    });
    return true;
}();

// The camp whose units keep their badges and numbers in colour while they dissolve, see
// PlayAnimationDestroy.
constexpr int kPlayerCampID = 100;
// Within this distance a move has arrived.
constexpr float kArrived = 0.1f;

// Cuts toward zero: 2.9 gives 2 and 0.5 gives 0, so a flag of 0.5 fails a test for 1 or more.
int Whole(float v) {
    return static_cast<int>(v);
}

// These badges have images and places of their own. They share the table with the stacked badges,
// but LayOutStackedBadges must skip them or they would leave gaps in the column.
bool IsFixedBadge(AttributeType a) {
    return a == AttributeType::RangedDamage || a == AttributeType::KeyWordRebirth ||
           a == AttributeType::KeyWordDeathrattle;
}

// Switches only on a real change, so callers may repeat the same state each frame; a null object
// is ignored.
void SetActive(engine::GameObject* g, bool on) {
    if (g && g->activeSelf() != on) g->SetActive(on);
}

// The same for a component reference: the component's whole object is switched, and a reference
// whose target has gone does nothing.
template <class T>
void SetActive(const engine::Ref<T>& r, bool on) {
    if (T* c = r.Get()) SetActive(c->gameObject(), on);
}

// Objects with a RectTransform are placed by anchored position, others by local position with z
// set to 0. Local reads the same quantity back, so the two must stay in step.
void SetLocal(engine::GameObject* g, engine::Vec2 p) {
    if (!g) return;
    if (auto* rt = engine::RectTransform::Of(g))
        rt->SetAnchoredPosition(p);
    else
        g->transform()->SetLocalPosition({p.x, p.y, 0});
}

engine::Vec2 Local(engine::GameObject* g) {
    if (!g) return {};
    if (auto* rt = engine::RectTransform::Of(g)) return rt->anchoredPosition();
    return g->transform()->localPosition().xy();
}

}  // namespace

// Falls back to one shared set of defaults when no tuning is attached. Sequences keep the returned
// reference across frames, so an attached tuning has to outlive them.
const UIFightUnitTuning& UIFightUnit::Tune() const {
    static const UIFightUnitTuning defaults;
    return tuning ? *tuning : defaults;
}

// ---------------------------------------------------------------------------
// Binding

void UIFightUnit::SetUnit(const std::shared_ptr<Unit>& shown) {
    // The binding is weak: the widget does not keep its unit alive.
    unit = shown;
    objectID = shown ? shown->objectID : -1;
    // A null unit clears only the binding and the id, which becomes -1; texts and pictures stay as
    // they were.
    if (!shown) return;
    if (engine::Text* t = hpText.Get())
        t->text = std::to_string(Whole(shown->GetBasicAttribute(AttributeType::HealthPoint)));
    if (engine::Text* t = attackT.Get())
        t->text = std::to_string(Whole(shown->GetAttribute(AttributeType::Damage)));
    if (engine::Image* icon = unitIcon.Get()) icon->sprite = shown->icon;
    SetFrame();
}

// Elite is tested before event, so a unit with both flags gets the elite mark. The boss test comes
// last and replaces only the frame: an elite boss has the rare frame with the elite mark. A unit
// that is neither elite nor event has its mark hidden.
void UIFightUnit::SetFrame() {
    UnitPtr u = unit.lock();
    engine::Image* frame = rareTypeImage.Get();
    if (!u || !frame) return;
    const UIFightUnitTuning& t = Tune();
    frame->sprite = t.normalFrame;
    engine::Image* mark = unitTypeImage.Get();
    std::string markSprite;
    if (Whole(u->GetBasicAttribute(AttributeType::UnitTypeElite)) >= 1) {
        frame->sprite = t.advanceFrame;
        markSprite = t.eliteSprite;
    } else if (Whole(u->GetBasicAttribute(AttributeType::UnitTypeEvent)) >= 1) {
        frame->sprite = t.advanceFrame;
        markSprite = t.eventSprite;
    }
    // A boss keeps its elite or event mark.
    if (u->GetBasicAttribute(AttributeType::UnitTypeBoss) >= 1) frame->sprite = t.rareFrame;
    if (mark) {
        mark->sprite = markSprite;
        SetActive(mark->gameObject(), !markSprite.empty());
    }
}

// Turns the common widget into the player's. It reads the bound unit, so SetUnit has to come
// first; without a unit the life badge is hidden.
void UIFightUnit::PlayerInit() {
    UnitPtr u = unit.lock();
    isPlayerWidget = true;
    showAttack = false;
    showLife = u && u->GetAttribute(AttributeType::C_PlayHaveHP) > 0;
    // Hidden rather than destroyed: the queue goes on writing the numbers
    // into them, and a rule that gives the player life later shows them.
    SetActive(hpImage, showLife);
    SetActive(attackImage, false);
    SetActive(attackHint.Get(), false);
    // The bubble opens toward the board.
    if (engine::GameObject* b = bubble.Get()) {
        // Negating x moves the bubble to the other side, say from (120, 60) to (-120, 60). A
        // second call would move it back, so this must run once per widget.
        b->transform()->SetLocalScale({1, 1, 1});
        const engine::Vec2 at = Local(b);
        SetLocal(b, {-at.x, at.y});
    }
}

// ---------------------------------------------------------------------------
// Highlight

void UIFightUnit::SetHighlight() {
    // Picks the cursor colour by rank: pointer over the unit, then selectable, then the player or
    // the acting unit, then none. The attack hint is updated only in that last case; in the others
    // it keeps its state.
    UnitPtr u = unit.lock();
    GameManager* game = GameManager::GetInstance();
    const bool acting = u && game && game->player == u;
    // The pointer alone is not enough: the unit must also be selectable or be the one the game
    // holds as its player.
    highlighted = pointerInside && (canSelect || acting);
    bool showHint = false;
    if (pointerInside) {
        cursorColor = Utility::colorMagenta;
    } else if (canSelect) {
        cursorColor = Utility::colorRed;
    } else if (isPlayerWidget || acting) {
        cursorColor = Utility::colorShadow;
    } else {
        cursorColor = Utility::colorNone;
        if (u) {
            const float row = u->GetBasicAttribute(AttributeType::PosRow);
            // Row 0 passes, row 1 passes only with RangedDamage above 0, and rows beyond it fail.
            // A unit in row 1 with RangedDamage 0 therefore gets no hint. Having acted or being
            // unable to act also rules it out.
            showHint = !(row > 1) &&
                       !(Whole(row) == 1 && u->GetAttribute(AttributeType::RangedDamage) <= 0) &&
                       !(u->GetBasicAttribute(AttributeType::Acted) > 0) &&
                       !(u->GetAttribute(AttributeType::CannotAct) > 0);
        }
        SetActive(attackHint.Get(), showHint && !dying);
    }
    if (engine::Image* picture = cursor.Get()) picture->color = cursorColor;
}

// A request to make the unit selectable is dropped when it has no health left or is gone.
// canSelect must be set before SetHighlight, which reads it for the colour.
void UIFightUnit::SetCanSelect(bool canSelectValue, bool shouldAttackOthersValue) {
    UnitPtr u = unit.lock();
    canSelect = canSelectValue && u && u->GetAttribute(AttributeType::HealthPoint) > 0;
    SetHighlight();
    shouldAttackOthers = shouldAttackOthersValue;
}

// ---------------------------------------------------------------------------
// Numbers and badges

void UIFightUnit::UpdateUnitHP(int healthPoint) {
    if (engine::Text* t = hpText.Get()) t->text = std::to_string(healthPoint);
    // The running pulse is stopped first, or two sequences would write the badge's scale in the
    // same frame.
    StopSequence("PulseHP");
    if (hpImage) StartSequence("PulseHP", Pulse(hpImage));
}

// Has its own sequence name, so a health pulse and an attack pulse can run side by side.
void UIFightUnit::UpdateUnitAttack(int damage) {
    if (engine::Text* t = attackT.Get()) t->text = std::to_string(damage);
    StopSequence("PulseAttack");
    if (attackImage) StartSequence("PulseAttack", Pulse(attackImage));
}

// The badge comes as a reference, not a pointer, because it can be destroyed while the sequence
// waits for a frame.
engine::Sequence UIFightUnit::Pulse(engine::Ref<engine::Image> badge) {
    const UIFightUnitTuning& t = Tune();
    // The floor keeps the step above zero; with a speed of 0 the loop would never reach its
    // target.
    const float rate = std::max(t.pulseSpeed, 0.01f);
    // Up to the pulse scale, back a little below 1, and to rest; a pulse
    // restarted midway goes on from the scale the badge has.
    const float targets[] = {t.pulseScale, 1 - (t.pulseScale - 1) * 0.5f, 1};
    // With a pulseScale of 1.4 the targets are 1.4, 0.8 and 1. From rest that is a travel of 0.4 +
    // 0.6 + 0.2 = 1.2, or 0.6 seconds at a speed of 2.
    for (float target : targets) {
        while (engine::Image* b = badge.Get()) {
            engine::Transform* tr = b->gameObject()->transform();
            const float s = tr->localScale().x;
            if (std::fabs(s - target) < 1e-4f) break;
            const float step = rate * engine::Time::deltaTime;
            // Clamping lands on the target itself; an unclamped step could swing from one side to
            // the other without ending.
            const float next = s < target ? std::min(s + step, target) : std::max(s - step, target);
            tr->SetLocalScale({next, next, 1});
            co_await engine::NextFrame{};
        }
    }
    if (engine::Image* b = badge.Get()) b->gameObject()->transform()->SetLocalScale({1, 1, 1});
}

// Returns the badge only while it shows. Fixed badges keep their table entry after being switched
// off, so an entry alone does not prove that there is something to see.
engine::GameObject* UIFightUnit::AttributeBadge(AttributeType attributeType) const {
    for (const auto& [a, badge] : attributeImages)
        if (a == attributeType) {
            engine::GameObject* g = badge.Get();
            return g && g->activeSelf() ? g : nullptr;
        }
    return nullptr;
}

// An attribute takes one of three routes. Iron defence swaps the health picture and never enters
// the table, the three fixed badges are shown or hidden, and the rest get a badge that is created
// and destroyed. A value of 1 or more counts as on.
void UIFightUnit::UpdateUnitAttribute(AttributeType attributeType, int value) {
    const UIFightUnitTuning& t = Tune();
    const bool on = value >= 1;
    // Adding or erasing an entry invalidates this iterator, so it must not be used after either.
    auto held = std::find_if(attributeImages.begin(), attributeImages.end(),
                             [&](const auto& e) { return e.first == attributeType; });
    const bool inTable = held != attributeImages.end();
    // The next badge takes the place of the one last removed. From A, B, C, removing B stores 1,
    // and a new D makes it A, D, C; the one after that goes to the end. An index equal to the size
    // is valid and appends.
    auto addEntry = [&](engine::GameObject* badge) {
        if (lastRemoved_ >= 0 && lastRemoved_ <= static_cast<int>(attributeImages.size())) {
            attributeImages.insert(attributeImages.begin() + lastRemoved_, {attributeType, badge});
            lastRemoved_ = -1;
        } else {
            attributeImages.emplace_back(attributeType, badge);
        }
    };
    switch (attributeType) {
        case AttributeType::KeyWordIronDefense:
            if (engine::Image* hp = hpImage.Get())
                hp->sprite = on ? t.ironDefenseSprite : t.hpSprite;
            return;
        case AttributeType::KeyWordRebirth:
        case AttributeType::KeyWordDeathrattle:
        case AttributeType::RangedDamage: {
            engine::Image* badge = attributeType == AttributeType::RangedDamage ? rangeImage.Get()
                                   : attributeType == AttributeType::KeyWordRebirth
                                       ? rebirthImage.Get()
                                       : deathrattleImage.Get();
            if (!badge) return;
            engine::GameObject* g = badge->gameObject();
            engine::Image* death = deathrattleImage.Get();
            if (attributeType == AttributeType::KeyWordRebirth && on && death) {
                // Rebirth stands on the deathrattle badge's place, one badge
                // higher while deathrattle is in the table.
                engine::Vec2 at = Local(death->gameObject());
                const bool deathHeld = std::any_of(
                    attributeImages.begin(), attributeImages.end(),
                    [](const auto& e) { return e.first == AttributeType::KeyWordDeathrattle; });
                // With deathrattle at a height of 30 and a badge 40 high, rebirth goes to 70.
                if (deathHeld) at.y += t.keywordSize.y;
                SetLocal(g, at);
            }
            // With deathrattle off, rebirth drops onto its place, whether or not rebirth is
            // showing just now.
            if (attributeType == AttributeType::KeyWordDeathrattle && !on && death)
                if (engine::Image* rebirth = rebirthImage.Get())
                    SetLocal(rebirth->gameObject(), Local(death->gameObject()));
            SetActive(g, on);
            if (!on) UpdateAttributeEffect(attributeType, false);
            if (on && !inTable) {
                addEntry(g);
                // Outside the main menu the badge's effect starts lit.
                UIManager* ui = UIManager::GetInstance();
                // The entry must be in the table first, because UpdateAttributeEffect looks the
                // badge up there.
                if (!ui || !ui->isMain) UpdateAttributeEffect(attributeType, true);
            }
            return;
        }
        default:
            break;
    }
    // A stacked badge.
    if (inTable && !on) {
        if (engine::GameObject* g = held->second.Get()) engine::Destroy(g);
        // Worked out before the erase, which makes the iterator unusable.
        lastRemoved_ = static_cast<int>(held - attributeImages.begin());
        attributeImages.erase(held);
    } else if (!inTable && on) {
        const std::string sprite = t.KeywordSprite(attributeType);
        engine::GameObject* parent = attributeRect.Get();
        // An attribute without a picture, or a widget without a badge column, adds no entry, so a
        // later call tries again.
        if (!sprite.empty() && parent) {
            engine::GameObject* g = engine::RectTransform::CreateObject(
                "Badge" + std::to_string(static_cast<int>(attributeType)), parent);
            engine::RectTransform::Of(g)->SetSizeDelta(t.keywordSize);
            auto* image = g->AddComponent<engine::Image>();
            image->sprite = sprite;
            // The badge takes no pointer hits, so it does not cut a hole in the area behind it.
            image->raycastTarget = false;
            addEntry(g);
        }
    }
    // Runs after a removal as well as an addition, so the badges above a removed one move down.
    LayOutStackedBadges();
}

// Stacks the badges at four fifths of their height, each overlapping the last by a fifth: a height
// of 40 gives 0, 32, 64. The height is a float, so the division loses nothing.
void UIFightUnit::LayOutStackedBadges() {
    const float h = Tune().keywordSize.y;
    int i = 0;
    for (const auto& [a, badge] : attributeImages) {
        if (IsFixedBadge(a)) continue;
        SetLocal(badge.Get(), {0, h * 4 / 5 * static_cast<float>(i)});
        ++i;
    }
}

// Only the first entry for the attribute is touched. A badge with no child named Effect, as the
// stacked ones are created, is left alone.
void UIFightUnit::UpdateAttributeEffect(AttributeType attributeType, bool open) {
    for (const auto& [a, badge] : attributeImages) {
        if (a != attributeType) continue;
        if (engine::GameObject* g = badge.Get())
            if (engine::GameObject* effect = g->FindChild("Effect")) SetActive(effect, open);
        return;
    }
}

// ---------------------------------------------------------------------------
// Buffs, hints and numbers

void UIFightUnit::UpdateBuffs() {
    // Fits the icons to the displayed buffs by reusing what is there: surplus icons go from the
    // back, missing ones are added, then each is initialised again. An icon may thus change its
    // buff between calls.
    UnitPtr u = unit.lock();
    engine::GameObject* row = buffsRect.Get();
    if (!u || !row) return;
    BuffList shown;
    for (const BuffPtr& b : u->GetUIBuffs())
        if (b && b->isDisplay) shown.push_back(b);
    const size_t d = shown.size();
    // Dead references go first, so the size counts living icons in the loops below.
    uiBuffs.erase(std::remove_if(uiBuffs.begin(), uiBuffs.end(), [](const auto& r) { return !r; }),
                  uiBuffs.end());
    while (uiBuffs.size() > d) {
        if (UIBuff* icon = uiBuffs.back().Get()) engine::Destroy(icon->gameObject());
        uiBuffs.pop_back();
    }
    shownBuffs_.clear();
    // The snapshot that LateUpdate compares with. The raw pointers serve as identities there and
    // are not followed.
    for (const BuffPtr& b : shown) shownBuffs_.emplace_back(b.get(), b->times);
    const UIFightUnitTuning& t = Tune();
    while (uiBuffs.size() < d) {
        UIBuff* icon = UIBuff::Create(row, t);
        icon->tuning = tuning;
        uiBuffs.emplace_back(icon);
    }
    const float step = t.buffSize.x + t.buffOffset;
    for (size_t i = 0; i < d; ++i) {
        UIBuff* icon = uiBuffs[i].Get();
        if (!icon) continue;
        // Centres the row on its parent: with a step of 30, three icons stand at -30, 0 and 30,
        // and two at -15 and 15.
        SetLocal(icon->gameObject(),
                 {step * static_cast<float>(i) - step * static_cast<float>(d - 1) * 0.5f, 0});
        icon->Init(shown[i]);
    }
}

// Watches the unit's buffs each frame and rebuilds the row only when order, identity or count of
// uses differs from the snapshot. The filter here must match the one in UpdateBuffs, or the two
// would disagree and rebuild every frame.
void UIFightUnit::LateUpdate() {
    UnitPtr u = unit.lock();
    if (!u || !buffsRect || dying) return;
    size_t i = 0;
    bool same = true;
    for (const BuffPtr& b : u->GetUIBuffs()) {
        if (!b || !b->isDisplay) continue;
        if (i >= shownBuffs_.size() || shownBuffs_[i].first != b.get() ||
            shownBuffs_[i].second != b->times) {
            same = false;
            break;
        }
        ++i;
    }
    // The size test catches buffs lost from the end: two left of three match as far as they go,
    // but 2 is not 3.
    if (!same || i != shownBuffs_.size()) UpdateBuffs();
}

// Plays on each icon whose buff has this ID, not just the first.
void UIFightUnit::BuffTrigger(int buffID) {
    for (const auto& r : uiBuffs)
        if (UIBuff* icon = r.Get(); icon && icon->buff && icon->buff->ID == buffID) icon->Trigger();
}

void UIFightUnit::BuffTimesTrigger(int buffID) {
    for (const auto& r : uiBuffs)
        if (UIBuff* icon = r.Get(); icon && icon->buff && icon->buff->ID == buffID)
            icon->TimesTrigger();
}

void UIFightUnit::ShowDamage(const std::string& info, const std::string& colour) {
    UIFightBoard* board = UIFightBoard::GetInstance();
    if (!board || !gameObject()) return;
    UIDamage* text = board->TakeText(true);
    if (!text) return;
    // Converted to board coordinates before the offset is added, so the rise of a fifth of the
    // widget's height is in board units.
    engine::Vec3 at = board->BoardPoint(transform()->position());
    at.y += Tune().size.y / 5;
    text->Place(at);
    text->Init(info, "", true, colour, this);
}

// buffInfoCount counts the hints that are waiting or on screen, and it sets the delay of the next
// one. Each raise needs exactly one matching drop, by BuffHintEnded, by a failed CreateBuffHint or
// by a stopped delay.
void UIFightUnit::ShowBuffHint(const std::string& text, const std::string& picture) {
    buffHints.push_back({text, picture});
    if (!UIFightBoard::GetInstance()) return;
    if (buffInfoCount == 0) {
        ++buffInfoCount;
        CreateBuffHint(text, picture);
        return;
    }
    // A widget out of the scene drops the hint instead of counting it: a
    // count that nothing will lower would hold back every later hint.
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    // Taken before the count rises. With a spacing of 0.5, three hints asked for together appear
    // at 0, 0.5 and 1 second.
    const float wait = static_cast<float>(buffInfoCount) * Tune().hintSpacing;
    ++buffInfoCount;
    StartSequence(BuffHintDelay(text, picture, wait));
}

// The strings are taken by value because the sequence outlives the caller's arguments while it
// waits.
engine::Sequence UIFightUnit::BuffHintDelay(std::string text, std::string picture, float wait) {
    // Stopped before its time (the widget hidden or removed), the hint gives
    // its place in the count back.
    struct Owed {
        // Used from the destructor, so the widget's members must still exist when a stopped
        // sequence is torn down.
        UIFightUnit* self;
        bool owed = true;
        ~Owed() {
            if (owed) self->buffInfoCount = std::max(self->buffInfoCount - 1, 0);
        }
    } owed{this};
    co_await engine::WaitSeconds{wait};
    // From here CreateBuffHint or the shown hint gives the place back; left set, the count would
    // drop twice for one hint.
    owed.owed = false;
    CreateBuffHint(text, picture);
}

// Expects the caller to have raised the count already. When no text can be had, the place is
// returned at once.
void UIFightUnit::CreateBuffHint(const std::string& text, const std::string& picture) {
    UIFightBoard* board = UIFightBoard::GetInstance();
    UIDamage* hint = board ? board->TakeText(false) : nullptr;
    if (!hint) {
        buffInfoCount = std::max(buffInfoCount - 1, 0);
        return;
    }
    hint->Place(board->BoardPoint(transform()->position()));
    hint->Init(text, picture, false, "", this);
}

void UIFightUnit::BuffHintEnded() {
    // The floor at 0 matters: below it, the test for a first hint would fail and the next wait
    // would come out negative.
    buffInfoCount = std::max(buffInfoCount - 1, 0);
}

// ---------------------------------------------------------------------------
// Speech

void UIFightUnit::ShowDialog(const std::string& text, bool isGameOver) {
    UIManager* ui = UIManager::GetInstance();
    if (isGameOver && ui && gameObject()) {
        // The lost run's line is read over the battle panel.
        if (engine::GameObject* panel = ui->fightPanel.Get())
            if (engine::GameObject* canvas = panel->parent()) {
                gameObject()->SetParent(canvas, true);
                // The index counts within the parent, so the move to the panel's parent has to
                // come first.
                gameObject()->SetSiblingIndex(panel->GetSiblingIndex() + 1);
            }
    }
    if (ui && ui->uiManagerState == UIManagerState::Loading) return;
    // A line equal to the last one queued is not queued again, so A, A keeps one entry while A, B,
    // A keeps three.
    if (dialogTexts.empty() || dialogTexts.back() != text) dialogTexts.push_back(text);
    engine::GameObject* b = bubble.Get();
    if (!b) {
        shownDialog = dialogTexts.front();
        return;
    }
    // An open bubble is left alone; its sequence picks the queued line up in turn.
    if (b->activeSelf()) return;
    SetBubbleDialog(text);
    // Set before the sequence starts, since that ends at once when no time is left.
    bubbleTime = Tune().bubbleTime;
    b->SetActive(true);
    StopSequence("Bubble");
    StartSequence("Bubble", BubbleSequence());
}

// A line with another behind it gives way once its time falls below bubbleNextAt. With a
// bubbleTime of 2 and a bubbleNextAt of 0.5 it stays about 1.5 seconds, and the last line the full
// 2. bubbleNextAt has to be the smaller, or waiting lines would pass at one per frame.
engine::Sequence UIFightUnit::BubbleSequence() {
    const UIFightUnitTuning& t = Tune();
    while (bubbleTime > 0) {
        co_await engine::NextFrame{};
        bubbleTime -= engine::Time::deltaTime;
        if (bubbleTime < t.bubbleNextAt && dialogTexts.size() > 1) {
            dialogTexts.pop_front();
            SetBubbleDialog(dialogTexts.front());
            bubbleTime = t.bubbleTime;
        }
    }
    SetActive(bubble.Get(), false);
}

void UIFightUnit::SetBubbleDialog(const std::string& text) {
    shownDialog = text;
    engine::Text* label = bubbleDialog.Get();
    if (!label) return;
    label->text = text;
    // Every line starts from the template's size, so a long line does not
    // leave the next short one small.
    const UIFightUnitTuning& t = Tune();
    label->fontSize = t.bubbleFontSize;
    auto* rt = engine::RectTransform::Of(label->gameObject());
    // Leaves 5 units of the label's height free. Without a RectTransform the limit is 0, and any
    // text with a height shrinks to the smallest size.
    const float h = rt ? rt->size().y - 5 : 0;
    while (label->fontSize > t.bubbleMinFontSize && label->preferredHeight() > h) --label->fontSize;
}

// Stopping the sequence first keeps it from bringing up another line after the bubble has closed.
void UIFightUnit::HideDialog() {
    StopSequence("Bubble");
    SetActive(bubble.Get(), false);
    bubbleTime = 0;
    shownDialog.clear();
}

// ---------------------------------------------------------------------------
// The cards under the unit

void UIFightUnit::PutCardUnder() {
    // Fetches the cards under this unit anew, stacks them, and raises the widget to stand on top.
    // Without a unit or card manager the list is empty and the widget stands at step 0.
    UnitPtr u = unit.lock();
    CardManager* cards = CardManager::GetInstance();
    underCards = u && cards ? cards->GetUnderEnemyCardsByObjectID(u->objectID) : ItemList{};
    const UIFightUnitTuning& t = Tune();
    const int n = static_cast<int>(underCards.size());
    // The position of step k. middleColOffset scales the sideways part, so its sign picks the side
    // the stack leans to.
    auto stepAt = [&](int k) {
        return engine::Vec2{middleColOffset * t.underSideStep * static_cast<float>(k),
                            t.underOffset * static_cast<float>(k)};
    };
    // Runs backward because each card is sent to the front of the sibling order: with three cards
    // the order ends as 0, 1, 2.
    for (int i = n - 1; i >= 0; --i) {
        UIFightItem* card =
            underCards[static_cast<size_t>(i)]
                ? underCards[static_cast<size_t>(i)]->uiFightItem.As<UIFightItem>().Get()
                : nullptr;
        if (!card) continue;
        engine::GameObject* g = card->gameObject();
        g->transform()->SetLocalScale({t.underCardScale, t.underCardScale, 1});
        // Cards past the cap share its place: with a cap of 10, cards 10, 11 and 12 all lie at
        // step 10.
        SetLocal(g, stepAt(std::min(i, t.underCap)) + t.underCardPosition);
        g->SetAsFirstSibling();
    }
    // One step above the top card, the top one standing at the cap when the
    // stack reaches past it: 11 and 12 cards with a cap of 10 both put the
    // widget at step 11.
    underStep = std::min(n, t.underCap + 1);
    // An attack, hit or move owns the position while it runs; writing it here would make the
    // widget jump.
    if (!AttackRunning() && !HitRunning() && !DropRunning())
        SetLocal(gameObject(), stepAt(underStep));
    // The cell's background is sent back after the cards, or a card moved to first place would end
    // up behind it.
    if (u)
        if (Slot* slot = u->slot.Get())
            if (engine::GameObject* bg = slot->background.Get()) bg->SetAsFirstSibling();
    // Comes last because the hit area is measured relative to the widget, which may just have
    // moved.
    FitUnderStack();
}

// Spans one hit area over the cards below, in the widget's own space. Corners are converted
// through world space because the cards do not hang under the widget and have a scale of their
// own.
void UIFightUnit::FitUnderStack() {
    engine::Image* hit = underStack.Get();
    if (!hit) return;
    bool any = false;
    engine::Vec2 lo, hi;
    for (const ItemPtr& c : underCards) {
        UIFightItem* card = c ? c->uiFightItem.As<UIFightItem>().Get() : nullptr;
        auto* rt = card ? engine::RectTransform::Of(card->gameObject()) : nullptr;
        if (!rt) continue;
        engine::Vec3 corners[4];
        rt->GetWorldCorners(corners);
        for (const engine::Vec3& w : corners) {
            const engine::Vec3 p = transform()->InverseTransformPoint(w);
            // The first corner starts the box. Starting from zero would stretch it to the widget's
            // origin even when no card reaches there.
            lo = any ? engine::Vec2{std::min(lo.x, p.x), std::min(lo.y, p.y)} : p.xy();
            hi = any ? engine::Vec2{std::max(hi.x, p.x), std::max(hi.y, p.y)} : p.xy();
            any = true;
        }
    }
    SetActive(hit->gameObject(), any);
    if (!any) return;
    auto* area = engine::RectTransform::Of(hit->gameObject());
    // Corners from (-50, -120) to (50, 20) give a size of 100 x 140 centred on (0, -50).
    area->SetSizeDelta(hi - lo);
    area->SetAnchoredPosition((lo + hi) * 0.5f);
}

// ---------------------------------------------------------------------------
// Pointer

void UIFightUnit::OnPointerEnter(const engine::PointerEvent&) {
    pointerInside = true;
    ShowInfos();
    UIManager* ui = UIManager::GetInstance();
    // The main menu gets the information pop-up but no highlight, card list or selection.
    if (ui && ui->isMain) return;
    if (!isPlayerWidget) SetHighlight();
    // A list that was pinned by a click is not replaced by mere hovering.
    if (ui && !ui->stayUnderCardsPanel) ShowUnderCards(false);
    if (ui) ui->SetSelectUnit(this);
}

void UIFightUnit::OnPointerExit(const engine::PointerEvent&) {
    // A scene on its way out has no managers left to tell.
    UIManager* ui = UIManager::GetInstance();
    if (!GameManager::GetInstance() || !ui) return;
    pointerInside = false;
    HideInfos();
    if (ui->isMain) return;
    if (!isPlayerWidget) SetHighlight();
    if (!ui->stayUnderCardsPanel) ui->DisappearUnderEnmyCards();
    ui->SetSelectUnit(nullptr);
}

void UIFightUnit::OnPointerDown(const engine::PointerEvent&) {}

void UIFightUnit::OnPointerUp(const engine::PointerEvent& e) {
    UIManager* ui = UIManager::GetInstance();
    if (!ui || ui->isMain || e.button != engine::PointerButton::Left) return;
    // An earlier pin is dropped whether or not this unit has cards to show.
    ui->stayUnderCardsPanel = false;
    // While an item is selected, letting go of the button does not ask for the list.
    if (!ui->selectUIItem) ShowUnderCards(true);
}

void UIFightUnit::ShowInfos() {
    // One pop-up per widget: entering again while it is open changes nothing.
    if (infos) return;
    UIManager* ui = UIManager::GetInstance();
    UnitPtr u = unit.lock();
    if (!ui || !u) return;
    infos.Reset(ui->PopUnitInfo(u, leftInfoT.Get(), rightInfoT.Get()));
}

void UIFightUnit::HideInfos() {
    if (engine::GameObject* open = infos.Get()) engine::Destroy(open);
    // Cleared at once, so the next ShowInfos can open a new pop-up.
    infos.Reset();
}

void UIFightUnit::ShowUnderCards(bool stay) {
    UnitPtr u = unit.lock();
    CardManager* cards = CardManager::GetInstance();
    UIManager* ui = UIManager::GetInstance();
    if (!u || !cards || !ui) return;
    // Asked for afresh, because underCards is only as recent as the last PutCardUnder.
    const ItemList under = cards->GetUnderEnemyCardsByObjectID(u->objectID);
    if (under.empty()) return;
    ui->ShowUnderEnemyCards(BackPackManager::GetMergeAllItemUIInfos(under), stay, this);
}

void UIFightUnit::OnDestroy() {
    // The pop-up and the list of this unit go with it.
    HideInfos();
    // A list whose owner has already gone is closed too, while one owned by another unit stays.
    if (UIManager* ui = UIManager::GetInstance())
        if (UIUnderCardPanel* panel = ui->popUnderCardsPanel.Get();
            panel && (!panel->owner || panel->owner.Get() == this))
            ui->DisappearUnderEnmyCards();
}

// ---------------------------------------------------------------------------
// Animations

engine::GameObject* UIFightUnit::BoardObject() const {
    UIFightBoard* board = UIFightBoard::GetInstance();
    return board ? board->gameObject() : nullptr;
}

// Board coordinates keep distances and speeds the same whatever the widget's parent is. Without a
// board, this and SetBoardPosition both fall back to world coordinates and still match.
engine::Vec3 UIFightUnit::BoardPosition() const {
    engine::GameObject* board = BoardObject();
    const engine::Vec3 world = transform()->position();
    return board ? board->transform()->InverseTransformPoint(world) : world;
}

void UIFightUnit::SetBoardPosition(engine::Vec3 p) {
    engine::GameObject* board = BoardObject();
    transform()->SetPosition(board ? board->transform()->TransformPoint(p) : p);
}

engine::Sequence UIFightUnit::MoveTo(engine::Vec3 target, float speed) {
    // The floor of 1 lets the move end even when the tuned speed is 0 or negative.
    speed = std::max(speed, 1.0f);
    for (;;) {
        const engine::Vec3 at = BoardPosition();
        const engine::Vec3 d = target - at;
        // Only x and y count as distance; the final write below brings z to the target too.
        const float left = std::sqrt(d.x * d.x + d.y * d.y);
        if (left <= kArrived) break;
        const float step = speed * engine::Time::deltaTime;
        // Steps clamp at the target: a long frame never overshoots.
        SetBoardPosition(step >= left ? target : at + d * (step / left));
        co_await engine::NextFrame{};
    }
    SetBoardPosition(target);
}

// Starts from the current x scale and applies one value to both axes. A time of 0 or less skips
// the loop and sets the final scale at once.
engine::Sequence UIFightUnit::ScaleTo(float scale, float time) {
    engine::Transform* tr = transform();
    const float from = tr->localScale().x;
    float elapsed = 0;
    while (time > 0 && elapsed < time) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime;
        const float s = from + (scale - from) * std::min(elapsed / time, 1.0f);
        tr->SetLocalScale({s, s, 1});
    }
    tr->SetLocalScale({scale, scale, 1});
}

// Puts the widget at rest in its cell. A player widget without a slot goes to the board's player
// area; any other keeps its present parent.
void UIFightUnit::Settle(Slot* slot) {
    engine::GameObject* g = gameObject();
    engine::GameObject* home = slot ? slot->gameObject() : nullptr;
    if (!home && isPlayerWidget)
        if (UIFightBoard* board = UIFightBoard::GetInstance()) home = board->playerArea.Get();
    if (home && g->parent() != home) g->SetParent(home, false);
    g->transform()->SetLocalScale({1, 1, 1});
    PutCardUnder();
    // Written here as well because PutCardUnder holds back while a sequence runs, and Settle is
    // called from inside one. It must follow PutCardUnder, which works out underStep.
    SetLocal(g, {middleColOffset * Tune().underSideStep * static_cast<float>(underStep),
                 Tune().underOffset * static_cast<float>(underStep)});
}

void UIFightUnit::StartAttackAction(UIActionEnd end) {
    // One lunge at a time; the second action is over at once.
    if (AttackRunning() || !gameObject() || !gameObject()->activeInHierarchy()) return;
    StartSequence("AttackAction", AttackAction(std::move(end)));
}

// Lifts the unit, lunges toward the player's area, then brings it back and settles it. It travels
// in the front layer, and its cell's background is hidden meanwhile.
engine::Sequence UIFightUnit::AttackAction(UIActionEnd end) {
    const UIFightUnitTuning& t = Tune();
    UnitPtr u = unit.lock();
    engine::Ref<Slot> slot = u ? u->slot : engine::Ref<Slot>{};
    if (Slot* s = slot.Get()) s->ShowBackground(false);
    UIFightBoard* board = UIFightBoard::GetInstance();
    // The world position is kept, so changing parents does not move the unit on screen.
    if (board && board->frontLayer) gameObject()->SetParent(board->frontLayer.Get(), true);
    const engine::Vec3 origin = BoardPosition();
    co_await ScaleTo(t.attackLiftScale, t.attackLiftTime);
    engine::Vec3 aim = origin;
    if (board && board->playerArea)
        aim = board->BoardPoint(board->playerArea->transform()->position());
    engine::Vec3 d = aim - origin;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // The lunge has a fixed length whatever the distance: with the player 400 below and a lunge of
    // 60, the unit moves 60 down. At zero distance it stays put, which avoids dividing by zero.
    const engine::Vec3 lunge = length > 0 ? origin + d * (t.attackLungeDistance / length) : origin;
    co_await MoveTo(lunge, t.attackLungeSpeed);
    // The next action starts while the unit goes back.
    end.Report();
    co_await engine::WaitSeconds{t.attackPause};
    co_await MoveTo(origin, t.attackReturnSpeed);
    co_await ScaleTo(1, t.attackLiftTime);
    // Locked again after the waits, since the unit may have died or changed slot; it settles in
    // the slot it has now.
    u = unit.lock();
    Settle(u ? u->slot.Get() : nullptr);
    if (u)
        if (Slot* s = u->slot.Get(); s && u->GetUnitState() != UnitState::Dead)
            s->ShowBackground(true);
}

// A hit that comes during a shake does not restart it, or the shaken position would be taken as
// the new origin.
void UIFightUnit::StartUnderAttackAction(UIActionEnd end) {
    if (HitRunning() || !gameObject() || !gameObject()->activeInHierarchy()) return;
    StartSequence("UnderAttackAction", UnderAttackAction(std::move(end)));
}

engine::Sequence UIFightUnit::UnderAttackAction(UIActionEnd end) {
    const UIFightUnitTuning& t = Tune();
    const engine::Vec3 origin = BoardPosition();
    const engine::Vec3 shake[] = {
        {-t.hitShake.x, 0, 0}, {t.hitShake.x, 0, 0}, {0, t.hitShake.y, 0}, {0, -t.hitShake.y, 0}};
    // Each offset is measured from the origin, not from the previous point, so the shake cannot
    // drift.
    for (const engine::Vec3& s : shake) co_await MoveTo(origin + s, t.hitSpeed);
    SetBoardPosition(origin);
    end.Report();
}

// Sends the widget to the cell given by the unit's own column and the row passed in. With no such
// cell, or with the widget inactive, no sequence starts.
void UIFightUnit::DropOut(int slotRow, UIActionEnd end) {
    // A move that is running is replaced; stopping it reports its end.
    StopSequence("Drop");
    UnitPtr u = unit.lock();
    SlotManager* slots = SlotManager::GetInstance();
    Slot* target = u && slots
                       ? slots->GetSlot(Whole(u->GetBasicAttribute(AttributeType::PosCol)), slotRow)
                       : nullptr;
    if (!target || !gameObject() || !gameObject()->activeInHierarchy()) return;
    // The cell it leaves keeps no picture of a unit that is no longer there.
    if (Slot* old = gameObject()->parent() ? gameObject()->parent()->GetComponent<Slot>() : nullptr;
        old && old != target && old->unit != u)
        old->ShowBackground(false);
    if (UIFightBoard* board = UIFightBoard::GetInstance(); board && board->frontLayer) {
        // Must follow the check above, which finds the old cell through the parent.
        gameObject()->SetParent(board->frontLayer.Get(), true);
        gameObject()->SetAsLastSibling();
    }
    // Held as a reference so that the sequence notices if the cell goes away on the way.
    engine::Ref<Slot> to(target);
    // Only a boss bound for row 0 is lifted and dropped; other moves slide.
    if (slotRow == 0 && u->GetBasicAttribute(AttributeType::UnitTypeBoss) > 0)
        StartSequence("Drop", BossDropOut(to, std::move(end)));
    else
        StartSequence("Drop", Translation(to, std::move(end)));
}

engine::Sequence UIFightUnit::Translation(engine::Ref<Slot> target, UIActionEnd end) {
    const UIFightUnitTuning& t = Tune();
    UIFightBoard* board = UIFightBoard::GetInstance();
    if (Slot* s = target.Get(); s && board)
        co_await MoveTo(board->BoardPoint(s->transform()->position()), t.slideSpeed);
    Slot* s = target.Get();
    // The cards change cell before Settle, which lays them out around the new place.
    MoveUnderCardsTo(s);
    Settle(s);
    UnitPtr u = unit.lock();
    // The unit may have been given another slot or died during the slide, and then this cell's
    // background is not switched on.
    if (s && u && u->slot.Get() == s && u->GetUnitState() != UnitState::Dead)
        s->ShowBackground(true);
    end.Report();
    if (ArchiveManager* archive = ArchiveManager::GetInstance(); archive && u && s) {
        // Hint10 is asked for only for an elite at coord.y 2 or less when the Hint3 state reads
        // true. Hint3 is asked for after each completed move that has an archive, a unit and a
        // cell.
        if (u->GetBasicAttribute(AttributeType::UnitTypeElite) > 0 &&
            archive->LoadHintState("Hint3") && s->coord.y <= 2)
            EventManager::ShowHint("Hint10", -1);
        EventManager::ShowHint("Hint3", -1);
    }
}

// The boss grows, is carried over, waits, and shrinks back to scale 1 as it lands. The end is
// reported only after it has settled, and no hints follow.
engine::Sequence UIFightUnit::BossDropOut(engine::Ref<Slot> target, UIActionEnd end) {
    const UIFightUnitTuning& t = Tune();
    UIFightBoard* board = UIFightBoard::GetInstance();
    co_await ScaleTo(t.bossLiftScale, t.bossLiftTime);
    if (Slot* s = target.Get(); s && board)
        co_await MoveTo(board->BoardPoint(s->transform()->position()), t.bossCarrySpeed);
    co_await engine::WaitSeconds{t.bossPause};
    co_await ScaleTo(1, t.bossDropTime);
    Slot* s = target.Get();
    MoveUnderCardsTo(s);
    Settle(s);
    if (s) s->ShowBackground(true);
    end.Report();
}

// Only the parent changes here; PutCardUnder, reached through Settle, gives the cards their scale
// and place.
void UIFightUnit::MoveUnderCardsTo(Slot* slot) {
    if (!slot) return;
    UnitPtr u = unit.lock();
    CardManager* cards = CardManager::GetInstance();
    if (!u || !cards) return;
    UIManager* ui = UIManager::GetInstance();
    UILibraryButton* library = ui ? ui->libraryButton.Get() : nullptr;
    for (const ItemPtr& card : cards->GetUnderEnemyCardsByObjectID(u->objectID)) {
        UIFightItem* w = card ? card->uiFightItem.As<UIFightItem>().Get() : nullptr;
        // The life pile's live top card stays on its pile.
        if (!w || (library && library->IsLiveCard(w))) continue;
        w->gameObject()->SetParent(slot->gameObject(), false);
    }
}

void UIFightUnit::PlayAnimationDestroy() {
    // Lets the death start only once, however often it is asked for.
    if (dying) return;
    dying = true;
    // UpdateAttributeEffect reads the table without changing it, so it may be called while the
    // table is being walked.
    for (const auto& [a, badge] : attributeImages) UpdateAttributeEffect(a, false);
    UnitPtr u = unit.lock();
    // Either sign marks the player: the widget's own flag or the unit's camp. For the player the
    // badges stay and dissolve along with the rest.
    const bool player = isPlayerWidget ||
                        (u && Whole(u->GetBasicAttribute(AttributeType::CampID)) == kPlayerCampID);
    if (!player) {
        for (const engine::Ref<engine::Image>* r : {&cursor, &hpImage, &attackImage, &unitTypeImage,
                                                    &rangeImage, &rebirthImage, &deathrattleImage})
            if (engine::Image* image = r->Get()) image->color = Utility::colorNone;
        for (const auto& [a, badge] : attributeImages)
            if (engine::GameObject* g = badge.Get())
                if (auto* image = g->GetComponent<engine::Image>())
                    image->color = Utility::colorNone;
        SetActive(attackHint.Get(), false);
    }
    // Drops the selection now, so the manager does not point at a widget that is fading out.
    if (UIManager* ui = UIManager::GetInstance(); ui && ui->selectUIUnit.Get() == this)
        ui->SetSelectUnit(nullptr);
    StartSequence("Death", Dissolve());
}

engine::Sequence UIFightUnit::Dissolve() {
    const float time = Tune().deathTime;
    float elapsed = 0;
    std::vector<engine::Image*> parts;
    // Collected once as raw pointers, so no child image may be destroyed during the fade.
    // LateUpdate helps by no longer refreshing the buff icons once dying is set.
    for (engine::Image* image : gameObject()->GetComponentsInChildren<engine::Image>(true))
        parts.push_back(image);
    while (elapsed < time) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime;
        const float f = std::min(elapsed / std::max(time, 1e-3f), 1.0f);
        // The parts belong to this object: they live as long as the sequence.
        for (engine::Image* image : parts) image->dissolve = f;
    }
    engine::Destroy(gameObject());
}

// ---------------------------------------------------------------------------
// Removal

void UIFightUnit::Destroy() {
    // Removes the widget without the dissolve, so the selection has to be cleared here as well.
    if (UIManager* ui = UIManager::GetInstance(); ui && ui->selectUIUnit.Get() == this)
        ui->SetSelectUnit(nullptr);
    // Stopping the sequences reports the ends they still owe.
    StopAllSequences();
    if (gameObject()) engine::Destroy(gameObject());
}

}  // namespace tovran
