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

    SlotColumns() = default;
    // Not copied: the row spans below point into this board's own cells.
    SlotColumns(const SlotColumns&) = delete;
    SlotColumns& operator=(const SlotColumns&) = delete;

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
    // Asked many times per unit rebuild: a board listed since its last edit
    // whose rows follow one another answers with one test.
    std::span<const engine::Ref<Slot>> Row(int row) const {
        const size_t i = static_cast<size_t>(static_cast<int64_t>(row) - firstRow_);
        if (i < quickRows_) return rowSpans_[i];
        return RowListed(row);
    }

private:
    void List() const;
    // Row for a board not listed since its last edit, or whose rows do not
    // follow one another.
    std::span<const engine::Ref<Slot>> RowListed(int row) const;

    Map columns_;
    uint64_t edits_ = 0;
    // The rows' cells as of edit number listed_: the rows that hold a cell,
    // in order, row rows_[i] holding rowCells_[i].count cells from
    // cells_[rowCells_[i].first]. A board's rows mostly follow one another
    // from the first: row firstRow_ + i is then rows_[i], found without a
    // search.
    struct RowCells {
        uint32_t first;
        uint32_t count;
    };
    mutable uint64_t listed_ = 0;
    mutable int firstRow_ = 0;
    mutable bool consecutive_ = true;
    mutable std::vector<int> rows_;
    mutable std::vector<RowCells> rowCells_;
    // The rows' cells again as spans, row firstRow_ + i at i, and how many of
    // them Row may hand out without a test of its own: all of them while the
    // board stands as listed and its rows follow one another, none after an
    // edit (each edit sets it to 0, so Row reads no edit count).
    mutable std::vector<std::span<const engine::Ref<Slot>>> rowSpans_;
    mutable size_t quickRows_ = 0;
    mutable std::vector<engine::Ref<Slot>> cells_;
    mutable std::vector<Placed> placed_;
};

}  // namespace tovran
