// The record store at a million records: load, save, both kinds of sort
// through DIDUVI.TMP, Find, and the paging keys. The collection is
// generated once, in a temporary directory that is also the working
// directory (where the sort writes DIDUVI.TMP).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "records/module_layout.h"
#include "records/record_file.h"
#include "records/record_list.h"
#include "records/record_search.h"
#include "screen/memory_console.h"
#include "screen/pc_keys.h"
#include "screen/video.h"
#include "shell/module_defaults.h"
#include "shell/session.h"
#include "temp_folder.h"

namespace tolvek {
namespace {

constexpr int32_t RECORD_COUNT = 1'000'000;
constexpr const char* FIND_TEXT = "Ex Halvorsen collection, lot 4471";

const char* const SERIES[] = {
    "Lincoln Wheat Cent", "Lincoln Memorial Cent", "Indian Head Cent", "Flying Eagle Cent",
    "Buffalo Nickel", "Jefferson Nickel", "Shield Nickel", "Liberty Head Nickel", "Mercury Dime",
    "Roosevelt Dime", "Barber Dime", "Seated Liberty Dime", "Washington Quarter",
    "Standing Liberty Quarter", "Barber Quarter", "Walking Liberty Half", "Franklin Half",
    "Kennedy Half", "Barber Half", "Morgan Dollar", "Peace Dollar", "Trade Dollar",
    "Eisenhower Dollar", "Liberty Gold Eagle"};
const char* const MINTS[] = {"P", "D", "S", "O", "CC", "W"};
const char* const GRADES[] = {"MS-65", "MS-63 RB", "VF-20", "AU-58", "XF-40", "G-4", "PR-69 DCAM", "F-12"};
const char* const DESCRIPTIONS[] = {
    "Full strike, original luster", "Light cabinet friction", "Toned obverse, clean reverse",
    "Cleaned long ago", "Die crack at date", "Sharp details, few marks", "Repunched mint mark",
    "Even wear, problem free"};
const char* const SECOND_DESCRIPTIONS[] = {"", "", "Key date", "Semi-key", "Slabbed", "Raw"};
const char* const PAYMENTS[] = {"Check", "Cash", "Card", "Wire", ""};
const char* const NOTES[] = {
    "Bought at the spring show", "Certified, holder intact", "From an estate lot",
    "Trade with club member", "Needs a better holder"};

// A small deterministic generator: the same collection on every run.
class Lcg {
 public:
  uint32_t next() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint32_t>(state_ >> 33);
  }
  template <class T, size_t N>
  const char* pick(T (&table)[N]) {
    return table[next() % N];
  }

 private:
  uint64_t state_ = 12345;
};

std::string money(Lcg& random) {
  const uint32_t cents = random.next() % 250000;
  return "$" + std::to_string(cents / 100) + "." + std::to_string(cents % 100 / 10) +
         std::to_string(cents % 10);
}

void write_collection(const std::string& path) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) throw std::runtime_error("cannot write " + path);
  Lcg random;
  std::string record;
  for (int32_t r = 0; r < RECORD_COUNT; ++r) {
    std::vector<std::string> lines(18);
    // Half the series lines begin with a catalogue number, for the numeric sort.
    lines[0] = random.next() % 2 ? std::to_string(random.next() % 5000) + " " : "";
    lines[0] += random.pick(SERIES);
    lines[1] = std::to_string(1793 + random.next() % 232);
    lines[2] = random.pick(MINTS);
    lines[3] = random.pick(GRADES);
    lines[4] = random.pick(DESCRIPTIONS);
    lines[5] = random.pick(SECOND_DESCRIPTIONS);
    lines[6] = money(random);
    lines[7] = money(random);
    lines[8] = random.pick(PAYMENTS);
    lines[9] = random.pick(NOTES);
    if (random.next() % 8 == 0) lines[10] = random.pick(NOTES);
    if (r == RECORD_COUNT - 1) lines[11] = FIND_TEXT;
    record.clear();
    for (const std::string& line : lines) record += line + "\r\n";
    std::fwrite(record.data(), 1, record.size(), out);
  }
  std::fclose(out);
}

// The generated collection, made once for all benchmarks.
class Collection {
 public:
  Collection() {
    std::filesystem::current_path(folder_.path());
    path_ = folder_.path() + "/COINS.TXT";
    write_collection(path_);
    attach_console(console_);
    apply_module_defaults();
  }
  ~Collection() { record_store.records.clear(); }

  const std::string& dir() const { return folder_.path(); }
  // The user proceeds at the next confirmation screen.
  void proceed_at_confirmation() { console_.push_key(key_for_character('P')); }
  double megabytes() const { return static_cast<double>(std::filesystem::file_size(path_)) / 1e6; }

  // The collection in memory in file order (and its blank last record).
  void load() {
    record_store.records.clear();
    record_store.sort_mode = SORT_APPEND;
    load_records(path_);
  }

 private:
  TempFolder folder_;
  MemoryConsole console_;
  std::string path_;
};

Collection& collection() {
  static Collection instance;
  return instance;
}

void report_memory(benchmark::State& state) {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  const double peak = static_cast<double>(usage.ru_maxrss) * 1024 / 1e6;  // kilobytes of 1024
  state.counters["file_MB"] = collection().megabytes();
  state.counters["peak_rss_MB"] = peak;
  state.counters["peak_per_file"] = peak / collection().megabytes();
}

void BM_Load(benchmark::State& state) {
  Collection& coins = collection();
  for (auto _ : state) {
    state.PauseTiming();
    record_store.records.clear();
    state.ResumeTiming();
    coins.load();
  }
  if (record_store.records.size() != RECORD_COUNT + 1) state.SkipWithError("wrong record count");
  report_memory(state);
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Save(benchmark::State& state) {
  Collection& coins = collection();
  coins.load();
  const std::string saved = coins.dir() + "/SAVED.TXT";
  for (auto _ : state) save_records(saved);
  report_memory(state);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->Iterations(5);

// The whole sort: out to DIDUVI.TMP, checked, cleared, loaded in order.
void BM_Sort(benchmark::State& state) {
  Collection& coins = collection();
  const auto mode = static_cast<int16_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    coins.load();
    coins.proceed_at_confirmation();
    state.ResumeTiming();
    try {
      sort_records_by(mode);
    } catch (const ControlCodeRaised& raised) {
      if (raised.code != CC_RECORDS_SORTED) state.SkipWithError("sort failed");
    }
  }
  if (record_store.records.size() != RECORD_COUNT + 2) state.SkipWithError("wrong record count");
  report_memory(state);
}
BENCHMARK(BM_Sort)->Arg(SORT_ALPHA_ASCENDING)->Arg(SORT_NUMERIC_ASCENDING)->Unit(benchmark::kMillisecond)->Iterations(3);

// A text that only the last real record holds: every line of every record
// is searched.
void BM_Find(benchmark::State& state) {
  collection().load();
  for (auto _ : state) {
    const auto found = find_in_records(FIND_TEXT, 0);
    if (!found || found->record != RECORD_COUNT - 1) state.SkipWithError("not found");
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_Find)->Unit(benchmark::kMillisecond);

// Goto n and Last: the record by number, its lines, and the count.
void BM_Goto(benchmark::State& state) {
  collection().load();
  int32_t target = 1;
  for (auto _ : state) {
    target = (target * 7919 + 13) % RECORD_COUNT;
    const int32_t last = count_records() - 1;
    const int32_t node = walk_records(0, (target < last ? target : last) - 1);
    for (int k = 0; k < 18; ++k) benchmark::DoNotOptimize(record_store.records.line(node, k));
  }
}
BENCHMARK(BM_Goto)->Unit(benchmark::kMicrosecond);

// PgDn from the middle of the collection.
void BM_PageDown(benchmark::State& state) {
  collection().load();
  int32_t node = RECORD_COUNT / 2;
  for (auto _ : state) {
    node = walk_records(node, 1);
    if (node >= count_records() - 1) node = RECORD_COUNT / 2;
    for (int k = 0; k < 18; ++k) benchmark::DoNotOptimize(record_store.records.line(node, k));
  }
}
BENCHMARK(BM_PageDown)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tolvek

BENCHMARK_MAIN();
