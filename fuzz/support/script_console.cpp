#include "support/script_console.h"

#include <iterator>

#include "screen/memory_console.h"
#include "screen/pc_keys.h"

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

// A key and the shift bit that reading it toggles (Ins toggles insert).
struct ScriptKey {
  Key key;
  uint8_t toggles;
};

ScriptKey script_key(Key key) { return {key, key == Key{0, SCAN_INS} ? SHIFT_INSERT : uint8_t{0}}; }

// The key of each byte, and of each byte after CHARACTER, worked out once:
// looking a character's scan code up for every key of every input costs
// more than many of the keys take to act on, and so, under the fuzzer's
// tracing of comparisons, does telling Ins from the others at every key.
struct KeyTables {
  ScriptKey of_byte[256];
  ScriptKey of_character[256];
  KeyTables() {
    for (size_t byte = 0; byte < 256; ++byte) {
      of_byte[byte] = script_key(key_of(static_cast<uint8_t>(byte)));
      of_character[byte] = script_key(key_for_character(static_cast<uint8_t>(byte)));
    }
  }
};

const KeyTables& key_tables() {
  static const KeyTables tables;
  return tables;
}

const ScriptKey& take_script_key(std::string_view script, size_t& next) {
  const auto byte = static_cast<uint8_t>(script[next++]);
  if (byte == ScriptConsole::CHARACTER && next < script.size()) {
    return key_tables().of_character[static_cast<uint8_t>(script[next++])];
  }
  return key_tables().of_byte[byte];
}

}  // namespace

Key ScriptConsole::take_key() {
  ++steps_;
  return take_script_key(script_, next_).key;
}

Key ScriptConsole::read_key() {
  while (!at_end() && at_pause()) {
    ++steps_;
    ++next_;
  }
  if (at_end()) throw KeyScriptEnded{};
  ++steps_;
  const ScriptKey& read = take_script_key(script_, next_);
  shift_ ^= read.toggles;
  return read.key;
}

void ScriptConsole::flush_keys() {
  while (!at_end() && !at_pause()) take_key();
}

}  // namespace tolvek::fuzzing
