#include "screen/terminal/key_decoder.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <string>

#include "screen/pc_keys.h"
#include "screen/cp437.h"

namespace tolvek {

namespace {

constexpr char ESC = '\x1b';
constexpr Key ESC_KEY{KEY_ESC, SCAN_ESC};
constexpr Key SHIFT_TAB{0, SCAN_SHIFT_TAB};
constexpr Key HOME{0, SCAN_HOME};
constexpr Key END{0, SCAN_END};
constexpr uint8_t NO_KEY = 0;

enum Modifier { PLAIN, SHIFT, ALT, CTRL };

// The digit that terminfo appends to its extended key names (kHOM5 is
// Ctrl-Home), xterm's modifier parameter for that one modifier.
constexpr char MODIFIER_PARAMETER[] = {'1', '2', '3', '5'};

// xterm's modifier parameter m ("ESC[1;5H" is Ctrl-Home) holds the
// modifiers held down as the bits of m - 1.
constexpr unsigned SHIFT_BIT = 1, ALT_BIT = 2, CTRL_BIT = 4;

// The keys that terminals send as escape sequences. `xterm` is the final
// letter of "ESC[X" / "ESC OX" or the number of "ESC[n~"; `stem` names the
// terminfo capabilities of the modified forms (kHOM Shift, kHOM3 Alt, kHOM5
// Ctrl). Shift with a cursor key is the plain key, as on the PC, also beside
// Ctrl (Ctrl-Shift-Home is Ctrl-Home); where the PC keyboard reports nothing
// (Alt-Home, Ctrl-Up, Ctrl-Shift-F1, Ctrl-Alt or Meta with any key ...) the
// sequence is dropped.
// Ctrl-Left, Ctrl-Right and Ctrl-PgUp (115, 116, 132) are reported as the PC
// does, though the program has no use for them.
struct NamedKey {
  std::string_view xterm;
  int function;  // F1 to F10, numbered terminfo capabilities
  std::string_view terminfo;
  std::string_view stem;
  uint8_t scan[4];  // plain, Shift, Alt, Ctrl
};

constexpr NamedKey NAMED_KEYS[] = {
    {"P", 1, "kf1", "", {SCAN_F1, SCAN_SHIFT_F1, SCAN_ALT_F1, SCAN_CTRL_F1}},
    {"Q", 2, "kf2", "", {SCAN_F2, SCAN_SHIFT_F2, SCAN_ALT_F2, SCAN_CTRL_F2}},
    {"R", 3, "kf3", "", {SCAN_F3, SCAN_SHIFT_F3, SCAN_ALT_F3, SCAN_CTRL_F3}},
    {"S", 4, "kf4", "", {SCAN_F4, SCAN_SHIFT_F4, SCAN_ALT_F4, SCAN_CTRL_F4}},
    {"15", 5, "kf5", "", {SCAN_F5, SCAN_SHIFT_F5, SCAN_ALT_F5, SCAN_CTRL_F5}},
    {"17", 6, "kf6", "", {SCAN_F6, SCAN_SHIFT_F6, SCAN_ALT_F6, SCAN_CTRL_F6}},
    {"18", 7, "kf7", "", {SCAN_F7, SCAN_SHIFT_F7, SCAN_ALT_F7, SCAN_CTRL_F7}},
    {"19", 8, "kf8", "", {SCAN_F8, SCAN_SHIFT_F8, SCAN_ALT_F8, SCAN_CTRL_F8}},
    {"20", 9, "kf9", "", {SCAN_F9, SCAN_SHIFT_F9, SCAN_ALT_F9, SCAN_CTRL_F9}},
    {"21", 10, "kf10", "", {SCAN_F10, SCAN_SHIFT_F10, SCAN_ALT_F10, SCAN_CTRL_F10}},
    {"23", 11, "kf11", "", {SCAN_F11, NO_KEY, NO_KEY, NO_KEY}},
    {"24", 12, "kf12", "", {SCAN_F12, NO_KEY, NO_KEY, NO_KEY}},
    {"H", 0, "khome", "kHOM", {SCAN_HOME, SCAN_HOME, NO_KEY, SCAN_CTRL_HOME}},
    {"A", 0, "kcuu1", "kUP", {SCAN_UP, SCAN_UP, NO_KEY, NO_KEY}},
    {"5", 0, "kpp", "kPRV", {SCAN_PGUP, SCAN_PGUP, NO_KEY, 132}},
    {"D", 0, "kcub1", "kLFT", {SCAN_LEFT, SCAN_LEFT, NO_KEY, 115}},
    {"C", 0, "kcuf1", "kRIT", {SCAN_RIGHT, SCAN_RIGHT, NO_KEY, 116}},
    {"F", 0, "kend", "kEND", {SCAN_END, SCAN_END, NO_KEY, SCAN_CTRL_END}},
    {"B", 0, "kcud1", "kDN", {SCAN_DOWN, SCAN_DOWN, NO_KEY, NO_KEY}},
    {"6", 0, "knp", "kNXT", {SCAN_PGDN, SCAN_PGDN, NO_KEY, SCAN_CTRL_PGDN}},
    {"2", 0, "kich1", "kIC", {SCAN_INS, SCAN_INS, NO_KEY, NO_KEY}},
    {"3", 0, "kdch1", "kDC", {SCAN_DEL, SCAN_DEL, NO_KEY, NO_KEY}},
};

// Sequences that no terminfo entry of the terminal may mention but that
// terminals send all the same.
const std::pair<std::string_view, Key> RAW_KEYS[] = {
    {"\x1b[Z", SHIFT_TAB},
    {"\x1b[1~", HOME},  // vt220, screen, tmux, the Linux console
    {"\x1b[4~", END},
    {"\x1b[7~", HOME},  // rxvt
    {"\x1b[8~", END},
    {"\x1b[11~", {0, SCAN_F1}},  // rxvt and PuTTY
    {"\x1b[12~", {0, SCAN_F2}},
    {"\x1b[13~", {0, SCAN_F3}},
    {"\x1b[14~", {0, SCAN_F4}},
    // The Linux console, also when TERM names another terminal.
    {"\x1b[[A", {0, SCAN_F1}},
    {"\x1b[[B", {0, SCAN_F2}},
    {"\x1b[[C", {0, SCAN_F3}},
    {"\x1b[[D", {0, SCAN_F4}},
    {"\x1b[[E", {0, SCAN_F5}},
};

// xterm numbers its function keys 12 to a modifier (kf13 = Shift-F1,
// kf25 = Ctrl-F1, kf49 = Alt-F1). The Linux console and rxvt count 10:
// Shift-F1 to Shift-F10 are kf11 to kf20, so that "ESC[23~" is Shift-F1
// there and F11 elsewhere. Their kf13 carries no modifier parameter.
bool counts_ten_function_keys(const KeyStringLookup& terminfo) {
  return !terminfo("kf20").empty() && terminfo("kf13").find(';') == std::string::npos;
}

std::string function_capability(int function, Modifier modifier, bool ten_keys) {
  static constexpr int TWELVE_KEY_OFFSET[] = {0, 12, 48, 24};
  // There F11 and F12 are Shift-F1 and Shift-F2.
  if (ten_keys && function > 10) return {};
  if (ten_keys && modifier != PLAIN && modifier != SHIFT) return {};
  const int offset = ten_keys ? (modifier == SHIFT ? 10 : 0) : TWELVE_KEY_OFFSET[modifier];
  return "kf" + std::to_string(function + offset);
}

std::string terminfo_capability(const NamedKey& key, Modifier modifier, bool ten_keys) {
  if (key.function != 0) return function_capability(key.function, modifier, ten_keys);
  if (modifier == PLAIN) return std::string(key.terminfo);
  std::string name(key.stem);
  if (modifier != SHIFT) name.push_back(MODIFIER_PARAMETER[modifier]);
  return name;
}

// The column of the PC table for the modifiers held down, if it has one:
// none, or one of Shift, Alt and Ctrl, where Shift counts only if it
// changes the key.
std::optional<Modifier> pc_modifier(const NamedKey& key, unsigned bits) {
  if (key.scan[SHIFT] == key.scan[PLAIN]) bits &= ~SHIFT_BIT;
  switch (bits) {
    case 0: return PLAIN;
    case SHIFT_BIT: return SHIFT;
    case ALT_BIT: return ALT;
    case CTRL_BIT: return CTRL;
    default: return std::nullopt;
  }
}

std::optional<unsigned> number(std::string_view digits) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

// xterm's forms of the named keys, after "ESC [": "X" or "1;mX" with the
// key's letter, "n~" or "n;m~" with its number.
std::optional<Key> xterm_key(std::string_view parameters, char final_byte) {
  const size_t separator = parameters.find(';');
  const std::string_view first = parameters.substr(0, separator);
  std::optional<unsigned> modifier = 1;
  if (separator != std::string_view::npos) modifier = number(parameters.substr(separator + 1));
  if (!modifier || *modifier == 0) return std::nullopt;
  const bool letter = final_byte != '~';
  if (letter && first != "1" && !(first.empty() && separator == std::string_view::npos)) return std::nullopt;
  const std::string_view name = letter ? std::string_view(&final_byte, 1) : first;
  for (const NamedKey& key : NAMED_KEYS) {
    if (key.xterm != name) continue;
    const std::optional<Modifier> column = pc_modifier(key, *modifier - 1);
    if (!column || key.scan[*column] == NO_KEY) return std::nullopt;
    return Key{0, key.scan[*column]};
  }
  return std::nullopt;
}

// ECMA-48's classes of the bytes after "ESC [" and "ESC O": parameter bytes
// (0x30-0x3F), then intermediate bytes (0x20-0x2F), then one final byte.
bool is_parameter_byte(uint8_t byte) { return byte >= 0x30 && byte <= 0x3F; }
bool is_body_byte(uint8_t byte) { return byte >= 0x20 && byte <= 0x3F; }
bool is_final_byte(uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }

// How far a control sequence reaches. A parameter byte after an intermediate
// one breaks the rule, but the bytes still belong to the sequence: none of
// them may be taken for typing.
struct ControlSequence {
  size_t parameters_end = 0;  // where the leading parameter bytes end
  size_t length = 0;          // the bytes that belong to it
  bool whole = false;         // its final byte has come
};

ControlSequence scan_control_sequence(std::string_view input) {
  ControlSequence sequence;
  size_t end = 2;
  while (end < input.size() && is_parameter_byte(static_cast<uint8_t>(input[end]))) ++end;
  sequence.parameters_end = end;
  while (end < input.size() && is_body_byte(static_cast<uint8_t>(input[end]))) ++end;
  sequence.whole = end < input.size() && is_final_byte(static_cast<uint8_t>(input[end]));
  sequence.length = sequence.whole ? end + 1 : end;
  // The Linux console's F1 to F5, "ESC [ [ A" to "ESC [ [ E", take one byte
  // past the final "[".
  if (sequence.whole && sequence.length == 3 && input[1] == '[' && input[2] == '[') {
    sequence.whole = input.size() > 3 && is_final_byte(static_cast<uint8_t>(input[3]));
    if (sequence.whole) sequence.length = 4;
  }
  return sequence;
}

// Alt with a letter, or with a key of the top row: Alt-1 to Alt-= are
// 120 to 131 on the PC. The PC reports no other Alt key. Alt-1 to Alt-0
// stand in for F1 to F10, which desktop terminals often keep for themselves.
Decoded alt_key(char character) {
  constexpr uint8_t SCAN_1 = 2, SCAN_0 = 11, SCAN_EQUALS = 13, ALT_1 = 120;
  const uint8_t scan = scan_code_of(character);
  if (std::isalpha(static_cast<unsigned char>(character))) return {Decoded::KEY, {0, scan}, 2};
  if (scan >= SCAN_1 && scan <= SCAN_0) return {Decoded::KEY, {0, static_cast<uint8_t>(SCAN_F1 + scan - SCAN_1)}, 2};
  if (scan >= SCAN_1 && scan <= SCAN_EQUALS) {
    return {Decoded::KEY, {0, static_cast<uint8_t>(scan - SCAN_1 + ALT_1)}, 2};
  }
  return {Decoded::IGNORED, {}, 2};
}

size_t utf8_length(uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

KeyDecoder::KeyDecoder(const KeyStringLookup& terminfo, uint8_t backspace, bool utf8)
    : backspace_(backspace), utf8_(utf8) {
  for (const auto& [sequence, key] : RAW_KEYS) sequences_[std::string(sequence)] = key;
  // The terminal's own strings win over xterm's forms, which are decoded
  // from the bytes when no string matches.
  const bool ten_keys = counts_ten_function_keys(terminfo);
  for (const NamedKey& key : NAMED_KEYS) {
    for (const Modifier modifier : {PLAIN, SHIFT, ALT, CTRL}) {
      const std::string capability = terminfo_capability(key, modifier, ten_keys);
      if (capability.empty() || key.scan[modifier] == NO_KEY) continue;
      const std::string sequence = terminfo(capability);
      if (sequence.size() >= 2 && sequence[0] == ESC) sequences_[sequence] = Key{0, key.scan[modifier]};
    }
  }
  if (const std::string back_tab = terminfo("kcbt"); back_tab.size() >= 2 && back_tab[0] == ESC) {
    sequences_[back_tab] = SHIFT_TAB;
  }
  for (const auto& entry : sequences_) longest_ = std::max(longest_, entry.first.size());
}

Decoded KeyDecoder::decode(std::string_view input, bool complete) const {
  if (input.empty()) return {};
  const auto byte = static_cast<uint8_t>(input[0]);
  if (byte == ESC) return decode_escape(input, complete);
  if (byte < 0x20 || byte == 0x7F) return decode_control(byte);
  if (byte < 0x7F) return {Decoded::KEY, {byte, scan_code_of(input[0])}, 1};
  return decode_text(input);
}

Decoded KeyDecoder::decode_escape(std::string_view input, bool complete) const {
  // Every longer sequence sorts after its prefixes, and first among the
  // strings greater than the prefix.
  const auto longer = sequences_.upper_bound(input);
  if (!complete && longer != sequences_.end() && longer->first.starts_with(input)) return {};
  for (size_t length = std::min(input.size(), longest_); length >= 2; --length) {
    if (const auto found = sequences_.find(input.substr(0, length)); found != sequences_.end()) {
      return {Decoded::KEY, found->second, length};
    }
  }
  if (input.size() == 1) return complete ? Decoded{Decoded::KEY, ESC_KEY, 1} : Decoded{};

  const char introducer = input[1];
  if (introducer == '[' || introducer == 'O') return decode_control_sequence(input, complete);
  if (introducer > 0x20 && introducer < 0x7F) return alt_key(introducer);
  return {Decoded::KEY, ESC_KEY, 1};
}

// A sequence no table knows is still consumed whole and dropped, so that
// none of its bytes is typed; so is one cut off by the Esc delay or by a byte
// that cannot belong to it.
Decoded KeyDecoder::decode_control_sequence(std::string_view input, bool complete) const {
  const ControlSequence sequence = scan_control_sequence(input);
  if (!sequence.whole) {
    if (sequence.length == input.size() && !complete) return {};
    // "ESC O" with nothing of a sequence after it is Alt-O.
    if (sequence.length == 2 && input[1] == 'O') return alt_key('O');
    return {Decoded::IGNORED, {}, sequence.length};
  }
  if (sequence.parameters_end + 1 != sequence.length) return {Decoded::IGNORED, {}, sequence.length};
  std::string parameters(input.substr(2, sequence.parameters_end - 2));
  const char final_byte = input[sequence.parameters_end];
  if (input[1] == 'O') {
    // Some terminals put the modifier into the SS3 form of F1 to F4:
    // "ESC O 2 P" and "ESC O 1;2 P" are xterm's "ESC [ 1 ; 2 P".
    if (final_byte == '~') return {Decoded::IGNORED, {}, sequence.length};
    if (!parameters.empty() && parameters.find(';') == std::string::npos) parameters.insert(0, "1;");
  }
  if (const std::optional<Key> key = xterm_key(parameters, final_byte)) return {Decoded::KEY, *key, sequence.length};
  return {Decoded::IGNORED, {}, sequence.length};
}

Decoded KeyDecoder::decode_control(uint8_t byte) const {
  if (byte == backspace_) return {Decoded::KEY, {KEY_BACKSPACE, SCAN_BACKSPACE}, 1};
  switch (byte) {
    case KEY_TAB: return {Decoded::KEY, {KEY_TAB, SCAN_TAB}, 1};
    case KEY_ENTER: return {Decoded::KEY, {KEY_ENTER, SCAN_ENTER}, 1};
    // Where Backspace sends ^H, the Delete key sends DEL.
    case 0x7F: return {Decoded::KEY, {0, SCAN_DEL}, 1};
    default: break;
  }
  // Ctrl with a letter (Ctrl-H too, where Backspace sends DEL) or with
  // @ \ ] ^ _: the key that types byte + 64.
  return {Decoded::KEY, {byte, scan_code_of(static_cast<char>(byte ^ 0x40))}, 1};
}

Decoded KeyDecoder::decode_text(std::string_view input) const {
  const size_t length = utf8_ ? utf8_length(static_cast<uint8_t>(input[0])) : 0;
  if (length == 0) return {Decoded::IGNORED, {}, 1};
  char32_t glyph = static_cast<uint8_t>(input[0]) & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    // Time never cuts a character: the rest is waited for, however late.
    if (i == input.size()) return {};
    const auto byte = static_cast<uint8_t>(input[i]);
    if ((byte & 0xC0) != 0x80) return {Decoded::IGNORED, {}, i};
    glyph = (glyph << 6) | (byte & 0x3F);
  }
  if (const auto code = cp437_from_unicode(glyph)) return {Decoded::KEY, {*code, 0}, length};
  return {Decoded::IGNORED, {}, length};
}

}  // namespace tolvek
