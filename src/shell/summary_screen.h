// The summary screen: what the records come to, page by page, in the
// record screen's frame.
#pragma once

#include "records/summary.h"
#include "screen/pc_keys.h"

namespace tolvek {

// Alt-S on every terminal; F12 where the terminal tells it from Shift-F2.
inline bool is_summary_key(int scan) { return scan == SCAN_ALT_S || scan == SCAN_F12; }

// The summary of the records the user has (not the blank one paging past
// the end adds), with the please-wait notice while it counts.
Summary summarize_collection();

// Shows the summary until Esc; the caller paints its own screen again.
void run_summary_screen(const Summary& summary);

}  // namespace tolvek
