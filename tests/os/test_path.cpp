/*
 * Checks that folder_part and name_part split a path at the same last slash, each against its own
 * column of one table.
 */
#include <gtest/gtest.h>

#include "os/path.h"

namespace tolvek {
namespace {

struct PathCase {
  const char* path;
  const char* folder;
  const char* name;
};

TEST(Path, FolderAndNameAroundTheLastSlash) {
  // Without a slash the folder is "."; a slash that comes first is itself the folder.
  const PathCase cases[] = {
      {"COINS.TXT", ".", "COINS.TXT"},
      {"shelf/COINS.TXT", "shelf", "COINS.TXT"},
      {"./COINS.TXT", ".", "COINS.TXT"},
      {"/COINS.TXT", "/", "COINS.TXT"},
      {"/home/ann/shelf/COINS.TXT", "/home/ann/shelf", "COINS.TXT"},
      {"shelf/", "shelf", ""},
      {"/", "/", ""},
      {"", ".", ""},
  };
  for (const PathCase& c : cases) {
    EXPECT_EQ(folder_part(c.path), c.folder) << c.path;
    EXPECT_EQ(name_part(c.path), c.name) << c.path;
  }
}

}  // namespace
}  // namespace tolvek
