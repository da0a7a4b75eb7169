#pragma once
// The cells of the battle board by column, then row, read as a map and
// changed only through the few edits below. The board is asked for the units
// of a row many times per unit rebuild and changes a few times a battle, so
// the cells of each row are also listed side by side, last column first, and
// listed again at the first question after an edit.
#include <algorithm>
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

    // A cell with the column and row the map holds it under.
    struct Placed {
        int col;
        int row;
        engine::Ref<Slot> cell;
    };
    // Every cell in the map's order: by column, then by row. Good until the
    // next edit.
    std::span<const Placed> Cells() const {
        if (listed_ != edits_) List();
        return placed_;
    }

    // The cells of the row, from the last column to the first; columns
    // without a cell in that row are left out. Good until the next edit.
    std::span<const engine::Ref<Slot>> Row(int row) const {
        if (listed_ != edits_) List();
        size_t i = static_cast<size_t>(static_cast<int64_t>(row) - firstRow_);
        if (!consecutive_) {
            auto at = std::lower_bound(rows_.begin(), rows_.end(), row);
            if (at == rows_.end() || *at != row) return {};
            i = static_cast<size_t>(at - rows_.begin());
        } else if (row < firstRow_ || i >= rows_.size()) {
            return {};
        }
        return {cells_.data() + rowStarts_[i], rowStarts_[i + 1] - rowStarts_[i]};
    }

private:
    void List() const;

    Map columns_;
    uint64_t edits_ = 0;
    // The rows' cells as of edit number listed_: the rows that hold a cell,
    // in order, row rows_[i] holding cells_[rowStarts_[i]] up to
    // cells_[rowStarts_[i + 1]]. A board's rows mostly follow one another
    // from the first: row firstRow_ + i is then rows_[i], found without a
    // search.
    mutable uint64_t listed_ = 0;
    mutable int firstRow_ = 0;
    mutable bool consecutive_ = true;
    mutable std::vector<int> rows_;
    mutable std::vector<size_t> rowStarts_;
    mutable std::vector<engine::Ref<Slot>> cells_;
    mutable std::vector<Placed> placed_;
};

}  // namespace tovran
