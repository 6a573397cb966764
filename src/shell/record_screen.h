// The record screen: one record at a time, edited line by line. Its state
// lives here, outside any call, so that it survives every jump.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tolvek {

// A blank record line is a lone line feed.
inline void make_blank(std::string& line) { line.assign(1, '\n'); }

// Down or Enter on the last line: distinct from every key value.
inline constexpr int NEXT_RECORD = -1;

struct RecordScreenState {
  std::array<std::string, 19> field_buffers;
  int32_t current_node = 0;  // position of the record shown
  int32_t record = 1;        // working record number
  uint32_t reloads_seen = 0; // records_reloaded when the buffers were filled
  int16_t line = 0;          // working line
  int last_key = 0;
  // While a line is being edited its text is only in its field buffer: a
  // rescue at a signal takes it from there.
  volatile bool editing = false;
  std::string record_number_text;
};

RecordScreenState& record_screen();

void reset_record_screen_state();

// Stores the record screen's position for the rest of the program.
void set_position(int32_t record, int16_t line);

// Enters the record screen at record 1, line 0, column 0; never returns.
[[noreturn]] void run_record_screen();
// Re-enters it at its inner recovery point (repaint, go on editing), or at
// record 1 when it has not been entered in this run; never returns.
[[noreturn]] void resume_record_screen();


// The list of records over the record screen; back on the record it came
// from, the one chosen, or the highlighted one with the key pressed acted on.
[[noreturn]] void open_record_list();

}  // namespace tolvek
