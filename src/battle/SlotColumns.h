#pragma once
// The cells of the battle board by column, then row, read as a map and
// changed only through the few edits below. The board is asked for the units
// of a row many times per unit rebuild and changes a few times a battle, so
// the cells of each row are also listed side by side, last column first, and
// listed again at the first question after an edit.
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "engine/core/Ref.h"

namespace tovran {

class Slot;

class SlotColumns {
public:
    using Rows = std::map<int, engine::Ref<Slot>>;
    using Map = std::map<int, Rows>;
    using const_iterator = Map::const_iterator;

    const_iterator begin() const { return columns_.begin(); }
    const_iterator end() const { return columns_.end(); }
    const_iterator find(int col) const { return columns_.find(col); }
    size_t size() const { return columns_.size(); }
    bool empty() const { return columns_.empty(); }

    // No columns.
    void Clear();
    // The column, empty when it is new.
    void AddColumn(int col);
    // The cell at the column (added when missing) and row.
    void Set(int col, int row, Slot* slot);
    // The cell at the column and row is no longer part of the board.
    void Erase(int col, int row);

    // The cells of the row, from the last column to the first; columns
    // without a cell in that row are left out. Good until the next edit.
    std::span<const engine::Ref<Slot>> Row(int row) const {
        if (listed_ != edits_) List();
        const int64_t at = static_cast<int64_t>(row) - firstRow_;
        if (at < 0 || at + 1 >= static_cast<int64_t>(rowStarts_.size())) return {};
        const size_t from = rowStarts_[static_cast<size_t>(at)];
        const size_t to = rowStarts_[static_cast<size_t>(at) + 1];
        return {cells_.data() + from, to - from};
    }

private:
    void List() const;

    Map columns_;
    uint64_t edits_ = 0;
    // The rows' cells as of edit number listed_: row firstRow_ + i holds
    // cells_[rowStarts_[i]] up to cells_[rowStarts_[i + 1]].
    mutable uint64_t listed_ = 0;
    mutable int firstRow_ = 0;
    mutable std::vector<size_t> rowStarts_;
    mutable std::vector<engine::Ref<Slot>> cells_;
};

}  // namespace tovran
