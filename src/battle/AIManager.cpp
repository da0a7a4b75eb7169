#include "battle/AIManager.h"

#include <mutex>

namespace tovran {

AIManager* AIManager::GetInstance() {
    if (HasInstance()) return Singleton<AIManager>::GetInstance();
    // Everything runs on the main thread today; the lock keeps a lookup from
    // another thread from recording a second instance half-way.
    static std::mutex lock;
    std::lock_guard<std::mutex> guard(lock);
    return Singleton<AIManager>::GetInstance();
}

}  // namespace tovran
