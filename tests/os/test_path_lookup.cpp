// The family's shared files are found in the current directory first, then
// in each folder of PATH in turn; only a regular file counts.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "os/path_lookup.h"
#include "support/working_directory.h"

namespace tolvek::testing {
namespace {

namespace fs = std::filesystem;

// Sets PATH for the length of a test.
class PathSetting {
 public:
  explicit PathSetting(const std::string& value) {
    if (const char* old = std::getenv("PATH")) before_ = old;
    ::setenv("PATH", value.c_str(), 1);
  }
  ~PathSetting() {
    if (before_) {
      ::setenv("PATH", before_->c_str(), 1);
    } else {
      ::unsetenv("PATH");
    }
  }
  PathSetting(const PathSetting&) = delete;
  PathSetting& operator=(const PathSetting&) = delete;

 private:
  std::optional<std::string> before_;
};

struct LookupCase {
  const char* name;
  const char* files;     // space-separated, relative to the test's folder
  const char* folders;   // made as folders instead
  const char* path;      // PATH, "@" standing for the test's folder
  const char* expected;  // "@/..." for a path in the test's folder, "" for none
};

void PrintTo(const LookupCase& c, std::ostream* out) { *out << c.name; }

const LookupCase CASES[] = {
    {"HereFirst", "QOVIEW.QOB a/QOVIEW.QOB", "a", "@/a", "@/QOVIEW.QOB"},
    {"ThenPathInOrder", "b/QOVIEW.QOB c/QOVIEW.QOB", "a b c", "@/a:@/b:@/c", "@/b/QOVIEW.QOB"},
    {"AFolderIsNoFile", "b/QOVIEW.QOB", "QOVIEW.QOB a a/QOVIEW.QOB b", "@/a:@/b", "@/b/QOVIEW.QOB"},
    {"EmptyEntriesAndSlashes", "b/QOVIEW.QOB", "b", "::@/b/:", "@/b/QOVIEW.QOB"},
    {"NowhereIsNothing", "", "a", "@/a:@/missing", ""},
};

class PathLookup : public ::testing::TestWithParam<LookupCase> {};

std::string expanded(const std::string& text, const std::string& folder) {
  std::string out;
  for (const char c : text) {
    if (c == '@') {
      out += folder;
    } else {
      out += c;
    }
  }
  return out;
}

std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at < text.size()) {
    const size_t space = text.find(' ', at);
    out.push_back(text.substr(at, space - at));
    at = space == std::string::npos ? text.size() : space + 1;
  }
  return out;
}

TEST_P(PathLookup, FindsTheFirstRegularFile) {
  const LookupCase& c = GetParam();
  WorkingDirectory directory;
  for (const std::string& folder : words(c.folders)) fs::create_directories(directory.path(folder));
  for (const std::string& file : words(c.files)) directory.write_file(file, "x");
  const PathSetting path(expanded(c.path, directory.dir()));
  EXPECT_EQ(locate_on_path("QOVIEW.QOB"), expanded(c.expected, directory.dir()));
  const std::string expected = *c.expected == '\0' ? "QOVIEW.QOB" : expanded(c.expected, directory.dir());
  EXPECT_EQ(locate_with_fallback("QOVIEW.QOB"), expected);
}

INSTANTIATE_TEST_SUITE_P(Lookup, PathLookup, ::testing::ValuesIn(CASES),
                         [](const auto& test) { return std::string(test.param.name); });

// DOS kept a found path shorter than ten characters as the bare name.
TEST(PathLookup, AShortFoundPathGivesTheBareName) {
  WorkingDirectory directory;
  fs::create_directory(directory.path("d"));
  directory.write_file("d/Q.QOB", "x");
  const PathSetting path("d");
  EXPECT_EQ(locate_on_path("Q.QOB"), "d/Q.QOB");
  EXPECT_EQ(locate_with_fallback("Q.QOB"), "Q.QOB");
}

TEST(PathLookup, ANameTooLongForAPathIsNotFound) {
  WorkingDirectory directory;
  const PathSetting path(directory.dir());
  EXPECT_EQ(locate_on_path(std::string(PATH_MAX, 'Q')), "");
}

// The current directory's file is found with the directory's path before
// it; where that path and the name do not fit in a path together, the file
// is passed over as any other place that cannot be named.
TEST(PathLookup, AFileHereWhosePathWouldBeTooLongIsPassedOver) {
  WorkingDirectory directory;
  fs::create_directory(directory.path("a"));
  directory.write_file("a/QOVIEW.QOB", "x");
  const PathSetting path(directory.path("a"));
  char here[PATH_MAX];
  ASSERT_NE(::getcwd(here, sizeof here), nullptr);
  // Folders down to a current directory of PATH_MAX - 5 characters, whose
  // own path still fits.
  std::vector<std::string> levels;
  for (size_t length = std::string(here).size(); length < PATH_MAX - 5;) {
    const size_t room = PATH_MAX - 5 - length - 1;
    levels.push_back(std::string(room > 255 ? 200 : room, 'd'));
    ASSERT_EQ(::mkdir(levels.back().c_str(), 0700), 0);
    ASSERT_EQ(::chdir(levels.back().c_str()), 0);
    length += levels.back().size() + 1;
  }
  ASSERT_NE(::getcwd(here, sizeof here), nullptr);
  ASSERT_EQ(std::string(here).size(), size_t{PATH_MAX - 5});
  std::ofstream("QOVIEW.QOB") << "x";
  const std::string found = locate_on_path("QOVIEW.QOB");
  ASSERT_EQ(::unlink("QOVIEW.QOB"), 0);
  for (auto level = levels.rbegin(); level != levels.rend(); ++level) {
    ASSERT_EQ(::chdir(".."), 0);
    ASSERT_EQ(::rmdir(level->c_str()), 0);
  }
  EXPECT_EQ(found, directory.path("a/QOVIEW.QOB"));
}

}  // namespace
}  // namespace tolvek::testing
