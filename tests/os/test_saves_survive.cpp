// Saves that survive: the temporary file is hidden and named after its
// file, a leftover of a crash goes at the next save, a signal removes the
// save's own, a large file replaced leaves no name behind, and the file
// picker never lists hidden names.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "os/atomic_file.h"
#include "os/directory_search.h"
#include "support/working_directory.h"

namespace tolvek {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> names_in(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  return names;
}

TEST(SavesSurvive, TheTemporaryFileIsHiddenAndNamedAfterItsFile) {
  testing::WorkingDirectory dir;
  AtomicFileWriter writer(dir.path("COINS.TXT"));
  ASSERT_TRUE(writer.ok());
  const auto names = names_in(dir.dir());
  ASSERT_EQ(names.size(), 1u);
  EXPECT_TRUE(names[0].starts_with(".COINS.TXT.tolvek-")) << names[0];
  EXPECT_EQ(names[0].size(), std::string(".COINS.TXT.tolvek-").size() + 6);
}

TEST(SavesSurvive, ALeftoverOfACrashGoesAtTheNextSaveOfItsFileOnly) {
  testing::WorkingDirectory dir;
  dir.write_file(".COINS.TXT.tolvek-Ab12Cd", "half a save");
  dir.write_file(".STAMPS.TXT.tolvek-Ab12Cd", "another file's");
  dir.write_file(".COINS.TXT.tolvek-notes", "not a temporary file");
  ASSERT_TRUE(replace_file(dir.path("COINS.TXT"), "new", 3));
  EXPECT_FALSE(dir.exists(".COINS.TXT.tolvek-Ab12Cd"));
  EXPECT_TRUE(dir.exists(".STAMPS.TXT.tolvek-Ab12Cd"));
  EXPECT_TRUE(dir.exists(".COINS.TXT.tolvek-notes"));
  EXPECT_EQ(dir.read_file("COINS.TXT"), "new");
}

// The writer keeps its folder open while it writes: whatever becomes of
// the save, nothing stays open after it.
TEST(SavesSurvive, AWriterLeavesNothingOpen) {
  testing::WorkingDirectory dir;
  dir.write_file("OLD.TXT", "old");
  fs::create_directory(dir.path("FOLDER.TXT"));
  const auto open_descriptors = [] { return names_in("/proc/self/fd").size(); };
  const size_t before = open_descriptors();
  for (const char* name : {"NEW.TXT", "OLD.TXT", "FOLDER.TXT", "missing/NEW.TXT"}) {
    for (const bool committed : {true, false}) {
      {
        AtomicFileWriter writer(dir.path(name));
        writer.write("new");
        if (committed) (void)writer.commit();
      }
      EXPECT_EQ(open_descriptors(), before) << name << (committed ? ", committed" : ", dropped");
    }
  }
  AtomicFileWriter kept(dir.path("OLD.TXT"), true, ExistingFile::keep);
  EXPECT_FALSE(kept.commit());
  EXPECT_EQ(open_descriptors(), before) << "a name taken, kept";
}

TEST(SavesSurvive, ASignalDuringASaveRemovesItsTemporaryFile) {
  testing::WorkingDirectory dir;
  dir.write_file("COINS.TXT", "old");
  const pid_t child = fork();
  if (child == 0) {
    // As the terminal's handler does before the program dies.
    std::signal(SIGTERM, [](int) { remove_unfinished_save(); _exit(3); });
    AtomicFileWriter writer(dir.path("COINS.TXT"));
    writer.write("half");
    ::raise(SIGTERM);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  EXPECT_EQ(names_in(dir.dir()), std::vector<std::string>{"COINS.TXT"});
  EXPECT_EQ(dir.read_file("COINS.TXT"), "old");
}

// The names in the folder once the old file's temporary name has gone,
// which happens after the save on a thread of its own.
std::vector<std::string> names_once_set_aside_gone(const std::string& dir) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  std::vector<std::string> names = names_in(dir);
  const auto hidden = [&] {
    return std::any_of(names.begin(), names.end(), [](const std::string& n) { return n.starts_with("."); });
  };
  while (hidden() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    names = names_in(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(SavesSurvive, ALargeFileReplacedLeavesNoNameBehindAndOtherLinksKeepIt) {
  testing::WorkingDirectory dir;
  const std::string old_text(size_t{5} << 20, 'o');
  dir.write_file("COINS.TXT", old_text);
  ASSERT_EQ(::link(dir.path("COINS.TXT").c_str(), dir.path("BACKUP.TXT").c_str()), 0);
  for (const std::string text : {"new", "newer"}) {
    ASSERT_TRUE(replace_file(dir.path("COINS.TXT"), text.data(), text.size()));
    EXPECT_EQ(dir.read_file("COINS.TXT"), text);
  }
  EXPECT_EQ(names_once_set_aside_gone(dir.dir()), (std::vector<std::string>{"BACKUP.TXT", "COINS.TXT"}));
  EXPECT_EQ(dir.read_file("BACKUP.TXT"), old_text);
}

TEST(SavesSurvive, ThePickerNeverListsHiddenFiles) {
  testing::WorkingDirectory dir;
  dir.write_file(".COINS.TXT.tolvek-Ab12Cd", "x");
  dir.write_file(".hidden.TXT", "x");
  dir.write_file("COINS.TXT", "x");
  std::vector<std::string> found;
  for (DirectorySearch search(dir.dir() + "/*.*"); search.found(); search.next()) found.push_back(search.name());
  EXPECT_EQ(found, std::vector<std::string>{"COINS.TXT"});
}

}  // namespace
}  // namespace tolvek
