// The state of this run that belongs to the program as a whole: the files
// it works on, where the record screen stands, where it went last.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "os/control_codes.h"

namespace tolvek {

struct Session {
  // The name the module profile is looked for by.
  std::string profile_name = "TOLVEK.QOB";
  // Where start-up found or created TOLVEK.QOB: the only place it is written.
  std::string profile_file;

  // Record screen position.
  int32_t current_record = 0;
  int16_t current_line = 0;

  std::string current_path;
  std::string find_pattern;

  // A message for row 0 over the record screen until the next key; record_label for none.
  MessageId record_notice = MessageId::record_label;
  // Said after the notice's message (the name of a rescue file); empty for nothing.
  std::string notice_detail;
  // The latest arrival at the outer recovery point.
  Arrival arrival;
  // Whether the record screen has set its inner recovery point in this run.
  bool record_screen_entered = false;
  // The settings files that Exit could not write, each with the reason.
  std::vector<std::string> exit_complaints;
};

Session& session();

}  // namespace tolvek
