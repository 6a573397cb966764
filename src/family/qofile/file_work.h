// QOFILE's file work: the matching files of a folder, and copy, rename and
// delete, each done whole or not at all, the files left as they were when
// it cannot be done.
#pragma once

#include <sys/types.h>

#include <ctime>
#include <string>
#include <vector>

#include "os/atomic_file.h"

namespace tolvek::family {

struct ListedFile {
  std::string name;
  off_t size = 0;
  time_t modified = 0;
};

// The folder as given, ending with "/"; empty (the current folder) stays
// empty.
std::string folder_of(const std::string& dir);
// A typed name in folder; a name beginning with "/" is taken whole.
std::string path_in(const std::string& folder, const std::string& name);
// The regular files of folder that the DOS wildcard filter matches, by name.
std::vector<ListedFile> list_matching_files(const std::string& folder, const std::string& filter);
// Whether anything has that name (a dangling link too).
bool name_taken(const std::string& path);
// Whether path is the file (by device and inode) whose records the Tolvek
// that started this program holds: the one named by TOLVEK_FILE.
bool is_open_collection(const std::string& path);

// Each returns what failed, for the user, or empty when done. With
// ExistingFile::keep a file of the new name is never replaced, even if it
// appears meanwhile.
std::string copy_file(const std::string& from, const std::string& to, ExistingFile existing);
std::string rename_file(const std::string& from, const std::string& to, ExistingFile existing);
std::string delete_file(const std::string& path);

}  // namespace tolvek::family
