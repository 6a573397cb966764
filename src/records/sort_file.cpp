#include "records/sort_file.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <new>
#include <vector>

#include "os/atomic_file.h"
#include "os/control_codes.h"
#include "os/parallel_parts.h"
#include "records/scratch_array.h"
#include "screen/drawing.h"
#include "screen/video.h"

namespace tolvek {

namespace {

// The bytes of a stretch: enough that it goes straight to the file, past
// the file writer's own buffer; judged from the first records' sizes.
constexpr size_t STRETCH_BYTES = size_t{5} << 18;
constexpr int32_t SAMPLED_RECORDS = 1024;
constexpr int32_t STRETCH_RECORDS_MIN = 256;
constexpr int32_t STRETCH_RECORDS_MAX = 1 << 16;
constexpr size_t EXPANDERS_MAX = 4;
constexpr size_t ROOM_STEP = size_t{1} << 20;

// Each line feed of text as CR LF at out; returns the end. Branch-free, as
// lines are short: the line feed is stored after every byte and kept only
// after a carriage return.
char* expand_line_ends(const char* text, size_t size, char* out) {
  for (size_t i = 0; i < size; ++i) {
    const char c = text[i];
    const bool line_feed = c == '\n';
    out[0] = line_feed ? '\r' : c;
    out[1] = '\n';
    out += 1 + static_cast<size_t>(line_feed);
  }
  return out;
}

int32_t stretch_records(const RecordList& list, int32_t count, int field_count) {
  const int32_t sampled = std::min(count, SAMPLED_RECORDS);
  size_t bytes = 0;
  for (int32_t r = 0; r < sampled; ++r) bytes += list.record(r).text(field_count).size() + field_count;
  const size_t average = std::max<size_t>(1, bytes / static_cast<size_t>(std::max(sampled, 1)));
  return static_cast<int32_t>(std::clamp<size_t>(STRETCH_BYTES / average, STRETCH_RECORDS_MIN, STRETCH_RECORDS_MAX));
}

// A stretch of records ready for the file, or the room for one.
struct Stretch {
  ScratchArray<char> room;
  size_t used = 0;
  int64_t ready = -1;    // the number of the stretch it holds, once ready
  int64_t free_for = 0;  // the stretch that may be made in it next
};

class SortFileWriter {
 public:
  SortFileWriter(const RecordList& list, int32_t count, int field_count, AtomicFileWriter& file)
      : list_(list),
        count_(count),
        field_count_(field_count),
        file_(file),
        stretch_records_(stretch_records(list, count, field_count)),
        stretch_count_((count + stretch_records_ - 1) / stretch_records_),
        expanders_(std::clamp<size_t>(machine_cores() - 1, 1, EXPANDERS_MAX)),
        stretches_(expanders_ + 2) {
    for (size_t s = 0; s < stretches_.size(); ++s) stretches_[s].free_for = static_cast<int64_t>(s);
  }

  // False when the file or the memory failed.
  bool run() {
    run_parts(expanders_ + 1, [this](size_t part) {
      if (part == 0) {
        write_all();
      } else {
        expand_all();
      }
    });
    return !failed_;
  }

 private:
  Stretch& stretch_for(int64_t number) { return stretches_[static_cast<size_t>(number) % stretches_.size()]; }

  // Makes stretch `number` in its room, once the room is free; false when
  // the sort has failed meanwhile.
  bool make(int64_t number) {
    Stretch& stretch = stretch_for(number);
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return failed_ || stretch.free_for == number; });
      if (failed_) return false;
    }
    const auto first = static_cast<int32_t>(number * stretch_records_);
    const auto last = static_cast<int32_t>(std::min<int64_t>(count_, int64_t{first} + stretch_records_));
    size_t size = 0;
    for (int32_t r = first; r < last; ++r) size += list_.record(r).text(field_count_).size() + field_count_;
    bool made = true;
    try {
      // One byte more: each byte expanded may store two.
      if (stretch.room.size() < size + 1) {
        stretch.room = ScratchArray<char>();
        stretch.room = ScratchArray<char>((size + 1 + ROOM_STEP - 1) / ROOM_STEP * ROOM_STEP);
      }
      char* out = stretch.room.data();
      for (int32_t r = first; r < last; ++r) {
        const std::string_view text = list_.record(r).text(field_count_);
        out = expand_line_ends(text.data(), text.size(), out);
      }
      stretch.used = static_cast<size_t>(out - stretch.room.data());
    } catch (const std::bad_alloc&) {
      made = false;
    }
    {
      const std::lock_guard lock(mutex_);
      if (made) {
        stretch.ready = number;
      } else {
        failed_ = true;
      }
    }
    changed_.notify_all();
    return made;
  }

  void expand_all() {
    for (int64_t number = next_++; number < stretch_count_; number = next_++) {
      if (!make(number)) return;
    }
  }

  // Writes the stretches in order, making any that no expander has taken.
  void write_all() {
    for (int64_t number = 0; number < stretch_count_; ++number) {
      int64_t untaken = number;
      if (next_.compare_exchange_strong(untaken, number + 1) && !make(number)) return;
      Stretch& stretch = stretch_for(number);
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return failed_ || stretch.ready == number; });
        if (failed_) return;
      }
      file_.write(stretch.room.data(), stretch.used);
      {
        const std::lock_guard lock(mutex_);
        stretch.ready = -1;
        stretch.free_for = number + static_cast<int64_t>(stretches_.size());
        if (!file_.ok()) failed_ = true;
      }
      changed_.notify_all();
      if (!file_.ok()) return;
    }
  }

  const RecordList& list_;
  const int32_t count_;
  const int field_count_;
  AtomicFileWriter& file_;
  const int32_t stretch_records_;
  const int64_t stretch_count_;
  const size_t expanders_;
  std::vector<Stretch> stretches_;
  std::atomic<int64_t> next_{0};  // the next stretch to be made
  std::mutex mutex_;
  std::condition_variable changed_;
  bool failed_ = false;
};

}  // namespace

void write_sort_file(const RecordList& list, int32_t count, int field_count, const std::string& path,
                     const std::function<void()>& before_placing) {
  reset_screen();
  show_please_wait();
  try {
    AtomicFileWriter file(path, false);
    if (!file.ok()) raise_code(CC_WRITE_ERROR);
    SortFileWriter writer(list, count, field_count, file);
    if (!writer.run()) raise_code(CC_WRITE_ERROR);
    before_placing();
    if (!file.commit()) raise_code(CC_WRITE_ERROR);
  } catch (const std::bad_alloc&) {
    raise_code(CC_WRITE_ERROR);
  }
}

}  // namespace tolvek
