/*
 * Fills the shared layout, profile and record store with fixed values: append order, the editor
 * window, and for each field a label, a row and columns worked out from that window.
 */
#include "records/module_defaults.h"

#include "os/module_profile.h"
#include "os/path_lookup.h"
#include "records/module_layout.h"
#include "records/record_list.h"

namespace tolvek {

namespace {

constexpr const char* FIELD_LABELS[] = {
    "Series       ", "Year Issued  ", "Mint         ", "Grade        ", "Description  ",
    "Description  ", "Market Value ", "Minimum Bid  ", "Payment      ",
};
// Must equal the number of entries in FIELD_LABELS, which it guards as an index; the later fields,
// 9 to 17 here, share NOTES_LABEL.
constexpr int LABELLED_FIELDS = 9;
constexpr const char* NOTES_LABEL = "Notes ";

}  // namespace

void apply_module_defaults() {
  ModuleLayout& layout = module_layout();
  ModuleProfile& profile = module_profile();
  record_store().sort_field = 0;
  record_store().sort_mode = SORT_APPEND;
  layout.line_count = 19;
  layout.field_count = 18;
  profile.set_display_mode(DisplayMode::module);
  profile.set_module_title("Tolvek");
  profile.set_record_label("Record:  ");
  layout.editor_window = EditorWindow{2, 3, 72, 20};
  const EditorWindow& w = layout.editor_window;
  for (int i = 0; i < layout.field_count; ++i) {
    const bool labelled = i < LABELLED_FIELDS;
    layout.field_labels[i] = labelled ? FIELD_LABELS[i] : NOTES_LABEL;
    layout.field_row[i] = static_cast<int16_t>(w.top + 1 + i);
    layout.field_label_column[i] = static_cast<int16_t>(w.left + 1);
    // With left 3 and width 72, a labelled value starts at column 18 with 57 characters, a notes
    // line at column 10 with 65.
    layout.field_value_column[i] = static_cast<int16_t>(w.left + (labelled ? 15 : 7));
    layout.field_width[i] = static_cast<int16_t>(w.width - (labelled ? 15 : 7));
  }
  profile.set_table_path(locate_with_fallback("QOTABL.HLP"));
}

}  // namespace tolvek
