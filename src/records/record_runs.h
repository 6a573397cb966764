// Records made in place at the end of a list, in the runs its blocks hold
// them in (RecordList::extend): the first run may begin within a block,
// the others are whole blocks.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "records/record_blocks.h"
#include "records/record_text.h"

namespace tolvek {

class RecordRuns {
 public:
  RecordRuns() = default;
  explicit RecordRuns(std::vector<std::span<RecordText>> runs) : runs_(std::move(runs)) {}

  // Record r of those made.
  RecordText& operator[](size_t r) const {
    const auto [run, at] = place(r);
    return runs_[run][at];
  }
  // Calls build(span) for records first to last - 1, in order, a run of
  // them that lie one after another at a time.
  template <class Build>
  void each_run(size_t first, size_t last, Build&& build) const {
    while (first < last) {
      const auto [run, at] = place(first);
      const size_t count = std::min(last - first, runs_[run].size() - at);
      build(runs_[run].subspan(at, count));
      first += count;
    }
  }

 private:
  std::pair<size_t, size_t> place(size_t r) const {
    const size_t head = runs_.empty() ? 0 : runs_[0].size();
    if (r < head) return {0, r};
    return {1 + (r - head) / RecordBlocks::BLOCK, (r - head) % RecordBlocks::BLOCK};
  }

  std::vector<std::span<RecordText>> runs_;
};

}  // namespace tolvek
