// Choosing a record file from the default directory through the file filter:
// pages of up to 132 names in six columns, each page sorted on its own.
#pragma once

#include <string>
#include <vector>

#include "os/control_codes.h"

namespace tolvek {

inline constexpr int MAX_LISTED_FILES = 132;
inline constexpr int FILES_PER_COLUMN = 22;
inline constexpr int LIST_COLUMN_STEP = 13;
// A name longer than this is kept whole but listed by its start.
inline constexpr size_t LISTED_NAME_LENGTH = 12;

// References to the names of a page; sorting moves only the references.
using NameRefs = std::vector<const std::string*>;

// Thrown by F7 while a further page waits; caught by pick_file.
struct NextPage : Jump {};

// Lets the user choose a file; path receives the directory searched followed
// by the chosen name, which also becomes the last file name. Leaves by a
// control code on Esc, a function key, or when nothing matches, with path
// as it was.
void pick_file(std::string& path);
// Shows the page and returns the index of the name chosen with Enter; more
// offers F7 for the next page.
int run_file_list(const NameRefs& names, bool more);
// Sorts names[low] to names[high] in place by character codes.
void sort_names(NameRefs& names, int low, int high);

}  // namespace tolvek
