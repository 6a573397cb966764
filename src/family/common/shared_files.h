// The files the family shares with Tolvek: where each is, and QOVIEW.QOB
// read at the start of a run and written back whole at its end.
#pragma once

#include <string>

namespace tolvek::family {

// The path Tolvek passes in `variable`, else where its own look-up finds
// `name` (the current directory, then PATH), else `name` in the current
// directory.
std::string shared_file_path(const char* variable, const std::string& name);

// Whether an existing file may not be written: no write permission for
// this user, or no write bit at all (the owner's wish, even for root).
bool is_read_only(const std::string& path);

// Reads QOVIEW.QOB into screen_settings, or the defaults of the display
// when it is missing or short; sets screen_settings_path.
void load_family_settings();
// Writes the 2000-byte block back atomically. The reason when it cannot,
// else empty.
std::string save_family_settings();

}  // namespace tolvek::family
