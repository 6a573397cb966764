/*
 * Draws the keyboard indicators on row 0 and the two key maps. The indicators show the shift state
 * last stored for the line editor and do not query the keyboard themselves. The Ctrl map lists the
 * editor's current texts beside their letters, while the Alt-F map takes its descriptions and
 * commands from the module profile. Both maps paint over a cleared area, so the order of the
 * drawing calls matters.
 */
#include "dialog/key_maps.h"

#include <string>
#include <string_view>

#include "dialog/line_editor.h"
#include "dialog/status_line.h"
#include "dialog/version_box.h"
#include "os/module_profile.h"
#include "screen/console.h"
#include "screen/drawing.h"
#include "screen/screen_settings.h"

namespace tolvek {

namespace {


// The literal is split because C is a hex digit and would otherwise be read as part of the escape
// before it.
constexpr std::string_view CTRL_MAP_TITLE = "\xd5\xcd\xcd" "Ctrl-Keys ";  // ╒══Ctrl-Keys
constexpr std::string_view CTRL_MAP_POINTER = "\xc0\x10";                 // └►

struct Heading {
  int column;
  std::string_view text;
};

// ─Keys──, ───────────Descriptions───────────, ─────────────Commands─────────────
constexpr Heading ALT_F_HEADINGS[] = {
    {1, "\xc4Keys\xc4\xc4"},
    {9, "\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4"
        "Descriptions"
        "\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4"},
    {44, "\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4"
         "Commands"
         "\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4"},
};

struct Indicator {
  uint8_t bit;
  int column;
  std::string_view on, off;
};

constexpr Indicator INDICATORS[] = {
    {SHIFT_INSERT, 62, "Ins", "Ovr"},
    {SHIFT_CAPS_LOCK, 66, "Caps", "NCap"},
    {SHIFT_NUM_LOCK, 71, "Num On", "Num Off"},
};

// A lone blank is how an unset text is stored.
bool is_defined(const std::string& text) { return !text.empty() && text != " "; }

}  // namespace

void show_indicators() {
  // Blanks columns 61 to 78 first: "Num On" is one character shorter than "Num Off" and would
  // leave its last f at column 77.
  fill_chars(0, 61, screen_settings().character(ENTRY_TITLE), 18);
  for (const Indicator& i : INDICATORS) {
    put_text((shift_state() & i.bit) ? i.on : i.off, 0, i.column, ENTRY_TITLE);
  }
}

int show_ctrl_key_map(int quiet) {
  bool defined = false;
  for (const std::string& text : ctrl_macros()) defined = defined || is_defined(text);

  clear_window(1, 1, 21, 75, ' ');
  fill_span(0, 0, 79, ENTRY_TITLE);
  // Entry i goes on row 2 + i, so A is on row 2 and W, entry 18, on row 20.
  for (int i = 0; i < CTRL_MACRO_COUNT; ++i) {
    put_text(ctrl_macros()[i], 2 + i, 5, ENTRY_DATA);
    put_text_reversed(CTRL_MACRO_LETTERS.substr(i, 1), 2 + i, 3, ENTRY_DATA);
  }
  draw_box(1, 4, 72, 21);
  // Drawn after the box, since the title covers columns 1 to 13 and so replaces part of the top
  // edge that starts at column 4.
  put_text_reversed(CTRL_MAP_TITLE, 1, 1, ENTRY_DATA);
  put_text_reversed(CTRL_MAP_POINTER, 2, 1, ENTRY_DATA);

  if (quiet == 0) {
    show_status(HINT_ESC_MAIN, defined ? MessageId::current_macro_set : MessageId::load_macros);
  }
  return defined ? 1 : 0;
}

void show_alt_f_map() {
  show_version_box(1);
  draw_box(9, 0, 79, 13);
  put_text("Alt-F1 THRU Alt-F10 FUNCTION KEY MAP", 9, 21, ENTRY_MESSAGE);
  clear_window(10, 1, 11, 77, screen_settings().character(ENTRY_LABEL));
  for (const Heading& h : ALT_F_HEADINGS) put_text_reversed(h.text, 10, h.column, ENTRY_DATA);
  for (int i = 0; i < 10; ++i) {
    const int row = 11 + i;
    put_text("Alt-F  ", row, 1, ENTRY_DATA);
    // The number overwrites the two blanks after "Alt-F", in columns 6 and 7, which is just enough
    // for 10.
    put_text(std::to_string(i + 1), row, 6, ENTRY_DATA);
    put_text(module_profile().alt_description(i), row, 9, ENTRY_DATA);
    put_text(module_profile().alt_command(i), row, 44, ENTRY_DATA);
  }
  show_status(HINT_ESC_MAIN, MessageId::custom_function_keys);
}

}  // namespace tolvek
