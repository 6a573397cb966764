// A collection loaded for a command-line option, as the record screen
// would load it.
#pragma once

#include <cstdint>
#include <string>

namespace tolvek {

// Replaces the records in memory with those of the file at path. Throws
// std::runtime_error, naming the file, when it cannot be read or does not
// fit in memory.
void load_collection(const std::string& path);

// The number of records the file gave: the blank record the load adds
// after them is not the file's.
int32_t loaded_record_count();

}  // namespace tolvek
