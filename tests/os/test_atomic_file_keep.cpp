// A writer that keeps existing files creates new ones only, even when the
// name is taken while it writes.
#include <gtest/gtest.h>

#include <filesystem>

#include "os/atomic_file.h"
#include "support/working_directory.h"

namespace tolvek::testing {
namespace {

// Commits through a writer opened with ExistingFile::keep in three situations: the name is free,
// taken before the writer opens, or taken between writing and commit. Only the first may succeed,
// and in the others the file already there must keep its text.
TEST(AtomicFileKeep, CreatesANewFile) {
  WorkingDirectory directory;
  AtomicFileWriter file(directory.path("NEW.TXT"), true, ExistingFile::keep);
  ASSERT_TRUE(file.ok());
  file.write("new");
  EXPECT_TRUE(file.commit());
  EXPECT_EQ(directory.read_file("NEW.TXT"), "new");
}

TEST(AtomicFileKeep, RefusesANameAlreadyTaken) {
  WorkingDirectory directory;
  directory.write_file("OLD.TXT", "old");
  AtomicFileWriter file(directory.path("OLD.TXT"), true, ExistingFile::keep);
  EXPECT_FALSE(file.ok());
  EXPECT_FALSE(file.commit());
  EXPECT_EQ(directory.read_file("OLD.TXT"), "old");
}

TEST(AtomicFileKeep, LeavesAFileThatAppearedMeanwhile) {
  WorkingDirectory directory;
  {
    AtomicFileWriter file(directory.path("NEW.TXT"), true, ExistingFile::keep);
    ASSERT_TRUE(file.ok());
    file.write("mine");
    // The name is taken after ok() and write() have succeeded, so only commit() can still notice
    // it.
    directory.write_file("NEW.TXT", "theirs");
    EXPECT_FALSE(file.commit());
  }
  EXPECT_EQ(directory.read_file("NEW.TXT"), "theirs");
  // The writer's scope has ended by now, its destructor included. The one entry allowed is
  // NEW.TXT; a leftover temporary file would make it two.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.dir()), {}), 1)
      << "the temporary file is gone";
}

}  // namespace
}  // namespace tolvek::testing
