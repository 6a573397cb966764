// edit_line: the one editor of every typed line, record lines and prompt
// answers alike. The caller's string is the text itself, kept current after
// every key, so whatever ends the edit (a returned key, a jump made by a
// routine called here) leaves the text as edited so far.
#include "dialog/line_editor.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "dialog/key_maps.h"
#include "dialog/program_policy.h"
#include "dialog/status_line.h"
#include "os/module_profile.h"
#include "screen/drawing.h"
#include "screen/pc_keys.h"
#include "screen/screen_settings.h"
#include "screen/video.h"

namespace tolvek {

void reset_editor_state() {
  ctrl_macros() = {};
  ctrl_macros_typed() = true;
  shift_state() = 0;
  current_column() = 0;
}

namespace {


struct ScanRange {
  uint8_t first, last;
};

// Keys without a character that hand the edit back to the caller.
constexpr ScanRange ENDING_SCANS[] = {
    {72, 73},    // Up, PgUp
    {80, 81},    // Down, PgDn
    {91, 91},    // Shift-F8
    {94, 113},   // Ctrl-F1 to Ctrl-F10, Alt-F1 to Alt-F10
    {117, 119},  // Ctrl-End, Ctrl-PgDn, Ctrl-Home
};

constexpr int INDICATOR_ROW = 24;
constexpr int INDICATOR_COLUMN = 66;
constexpr int PROMPT_ROW = 24;
constexpr int LAST_SCREEN_COLUMN = 79;

bool ends_edit(uint8_t scan) {
  return std::any_of(std::begin(ENDING_SCANS), std::end(ENDING_SCANS),
                     [scan](const ScanRange& r) { return scan >= r.first && scan <= r.last; });
}

// The macro text k a Ctrl-letter key types, or nothing when the key is no
// such letter. The scan code must match, so Backspace, Tab and Enter, which
// share their character codes with Ctrl-H, Ctrl-I and Ctrl-M, never count.
std::optional<int> ctrl_macro_of(Key key) {
  if (key.ch < 1 || key.ch > 26) return std::nullopt;
  const char letter = static_cast<char>('A' + key.ch - 1);
  const size_t k = CTRL_MACRO_LETTERS.find(letter);
  if (k == std::string_view::npos || key.scan != scan_code_of(letter)) return std::nullopt;
  return static_cast<int>(k);
}

// A line feed or a Ctrl-Z stored in a record line would split the line or end
// the file when the collection is next read, losing the records after it.
constexpr std::string_view RECORD_FILE_BREAKERS = "\n\x1a";

bool typable_at_end(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code >= 33 && code <= 126;
}

class LineEdit {
 public:
  LineEdit(std::string& text, int width, int row, int column, int start, LineRules rules)
      : text_(text), width_(std::max(width, 0)), row_(row), column_(column), rules_(rules) {
    if (text_.size() > static_cast<size_t>(width_)) text_.resize(static_cast<size_t>(width_));
    position_ = edit_start(text_, width_, start);
    replace_offered_ = rules_.first_key_replaces && position_ == 0;
    show_indicators();
    put_text(text_, row_, column_, ENTRY_DATA);
  }

  int run() {
    for (;;) {
      // Kept current before every key, so it holds the final position
      // however the edit ends.
      current_column() = static_cast<int16_t>(position_);
      show_position();
      set_cursor(screen_cell(row_), screen_cell(column_ + position_));
      const Key key = read_key();
      shift_state() = read_shift_state();
      show_indicators();
      if (const std::optional<int> ending = handle(key)) return finish(*ending);
    }
  }

 private:
  int length() const { return static_cast<int>(text_.size()); }
  int pad_entry() const { return row_ == PROMPT_ROW ? ENTRY_HELP : ENTRY_LABEL; }

  static uint8_t screen_cell(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

  void show_position() const {
    if (row_ < INDICATOR_ROW) show_char_column(position_);
  }

  // The text from position p to its end, as it now reads.
  void draw_from(int p) const {
    put_text(std::string_view(text_).substr(static_cast<size_t>(p)), row_, column_ + p, ENTRY_DATA);
  }
  void draw_char(int p) const {
    put_text(std::string_view(text_).substr(static_cast<size_t>(p), 1), row_, column_ + p, ENTRY_DATA);
  }
  void draw_pad(int p, int count) const { fill_span(row_, column_ + p, count, pad_entry()); }

  // Stores c at position p, at most one past the end.
  void store(int p, char c) {
    if (p < length()) {
      text_[static_cast<size_t>(p)] = c;
    } else {
      text_.push_back(c);
    }
  }

  // The key value that ended the edit, or nothing while it goes on.
  std::optional<int> handle(Key key) {
    const bool first_key = std::exchange(replace_offered_, false);
    switch (take_key(key, KeyContext::line_editor)) {
      case KeyUse::done:
        return std::nullopt;
      case KeyUse::leave:
        program_key_ = key;
        return key.scan;
      case KeyUse::none:
        break;
    }
    if (first_key && types_text(key)) {
      draw_pad(0, length());
      text_.clear();
    }
    if (const std::optional<int> k = ctrl_macro_of(key)) {
      const std::string& macro = ctrl_macros()[static_cast<size_t>(*k)];
      if (ctrl_macros_typed()) {
        type_macro(macro);
      } else if (!macro.empty()) {
        show_status_message(MessageId::macros_not_yours);
      }
      return std::nullopt;
    }
    if (key.ch != 0) {
      if (key.ch == KEY_ENTER || key.ch == KEY_ESC) return key.ch;
      if (rules_.undo_keys_end && is_undo_key(key)) return key.ch;
      if (repeat_fill(static_cast<char>(key.ch))) return std::nullopt;
    } else {
      if (ends_edit(key.scan) || std::ranges::find(rules_.also_ending, key.scan) != rules_.also_ending.end()) {
        return key.scan;
      }
      function_key(key.scan);
    }
    tab_or_typed(key);
    return std::nullopt;
  }

  // A character, or a Ctrl-letter text that would type something.
  static bool types_text(Key key) {
    if (const std::optional<int> k = ctrl_macro_of(key)) {
      return ctrl_macros_typed() && !ctrl_macros()[static_cast<size_t>(*k)].empty();
    }
    return key.ch >= KEY_SPACE;
  }

  static bool is_undo_key(Key key) {
    return (key.ch == KEY_CTRL_Z && key.scan == scan_code_of('Z')) ||
           (key.ch == KEY_CTRL_Y && key.scan == scan_code_of('Y'));
  }

  void type_macro(std::string_view macro) {
    macro = macro.substr(0, static_cast<size_t>(width_));
    macro = macro.substr(0, macro.find_first_of(RECORD_FILE_BREAKERS));
    size_t keep = macro.size();
    while (keep > 1 && !typable_at_end(macro[keep - 1])) --keep;
    // Always overwrites, whatever the Insert state.
    for (const char c : macro.substr(0, keep)) {
      if (position_ >= width_) break;
      store(position_, c);
      draw_char(position_);
      ++position_;
    }
  }

  // A text beginning with a backslash, with the cursor just after it, is
  // filled with the next key's character, control characters included.
  bool repeat_fill(char c) {
    if (text_.empty() || text_[0] != '\\' || position_ != 1 ||
        RECORD_FILE_BREAKERS.find(c) != std::string_view::npos) {
      return false;
    }
    text_.assign(static_cast<size_t>(width_), c);
    draw_from(0);
    position_ = width_;
    return true;
  }

  // Keys without a character that act here; none ends the edit.
  void function_key(uint8_t scan) {
    switch (scan) {
      case SCAN_HOME:
        position_ = 0;
        break;
      case SCAN_LEFT:
        if (position_ > 0) --position_;
        break;
      case SCAN_RIGHT:
        if (position_ < width_) {
          if (position_ >= length()) text_.push_back(' ');
          ++position_;
          draw_char(position_ - 1);
        }
        break;
      case SCAN_END:
        position_ = length();
        break;
      case SCAN_DEL:
        if (position_ < length()) {
          text_.erase(static_cast<size_t>(position_), 1);
          draw_from(position_);
          draw_pad(length(), 1);
        }
        break;
      case SCAN_SHIFT_F6:
        text_.resize(static_cast<size_t>(position_));
        text_.resize(static_cast<size_t>(width_), ' ');
        draw_from(position_);
        position_ = width_;
        break;
      case SCAN_SHIFT_F9:
        draw_pad(position_, length() - position_);
        text_.resize(static_cast<size_t>(position_));
        break;
      case SCAN_SHIFT_F10:
        draw_pad(0, length());
        text_.clear();
        position_ = 0;
        break;
      default:
        break;
    }
  }

  void tab_or_typed(Key key) {
    if (key.ch == KEY_TAB || (key.ch == 0 && key.scan == SCAN_TAB)) {
      tab(key.ch == KEY_TAB);
    } else if (key.ch == KEY_BACKSPACE) {
      backspace();
    } else if (key.ch >= KEY_SPACE) {  // code page 437 letters and signs above 127 too
      type_char(static_cast<char>(key.ch));
    }
  }

  // Tab passes over a stop in the column just right of the cursor; Shift-Tab
  // takes the nearest stop left of it.
  void tab(bool forward) {
    const int cursor = column_ + position_;
    int stop = 0;
    if (forward) {
      for (int c = cursor + 2; c <= LAST_SCREEN_COLUMN && stop == 0; ++c) {
        if (module_profile().tab_stop(c) != 0) stop = c;
      }
    } else {
      for (int c = std::min(cursor - 1, LAST_SCREEN_COLUMN); c >= 1 && stop == 0; --c) {
        if (module_profile().tab_stop(c) != 0) stop = c;
      }
    }
    const int i = stop - column_;
    if (stop == 0 || i < 1 || i >= width_) return;
    // The padding is not drawn: those cells go on showing the pad character.
    if (i > length()) text_.resize(static_cast<size_t>(i), ' ');
    position_ = i;
  }

  void backspace() {
    if (length() == 0 || position_ == 0) return;
    if (position_ == length()) {
      text_.pop_back();
      draw_pad(length(), 1);
    } else {
      text_[static_cast<size_t>(position_)] = ' ';
      draw_char(position_);
    }
    --position_;
  }

  void type_char(char c) {
    if (position_ >= width_) return;
    if (shift_state() & SHIFT_INSERT) {
      text_.insert(static_cast<size_t>(position_), 1, c);
      // In a full field the last character is pushed out.
      if (length() > width_) text_.pop_back();
      draw_from(0);
    } else {
      store(position_, c);
      draw_char(position_);
    }
    ++position_;
  }

  // The program acts on its keys once the edit is over.
  int finish(int ending) {
    if (program_key_) act_on_key(*program_key_, KeyContext::line_editor);
    return ending;
  }

  std::string& text_;
  const int width_;
  const int row_;
  const int column_;
  const LineRules rules_;
  int position_ = 0;
  bool replace_offered_ = false;  // until the first key
  std::optional<Key> program_key_;  // the key of the program's that ended the edit
};

}  // namespace

int edit_start(std::string_view text, int width, int start) {
  const int length = static_cast<int>(text.size());
  if (module_profile().cursor_mode() != CursorMode::text_end) return std::clamp(start, 0, length);
  // At the end; on the last character of a full field, not past it.
  return length == width && width > 0 ? width - 1 : length;
}

void show_char_column(int p) {
  put_text_reversed("  ", INDICATOR_ROW, INDICATOR_COLUMN, ENTRY_DATA);
  put_text_reversed(std::to_string(p + 1), INDICATOR_ROW, INDICATOR_COLUMN, ENTRY_DATA);
}

int edit_line(std::string& text, int width, int row, int column, int start, LineRules rules) {
  return LineEdit(text, width, row, column, start, rules).run();
}

}  // namespace tolvek
