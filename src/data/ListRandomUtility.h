#pragma once
// Random picks of list elements through the seeded random source.
#include <algorithm>
#include <vector>

#include "data/RandomManager.h"

namespace tovran {

class ListRandomUtility {
public:
    // One element, or a default value (null for pointers) for an empty list.
    template <class T>
    static T GetRandom(const std::vector<T>& list, int seedKey) {
        if (list.empty()) return T{};
        return list[Draw(static_cast<int>(list.size()), seedKey)];
    }
    template <class T>
    static T GetRandom(const std::vector<T>& list, SeedKey seedKey) {
        return GetRandom(list, static_cast<int>(seedKey));
    }

    // count elements in the order drawn. Without repeats no element is taken
    // twice; when the list holds fewer distinct elements than count, the pick
    // stops once every distinct element was taken. A count that covers the
    // whole list without repeats gives the list itself, in order.
    template <class T>
    static std::vector<T> GetRandom(const std::vector<T>& list, int count, int seedKey,
                                    bool canRepeat) {
        if (list.empty()) return list;
        const int size = static_cast<int>(list.size());
        if (!(count < size || canRepeat)) return list;
        std::vector<T> result;
        if (count <= 0) return result;
        if (canRepeat) {
            result.reserve(static_cast<size_t>(count));
            for (int i = 0; i < count; ++i) result.push_back(list[Draw(size, seedKey)]);
            return result;
        }
        const int wanted = std::min(count, DistinctCount(list));
        result.reserve(static_cast<size_t>(wanted));
        // A bound on redraws so a degenerate stream cannot stall the game;
        // after it the missing elements are taken in list order.
        long long redrawsLeft = 1000LL * size + 1000;
        while (static_cast<int>(result.size()) < wanted && redrawsLeft > 0) {
            const T& candidate = list[Draw(size, seedKey)];
            if (Contains(result, candidate)) {
                --redrawsLeft;
                continue;
            }
            result.push_back(candidate);
        }
        for (int i = 0; i < size && static_cast<int>(result.size()) < wanted; ++i)
            if (!Contains(result, list[i])) result.push_back(list[i]);
        return result;
    }
    template <class T>
    static std::vector<T> GetRandom(const std::vector<T>& list, int count, SeedKey seedKey,
                                    bool canRepeat) {
        return GetRandom(list, count, static_cast<int>(seedKey), canRepeat);
    }

private:
    static int Draw(int size, int seedKey) {
        RandomManager* random = RandomManager::GetInstance();
        if (!random) return RandomManager::CreateRandomNumber(size);
        return random->RandomRange0(size, seedKey);
    }
    template <class T>
    static bool Contains(const std::vector<T>& list, const T& value) {
        return std::find(list.begin(), list.end(), value) != list.end();
    }
    template <class T>
    static int DistinctCount(const std::vector<T>& list) {
        int distinct = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            if (std::find(list.begin(), list.begin() + static_cast<long>(i), list[i]) ==
                list.begin() + static_cast<long>(i))
                ++distinct;
        }
        return distinct;
    }
};

}  // namespace tovran
