/*
 * Shows the SystemFacts on one fixed page and waits for keys. run_system gathers the facts once
 * before its loop and again only when R is pressed; each turn redraws the whole page from the
 * stored copy. draw_screen places everything by row number, so a section that grows must still end
 * above the next heading.
 */
#include "family/qostem/system_screen.h"

#include <string>

#include "family/common/sizes.h"
#include "family/qostem/system_facts.h"
#include "screen/drawing.h"
#include "screen/pc_keys.h"
#include "screen/screen_settings.h"
#include "screen/video.h"

namespace tolvek::family {

namespace {

constexpr int LABEL_COLUMN = 2;
constexpr int VALUE_COLUMN = 16;
// From column 16 a value reaches column 77 at most, within the 80 columns that run from 0 to 79.
constexpr size_t VALUE_WIDTH = 62;
// Six mounts fill rows 10 to 15 and leave row 16 for the "more" line, just above the Terminal
// heading on row 17.
constexpr size_t MOUNTS_SHOWN = 6;

// Width counts bytes and must be at least 1, as width - 1 would wrap at 0. With width 5,
// "abcdefgh" becomes "abcd~", the mark showing that something was cut.
std::string fitted(const std::string& text, size_t width) {
  return text.size() <= width ? text : text.substr(0, width - 1) + "~";
}

void line(int row, const std::string& label, const std::string& value) {
  put_text(label, row, LABEL_COLUMN, ENTRY_LABEL);
  put_text(fitted(value, VALUE_WIDTH), row, VALUE_COLUMN, ENTRY_DATA);
}

void heading(int row, const std::string& text) { put_text(text, row, 1, ENTRY_MESSAGE); }

// Unlike padded, this never cuts: a text that is too long pushes the columns after it to the
// right.
std::string right(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Gives exactly width bytes, cut or filled, so that texts joined one after another line up as
// columns.
std::string padded(const std::string& text, size_t width) {
  std::string s = fitted(text, width);
  s.resize(width, ' ');
  return s;
}

// Free must not exceed total, since the used part is an unsigned difference.
std::string memory_text(uint64_t total, uint64_t free) {
  return size_text(total) + " in all, " + size_text(free) + " free (" + percent(total - free, total) + " used)";
}

void draw_screen(const SystemFacts& f) {
  clear_work_area();
  show_family_status("<F1>=Help", "SYSTEM INFORMATION");
  heading(1, "Computer");
  line(2, "Name", f.host + "   up " + up_time_text(f.up_seconds));
  line(3, "System", f.system);
  line(4, "Kernel", f.kernel);
  const Processor& p = f.processor;
  line(5, "Processor", (p.model.empty() ? std::string("(model not told)") : p.model) + ", " +
                           std::to_string(p.cores) + (p.cores == 1 ? " core" : " cores"));
  line(6, "Memory", memory_text(f.memory.total, f.memory.free));
  // Without swap row 7 stays blank; the rows below do not move up.
  if (f.memory.swap_total > 0) line(7, "Swap", memory_text(f.memory.swap_total, f.memory.swap_free));

  heading(8, "File systems");
  // The widths 30, 10, 10, 10 and 6 must be the same as those of the mount rows below.
  put_text(padded("Mounted on", 30) + padded("Type", 10) + right("Size", 10) + right("Free", 10) + right("Used", 6),
           9, LABEL_COLUMN, ENTRY_LABEL);
  int row = 10;
  for (size_t i = 0; i < f.mounts.size() && i < MOUNTS_SHOWN; ++i) {
    const Mount& m = f.mounts[i];
    put_text(padded(m.folder, 30) + padded(m.type, 10) + right(size_text(m.space.total), 10) +
                 right(size_text(m.space.free), 10) + right(percent(m.space.used, m.space.total), 6),
             row++, LABEL_COLUMN, ENTRY_DATA);
  }
  if (f.mounts.size() > MOUNTS_SHOWN) {
    put_text("and " + std::to_string(f.mounts.size() - MOUNTS_SHOWN) + " more", row, LABEL_COLUMN, ENTRY_LABEL);
  }

  heading(17, "Terminal");
  std::string terminal = (f.term.empty() ? std::string("TERM not set") : "TERM " + f.term);
  if (f.columns > 0) terminal += ", " + std::to_string(f.columns) + " x " + std::to_string(f.rows);
  terminal += f.colour ? ", in colour" : ", no colours";
  if (!f.colour_term.empty()) terminal += " (" + f.colour_term + ")";
  terminal += f.utf8 ? ", UTF-8" : ", not UTF-8";
  line(18, "Shows", terminal);

  heading(19, "Tolvek's files");
  // The three files listed by read_system_facts take rows 20 to 22. A fourth would fall on the key
  // line at row 23.
  row = 20;
  for (const SharedFile& file : f.files) {
    // A path without a slash is a bare name with no folder to show, so a missing file is reported
    // as looked for, not as absent from one place.
    const bool looked_up = file.path.find('/') == std::string::npos;
    line(row++, file.name,
         file.found ? file.path : looked_up ? "not found here or along PATH" : file.path + " (not found)");
  }
  fill_span(23, 0, 79, ENTRY_MENU);
  put_text("R = read again   F1 = Help   Esc = Leave", 23, 2, ENTRY_MENU);
  fill_span(24, 0, 79, ENTRY_HELP);
  set_cursor(24, 0);
}

void run_system(const Arguments&) {
  SystemFacts facts = read_system_facts();
  for (;;) {
    draw_screen(facts);
    const Key key = read_key();
    if (key.ch == KEY_ESC) return;
    if (key.ch == 'r' || key.ch == 'R') facts = read_system_facts();
    // A zero ch marks a key without a character, known by its scan code. Help draws over the page,
    // and the next turn draws it again.
    if (key.ch == 0 && key.scan == SCAN_F1) show_family_help();
  }
}

}  // namespace

const FamilyProgram QOSTEM = {
    .name = "QOSTEM",
    .title = "QOSTEM",
    .usage = "",
    .help = {"Information about this computer on one screen: its name and the",
             "time since it started, the system and kernel, the processor and",
             "its cores, the memory, the file systems with their size and free",
             "space, the terminal (its type and size, colours, UTF-8), and where",
             "TOLVEK.QOB, QOVIEW.QOB and QOMACT.HLP were found.",
             "",
             "R  read everything again     Esc  leave"},
    .check_arguments = no_arguments,
    .run = run_system,
};

}  // namespace tolvek::family
