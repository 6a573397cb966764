// The file picker in a directory of 50,000 files, half of them matching the
// filter: the first page on screen, every page through F7, and the sort of
// one full page.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "files/file_picker.h"
#include "os/module_profile.h"
#include "screen/memory_console.h"
#include "screen/pc_keys.h"
#include "screen/video.h"
#include "temp_folder.h"

namespace tolvek {
namespace {

constexpr int FILE_COUNT = 50'000;
constexpr int MATCHING = FILE_COUNT / 2;
constexpr int PAGES = (MATCHING + MAX_LISTED_FILES - 1) / MAX_LISTED_FILES;

// The directory, made once for all benchmarks.
class Folder {
 public:
  Folder() {
    char name[32];
    for (int k = 0; k < FILE_COUNT; ++k) {
      std::snprintf(name, sizeof name, "/C%05d.%s", k, k % 2 == 0 ? "TXT" : "DAT");
      if (std::FILE* file = std::fopen((folder_.path() + name).c_str(), "w")) std::fclose(file);
    }
  }
  // A fresh profile pointing at the folder, on a console holding the keys.
  void prepare(const std::vector<Key>& keys) {
    attach_console(console_);
    console_.flush_keys();
    for (const Key key : keys) console_.push_key(key);
    module_profile().set_default_directory(folder_.path() + "/");
    module_profile().set_file_filter("*.TXT");
    module_profile().set_last_file_name("C24998.TXT");
  }

 private:
  TempFolder folder_;
  MemoryConsole console_;
};

Folder& folder() {
  static Folder instance;
  return instance;
}

// From Open to the first page shown and chosen.
void BM_FirstPage(benchmark::State& state) {
  std::string path;
  for (auto _ : state) {
    state.PauseTiming();
    folder().prepare({{KEY_ENTER, SCAN_ENTER}});
    state.ResumeTiming();
    if (pick_file(path) != PickResult::chosen) state.SkipWithError("nothing chosen");
  }
}
BENCHMARK(BM_FirstPage)->Unit(benchmark::kMillisecond);

// Every page, one F7 after another, to the last.
void BM_AllPages(benchmark::State& state) {
  std::vector<Key> keys(PAGES - 1, Key{0, SCAN_F7});
  keys.push_back({KEY_ENTER, SCAN_ENTER});
  std::string path;
  for (auto _ : state) {
    state.PauseTiming();
    folder().prepare(keys);
    state.ResumeTiming();
    if (pick_file(path) != PickResult::chosen) state.SkipWithError("nothing chosen");
  }
  state.counters["pages"] = PAGES;
}
BENCHMARK(BM_AllPages)->Unit(benchmark::kMillisecond);

void BM_SortPage(benchmark::State& state) {
  std::mt19937 random(1);
  std::vector<std::string> slots(MAX_LISTED_FILES);
  for (std::string& name : slots) name = "C" + std::to_string(random() % 100'000) + ".TXT";
  NameRefs names;
  for (auto _ : state) {
    names.clear();
    for (const std::string& name : slots) names.push_back(&name);
    sort_names(names, 0, MAX_LISTED_FILES - 1);
    benchmark::DoNotOptimize(names.data());
  }
}
BENCHMARK(BM_SortPage)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tolvek
