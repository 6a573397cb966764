// The one routine through which every typed line goes, and the prompts on
// the bottom two rows built on it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tolvek {

inline constexpr int CTRL_MACRO_COUNT = 19;
// The Ctrl letter whose key types ctrl_macros[i].
inline constexpr std::string_view CTRL_MACRO_LETTERS = "ABCDEFGJKLNPQRSTUVW";
static_assert(CTRL_MACRO_LETTERS.size() == CTRL_MACRO_COUNT);

// What the editor keeps between edits: the texts the Ctrl-letter keys type
// (from QOMACT.HLP), the keyboard's shift state as last read, and the cursor
// column at which the latest edit ended.
std::array<std::string, CTRL_MACRO_COUNT>& ctrl_macros();
// False while the texts come from a QOMACT.HLP that is not the user's own:
// a Ctrl letter then types nothing, and says why.
bool& ctrl_macros_typed();
uint16_t& shift_state();
int16_t& current_column();
void reset_editor_state();

// What a kind of line does beyond the keys every line shares.
struct LineRules {
  // Ctrl-Z and Ctrl-Y end the edit (record fields).
  bool undo_keys_end = false;
  // A text offered with the cursor at its start is replaced by the first
  // character or Ctrl-letter text typed; any other first key keeps it.
  bool first_key_replaces = false;
  // These scan codes end it as well (the keys of one screen).
  std::span<const uint8_t> also_ending = {};
};

// Edits text in place at (row, column), at most width characters; returns
// the key value that ended the edit (character code, else scan code).
int edit_line(std::string& text, int width, int row, int column, int start, LineRules rules = {});
// The position edit_line starts at on text (already within width) when
// asked to start at `start`; the cursor mode may put it at the end instead.
int edit_start(std::string_view text, int width, int start);
// The column of position p (from 0) after "Char:" on row 24.
void show_char_column(int p);

}  // namespace tolvek
