#include "ui/battle/UIFightPanel.h"

#include <algorithm>

#include "data/Item.h"
#include "engine/core/Templates.h"
#include "ui/battle/UIFightItem.h"

namespace tovran {

engine::Ref<UIFightItem> UIFightPanel::CreateUIFightItem(const ItemPtr& item, int index,
                                                         engine::Vec3 position,
                                                         engine::GameObject* parent, bool usePool) {
    if (!item) return {};
    engine::Ref<UIFightItem> widget;
    if (usePool) {
        std::erase_if(pool_, [](const engine::Ref<UIFightItem>& w) { return !w; });
        auto it = std::find_if(pool_.begin(), pool_.end(), [&](const engine::Ref<UIFightItem>& w) {
            return w->item && w->item->GetIcon() == item->GetIcon();
        });
        if (it != pool_.end()) {
            widget = *it;
            pool_.erase(it);
            widget->gameObject()->SetParent(parent, false);
            widget->gameObject()->SetActive(true);
        }
    }
    if (!widget) {
        engine::GameObject* object = engine::Instantiate("UIFightItem", parent);
        if (!object) object = engine::GameObject::Create("UIFightItem", parent);
        UIFightItem* component = object->GetComponent<UIFightItem>();
        if (!component) component = object->AddComponent<UIFightItem>();
        widget = component;
    }
    widget->item = item;
    widget->gameObject()->SetSiblingIndex(index);
    widget->transform()->SetPosition(position);
    widget->transform()->SetLocalScale({1, 1, 1});
    widget->UpdateInfo();
    return widget;
}

void UIFightPanel::ReturnToPool(const engine::Ref<UIFightItem>& widget) {
    if (!widget) return;
    widget->gameObject()->SetActive(false);
    pool_.push_back(widget);
}

}  // namespace tovran
