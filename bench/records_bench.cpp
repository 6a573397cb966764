// The record store at a million records (TOLVEK_BENCH_RECORDS=10000000 for
// ten million): load, save, both kinds of sort through DIDUVI.TMP (and the
// alphanumeric one of series lines that share a long start), Find,
// and the paging keys. The collection is generated once, in a temporary
// directory that is also the working directory (where the sort writes
// DIDUVI.TMP). Each figure that has one is printed with its anchor, a
// standard tool doing the nearest work on the same file, timed in the same
// run, and the ratio of the two.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <numeric>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "records/module_defaults.h"
#include "records/module_layout.h"
#include "records/record_file.h"
#include "records/record_history.h"
#include "records/record_list.h"
#include "records/record_search.h"
#include "records/record_sort.h"
#include "records/record_view.h"
#include "screen/memory_console.h"
#include "screen/pc_keys.h"
#include "screen/video.h"
#include "shell/list_screen.h"
#include "shell/session.h"
#include "shell/workspace.h"
#include "temp_folder.h"

namespace tolvek {
namespace {

const int32_t RECORD_COUNT = [] {
  const char* asked = std::getenv("TOLVEK_BENCH_RECORDS");
  return asked ? std::max(1, std::atoi(asked)) : 1'000'000;
}();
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

// How the series lines are made: varied names, or, as in a collection
// catalogued by number, one long start that every record shares.
enum class SeriesStyle { VARIED, SHARED_START };

// The collection, and beside it the sort keys alone (the series lines),
// for the anchors of the sorts.
void write_collection(const std::string& path, const std::string& keys_path, SeriesStyle style) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  std::FILE* keys = std::fopen(keys_path.c_str(), "wb");
  if (out == nullptr || keys == nullptr) throw std::runtime_error("cannot write " + path);
  Lcg random;
  std::string record;
  for (int32_t r = 0; r < RECORD_COUNT; ++r) {
    std::vector<std::string> lines(18);
    if (style == SeriesStyle::SHARED_START) {
      const std::string digits = std::to_string(1'000'000'000 + random.next() % 1'000'000'000);
      lines[0] = "Series " + digits.substr(1) + " Coin";
    } else {
      // Half the series lines begin with a catalogue number, for the numeric sort.
      lines[0] = random.next() % 2 ? std::to_string(random.next() % 5000) + " " : "";
      lines[0] += random.pick(SERIES);
    }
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
    std::fprintf(keys, "%s\n", lines[0].c_str());
  }
  std::fclose(out);
  std::fclose(keys);
}

// A generated collection, made once for all benchmarks.
class Collection {
 public:
  explicit Collection(SeriesStyle style) {
    std::filesystem::current_path(folder_.path());
    path_ = folder_.path() + "/COINS.TXT";
    write_collection(path_, keys_path(), style);
    attach_console(console_);
    apply_module_defaults();
  }
  ~Collection() { record_store().records.clear(); }

  const std::string& dir() const { return folder_.path(); }
  const std::string& path() const { return path_; }
  std::string keys_path() const { return folder_.path() + "/KEYS.TXT"; }
  // The user proceeds at the next confirmation screen.
  void proceed_at_confirmation() { console_.push_key(key_for_character('P')); }
  MemoryConsole& console() { return console_; }
  double megabytes() const { return static_cast<double>(std::filesystem::file_size(path_)) / 1e6; }

  // The collection in memory in file order (and its blank last record).
  void load() {
    record_store().records.clear();
    record_store().sort_mode = SORT_APPEND;
    load_records(path_);
  }

 private:
  TempFolder folder_;
  MemoryConsole console_;
  std::string path_;
};

Collection& collection() {
  static Collection instance(SeriesStyle::VARIED);
  return instance;
}

// Made at its first use, in a folder of its own that then becomes the
// working directory.
Collection& shared_start_collection() {
  static Collection instance(SeriesStyle::SHARED_START);
  return instance;
}

// The highest resident size so far, and the size now, each per file size.
void report_memory(benchmark::State& state, const Collection& coins = collection()) {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  const double peak = static_cast<double>(usage.ru_maxrss) * 1024 / 1e6;  // kilobytes of 1024
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  const double now = static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1e6;
  state.counters["file_MB"] = coins.megabytes();
  state.counters["peak_per_file"] = peak / coins.megabytes();
  state.counters["rss_per_file"] = now / coins.megabytes();
}

// A field of /proc/self/status in kilobytes: VmRSS, what the process holds
// now, or VmHWM, the most it held since reset_resident_peak().
double status_kilobytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string name; status >> name;) {
    if (name == field + ":") {
      double kilobytes = 0;
      status >> kilobytes;
      return kilobytes;
    }
  }
  return 0;
}

void reset_resident_peak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Seconds that a shell command takes, the best of three runs.
double command_seconds(const std::string& command) {
  static std::map<std::string, double> measured;
  if (const auto known = measured.find(command); known != measured.end()) return known->second;
  double best = 1e9;
  for (int run = 0; run < 3; ++run) {
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) < 0) throw std::runtime_error("cannot run " + command);
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return measured[command] = best;
}

// Times the work of each iteration; report() prints it beside the anchor.
class AnchoredTimer {
 public:
  void start() { start_ = std::chrono::steady_clock::now(); }
  void stop() {
    total_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    ++runs_;
  }
  // A second anchor, when given, is the same tool's work with what it
  // wrote made durable as the save makes it (printed as durable_*).
  void report(benchmark::State& state, const std::string& anchor, const std::string& durable = "") const {
    const double anchor_seconds = command_seconds(anchor);
    state.counters["ms"] = total_ / runs_ * 1e3;
    state.counters["anchor_ms"] = anchor_seconds * 1e3;
    state.counters["ratio"] = total_ / runs_ / anchor_seconds;
    state.SetLabel(anchor);
    if (durable.empty()) return;
    const double durable_seconds = command_seconds(durable);
    state.counters["durable_anchor_ms"] = durable_seconds * 1e3;
    state.counters["durable_ratio"] = total_ / runs_ / durable_seconds;
    state.SetLabel(anchor + " | " + durable);
  }

 private:
  std::chrono::steady_clock::time_point start_;
  double total_ = 0;
  int runs_ = 0;
};

std::string quoted(const std::string& path) { return "'" + path + "'"; }

void BM_Load(benchmark::State& state) {
  Collection& coins = collection();
  AnchoredTimer timer;
  for (auto _ : state) {
    state.PauseTiming();
    record_store().records.clear();
    state.ResumeTiming();
    timer.start();
    coins.load();
    timer.stop();
  }
  if (record_store().records.size() != RECORD_COUNT + 1) state.SkipWithError("wrong record count");
  report_memory(state);
  timer.report(state, "cat " + quoted(coins.path()) + " >/dev/null");
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Save(benchmark::State& state) {
  Collection& coins = collection();
  coins.load();
  const std::string saved = coins.dir() + "/SAVED.TXT";
  AnchoredTimer timer;
  for (auto _ : state) {
    timer.start();
    if (save_records(saved) != SaveResult::saved) state.SkipWithError("save failed");
    timer.stop();
  }
  report_memory(state);
  // The save syncs its file before it replaces the old one; cp does not.
  const std::string copy = "cp " + quoted(coins.path()) + " " + quoted(coins.dir() + "/COPY.TXT");
  timer.report(state, copy, copy + " && sync " + quoted(coins.dir() + "/COPY.TXT"));
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->Iterations(5);

// The whole sort: out to DIDUVI.TMP, checked, cleared, loaded in order.
void sort_collection(benchmark::State& state, Collection& coins) {
  std::filesystem::current_path(coins.dir());
  const auto mode = static_cast<int16_t>(state.range(0));
  AnchoredTimer timer;
  for (auto _ : state) {
    state.PauseTiming();
    coins.load();
    coins.proceed_at_confirmation();
    state.ResumeTiming();
    timer.start();
    if (sort_records_by(mode) != SortResult::sorted) state.SkipWithError("sort failed");
    timer.stop();
  }
  // The file's records, then the blank record that the reload adds.
  if (record_store().records.size() != RECORD_COUNT + 1) state.SkipWithError("wrong record count");
  report_memory(state, coins);
  const bool numeric = mode == SORT_NUMERIC_ASCENDING || mode == SORT_NUMERIC_DESCENDING;
  timer.report(state, std::string("sort ") + (numeric ? "-n " : "") + quoted(coins.keys_path()) + " >/dev/null");
}

void BM_Sort(benchmark::State& state) { sort_collection(state, collection()); }
BENCHMARK(BM_Sort)->Arg(SORT_ALPHA_ASCENDING)->Arg(SORT_NUMERIC_ASCENDING)->Unit(benchmark::kMillisecond)->Iterations(3);

// Undo of a sort worked out in memory: the records go back by the inverse
// order (the budget is 100 ms at a million records), and redo puts the sort
// back for the next round.
void BM_UndoSort(benchmark::State& state) {
  Collection& coins = collection();
  std::filesystem::current_path(coins.dir());
  coins.load();
  coins.proceed_at_confirmation();
  if (sort_records_by(SORT_ALPHA_ASCENDING) != SortResult::sorted) state.SkipWithError("sort failed");
  for (auto _ : state) {
    const HistoryStep undone = record_history().undo(record_store().records);
    state.PauseTiming();
    if (undone.outcome != HistoryStep::Outcome::done) state.SkipWithError("sort not undone");
    if (record_history().redo(record_store().records).outcome != HistoryStep::Outcome::done) {
      state.SkipWithError("sort not redone");
    }
    state.ResumeTiming();
  }
  if (record_store().records.size() != RECORD_COUNT + 1) state.SkipWithError("wrong record count");
  report_memory(state, coins);
}
BENCHMARK(BM_UndoSort)->Unit(benchmark::kMillisecond)->Iterations(5);

// Every series line "Series ", nine digits and " Coin": keys that all agree
// on their first seven bytes.
void BM_SortSharedStart(benchmark::State& state) { sort_collection(state, shared_start_collection()); }
BENCHMARK(BM_SortSharedStart)->Arg(SORT_ALPHA_ASCENDING)->Unit(benchmark::kMillisecond)->Iterations(3);

// A text that only the last real record holds: every line of every record
// is searched.
void BM_Find(benchmark::State& state) {
  collection().load();
  AnchoredTimer timer;
  for (auto _ : state) {
    timer.start();
    const auto found = find_in_records(FIND_TEXT, 0);
    timer.stop();
    if (!found || found->record != RECORD_COUNT - 1) state.SkipWithError("not found");
    benchmark::DoNotOptimize(found);
  }
  timer.report(state, std::string("grep -cF '") + FIND_TEXT + "' " + quoted(collection().path()) + " >/dev/null");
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
    for (int k = 0; k < 18; ++k) benchmark::DoNotOptimize(record_store().records.line(node, k));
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
    for (int k = 0; k < 18; ++k) benchmark::DoNotOptimize(record_store().records.line(node, k));
  }
}
BENCHMARK(BM_PageDown)->Unit(benchmark::kMicrosecond);

// The list of records: opening it (its order made anew) and drawn, Esc
// read; then each key that moves the highlight, drawn.
void BM_ListOpen(benchmark::State& state) {
  collection().load();
  MemoryConsole& console = collection().console();
  for (auto _ : state) {
    state.PauseTiming();
    reset_list_screen();
    console.push_key({KEY_ESC, SCAN_ESC});
    state.ResumeTiming();
    benchmark::DoNotOptimize(run_list_screen(RECORD_COUNT / 2));
  }
}
BENCHMARK(BM_ListOpen)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

void BM_ListMove(benchmark::State& state) {
  collection().load();
  MemoryConsole& console = collection().console();
  constexpr int KEYS = 200;
  for (auto _ : state) {
    state.PauseTiming();
    for (int k = 0; k < KEYS; ++k) console.push_key({0, k % 4 == 3 ? SCAN_PGDN : SCAN_DOWN});
    console.push_key({KEY_ESC, SCAN_ESC});
    run_list_screen(RECORD_COUNT / 2);  // opened once before the keys are timed
    for (int k = 0; k < KEYS; ++k) console.push_key({0, k % 4 == 3 ? SCAN_PGDN : SCAN_DOWN});
    console.push_key({KEY_ESC, SCAN_ESC});
    state.ResumeTiming();
    benchmark::DoNotOptimize(run_list_screen(RECORD_COUNT / 2));
  }
  state.SetItemsProcessed(state.iterations() * KEYS);
}
BENCHMARK(BM_ListMove)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// A filter key over every record: a series that one record in 24 holds,
// letter case ignored.
void BM_ListFilter(benchmark::State& state) {
  Collection& coins = collection();
  coins.load();
  std::vector<uint32_t> all(static_cast<size_t>(record_store().records.size() - 1));
  std::iota(all.begin(), all.end(), uint32_t{0});
  AnchoredTimer timer;
  for (auto _ : state) {
    timer.start();
    const std::vector<uint32_t> held = filter_positions(record_store().records, all, 18, "MORGAN");
    timer.stop();
    if (held.empty()) state.SkipWithError("nothing held");
  }
  // Through a pipe: GNU grep with its output on /dev/null stops at the
  // first line that matches.
  timer.report(state, "LC_ALL=C grep -ci morgan " + quoted(coins.path()) + " | cat >/dev/null");
}
BENCHMARK(BM_ListFilter)->Unit(benchmark::kMillisecond)->Iterations(5);

// The list ordered by Series (alphabetic) and by Market Value (by amount).
void BM_ListOrder(benchmark::State& state) {
  Collection& coins = collection();
  coins.load();
  const int line = static_cast<int>(state.range(0));
  const bool numeric = orders_as_number(line);
  // The anchor sorts the same column's values: the amounts without their
  // dollar sign, which sort -n would not read.
  const std::string values = coins.dir() + "/VALUES" + std::to_string(line) + ".TXT";
  if (!std::filesystem::exists(values)) {
    std::ofstream out(values, std::ios::binary);
    for (int32_t r = 0; r < RECORD_COUNT; ++r) {
      std::string text = record_store().records.line(r, line);
      if (numeric) std::erase(text, '$');
      out << text;
    }
  }
  std::vector<uint32_t> order(static_cast<size_t>(RECORD_COUNT));
  AnchoredTimer timer;
  // What ordering holds beyond the records and the positions, at its most.
  reset_resident_peak();
  const double resident = status_kilobytes("VmRSS");
  for (auto _ : state) {
    std::iota(order.begin(), order.end(), uint32_t{0});
    timer.start();
    order_positions(record_store().records, order, line, false);
    timer.stop();
  }
  state.counters["peak_bytes_per_record"] = (status_kilobytes("VmHWM") - resident) * 1024 / RECORD_COUNT;
  timer.report(state, std::string("LC_ALL=C sort -s ") + (numeric ? "-n " : "") + quoted(values) + " >/dev/null");
}
BENCHMARK(BM_ListOrder)->Arg(0)->Arg(6)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace tolvek

// Every benchmark works in one Workspace, which outlives the collections
// made on first use (they clear their records as the program ends).
int main(int argc, char** argv) {
  static tolvek::Workspace workspace;
  static const tolvek::WorkspaceInUse in_use(workspace);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
