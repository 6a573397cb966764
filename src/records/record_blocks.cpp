#include "records/record_blocks.h"

#include <algorithm>
#include <iterator>

#include "os/parallel_parts.h"

namespace tolvek {

namespace {

// From this many blocks made at once, their pages are made present ahead.
constexpr size_t PRESENT_MIN = 16;

// Grows by at least half again, so that adding one at a time stays cheap.
template <typename T>
void grow(std::vector<T>& table, size_t count) {
  if (count > table.capacity()) table.reserve(std::max(count, table.capacity() + table.capacity() / 2));
}

}  // namespace

RecordBlocks::Block RecordBlocks::new_block() {
  if (!spares_.empty()) {
    Block block = std::move(spares_.back());
    spares_.pop_back();
    return block;
  }
  Block block{BlockAllocator<RecordText>(room_)};
  block.reserve(BLOCK);
  return block;
}

void RecordBlocks::reserve_tables(size_t blocks, size_t count) {
  grow(blocks_, blocks);
  grow(starts_, blocks + 1);
  grow(first_block_, count / STRIDE + 1);
}

void RecordBlocks::insert(size_t index, RecordText record) {
  // Everything that may fail comes first; the moves after it cannot.
  reserve_tables(blocks_.size() + 1, size_ + 1);
  if (index == size_) {
    // At the end only the last start and the table's last entries change.
    if (blocks_.empty() || blocks_.back().size() == BLOCK) {
      blocks_.push_back(new_block());
      starts_.push_back(size_);
    }
    blocks_.back().push_back(std::move(record));
    if (size_ % STRIDE == 0) first_block_.push_back(static_cast<uint32_t>(blocks_.size() - 1));
    starts_.back() = ++size_;
    return;
  }
  size_t block = block_of(index);
  if (blocks_[block].size() == BLOCK) {
    // A full block gives its second half to a new one after it.
    Block second = new_block();
    auto& first = blocks_[block];
    const auto half = first.begin() + BLOCK / 2;
    second.insert(second.end(), std::make_move_iterator(half), std::make_move_iterator(first.end()));
    first.erase(half, first.end());
    blocks_.insert(blocks_.begin() + static_cast<ptrdiff_t>(block) + 1, std::move(second));
    starts_.insert(starts_.begin() + static_cast<ptrdiff_t>(block) + 1, starts_[block] + BLOCK / 2);
    if (index >= starts_[block + 1]) ++block;
  }
  auto& records = blocks_[block];
  records.insert(records.begin() + static_cast<ptrdiff_t>(index - starts_[block]), std::move(record));
  ++size_;
  renumber_from(block);
}

void RecordBlocks::append(std::span<RecordText> records) {
  reserve(size_ + records.size());
  const size_t first_changed = blocks_.empty() ? 0 : blocks_.size() - 1;
  for (auto next = records.begin(); next != records.end();) {
    if (blocks_.empty() || blocks_.back().size() == BLOCK) {
      blocks_.push_back(new_block());
      starts_.push_back(size_);
    }
    auto& last = blocks_.back();
    const auto count = std::min<ptrdiff_t>(static_cast<ptrdiff_t>(BLOCK - last.size()), records.end() - next);
    last.insert(last.end(), std::make_move_iterator(next), std::make_move_iterator(next + count));
    next += count;
    size_ += static_cast<size_t>(count);
  }
  renumber_from(first_changed);
}

std::vector<std::span<RecordText>> RecordBlocks::extend(size_t count) {
  // Everything that may fail comes first.
  reserve(size_ + count);
  struct Growth {
    size_t block, from, to;
  };
  std::vector<Growth> growths;
  growths.reserve(count / BLOCK + 2);
  std::vector<std::span<RecordText>> runs;
  runs.reserve(count / BLOCK + 2);
  const size_t first_changed = blocks_.empty() ? 0 : blocks_.size() - 1;
  size_t last_size = blocks_.empty() ? BLOCK : blocks_.back().size();
  for (size_t left = count; left > 0;) {
    if (last_size == BLOCK) {
      blocks_.push_back(new_block());
      starts_.push_back(size_);
      last_size = 0;
    }
    const size_t added = std::min(BLOCK - last_size, left);
    growths.push_back({blocks_.size() - 1, last_size, last_size + added});
    last_size += added;
    left -= added;
    size_ += added;
    starts_.back() = size_;
  }
  // Within the room reserved, so that nothing here allocates, and each
  // block is its own: the records are made on all cores.
  run_pieces(growths.size(), machine_cores(), [&](size_t i) { blocks_[growths[i].block].resize(growths[i].to); });
  renumber_from(first_changed);
  for (const Growth& growth : growths) {
    runs.push_back(std::span(blocks_[growth.block]).subspan(growth.from, growth.to - growth.from));
  }
  return runs;
}

void RecordBlocks::erase(size_t index) {
  size_t block = block_of(index);
  auto& records = blocks_[block];
  records.erase(records.begin() + static_cast<ptrdiff_t>(index - starts_[block]));
  --size_;
  // A block that has become small goes into a neighbour with room for it.
  if (records.size() < STRIDE && blocks_.size() > 1) {
    size_t into = block > 0 ? block - 1 : block;
    size_t from = into + 1;
    if (block + 1 < blocks_.size() && records.size() + blocks_[block + 1].size() <= BLOCK) {
      into = block;
      from = block + 1;
    }
    auto& kept = blocks_[into];
    auto& emptied = blocks_[from];
    if (kept.size() + emptied.size() <= BLOCK) {
      kept.insert(kept.end(), std::make_move_iterator(emptied.begin()), std::make_move_iterator(emptied.end()));
      blocks_.erase(blocks_.begin() + static_cast<ptrdiff_t>(from));
      starts_.erase(starts_.begin() + static_cast<ptrdiff_t>(from));
      block = into;
    }
  }
  if (blocks_.size() == 1 && blocks_[0].empty()) {
    blocks_.clear();
    starts_.resize(1);
    block = 0;
  }
  renumber_from(std::min(block, blocks_.size()));
}

void RecordBlocks::truncate(size_t count) {
  if (count >= size_) return;
  if (count == 0) {
    blocks_.clear();
    starts_.resize(1);
  } else {
    const size_t last = block_of(count - 1);
    blocks_[last].erase(blocks_[last].begin() + static_cast<ptrdiff_t>(count - starts_[last]), blocks_[last].end());
    blocks_.erase(blocks_.begin() + static_cast<ptrdiff_t>(last) + 1, blocks_.end());
    starts_.resize(last + 2);
  }
  size_ = count;
  renumber_from(blocks_.empty() ? 0 : blocks_.size() - 1);
}

void RecordBlocks::clear() {
  blocks_.clear();
  spares_.clear();
  starts_.resize(1);
  first_block_.clear();
  size_ = 0;
}

void RecordBlocks::reserve(size_t count) {
  if (count <= size_) return;
  // A list that fits in less than a block, as most collections do, gets a
  // block of its own size: a whole one, taken for every small file loaded,
  // cost more than the load.
  if (blocks_.empty() && spares_.empty() && count < BLOCK) {
    reserve_tables(1, count);
    Block first;
    first.reserve(count);
    spares_.push_back(std::move(first));
    return;
  }
  // Past its room, a small list's block grows to a whole one first.
  Block* const small = !blocks_.empty() ? &blocks_.back() : spares_.empty() ? nullptr : &spares_.front();
  if (small != nullptr && small->capacity() < BLOCK && count - size_ > small->capacity() - small->size()) {
    small->reserve(BLOCK);
  }
  size_t room = (blocks_.empty() ? 0 : BLOCK - blocks_.back().size()) + spares_.size() * BLOCK;
  const size_t blocks = blocks_.size() + spares_.size() + (count - size_ + BLOCK - 1) / BLOCK;
  reserve_tables(blocks, count);
  spares_.reserve(blocks);
  const size_t wanted = room < count - size_ ? (count - size_ - room + BLOCK - 1) / BLOCK : 0;
  // The room for a whole file's records is made present on many threads
  // here, not one page at a time as the records arrive.
  if (wanted >= PRESENT_MIN) {
    if (!room_) room_ = std::make_shared<BlockRoom>(BLOCK * sizeof(RecordText));
    room_->make_room(wanted, machine_cores());
  }
  for (size_t made = 0; made < wanted; ++made) {
    Block spare{BlockAllocator<RecordText>(room_)};
    spare.reserve(BLOCK);
    spares_.push_back(std::move(spare));
  }
}

void RecordBlocks::renumber_from(size_t block) {
  for (size_t b = block; b < blocks_.size(); ++b) starts_[b + 1] = starts_[b] + blocks_[b].size();
  first_block_.resize((size_ + STRIDE - 1) / STRIDE);
  // The table from the first position the change may have moved.
  size_t b = std::min(block, blocks_.empty() ? size_t{0} : blocks_.size() - 1);
  for (size_t k = starts_[b] / STRIDE; k < first_block_.size(); ++k) {
    const size_t position = k * STRIDE;
    while (b > 0 && starts_[b] > position) --b;
    while (starts_[b + 1] <= position) ++b;
    first_block_[k] = static_cast<uint32_t>(b);
  }
}

}  // namespace tolvek
