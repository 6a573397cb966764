// The record screen's editor: its painting, the editor loop and paging.
#pragma once

namespace tolvek {

// Paints the record held in the field buffers and runs the editor loop; v is
// the value delivered at the inner recovery point (0 on the straight pass).
// Ends only by a jump.
[[noreturn]] void edit_record(int v);

}  // namespace tolvek
