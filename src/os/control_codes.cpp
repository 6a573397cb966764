/*
 * Turns each request to go elsewhere into a thrown jump object carrying its destination, message,
 * item or record.
 */
#include "os/control_codes.h"

namespace tolvek {

Arrival arrival_at(Destination to) {
  return {to, to == Destination::directory_menu ? MessageId::directory_menu : MessageId::main_menu};
}

void go_to(Destination to) { throw DestinationJump(arrival_at(to)); }

void go_to(Destination to, MessageId message) { throw DestinationJump({to, message}); }

void go_to_launcher_item(int item) { throw DestinationJump({Destination::function_key, MessageId::main_menu, item}); }

// Record 0 becomes record 1; other numbers pass unchanged.
void jump_to_record(int32_t record) { throw RecordJump(record == 0 ? 1 : record); }

void resume_editing() { throw ResumeEditing{}; }

}  // namespace tolvek
