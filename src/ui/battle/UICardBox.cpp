/*
 * Keeps a stack of card backs as high as the number in a text label. LateUpdate parses the label
 * and calls UpdateBox when the number differs from the one last shown; UpdateBox trades backs with
 * the pool through PopOne and ReturnToPool, then lays the stack out again. The live card is placed
 * last, on the new top back.
 */
#include "ui/battle/UICardBox.h"

#include <algorithm>
#include <charconv>

#include "data/Enums.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace tovran {

namespace {
// Reads the leading number only, so "12/30" gives 12; empty text, text without a leading number,
// or a number too large for int gives 0.
int ParseCount(const std::string& text) {
    int n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    return ec == std::errc() ? n : 0;
}
}  // namespace

engine::Image* UICardBox::PopOne() {
    while (!coveredCardsPool.empty()) {
        // Pooled refs whose picture no longer exists are dropped on the way to a usable one.
        engine::Image* picture = coveredCardsPool.front().Get();
        coveredCardsPool.erase(coveredCardsPool.begin());
        if (!picture) continue;
        picture->gameObject()->SetActive(true);
        return picture;
    }
    engine::GameObject* g = engine::RectTransform::CreateObject("Back", gameObject());
    engine::RectTransform::Of(g)->SetSizeDelta(cardSize);
    auto* picture = g->AddComponent<engine::Image>();
    picture->raycastTarget = false;
    ++createdCount;
    return picture;
}

void UICardBox::ReturnToPool(engine::Image* picture) {
    if (!picture) return;
    // A spare back rests hidden at the base of the stack.
    if (auto* rt = engine::RectTransform::Of(picture->gameObject()))
        rt->SetAnchoredPosition({0, 0});
    picture->gameObject()->SetActive(false);
    coveredCardsPool.insert(coveredCardsPool.begin(), engine::Ref<engine::Image>(picture));
}

engine::Image* UICardBox::Top() const {
    return decks.empty() ? nullptr : decks.back().Get();
}

void UICardBox::UpdateBox(int size, CardBoxType type) {
    // Keeps the pile's count, not the number of backs drawn: 20 cards with a limit of 15 draw 15
    // backs but store 20, which LateUpdate compares with the label.
    shownCount_ = std::max(size, 0);
    const int show = size < 1 ? 0 : std::min(size, limit);
    while (static_cast<int>(decks.size()) > show) {
        ReturnToPool(decks.back().Get());
        decks.pop_back();
    }
    while (static_cast<int>(decks.size()) < show) decks.emplace_back(PopOne());
    const bool library = type == CardBoxType::Library;
    const float side = library ? -lean : lean;
    for (size_t i = 0; i < decks.size(); ++i) {
        engine::Image* picture = decks[i].Get();
        if (!picture) continue;
        picture->sprite = library ? libraryCardSprite : discardCardSprite;
        // With lean 1 and offset 3, the third back (k = 2) lies at (-2, 6) for the library and at
        // (2, 6) otherwise.
        const float k = static_cast<float>(i);
        if (auto* rt = engine::RectTransform::Of(picture->gameObject()))
            rt->SetAnchoredPosition({side * k, offset * k});
        picture->gameObject()->SetAsLastSibling();
    }
    PlaceLiveCard();
}

bool UICardBox::PlaceLiveCard() {
    engine::GameObject* card = liveCard.Get();
    engine::Image* top = Top();
    if (!card || !top) return false;
    card->transform()->SetPosition(top->gameObject()->transform()->position());
    card->SetAsLastSibling();
    return true;
}

void UICardBox::LateUpdate() {
    const engine::Text* label = countLabel.Get();
    const int count = label ? ParseCount(label->text) : 0;
    // shownCount_ starts at -1, so the first frame lays out even an empty pile.
    if (count != shownCount_) UpdateBox(count, boxType);
}

}  // namespace tovran
