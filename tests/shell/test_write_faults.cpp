// Every path that writes, against a read-only folder, a missing folder, a
// full disk and a folder in the file's place: the old file stays whole, the
// records stay in memory, the user is told, and nothing says "File saved".
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "os/file_write.h"
#include "os/os_workspace.h"
#include "records/record_list.h"
#include "shell/session.h"
#include "support/as_user.h"
#include "support/collection.h"
#include "support/scenario.h"

namespace tolvek {
namespace {

namespace fs = std::filesystem;
using testing::Scenario;

const std::string COINS = testing::numbered_collection(2);

// The collection lies in shelf/, its settings files in the start directory.
enum class Fault { read_only_folder, missing_folder, full_disk, folder_in_place };

constexpr const char* FAULT_NAMES[] = {"ReadOnlyFolder", "MissingFolder", "FullDisk", "FolderInPlace"};

// The written file: in a folder of the start directory, or in the start
// directory itself (an empty folder).
struct Target {
  std::string folder;
  std::string file;
  std::string path() const { return folder.empty() ? file : folder + "/" + file; }
};

void apply(Fault fault, const Scenario& s, const Target& target) {
  const std::string folder = target.folder.empty() ? s.dir() : s.path(target.folder);
  switch (fault) {
    case Fault::read_only_folder:
      // The file too: a snapshot appends to the file it finds, which a
      // folder's permissions alone do not stop.
      ::chmod(s.path(target.path()).c_str(), 0444);
      ::chmod(folder.c_str(), 0555);
      return;
    case Fault::missing_folder:
      fs::rename(folder, s.path("moved"));
      return;
    case Fault::full_disk:
      os_workspace().write_call = [](int, const void*, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
      };
      return;
    case Fault::folder_in_place:
      fs::remove(s.path(target.path()));
      fs::create_directory(s.path(target.path()));
      return;
  }
}

struct WritePath {
  const char* name;
  Target target;
  // Keys after the edit; the fault comes first.
  std::function<void(Scenario&)> keys;
  const char* message;  // on row 0 afterwards
};

const WritePath SAVE{"Save", {"shelf", "COINS.TXT"}, [](Scenario& s) { s.keys("Esc S"); }, "Write error"};
const WritePath EXIT{"Exit", {"shelf", "COINS.TXT"}, [](Scenario& s) { s.keys("Esc E E"); }, "Write error"};
const WritePath AS{"As", {"other", "NEW.TXT"},
                   [](Scenario& s) { s.keys("Esc A S-F10").type("other/NEW.TXT").keys("Enter"); }, "Write error"};
const WritePath NEW{"New", {"other", "NEW.TXT"},
                    [](Scenario& s) { s.keys("Esc N S-F10").type("other/NEW.TXT").keys("Enter P"); }, "Write error"};
const WritePath SORT_SCRATCH_FILE{"SortScratchFile", {"", "DIDUVI.TMP"}, [](Scenario& s) { s.keys("Esc U S S 1"); },
                                  "Write error"};
const WritePath SETTINGS_BEFORE_A_COMMAND{"SettingsBeforeACommand", {"", "QOVIEW.QOB"},
                                          [](Scenario& s) { s.keys("Esc F6"); }, "Write error"};
const WritePath SNAPSHOT{"Snapshot", {"", "QOSNAP.HLP"}, [](Scenario& s) { s.keys("S-F7"); }, "Write error"};

struct WriteFaultCase {
  const WritePath* path;
  Fault fault;
};

// Every fault each path can meet. A new file's name taken by a folder is
// refused before anything is written, and the start directory, which holds
// the settings files, is never missing.
const WriteFaultCase WRITE_FAULTS[] = {
    {&SAVE, Fault::read_only_folder},
    {&SAVE, Fault::missing_folder},
    {&SAVE, Fault::full_disk},
    {&SAVE, Fault::folder_in_place},
    {&EXIT, Fault::read_only_folder},
    {&EXIT, Fault::missing_folder},
    {&EXIT, Fault::full_disk},
    {&EXIT, Fault::folder_in_place},
    {&AS, Fault::read_only_folder},
    {&AS, Fault::missing_folder},
    {&AS, Fault::full_disk},
    {&NEW, Fault::read_only_folder},
    {&NEW, Fault::missing_folder},
    {&NEW, Fault::full_disk},
    {&SORT_SCRATCH_FILE, Fault::read_only_folder},
    {&SORT_SCRATCH_FILE, Fault::full_disk},
    {&SORT_SCRATCH_FILE, Fault::folder_in_place},
    {&SETTINGS_BEFORE_A_COMMAND, Fault::read_only_folder},
    {&SETTINGS_BEFORE_A_COMMAND, Fault::full_disk},
    {&SETTINGS_BEFORE_A_COMMAND, Fault::folder_in_place},
    {&SNAPSHOT, Fault::read_only_folder},
    {&SNAPSHOT, Fault::full_disk},
    {&SNAPSHOT, Fault::folder_in_place},
};

void PrintTo(const WriteFaultCase& c, std::ostream* out) {
  *out << c.path->name << " " << FAULT_NAMES[static_cast<int>(c.fault)];
}

class WriteFaultAsUser : public ::testing::TestWithParam<WriteFaultCase> {
 protected:
  void TearDown() override { os_workspace().write_call = ::write; }
};

TEST_P(WriteFaultAsUser, KeepsTheFileAndTheRecordsAndSaysSo) {
  const WritePath& path = *GetParam().path;
  const Fault fault = GetParam().fault;
  if (fault == Fault::read_only_folder && testing::runs_as_root()) GTEST_SKIP() << "root writes into read-only folders";
  Scenario s;
  fs::create_directory(s.path("shelf"));
  fs::create_directory(s.path("other"));
  s.write_file("shelf/COINS.TXT", COINS);
  s.write_file("QOSNAP.HLP", "");
  s.type("Edited").keys("Down");
  s.then([&] { apply(fault, s, path.target); });
  path.keys(s);
  // A collection gone from its place, or a folder there, is first asked
  // about; going on meets the fault.
  const bool collection_gone = path.target.file == std::string("COINS.TXT") &&
                               (fault == Fault::missing_folder || fault == Fault::folder_in_place);
  bool asked = false;
  if (collection_gone) s.then([&] { asked = s.row(0).find("FILE CHANGED ON DISK") != std::string::npos; }).keys("P");
  const int status = s.run({"shelf/COINS.TXT"});
  os_workspace().write_call = ::write;
  ::chmod(path.target.folder.empty() ? s.dir().c_str() : s.path(path.target.folder).c_str(), 0755);

  EXPECT_EQ(status, -1) << "Tolvek ended";
  EXPECT_EQ(asked, collection_gone);
  EXPECT_EQ(s.row(0).find("File saved"), std::string::npos) << s.row(0);
  EXPECT_NE(s.row(0).find(path.message), std::string::npos) << s.row(0);
  ASSERT_GE(record_store().records.size(), 1);
  EXPECT_EQ(record_store().records.line(0, 0).substr(0, 6), "Edited");
  const std::string kept = fault == Fault::missing_folder && path.target.folder == "shelf" ? "moved/COINS.TXT"
                                                                                           : "shelf/COINS.TXT";
  if (!(fault == Fault::folder_in_place && path.target.folder == "shelf")) {
    EXPECT_EQ(s.read_file(kept), COINS);
  }
}

INSTANTIATE_TEST_SUITE_P(WriteFaults, WriteFaultAsUser, ::testing::ValuesIn(WRITE_FAULTS), [](const auto& test) {
  return std::string(test.param.path->name) + "_" + FAULT_NAMES[static_cast<int>(test.param.fault)];
});

}  // namespace
}  // namespace tolvek

namespace tolvek {
namespace {

// Once the records are on disk, a settings file that cannot be written does
// not keep the user in: Tolvek ends, and says which file and why.
TEST(WriteFaults, ExitEndsWhenASettingsFileCannotBeWritten) {
  for (const char* settings : {"TOLVEK.QOB", "QOVIEW.QOB"}) {
    SCOPED_TRACE(settings);
    Scenario s;
    s.write_file("COINS.TXT", COINS);
    s.type("Edited").keys("Down");
    s.then([&] {
      fs::remove(s.path(settings));
      fs::create_directory(s.path(settings));
    });
    s.keys("Esc E E");
    ::testing::internal::CaptureStderr();
    const int status = s.run({"COINS.TXT"});
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(s.console().released());
    EXPECT_EQ(s.read_file("COINS.TXT").substr(0, 6), "Edited");
    EXPECT_NE(said.find(std::string(settings) + ": Is a directory"), std::string::npos) << said;
  }
}

}  // namespace
}  // namespace tolvek
