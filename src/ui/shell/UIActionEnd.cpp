/*
 * Carries a debt of action ends that is paid once: by Report, by destruction, or when another
 * token is assigned over it. Moving hands the debt on and leaves the source owing nothing.
 */
#include "ui/shell/UIActionEnd.h"

#include <utility>

#include "ui/shell/UIManager.h"

namespace tovran {

UIActionEnd::UIActionEnd(int count)
    : manager_(UIManager::GetInstance()), count_(count > 0 ? count : 0) {}

UIActionEnd::UIActionEnd(UIActionEnd&& other) noexcept
    : manager_(std::move(other.manager_)), count_(std::exchange(other.count_, 0)) {}

UIActionEnd& UIActionEnd::operator=(UIActionEnd&& other) noexcept {
    if (this != &other) {
        Report();
        manager_ = std::move(other.manager_);
        count_ = std::exchange(other.count_, 0);
    }
    return *this;
}

UIActionEnd::~UIActionEnd() {
    Report();
}

void UIActionEnd::Report() {
    // Cleared before the manager is called, so a second report arriving during that call finds
    // nothing owed.
    const int count = std::exchange(count_, 0);
    if (count <= 0) return;
    UIManager* manager = manager_.Get();
    // A manager that is gone or switched off takes its counters with it.
    if (!manager || !manager->isActiveAndEnabled()) return;
    manager->PlayNextUIAction(count, false);
}

}  // namespace tovran
