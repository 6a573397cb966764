#include "support/program_run.h"

#include <cstdio>
#include <cstdlib>

#include "programs/command_runner.h"
#include "programs/programs_workspace.h"
#include "screen/memory_console.h"
#include "screen/pc_keys.h"
#include "shell/startup.h"
#include "shell/workspace.h"
#include "support/fuzz_root.h"

namespace tolvek::fuzzing {

namespace {

// Keys without a character of their own, reached by the bytes from 0x80 up.
constexpr Key SPECIAL_KEYS[] = {
    {27, SCAN_ESC},   {13, SCAN_ENTER}, {9, SCAN_TAB},    {0, SCAN_SHIFT_TAB}, {8, SCAN_BACKSPACE},
    {0, SCAN_HOME},   {0, SCAN_UP},     {0, SCAN_PGUP},   {0, SCAN_LEFT},      {0, SCAN_RIGHT},
    {0, SCAN_END},    {0, SCAN_DOWN},   {0, SCAN_PGDN},   {0, SCAN_INS},       {0, SCAN_DEL},
    {0, SCAN_CTRL_END}, {0, SCAN_CTRL_PGDN}, {0, SCAN_CTRL_HOME},
};
constexpr size_t FUNCTION_KEYS = 40;  // F1-F10 plain, Shift, Ctrl, Alt
constexpr size_t ALT_LETTERS = 26;
constexpr uint8_t FIRST_SPECIAL = 0x80;
constexpr uint8_t PAUSE = 0xFE;      // the next keys are not typed ahead
constexpr uint8_t CHARACTER = 0xFF;  // the next byte is a character, any code
constexpr size_t MOST_KEYS = 4000;

Key key_of(uint8_t byte) {
  if (byte < FIRST_SPECIAL) return key_for_character(byte);
  size_t k = byte - FIRST_SPECIAL;
  if (k < std::size(SPECIAL_KEYS)) return SPECIAL_KEYS[k];
  k -= std::size(SPECIAL_KEYS);
  if (k < FUNCTION_KEYS) {
    constexpr uint8_t BASES[] = {SCAN_F1, SCAN_SHIFT_F1, SCAN_CTRL_F1, SCAN_ALT_F1};
    return {0, static_cast<uint8_t>(BASES[k / 10] + k % 10)};
  }
  k -= FUNCTION_KEYS;
  if (k < ALT_LETTERS) return {0, scan_code_of(static_cast<char>('a' + k))};
  return key_for_character(byte);
}

// The key of each byte, and of each byte after CHARACTER, worked out once:
// looking a character's scan code up for every key of every input costs
// more than many of the keys take to act on.
struct KeyTables {
  Key of_byte[256];
  Key of_character[256];
  KeyTables() {
    for (size_t byte = 0; byte < 256; ++byte) {
      of_byte[byte] = key_of(static_cast<uint8_t>(byte));
      of_character[byte] = key_for_character(static_cast<uint8_t>(byte));
    }
  }
};

void script_keys(MemoryConsole& console, std::string_view bytes) {
  static const KeyTables tables;
  size_t keys = 0;
  for (size_t i = 0; i < bytes.size() && keys < MOST_KEYS; ++i, ++keys) {
    const auto byte = static_cast<uint8_t>(bytes[i]);
    if (byte == PAUSE) {
      console.push_action([] {});
    } else if (byte == CHARACTER && i + 1 < bytes.size()) {
      console.push_key(tables.of_character[static_cast<uint8_t>(bytes[++i])]);
    } else {
      console.push_key(tables.of_byte[byte]);
    }
  }
}

bool commands_fail = false;

const std::string SAMPLE_COLLECTION =
    "Lincoln cent\r\n1909\r\nS\r\nVF-20\r\nVDB on reverse\r\n\r\n850.00\r\n600.00\r\n\r\n"
    "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"
    "Buffalo nickel\r\n1937\r\nD\r\nXF-40\r\nThree-legged\r\n\r\n1200.00\r\n\r\nCash\r\n"
    "Bought 1998\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"
    "Morgan dollar\r\n1893\r\nS\r\nF-12\r\n\r\n\r\n4500.00\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";

int stand_in_runner(const std::string&, const std::vector<std::string>&) { return commands_fail ? 1 : 0; }

}  // namespace

void run_program(const ProgramRun& run) {
  // What the run holds goes with its Workspace, so that an input that leaks
  // nothing frees as many blocks as it takes: libFuzzer runs an input again
  // and looks for leaks whenever it does not.
  Workspace workspace;
  const WorkspaceInUse in_use(workspace);
  FuzzRoot root;
  for (const auto& [name, bytes] : run.files) root.write_file(name, bytes);
  commands_fail = run.commands_fail;
  programs_workspace().command_line_runner = stand_in_runner;
  MemoryConsole console;
  script_keys(console, run.keys);
  // The status of the last resort, after an exception no screen caught.
  constexpr int GAVE_UP = 70;
  if (run_tolvek(console, run.arguments) == GAVE_UP) {
    std::fprintf(stderr, "fuzz: the program gave up\n");
    std::abort();
  }
}

void run_with_settings_file(const std::string& name, size_t block_size, std::string_view input) {
  ProgramRun run;
  run.files["COINS.TXT"] = SAMPLE_COLLECTION;
  run.files[name] = std::string(input.substr(0, block_size));
  run.arguments = {"COINS.TXT"};
  run.keys = input.substr(run.files[name].size());
  run_program(run);
}

}  // namespace tolvek::fuzzing
