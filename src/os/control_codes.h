// Where the program goes next, and the three recovery points. A jump is a
// C++ exception: go_to reaches the outer dispatch, jump_to_record and
// resume_editing reach the record screen. Nothing is rolled back by a jump.
#pragma once

#include <cstdint>

#include "os/message_id.h"

namespace tolvek {

// The places the outer dispatch leads to, each named after the code that
// leads there.
enum class Destination : uint8_t {
  main_menu,          // with its message: every failure is reported there
  command_line_file,  // the first arrival with one argument: that file's records
  records_sorted,     // no menu: the record screen from record 1
  help_menu,          // the launcher, from Help
  help_menu_overlay,  // the launcher's menu over the screen standing
  help_key,           // the launcher, from F1 or a program it started
  function_key,       // F2 to F10: a launcher item started without its menu
  directory_menu,     // with its message
  utilities_menu,
  command_entry,      // an Alt-F command was entered: command entry again
  table_menu,
};

struct Arrival {
  Destination to = Destination::main_menu;
  // What the main menu or the directory menu shows.
  MessageId message = MessageId::main_menu;
  // The function key's launcher item, 1 to 9.
  int launcher_item = 0;
  bool operator==(const Arrival&) const = default;
};

// The arrival at to with the message it shows when no other is given.
Arrival arrival_at(Destination to);

// The base of every jump, so that a last-resort handler can tell a jump
// that nothing caught from a real failure.
struct Jump {};

// Thrown by go_to; caught only by the outer dispatch.
struct DestinationJump : Jump {
  explicit DestinationJump(Arrival a) : arrival(a) {}
  Arrival arrival;
};

// Thrown by jump_to_record; caught by the record screen.
struct RecordJump : Jump {
  explicit RecordJump(int32_t r) : record(r) {}
  int32_t record;
};

// Thrown by resume_editing; caught by the record screen, or by the outer
// dispatch when the record screen is not on the stack.
struct ResumeEditing : Jump {};

// Thrown by the exit sequence once the program is to end.
struct ProgramEnd : Jump {
  explicit ProgramEnd(int s) : status(s) {}
  int status;
};

[[noreturn]] void go_to(Destination to);
[[noreturn]] void go_to(Destination to, MessageId message);
[[noreturn]] void go_to_launcher_item(int item);
[[noreturn]] void jump_to_record(int32_t record);
[[noreturn]] void resume_editing();

}  // namespace tolvek
