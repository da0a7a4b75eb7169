#include "battle/SlotColumns.h"

#include <algorithm>
#include <limits>

#include "battle/Slot.h"

namespace tovran {

void SlotColumns::Clear() {
    columns_.clear();
    ++edits_;
}

void SlotColumns::AddColumn(int col) {
    columns_[col];
    ++edits_;
}

void SlotColumns::Set(int col, int row, Slot* slot) {
    columns_[col][row] = slot;
    ++edits_;
}

void SlotColumns::Erase(int col, int row) {
    if (auto it = columns_.find(col); it != columns_.end()) it->second.erase(row);
    ++edits_;
}

void SlotColumns::List() const {
    int first = std::numeric_limits<int>::max();
    int last = std::numeric_limits<int>::min();
    for (const auto& [col, rows] : columns_) {
        if (rows.empty()) continue;
        first = std::min(first, rows.begin()->first);
        last = std::max(last, rows.rbegin()->first);
    }
    cells_.clear();
    rowStarts_.clear();
    firstRow_ = 0;
    if (first <= last) {
        firstRow_ = first;
        rowStarts_.reserve(static_cast<size_t>(static_cast<int64_t>(last) - first) + 2);
        for (int64_t row = first; row <= last; ++row) {
            rowStarts_.push_back(cells_.size());
            for (auto col = columns_.rbegin(); col != columns_.rend(); ++col)
                if (auto cell = col->second.find(static_cast<int>(row)); cell != col->second.end())
                    cells_.push_back(cell->second);
        }
        rowStarts_.push_back(cells_.size());
    }
    listed_ = edits_;
}

}  // namespace tovran
