/*
 * Keeps the board's nested map and the flat row lists derived from it. Each edit bumps a counter
 * and zeroes the quick-row count, which sends the next row question down the slow path. There the
 * lists are rebuilt if the counter has moved, and the quick count is restored when the rows have
 * no gaps.
 */
#include "battle/SlotColumns.h"

#include <algorithm>

#include "battle/Slot.h"

namespace tovran {

void SlotColumns::Clear() {
    columns_.clear();
    ++edits_;
    quickRows_ = 0;
}

void SlotColumns::AddColumn(int col) {
    columns_[col];
    ++edits_;
    quickRows_ = 0;
}

void SlotColumns::Set(int col, int row, Slot* slot) {
    columns_[col][row] = slot;
    ++edits_;
    quickRows_ = 0;
}

void SlotColumns::Erase(int col, int row) {
    // An emptied column stays in the map, so size() still counts it.
    if (auto it = columns_.find(col); it != columns_.end()) it->second.erase(row);
    ++edits_;
    quickRows_ = 0;
}

void SlotColumns::List() const {
    rows_.clear();
    placed_.clear();
    for (const auto& [col, rows] : columns_) {
        for (const auto& [row, cell] : rows) {
            rows_.push_back(row);
            placed_.push_back({col, row, cell});
        }
    }
    std::sort(rows_.begin(), rows_.end());
    rows_.erase(std::unique(rows_.begin(), rows_.end()), rows_.end());
    cells_.clear();
    rowCells_.clear();
    for (int row : rows_) {
        const size_t first = cells_.size();
        for (auto col = columns_.rbegin(); col != columns_.rend(); ++col)
            if (auto cell = col->second.find(row); cell != col->second.end())
                cells_.push_back(cell->second);
        rowCells_.push_back(
            {static_cast<uint32_t>(first), static_cast<uint32_t>(cells_.size() - first)});
    }
    firstRow_ = rows_.empty() ? 0 : rows_.front();
    // Rows 0, 1, 3 give 3 - 0 + 1 = 4 against 3 entries, so they are not consecutive; 64 bits keep
    // the subtraction from overflowing.
    consecutive_ = rows_.empty() || static_cast<int64_t>(rows_.back()) - rows_.front() + 1 ==
                                        static_cast<int64_t>(rows_.size());
    listed_ = edits_;
    rowSpans_.clear();
    // Spans are taken only once cells_ is complete, since its growth would move the cells they
    // point at.
    for (const RowCells& at : rowCells_) rowSpans_.push_back({cells_.data() + at.first, at.count});
    quickRows_ = consecutive_ ? rowSpans_.size() : 0;
}

std::span<const engine::Ref<Slot>> SlotColumns::RowListed(int row) const {
    if (listed_ != edits_) List();
    size_t i = static_cast<size_t>(static_cast<int64_t>(row) - firstRow_);
    if (!consecutive_) {
        auto at = std::lower_bound(rows_.begin(), rows_.end(), row);
        if (at == rows_.end() || *at != row) return {};
        i = static_cast<size_t>(at - rows_.begin());
    } else if (row < firstRow_ || i >= rows_.size()) {
        return {};
    }
    return {cells_.data() + rowCells_[i].first, rowCells_[i].count};
}

}  // namespace tovran
