// Tests whose outcome depends on the user who runs them (root reads and
// writes everywhere and alone gives files away) are in suites whose names
// end in AsUser: CMake labels them as_user, and CI, which runs as root,
// runs them again as an ordinary user. A test elsewhere that asks who runs
// it fails, so that none is left out of that second run.
#pragma once

#include <string_view>

namespace tolvek::testing {

inline constexpr std::string_view AS_USER_SUITE_END = "AsUser";

// Whether root runs the current test, which must be in an AsUser suite.
bool runs_as_root();

inline bool can_give_files_away() { return runs_as_root(); }

}  // namespace tolvek::testing
