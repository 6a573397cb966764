// What every program of the family does around its own screens: arguments
// checked before the terminal is taken, QOVIEW.QOB read, its own run-log
// line opened and closed, the block written back, F1 for its help, and a
// one-line reason on standard error when it fails.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "screen/console.h"

namespace tolvek::family {

using Arguments = std::vector<std::string>;

struct FamilyProgram {
  std::string_view name;   // the command, as Tolvek runs it
  std::string_view title;  // on row 0 and in the run log
  std::string_view usage;  // the arguments, for the usage line
  std::vector<std::string_view> help;  // the F1 text, a line each
  // Why the arguments cannot be used, or empty.
  std::string (*check_arguments)(const Arguments&);
  // The program's screens; returns when the user leaves.
  void (*run)(const Arguments&);
};

// A failure that ends the program: a file it must have, a write that failed.
struct FamilyFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Outcome {
  int status = 0;
  std::string reason;  // for standard error, when status is not 0
};

// Runs the program on a console, arguments already checked.
Outcome run_family_program(Console& console, const FamilyProgram& program, const Arguments& arguments);
// The whole of a family program's main().
int family_main(int argc, char** argv, const FamilyProgram& program);

// The program running now.
const FamilyProgram& current_program();

// Row 0 with the program's title, a hint and a message.
void show_family_status(std::string_view hint, std::string_view message);
// The program's help in a box over the screen, until a key is pressed.
void show_family_help();

// The family's frame: a box across the screen, from column 1 to 78, its
// inside cleared, a title in its top border and a note in its bottom one
// (either may be empty). Its inside starts at FRAME_INSIDE_COLUMN.
inline constexpr int FRAME_INSIDE_COLUMN = 2;
inline constexpr int FRAME_INSIDE_WIDTH = 76;
void draw_family_frame(int top, int height, std::string_view title, std::string_view note);
// Row 23: the program's keys across the menu line.
void show_family_keys(std::string_view keys);

// For check_arguments: none allowed.
std::string no_arguments(const Arguments& arguments);

}  // namespace tolvek::family
