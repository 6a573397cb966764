// Control codes and the three recovery points. A jump is a C++ exception:
// raise_code reaches the outer dispatch, jump_to_record and resume_editing
// reach the record screen. Nothing is rolled back by a jump.
#pragma once

#include <cstdint>

namespace tolvek {

using ControlCode = int16_t;

inline constexpr ControlCode CC_MAIN_MENU = 1;
inline constexpr ControlCode CC_READ_ERROR = 2;
inline constexpr ControlCode CC_BUFFER_FULL = 3;
inline constexpr ControlCode CC_MEMORY_FULL = 7;
inline constexpr ControlCode CC_TAB_KEYS_RESET = 11;
inline constexpr ControlCode CC_DIRECTORY_NOT_FOUND = 12;
inline constexpr ControlCode CC_FILE_SAVED = 15;
inline constexpr ControlCode CC_SYNTAX_ERROR = 17;
inline constexpr ControlCode CC_FEATURES_MENU = 18;
inline constexpr ControlCode CC_CURSOR_SET = 20;
inline constexpr ControlCode CC_NO_RECORD_LOADED = 26;
inline constexpr ControlCode CC_RECORDS_SORTED = 33;
inline constexpr ControlCode CC_ALT_KEY_NOT_DEFINED = 35;
inline constexpr ControlCode CC_INVALID_ENTRY = 36;
inline constexpr ControlCode CC_WRITE_ERROR = 38;
// Notices shown over the record screen rather than raised.
inline constexpr ControlCode CC_NOT_FOUND = 39;
inline constexpr ControlCode CC_FILE_CUT = 40;
inline constexpr ControlCode CC_RESCUE_FOUND = 41;
// An Alt-F command read from a TOLVEK.QOB that is not the user's own.
inline constexpr ControlCode CC_ALT_KEY_NOT_YOURS = 42;
inline constexpr ControlCode CC_HELP_MENU = 500;
inline constexpr ControlCode CC_HELP_MENU_OVERLAY = 501;
inline constexpr ControlCode CC_DIRECTORY_CHANGED = 508;
inline constexpr ControlCode CC_FILTER_CHANGED = 509;
inline constexpr ControlCode CC_DIRECTORY_MENU = 513;
inline constexpr ControlCode CC_FILTER_NOT_CHANGED = 516;
inline constexpr ControlCode CC_HELP_KEY = 532;
inline constexpr ControlCode CC_UTILITIES_MENU = 539;
inline constexpr ControlCode CC_COMMAND_ENTRY = 540;
inline constexpr ControlCode CC_TABLE_MENU = 542;
inline constexpr ControlCode CC_FUNCTION_KEY_BASE = 600;

// The base of every jump, so that a last-resort handler can tell a jump
// that nothing caught from a real failure.
struct Jump {};

// Thrown by raise_code; caught only by the outer dispatch.
struct ControlCodeRaised : Jump {
  explicit ControlCodeRaised(ControlCode c) : code(c) {}
  ControlCode code;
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

[[noreturn]] void raise_code(ControlCode code);
[[noreturn]] void jump_to_record(int32_t record);
[[noreturn]] void resume_editing();

}  // namespace tolvek
