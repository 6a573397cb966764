// Start-up in a fresh directory: the settings files it reads or makes.
#include <gtest/gtest.h>

#include <filesystem>

#include "os/fixed_field.h"
#include "os/module_profile.h"
#include "screen/screen_settings.h"
#include "shell/session.h"
#include "support/arrivals.h"
#include "support/scenario.h"

namespace tolvek {
namespace {

using testing::Scenario;

// Runs start-up inside the test process through Scenario, then checks two results: the bytes of
// TOLVEK.QOB and QOVIEW.QOB at fixed offsets, and the state left in module_profile(),
// screen_settings() and session(). Files, PATH and the clock must be set before run(), since
// start-up reads them there. int16_at and text_at do not check the offset against the size, so the
// bytes must reach past the field.
int16_t int16_at(const std::string& bytes, size_t offset) {
  return get_int16(reinterpret_cast<const uint8_t*>(bytes.data()) + offset);
}

// Reads a text from a field of 72 bytes, the width shared by the text fields checked here.
std::string text_at(const std::string& bytes, size_t offset) {
  return get_text(reinterpret_cast<const uint8_t*>(bytes.data()) + offset, 72);
}

TEST(StartupFiles, NewProfileHoldsTheDefaultsAtTheirOffsets) {
  Scenario s;
  s.run();
  const std::string profile = s.read_file("TOLVEK.QOB");
  ASSERT_EQ(profile.size(), 3838u);
  // The length is given because a plain literal would stop at the zero byte, which must be in the
  // file too.
  EXPECT_EQ(profile.substr(3242, 4), std::string("*.*\0", 4));
  EXPECT_EQ(int16_at(profile, 3690), 8);
  EXPECT_EQ(int16_at(profile, 3692), 2);
  // The three texts lie end to end: 3474 + 72 = 3546, 3546 + 72 = 3618, and 3618 + 72 = 3690,
  // where the numbers above begin.
  EXPECT_EQ(text_at(profile, 3546), "Tolvek");
  EXPECT_EQ(text_at(profile, 3474), "Record:  ");
  EXPECT_EQ(text_at(profile, 3618), "TOLVEK.QOB");
  for (int column = 0; column < 80; ++column) {
    // Columns 8, 16 and so on to 64 hold their own number and the others 0: column 16, at offset
    // 3346, holds 16, but column 72 holds 0. The 80 entries end at 3474, where the record label
    // starts.
    const int expected = (column >= 8 && column <= 64 && column % 8 == 0) ? column : 0;
    EXPECT_EQ(int16_at(profile, 3314 + 2 * column), expected) << "column " << column;
  }
}

// The table file that start-up found goes into the profile made for the run.
TEST(StartupFiles, NewProfileNamesTheTableFileFoundAlongPath) {
  Scenario s;
  std::filesystem::create_directory(s.path("tables"));
  s.write_file("tables/QOTABL.HLP", "table");
  s.set_env("PATH", s.path("tables"));
  s.run();
  const std::string table = s.path("tables/QOTABL.HLP");
  // Checked in memory and then in the file, since the path has to reach both.
  EXPECT_EQ(module_profile().table_path(), table);
  EXPECT_NE(s.read_file("TOLVEK.QOB").find(table), std::string::npos);
}

TEST(StartupFiles, NewScreenSettingsHoldTheColourDefaultsAndThisRun) {
  Scenario s;
  s.set_time(1996, 3, 4, 9, 5, 0);
  s.run();
  const std::string settings = s.read_file("QOVIEW.QOB");
  ASSERT_EQ(settings.size(), 2000u);
  // Entry 1: white on blue; entry 7: blue on white; slot 8 the backdrop.
  EXPECT_EQ(int16_at(settings, 2), 15);
  // The first table has two bytes an entry and this one four: entry 1 is at 2 and 20 + 4, entry 7
  // at 14 and 20 + 28.
  EXPECT_EQ(int16_at(settings, 20 + 4), 1);
  EXPECT_EQ(int16_at(settings, 14), 1);
  EXPECT_EQ(int16_at(settings, 20 + 28), 15);
  // int16_at is signed and would give -79 here; the cast makes it comparable with 0xFFB1.
  EXPECT_EQ(static_cast<uint16_t>(int16_at(settings, 60 + 16)), 0xFFB1);
  EXPECT_EQ(int16_at(settings, 60 + 4), 196);
  // The file was written before the run-log line was opened in memory.
  EXPECT_EQ(int16_at(settings, 1998), 0);
  EXPECT_EQ(run_log_slot(), 1);
  EXPECT_EQ(screen_settings().run_log(1), "Tolvek   Mon Mar 04 09:05:00 1996   ");
}

TEST(StartupFiles, MonochromeTerminalGetsTheMonochromeDefaults) {
  Scenario s(/*monochrome=*/true);
  s.run();
  const std::string settings = s.read_file("QOVIEW.QOB");
  // The same entry 1 as in the colour test, now 0 on 15.
  EXPECT_EQ(int16_at(settings, 2), 0);
  EXPECT_EQ(int16_at(settings, 20 + 4), 15);
  EXPECT_EQ(static_cast<uint16_t>(int16_at(settings, 60 + 16)), 0xFFDB);
}

TEST(StartupFiles, ShortProfileKeepsTheDefaultsBeyondItsEnd) {
  Scenario s;
  // Covers only offsets 0 to 99, far short of the title at 3546 and the label at 3474, so those
  // keep their defaults.
  s.write_file("TOLVEK.QOB", std::string(100, '\0'));
  s.run();
  EXPECT_EQ(module_profile().module_title(), "Tolvek");
  EXPECT_EQ(module_profile().record_label(), "Record:  ");
  EXPECT_EQ(module_profile().display_mode(), DisplayMode::module);
  EXPECT_EQ(module_profile().table_path(), "QOTABL.HLP");
  EXPECT_EQ(module_profile().cursor_mode(), CursorMode::field_start);
  EXPECT_EQ(s.read_file("TOLVEK.QOB").size(), 100u) << "a profile that was read is not rewritten";
}

TEST(StartupFiles, ShortScreenSettingsAreReplacedByTheDefaultBlock) {
  Scenario s;
  // Unlike a short profile, this file is written anew in full; the search for 'x' shows that none
  // of the old bytes remain.
  s.write_file("QOVIEW.QOB", std::string(1000, 'x'));
  s.run();
  const std::string settings = s.read_file("QOVIEW.QOB");
  ASSERT_EQ(settings.size(), 2000u);
  EXPECT_EQ(int16_at(settings, 2), 15);
  EXPECT_EQ(settings.find('x'), std::string::npos);
}

TEST(StartupFiles, RunLogCountChoosesThisRunsSlot) {
  struct Case {
    int16_t count;
    int16_t slot;
  };
  // The slot is the count plus one, up to 21. A count of 21 starts again at 1, and so does a
  // negative one.
  for (const Case c : {Case{0, 1}, Case{20, 21}, Case{21, 1}, Case{-3, 1}, Case{7, 8}}) {
    Scenario s;
    std::string settings(2000, '\0');
    // Low byte first: -3 is 0xFFFD and is stored as FD, FF.
    settings[1998] = static_cast<char>(c.count & 0xFF);
    settings[1999] = static_cast<char>((c.count >> 8) & 0xFF);
    s.write_file("QOVIEW.QOB", settings);
    s.run();
    EXPECT_EQ(run_log_slot(), c.slot) << "count " << c.count;
    EXPECT_EQ(screen_settings().run_log_count(), c.slot);
  }
}

TEST(StartupFiles, TextsFromFullFieldsNeverRunPastTheirField) {
  Scenario s;
  // No field has a zero byte to end it. Each text must stop at 71 characters, one less than its 72
  // bytes, instead of running on into the next field.
  s.write_file("TOLVEK.QOB", std::string(3838, 'A'));
  s.run();
  EXPECT_EQ(module_profile().module_title(), std::string(71, 'A'));
  EXPECT_EQ(module_profile().alt_command(9), std::string(71, 'A'));
  EXPECT_EQ(module_profile().table_path(), std::string(71, 'A'));
}

TEST(StartupFiles, ProfileFoundAlongPathIsReadFromThere) {
  Scenario s;
  std::filesystem::create_directory(s.path("bin"));
  std::string profile(3838, '\0');
  put_text(reinterpret_cast<uint8_t*>(profile.data()) + 3546, 72, "Elsewhere");
  s.write_file("bin/TOLVEK.QOB", profile);
  s.set_env("PATH", s.path("bin"));
  s.run();
  EXPECT_EQ(module_profile().module_title(), "Elsewhere");
  // A profile found along PATH must not lead to a second one in the start directory.
  EXPECT_FALSE(s.exists("TOLVEK.QOB"));
}

TEST(StartupFiles, ArgumentsChooseTheFirstScreen) {
  struct Case {
    std::vector<std::string> arguments;
    std::optional<Arrival> code;
  };
  // No name and two names both lead to the plain main menu, though A.TXT and B.TXT do not exist
  // either; a single missing name adds the message.
  const Case cases[] = {
      {{}, arrival_at(Destination::main_menu)},
      {{"A.TXT", "B.TXT"}, arrival_at(Destination::main_menu)},
      {{"MISSING.TXT"}, main_menu_with(MessageId::syntax_error)},
  };
  for (const Case& c : cases) {
    Scenario s;
    s.run(c.arguments);
    EXPECT_EQ(session().arrival, c.code);
  }
}

TEST(StartupFiles, MissingFileArgumentKeepsItsWholeName) {
  Scenario s;
  // Longer than the 71 characters a 72-byte field can give back, so a path kept in such a field
  // would come back cut.
  const std::string name(80, 'n');
  s.run({name});
  EXPECT_EQ(session().arrival, main_menu_with(MessageId::syntax_error));
  EXPECT_EQ(session().current_path, name);
}

}  // namespace
}  // namespace tolvek
