// What each terminal sends for the keys of the PC key table, decoded with
// that terminal's own terminfo entry.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <span>
#include <unistd.h>
#include <vector>

#include "screen/terminal/key_decoder.h"
#include "screen/terminal/terminfo_entry.h"

namespace tolvek {

// GoogleTest finds PrintTo by argument-dependent lookup, which ignores the using-directive behind
// an unnamed namespace, so this stands outside the one below. The int{} conversions print both
// bytes as numbers; streamed as they are, they would come out as characters.
static void PrintTo(const Key& key, std::ostream* os) { *os << "(" << int{key.ch} << ", " << int{key.scan} << ")"; }

namespace {

// One row of the tables: what arrives and the key it must become. The views are built from
// literals and end at the first NUL, so a sequence with a NUL in it cannot be written this way.
// The scans of function keys run in tens: F1 to F10 from 59, with Shift from 84, with Ctrl from
// 94, with Alt from 104. Ctrl-F5 is therefore 94 + 4 = 98.
struct Sent {
  std::string_view name;
  std::string_view bytes;
  std::optional<Key> key;  // nullopt: the PC keyboard has no such key
};

// Builds a decoder on first use and keeps it for later calls with the same terminal, erase
// character and encoding, so a terminfo entry is read once for each combination. Elements of a
// std::map do not move, so the returned reference stays valid while other decoders are added. The
// default 127 is DEL, the erase character of most terminals today.
const KeyDecoder& decoder_for(const std::string& terminal, uint8_t backspace = 127, bool utf8 = true) {
  static std::map<std::tuple<std::string, uint8_t, bool>, KeyDecoder> decoders;
  const auto id = std::make_tuple(terminal, backspace, utf8);
  if (auto found = decoders.find(id); found != decoders.end()) return found->second;
  const TerminfoEntry entry(terminal.c_str(), STDOUT_FILENO);
  // The lambda refers to the local entry, while a copy of the decoder lives on in the map after
  // the entry is gone. The terminfo strings therefore have to be looked up during construction; a
  // lookup put off until decode() would use a dead object.
  const KeyDecoder decoder([&](const std::string& name) { return entry.string(name.c_str()); }, backspace, utf8);
  return decoders.emplace(id, decoder).first->second;
}

// As the key reader does: whole sequences at once, then the Esc delay ends.
std::vector<Key> decode_all(const KeyDecoder& decoder, std::string_view bytes) {
  std::vector<Key> keys;
  while (!bytes.empty()) {
    // The second argument tells the decoder whether the wait for more bytes is over. Asking with
    // false first gives a longer sequence its chance; true follows only when the decoder wants
    // more than there is. For a lone ESC the first answer is NEED_MORE and the second is the Esc
    // key.
    Decoded decoded = decoder.decode(bytes, false);
    if (decoded.kind == Decoded::NEED_MORE) decoded = decoder.decode(bytes, true);
    if (decoded.kind == Decoded::NEED_MORE) break;  // a character still lacking bytes
    EXPECT_GE(decoded.length, 1u) << testing::PrintToString(bytes);
    EXPECT_LE(decoded.length, bytes.size()) << testing::PrintToString(bytes);
    // The expectations above record a failure but do not leave the function. Without this break a
    // length of 0 would loop forever, and remove_prefix past the end is undefined.
    if (decoded.length == 0 || decoded.length > bytes.size()) break;
    // Other kinds consume their bytes and add no key, so a dropped sequence leaves the list as it
    // was.
    if (decoded.kind == Decoded::KEY) keys.push_back(decoded.key);
    bytes.remove_prefix(decoded.length);
  }
  return keys;
}

// Lets a test write keys({8, 14}) for a list of exactly one key.
std::vector<Key> keys(Key key) { return {key}; }

// Turns a row into what decode_all returns for it: one key, or an empty list where the sequence
// has to vanish without typing anything.
std::vector<Key> expected(const Sent& sent) {
  return sent.key ? std::vector<Key>{*sent.key} : std::vector<Key>{};
}

// Bytes that mean the same on every terminal.
const Sent COMMON[] = {
    {"Esc alone", "\x1b", Key{27, 1}},
    {"Enter", "\r", Key{13, 28}},
    {"Tab", "\t", Key{9, 15}},
    {"Ctrl-J", "\n", Key{10, 36}},
    {"Space", " ", Key{32, 57}},
    {"Backspace", "\x7f", Key{8, 14}},
    {"Ctrl-H", "\b", Key{8, 35}},
    {"Ctrl-A", "\x01", Key{1, 30}},
    {"Ctrl-C", "\x03", Key{3, 46}},
    {"Ctrl-Q", "\x11", Key{17, 16}},
    {"Ctrl-S", "\x13", Key{19, 31}},
    {"Ctrl-V", "\x16", Key{22, 47}},
    {"Ctrl-W", "\x17", Key{23, 17}},
    {"Ctrl-Z", "\x1a", Key{26, 44}},
    {"Ctrl-backslash", "\x1c", Key{28, 43}},
    {"Alt-A", "\x1b" "a", Key{0, 30}},
    {"Alt-X upper case", "\x1bX", Key{0, 45}},
    {"Alt-O, no SS3 following", "\x1bO", Key{0, 24}},
    // Desktops take F1 and F10 for themselves: Alt and a digit stand in.
    {"Alt-1 as F1", "\x1b" "1", Key{0, 59}},
    {"Alt-5 as F5", "\x1b" "5", Key{0, 63}},
    {"Alt-0 as F10", "\x1b" "0", Key{0, 68}},
    {"Alt-minus", "\x1b-", Key{0, 130}},
    {"a", "a", Key{'a', 30}},
    {"Z", "Z", Key{'Z', 44}},
    {"5", "5", Key{'5', 6}},
    {"percent", "%", Key{'%', 6}},
    {"tilde", "~", Key{'~', 41}},
    {"slash", "/", Key{'/', 53}},
    {"backslash", "\\", Key{'\\', 43}},
    {"e acute in UTF-8", "\xc3\xa9", Key{0x82, 0}},
    {"box corner in UTF-8", "\xe2\x95\x94", Key{0xC9, 0}},
    {"euro sign, not in the code page", "\xe2\x82\xac", std::nullopt},
    {"one half in UTF-8", "\xc2\xbd", Key{0xAB, 0}},
    {"U umlaut in UTF-8", "\xc3\x9c", Key{0x9A, 0}},
    {"inverse circle, the glyph of a line feed, is no line feed", "\xe2\x97\x99", std::nullopt},
    {"right arrow, the glyph of Ctrl-Z, is no Ctrl-Z", "\xe2\x86\x92", std::nullopt},
    {"Shift-F1 as SS3 with a modifier", "\x1bO2P", Key{0, 84}},
    {"Shift-F3 as SS3 with 1;2", "\x1bO1;2R", Key{0, 86}},
    {"Ctrl-F4 as SS3 with a modifier", "\x1bO5S", Key{0, 97}},
    {"F1 of the Linux console", "\x1b[[A", Key{0, 59}},
    {"F5 of the Linux console", "\x1b[[E", Key{0, 63}},
    {"an unknown Linux console form", "\x1b[[Z", std::nullopt},
    {"a terminal's reply to a query", "\x1b[?64;1;2c", std::nullopt},
    {"focus in", "\x1b[I", std::nullopt},
    {"with an intermediate byte", "\x1b[1 q", std::nullopt},
    {"an unknown SS3 key", "\x1bOz", std::nullopt},
    {"an unknown SS3 key with a modifier", "\x1bO2z", std::nullopt},
};

// xterm's keys with its cursor keys in normal mode (the program never asks
// for application mode). tmux sends the same modified forms whatever TERM says.
const Sent XTERM[] = {
    {"F1", "\x1bOP", Key{0, 59}},
    {"F4", "\x1bOS", Key{0, 62}},
    {"F5", "\x1b[15~", Key{0, 63}},
    {"F10", "\x1b[21~", Key{0, 68}},
    {"Shift-F1", "\x1b[1;2P", Key{0, 84}},
    {"Shift-F5", "\x1b[15;2~", Key{0, 88}},
    {"Shift-F7", "\x1b[18;2~", Key{0, 90}},
    {"Shift-F10", "\x1b[21;2~", Key{0, 93}},
    {"Ctrl-F1", "\x1b[1;5P", Key{0, 94}},
    {"Ctrl-F5", "\x1b[15;5~", Key{0, 98}},
    {"Ctrl-F10", "\x1b[21;5~", Key{0, 103}},
    {"Alt-F1", "\x1b[1;3P", Key{0, 104}},
    {"Alt-F4", "\x1b[1;3S", Key{0, 107}},
    {"Alt-F10", "\x1b[21;3~", Key{0, 113}},
    {"PgUp", "\x1b[5~", Key{0, 73}},
    {"PgDn", "\x1b[6~", Key{0, 81}},
    {"Ins", "\x1b[2~", Key{0, 82}},
    {"Del", "\x1b[3~", Key{0, 83}},
    {"Up", "\x1b[A", Key{0, 72}},
    {"Down", "\x1b[B", Key{0, 80}},
    {"Right", "\x1b[C", Key{0, 77}},
    {"Left", "\x1b[D", Key{0, 75}},
    {"Up, application mode", "\x1bOA", Key{0, 72}},
    {"Ctrl-Home", "\x1b[1;5H", Key{0, 119}},
    {"Ctrl-End", "\x1b[1;5F", Key{0, 117}},
    {"Ctrl-PgDn", "\x1b[6;5~", Key{0, 118}},
    {"Shift-Tab", "\x1b[Z", Key{0, 15}},
    {"Shift-Up is Up, as on a PC", "\x1b[1;2A", Key{0, 72}},
    {"Ctrl-Shift-F1", "\x1b[1;6P", std::nullopt},
    {"Alt-Home", "\x1b[1;3H", std::nullopt},
    {"F11", "\x1b[23~", Key{0, 133}},
    {"F12", "\x1b[24~", Key{0, 134}},
    {"Shift-F11, which the PC keyboard does not report", "\x1b[23;2~", std::nullopt},
};

// xterm's modifier parameter m holds the modifiers as the bits of m - 1,
// whatever the terminal. Shift beside Ctrl leaves a cursor key as it is;
// any other combination has no PC key.
const Sent MODIFIERS[] = {
    {"Ctrl-Shift-Home is Ctrl-Home", "\x1b[1;6H", Key{0, 119}},
    {"Ctrl-Shift-End is Ctrl-End", "\x1b[1;6F", Key{0, 117}},
    {"Ctrl-Shift-PgDn is Ctrl-PgDn", "\x1b[6;6~", Key{0, 118}},
    {"Ctrl-Shift-Right is Ctrl-Right", "\x1b[1;6C", Key{0, 116}},
    {"F5 with the parameter of no modifier", "\x1b[15;1~", Key{0, 63}},
    {"Up with the parameter of no modifier", "\x1b[1;1A", Key{0, 72}},
    {"Ctrl-F2 as SS3 with 1;5", "\x1bO1;5Q", Key{0, 95}},
    {"Ctrl-Shift-F5", "\x1b[15;6~", std::nullopt},
    {"Alt-Shift-F1", "\x1b[1;4P", std::nullopt},
    {"Ctrl-Alt-F1", "\x1b[1;7P", std::nullopt},
    {"Ctrl-Alt-Home", "\x1b[1;7H", std::nullopt},
    {"Meta-F1", "\x1b[1;9P", std::nullopt},
    {"Meta-Ctrl-Home", "\x1b[1;13H", std::nullopt},
    {"Ctrl-Shift-F1 as SS3", "\x1bO6P", std::nullopt},
    {"a modifier parameter of 0", "\x1b[1;0P", std::nullopt},
    {"a modifier parameter that is no number", "\x1b[1;5:1P", std::nullopt},
    {"a third parameter", "\x1b[1;5;2P", std::nullopt},
    {"a letter key with a number other than 1", "\x1b[2;5H", std::nullopt},
    {"a numbered key no table names", "\x1b[99;5~", std::nullopt},
};

// Kept apart from XTERM because tmux-256color and screen are tested with that table too, but with
// other bytes for these two keys.
const Sent XTERM_HOME_END[] = {
    {"Home", "\x1b[H", Key{0, 71}},
    {"End", "\x1b[F", Key{0, 79}},
    {"Home, application mode", "\x1bOH", Key{0, 71}},
    {"End, application mode", "\x1bOF", Key{0, 79}},
};

// tmux and GNU screen send vt220 forms for Home and End.
const Sent TMUX_HOME_END[] = {
    {"Home", "\x1b[1~", Key{0, 71}},
    {"End", "\x1b[4~", Key{0, 79}},
};

// The Linux console sends no modifiers: Ctrl-F1 to Ctrl-F10, Alt-F1 to
// Alt-F10 (which switch consoles), Ctrl-Home, Ctrl-End and Ctrl-PgDn
// cannot be typed there. Its Shift-F1 to Shift-F10 are kf11 to kf20.
const Sent LINUX_CONSOLE[] = {
    {"F1", "\x1b[[A", Key{0, 59}},
    {"F5", "\x1b[[E", Key{0, 63}},
    {"F6", "\x1b[17~", Key{0, 64}},
    {"F10", "\x1b[21~", Key{0, 68}},
    {"Shift-F1", "\x1b[23~", Key{0, 84}},
    {"Shift-F2", "\x1b[24~", Key{0, 85}},
    {"Shift-F3", "\x1b[25~", Key{0, 86}},
    {"Shift-F5", "\x1b[28~", Key{0, 88}},
    {"Shift-F7", "\x1b[31~", Key{0, 90}},
    {"Shift-F10", "\x1b[34~", Key{0, 93}},
    {"Home", "\x1b[1~", Key{0, 71}},
    {"End", "\x1b[4~", Key{0, 79}},
    {"PgUp", "\x1b[5~", Key{0, 73}},
    {"PgDn", "\x1b[6~", Key{0, 81}},
    {"Ins", "\x1b[2~", Key{0, 82}},
    {"Del", "\x1b[3~", Key{0, 83}},
    {"Up", "\x1b[A", Key{0, 72}},
    {"Left", "\x1b[D", Key{0, 75}},
    {"Shift-Tab", "\x1b\t", Key{0, 15}},
};

// The spans let tables of different lengths stand in one list. They do not own the rows, which is
// why the tables are arrays at namespace scope.
struct TerminalCase {
  const char* terminal;
  std::vector<std::span<const Sent>> tables;
};

// Runs each terminal through the shared tables and its own. Linux leaves out XTERM because the two
// disagree on the same bytes: ESC [ 23 ~ is F11, scan 133, on xterm, but Shift-F1, scan 84, on the
// Linux console. Only the terminfo entry can tell them apart.
TEST(KeyDecoder, DecodesWhatEachTerminalSends) {
  const TerminalCase terminals[] = {
      {"xterm", {COMMON, XTERM, MODIFIERS, XTERM_HOME_END}},
      {"tmux-256color", {COMMON, XTERM, MODIFIERS, TMUX_HOME_END}},
      {"screen", {COMMON, XTERM, MODIFIERS, TMUX_HOME_END}},
      {"linux", {COMMON, LINUX_CONSOLE, MODIFIERS}},
  };
  for (const TerminalCase& terminal : terminals) {
    const KeyDecoder& decoder = decoder_for(terminal.terminal);
    for (const std::span<const Sent> table : terminal.tables) {
      for (const Sent& sent : table) {
        // Whole lists are compared, so a right key followed by a stray character from the
        // sequence's tail fails as well.
        EXPECT_EQ(decode_all(decoder, sent.bytes), expected(sent)) << terminal.terminal << ": " << sent.name;
      }
    }
  }
}

// The erase character decides which byte is Backspace. With 127, the byte 8 is Ctrl-H with scan
// 35; with 8, the same byte is Backspace with scan 14, and 127 is free to mean Del.
TEST(KeyDecoder, BackspaceFollowsTheEraseCharacter) {
  const KeyDecoder& decoder = decoder_for("xterm", 8);
  EXPECT_EQ(decode_all(decoder, "\b"), keys({8, 14}));
  // With Backspace on ^H, DEL comes from the Delete key.
  EXPECT_EQ(decode_all(decoder, "\x7f"), keys({0, 83}));
}

// Each of these is the beginning of something longer, so the decoder must hold it while more may
// come and settle it once the wait is over. ESC [ [ is held on tmux-256color as well, not only on
// the console that sends it.
TEST(KeyDecoder, WaitsForTheRestOfASequence) {
  const std::pair<const char*, std::string_view> partial[] = {
      {"xterm", "\x1b"},  {"xterm", "\x1b["},      {"xterm", "\x1b[1;5"}, {"xterm", "\x1bO"},
      {"xterm", "\x1bO2"}, {"xterm", "\x1bO1;2"}, {"linux", "\x1b[["},   {"tmux-256color", "\x1b[["},
  };
  for (const auto& [terminal, bytes] : partial) {
    const KeyDecoder& decoder = decoder_for(terminal);
    EXPECT_EQ(decoder.decode(bytes, false).kind, Decoded::NEED_MORE) << terminal << testing::PrintToString(bytes);
    // Asks only that there is a decision. Which one depends on the bytes: a lone ESC becomes Esc
    // and ESC O becomes Alt-O, while a cut ESC [ sequence is dropped.
    EXPECT_NE(decoder.decode(bytes, true).kind, Decoded::NEED_MORE) << terminal << testing::PrintToString(bytes);
  }
}

// A character split across reads is never cut by time.
TEST(KeyDecoder, WaitsForTheRestOfACharacterHoweverLate) {
  // In UTF-8 the lead byte tells the length: 0xC3 begins two bytes and 0xE2 three. Each of these
  // lacks at least one, so the answer stays NEED_MORE even with true, unlike that for a cut escape
  // sequence.
  for (const std::string_view bytes : {"\xc3", "\xe2\x95", "\xe2"}) {
    EXPECT_EQ(decoder_for("xterm").decode(bytes, true).kind, Decoded::NEED_MORE) << testing::PrintToString(bytes);
  }
}

// Tests the reported lengths as much as the keys. A length too great would swallow the next key;
// one too small would type the end of a sequence as text.
TEST(KeyDecoder, SplitsBytesThatArriveTogether) {
  struct Together {
    std::string_view name;
    std::string_view bytes;
    std::vector<Key> keys;
  };
  // In ESC O 2 P 2 P the first four bytes are Shift-F1, and the second 2 and P are plain text. In
  // ESC [ 1 ; CR a the CR cannot belong to the sequence, so the first four bytes are dropped, then
  // Enter and a are read as usual.
  const Together cases[] = {
      {"Esc, then Up", "\x1b\x1b[A", {Key{27, 1}, Key{0, 72}}},
      {"F1, then x", "\x1bOPx", {Key{0, 59}, Key{'x', 45}}},
      {"an unknown sequence is dropped whole", "\x1b[99;9~a", {Key{'a', 30}}},
      {"a cut sequence is dropped, the rest read on", "\x1b[1;\ra", {Key{13, 28}, Key{'a', 30}}},
      {"a sequence cut by the next one", "\x1b[1;2\x1b[A", {Key{0, 72}}},
      {"a cut SS3 sequence", "\x1bO1;\ra", {Key{13, 28}, Key{'a', 30}}},
      {"Esc O before a control character is Alt-O", "\x1bO\r", {Key{0, 24}, Key{13, 28}}},
      {"an unknown SS3 sequence is dropped whole", "\x1bO2zx", {Key{'x', 45}}},
      {"bytes out of order still belong to the sequence", "\x1b[1 2~x", {Key{'x', 45}}},
      {"the Linux console's F1, then A", "\x1b[[AA", {Key{0, 59}, Key{'A', 30}}},
      {"Shift-F1 as SS3, then text", "\x1bO2P2P", {Key{0, 84}, Key{'2', 3}, Key{'P', 25}}},
      {"a character cut by another byte is dropped", "\xc3" "a", {Key{'a', 30}}},
      {"a character cut by Esc", "\xc3\x1b", {Key{27, 1}}},
  };
  const KeyDecoder& decoder = decoder_for("xterm");
  for (const Together& c : cases) EXPECT_EQ(decode_all(decoder, c.bytes), c.keys) << c.name;
}

// 0xE9 is a lead byte in UTF-8 and a letter in Latin-1. With utf8 false it gives no key, and the x
// behind it must still arrive.
TEST(KeyDecoder, TextOutsideUtf8IsDropped) {
  const KeyDecoder& decoder = decoder_for("xterm", 127, false);
  EXPECT_EQ(decode_all(decoder, "\xe9x"), keys({'x', 45}));
}

// Random bytes, as a noisy line or a confused terminal may send them: every
// answer consumes some of the input, and only a character still lacking
// bytes waits once the delay has passed.
TEST(KeyDecoder, RandomBytesAreAlwaysConsumed) {
  // The fixed seed gives the same bytes on every run, since the standard prescribes the output of
  // mt19937; a failing round can be repeated.
  std::mt19937 random(20240611);
  // Gives 0 to n - 1, so n must not be 0.
  auto roll = [&](unsigned n) { return static_cast<unsigned>(random() % n); };
  const KeyDecoder& decoder = decoder_for("xterm");
  for (int round = 0; round < 20000; ++round) {
    // Between 1 and 12 bytes: empty input could not meet the demand that something is consumed.
    std::string bytes(1 + roll(12), '\0');
    // A quarter of the bytes are made ESC on purpose. Drawn evenly from 256 values, sequences
    // would be too rare to test much.
    for (char& byte : bytes) byte = static_cast<char>(roll(4) == 0 ? '\x1b' : roll(256));
    for (const bool complete : {false, true}) {
      const Decoded decoded = decoder.decode(bytes, complete);
      if (decoded.kind == Decoded::NEED_MORE) {
        // With complete set, waiting is allowed only behind a UTF-8 lead byte. These start at
        // 0xC2, as 0xC0 and 0xC1 could begin nothing but overlong forms. Without the cast a signed
        // char would hold 0xC3 as a negative number and fail the comparison.
        EXPECT_TRUE(!complete || static_cast<uint8_t>(bytes[0]) >= 0xC2) << testing::PrintToString(bytes);
        continue;
      }
      EXPECT_GE(decoded.length, 1u) << testing::PrintToString(bytes);
      EXPECT_LE(decoded.length, bytes.size()) << testing::PrintToString(bytes);
    }
  }
}

// Text mixed at random with control sequences, known or not, some of them cut
// off where a read ends and the delay passes: exactly the text is typed.
TEST(KeyDecoder, NoByteOfAnEscapeSequenceIsTyped) {
  std::mt19937 random(20240612);
  auto roll = [&](unsigned n) { return static_cast<unsigned>(random() % n); };
  // Both ends are included: pick(1, 26) adds roll(26), which is 0 to 25, to 1.
  auto pick = [&](int low, int high) { return static_cast<char>(low + static_cast<int>(roll(static_cast<unsigned>(high - low + 1)))); };
  // Builds a sequence in the standard order: introducer, up to four parameter bytes, up to two
  // intermediate bytes, one final byte. A cut one stops before the final byte, so whatever comes
  // next decides how it ends.
  auto sequence = [&](bool cut) {
    std::string bytes = roll(2) ? "\x1b[" : "\x1bO";
    for (unsigned n = roll(5); n > 0; --n) bytes += pick(0x30, 0x3F);
    for (unsigned n = roll(3); n > 0; --n) bytes += pick(0x20, 0x2F);
    if (cut) return bytes;
    bytes += pick(0x40, 0x7E);
    // The Linux console's "ESC [ [" takes one more byte.
    if (bytes == "\x1b[[") bytes += pick(0x40, 0x7E);
    return bytes;
  };
  for (const char* terminal : {"xterm", "tmux-256color", "linux"}) {
    const KeyDecoder& decoder = decoder_for(terminal);
    for (int round = 0; round < 2000; ++round) {
      // Both lists grow over the four reads of a round and are compared once at its end, so a key
      // lost or added in one read shows even when the next reads are right.
      std::vector<Key> typed_expected;
      std::vector<Key> typed;
      for (int read = 0; read < 4; ++read) {
        std::string bytes;
        bool read_ends = false;
        for (unsigned token = roll(6); token > 0 && !read_ends; --token) {
          switch (roll(4)) {
            case 0: {
              const char c = pick(0x20, 0x7E);
              bytes += c;
              // Only characters are compared here, so both lists carry scan 0.
              typed_expected.push_back({static_cast<uint8_t>(c), 0});
              break;
            }
            case 1:
              bytes += "\xc3\xa9";  // e acute
              typed_expected.push_back({0x82, 0});
              break;
            case 2:
              // Stops at 26 because 27 is ESC, which would take the text after it into a sequence.
              // The keys of these bytes are below 32 and are filtered out below.
              bytes += pick(1, 26);
              break;
            default:
              // A cut sequence ends the read, or is ended by a control character.
              const bool cut = roll(4) == 0;
              bytes += sequence(cut);
              if (cut && roll(2)) {
                bytes += '\r';
              } else {
                // Without a control character behind it, a cut sequence must be the last thing in
                // its read. A letter of text appended to it would become its final byte and
                // rightly not be typed.
                read_ends = cut;
              }
              break;
          }
        }
        // Each read is decoded by itself to the end, which stands for the delay passing between
        // reads.
        for (const Key& key : decode_all(decoder, bytes)) {
          // Leaves out control characters and the keys whose character is 0, such as cursor keys
          // or the Alt-O that a bare ESC O turns into. What remains has to be the text.
          if (key.ch >= 32) typed.push_back({key.ch, 0});
        }
      }
      // Stops at the first round that differs, as the seed leads back to it.
      ASSERT_EQ(typed, typed_expected) << terminal << " round " << round;
    }
  }
}

}  // namespace
}  // namespace tolvek
