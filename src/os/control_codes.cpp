#include "os/control_codes.h"

namespace tolvek {

void raise_code(ControlCode code) {
  // A jump that carries 0 delivers 1.
  throw ControlCodeRaised(code == 0 ? ControlCode{1} : code);
}

void jump_to_record(int32_t record) { throw RecordJump(record == 0 ? 1 : record); }

void resume_editing() { throw ResumeEditing{}; }

}  // namespace tolvek
