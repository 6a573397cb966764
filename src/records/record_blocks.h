// The records of the list in order, held in blocks of at most BLOCK records,
// so that adding or taking away one moves the records of its block only,
// and a table of where the blocks start finds any position in a step or two.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "records/block_room.h"
#include "records/record_text.h"

namespace tolvek {

class RecordBlocks {
 public:
  static constexpr size_t BLOCK = 4096;

  bool empty() const { return size_ == 0; }
  size_t size() const { return size_; }

  const RecordText& operator[](size_t index) const {
    const size_t block = block_of(index);
    return blocks_[block][index - starts_[block]];
  }
  RecordText& operator[](size_t index) {
    const size_t block = block_of(index);
    return blocks_[block][index - starts_[block]];
  }
  const RecordText& back() const { return blocks_.back().back(); }
  // The records from `index` to the end of its block, stored one after another.
  std::span<const RecordText> run_from(size_t index) const {
    const size_t block = block_of(index);
    return std::span<const RecordText>(blocks_[block]).subspan(index - starts_[block]);
  }

  // Throws std::bad_alloc and leaves the records as they were.
  void insert(size_t index, RecordText record);
  void push_back(RecordText record) { insert(size_, std::move(record)); }
  // Moves the records to the end in their order. Throws std::bad_alloc
  // and leaves both as they were.
  void append(std::span<RecordText> records);
  // Adds `count` empty records at the end, for the caller to fill in place,
  // and gives where they lie: a run for each block. Throws std::bad_alloc
  // and leaves the records as they were.
  std::vector<std::span<RecordText>> extend(size_t count);
  void erase(size_t index);
  // Keeps the first `count` records.
  void truncate(size_t count);
  void clear();
  // Room for `count` records in all, so that adding them at the end
  // allocates nothing. Throws std::bad_alloc.
  void reserve(size_t count);

 private:
  // Positions k * STRIDE are looked up in `first_block_`, and a lookup walks
  // on from there: a step or two, as a block that shrinks below STRIDE
  // records goes into a neighbour with room for it.
  static constexpr size_t STRIDE = BLOCK / 4;

  size_t block_of(size_t index) const {
    size_t block = first_block_[index / STRIDE];
    while (starts_[block + 1] <= index) ++block;
    return block;
  }
  using Block = std::vector<RecordText, BlockAllocator<RecordText>>;

  // A block with room for BLOCK records (or a small list's own), from the
  // spares when there is one.
  Block new_block();
  // Room in the tables for one more block and for `count` records.
  void reserve_tables(size_t blocks, size_t count);
  // Sets the starts of the blocks after `block` and the table from there.
  void renumber_from(size_t block);

  std::shared_ptr<BlockRoom> room_;  // once room for many blocks is made
  // Each block and spare has room for BLOCK records, but for the block of a
  // list reserved at less than a block: the only block, or spare, it has.
  std::vector<Block> blocks_;
  std::vector<Block> spares_;          // empty
  std::vector<size_t> starts_ = {0};   // of each block, then the size
  std::vector<uint32_t> first_block_;  // the block holding position k * STRIDE
  size_t size_ = 0;
};

}  // namespace tolvek
