// Runs the whole program on the in-memory console in a fresh temporary
// directory: fixture files in, keys by name, rows, cells and files out.
#pragma once

#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/memory_console.h"
#include "support/working_directory.h"

namespace tolvek::testing {

class Scenario {
 public:
  explicit Scenario(bool monochrome = false);
  ~Scenario();
  Scenario(const Scenario&) = delete;
  Scenario& operator=(const Scenario&) = delete;

  const std::string& dir() const { return directory_.dir(); }
  std::string path(std::string_view name) const { return directory_.path(name); }
  void write_file(std::string_view name, std::string_view bytes) const { directory_.write_file(name, bytes); }
  std::string read_file(std::string_view name) const { return directory_.read_file(name); }
  bool exists(std::string_view name) const { return directory_.exists(name); }
  // Sets an environment variable for the run (restored afterwards); nullopt unsets it.
  void set_env(const std::string& name, std::optional<std::string> value);
  // Pins the clock to a local time, for run-log lines.
  void set_time(int year, int month, int day, int hour, int minute, int second);

  // Keys by name, separated by blanks: "Esc Enter Tab S-Tab BS Space F1 S-F7
  // C-F3 A-F2 Up PgDn C-PgDn C-Home Ins Del A-x C-a", or a single character.
  Scenario& keys(std::string_view names);
  // Every character of text as typed.
  Scenario& type(std::string_view text);
  // Something done outside the program at this point of the key script.
  Scenario& then(std::function<void()> action);

  // Runs the program until it ends (its exit status) or its keys run out (-1).
  int run(const std::vector<std::string>& arguments = {});

  // The screen as last shown, row by row as CP437 bytes.
  std::string row(int r) const;
  Cell cell(int r, int c) const;
  std::string screen_text() const;
  MemoryConsole& console() { return console_; }

 private:
  WorkingDirectory directory_;
  MemoryConsole console_;
  std::map<std::string, std::optional<std::string>> saved_env_;
};

// A key by name, as Scenario::keys understands it.
Key key_named(std::string_view name);

}  // namespace tolvek::testing
