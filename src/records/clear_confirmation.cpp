#include "records/clear_confirmation.h"

namespace tolvek {

// Proceeds until the dialogs replace it with the confirmation menu.
bool confirm_clear_records() { return true; }

}  // namespace tolvek
