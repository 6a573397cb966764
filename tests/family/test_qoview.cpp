// QOVIEW: the colours chosen reach QOVIEW.QOB, and nothing else of it changes
// but this run's log line.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "family/qoview/colour_editor.h"
#include "family_run.h"
#include "os/fixed_field.h"
#include "screen/screen_settings.h"

namespace tolvek {
namespace {

using testing::FamilyRun;

constexpr size_t RUN_LOG_START = ScreenSettings::RUN_LOG;
constexpr size_t SLOT = ScreenSettings::RUN_LOG_SLOT;

// Lets raw file bytes be read through the settings accessors. bytes must not be longer than the
// block, as the copy has no bound of its own.
ScreenSettings settings_of(const std::string& bytes) {
  ScreenSettings s;
  std::copy(bytes.begin(), bytes.end(), s.bytes().begin());
  return s;
}

// A block with no byte like its neighbour and a run-log count of 3.
std::string patterned_block() {
  std::string block(ScreenSettings::SIZE, '\0');
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 7 + 3);
  block[ScreenSettings::RUN_LOG_COUNT] = 3;
  block[ScreenSettings::RUN_LOG_COUNT + 1] = 0;
  return block;
}

TEST(Qoview, MissingFileGivesTheDefaultsAndAClosedRunLogLine) {
  FamilyRun r;
  // Esc alone ends this run because no colour was changed; after a change it takes a further key,
  // such as D to discard.
  r.keys("Esc");
  EXPECT_EQ(r.run(family::QOVIEW).status, 0);
  const std::string written = r.files.read_file("QOVIEW.QOB");
  ASSERT_EQ(written.size(), ScreenSettings::SIZE);
  const ScreenSettings s = settings_of(written);
  EXPECT_EQ(s.foreground(1), 15);
  EXPECT_EQ(s.background(1), 1);
  // The cast compares the plain sixteen bits, so a value held as a negative number still matches.
  EXPECT_EQ(static_cast<uint16_t>(s.slot_value(8)), 0xFFB1);
  EXPECT_EQ(s.run_log_count(), 1);
  const std::string line = s.run_log(1);
  // The six letters of the name are padded to nine columns, and the 61 characters of the line
  // include its newline.
  EXPECT_EQ(line.substr(0, 9), "QOVIEW   ");
  EXPECT_EQ(line.size(), 61u);
  EXPECT_EQ(line.back(), '\n');
}

TEST(Qoview, ShortFileIsReplacedByTheDefaults) {
  FamilyRun r;
  // Byte 100 lies inside these 1000 bytes, so topping up the short file instead of replacing it
  // would leave a 5 there and be caught.
  r.files.write_file("QOVIEW.QOB", std::string(1000, '\x05'));
  r.keys("Esc");
  EXPECT_EQ(r.run(family::QOVIEW).status, 0);
  const std::string written = r.files.read_file("QOVIEW.QOB");
  ASSERT_EQ(written.size(), ScreenSettings::SIZE);
  EXPECT_EQ(settings_of(written).background(1), 1);
  EXPECT_EQ(written[100], ' ');  // slot 20's default, not the old byte
}

TEST(Qoview, SaveChangesOnlyTheChosenColourAndThisRunsLogLine) {
  FamilyRun r;
  const std::string before = patterned_block();
  r.files.write_file("QOVIEW.QOB", before);
  // Entry 1's background one colour up, then Save.
  r.keys("Tab Right F2");
  EXPECT_EQ(r.run(family::QOVIEW).status, 0);
  const std::string after = r.files.read_file("QOVIEW.QOB");
  ASSERT_EQ(after.size(), before.size());
  const size_t background_1 = ScreenSettings::BG_COLORS + 4;
  // Only the low four bits of the old byte count as the colour, and 15 wraps round to 0.
  EXPECT_EQ(static_cast<uint8_t>(after[background_1]), ((static_cast<uint8_t>(before[background_1]) & 15) + 1) % 16);
  for (size_t i = 0; i < before.size(); ++i) {
    // The count goes from 3 to 4, so slot 4 is this run's. The loop leaves out the bytes from
    // RUN_LOG_COUNT on; the count is checked after it.
    const bool own_line = i >= RUN_LOG_START + 4 * SLOT && i < RUN_LOG_START + 5 * SLOT;
    if (i == background_1 || own_line || i >= ScreenSettings::RUN_LOG_COUNT) continue;
    ASSERT_EQ(after[i], before[i]) << "byte " << i;
  }
  EXPECT_EQ(settings_of(after).run_log_count(), 4);
}

TEST(Qoview, LeavingWithDiscardKeepsTheColoursButWritesTheRunLog) {
  FamilyRun r;
  const std::string before = patterned_block();
  r.files.write_file("QOVIEW.QOB", before);
  r.keys("Right Right Esc D");
  EXPECT_EQ(r.run(family::QOVIEW).status, 0);
  const std::string after = r.files.read_file("QOVIEW.QOB");
  EXPECT_EQ(after.substr(0, RUN_LOG_START), before.substr(0, RUN_LOG_START));
  EXPECT_EQ(settings_of(after).run_log(4).substr(0, 6), "QOVIEW");
}

TEST(Qoview, MonochromeDefaultsStoreTheBackdropWithItsHighByte) {
  FamilyRun r;
  r.files.write_file("QOVIEW.QOB", patterned_block());
  r.keys("M F2");
  EXPECT_EQ(r.run(family::QOVIEW).status, 0);
  const ScreenSettings s = settings_of(r.files.read_file("QOVIEW.QOB"));
  EXPECT_EQ(static_cast<uint16_t>(s.slot_value(8)), 0xFFDB);
  EXPECT_EQ(s.foreground(1), 0);
  EXPECT_EQ(s.background(1), 15);
}

TEST(QoviewAsUser, ReadOnlyFileIsLeftAsItWasAndTheRunFails) {
  FamilyRun r;
  const std::string before = patterned_block();
  r.files.write_file("QOVIEW.QOB", before);
  // Root can open a file for writing whatever its mode, so the refusal is only sure to come when
  // an ordinary user runs this test.
  ASSERT_EQ(::chmod(r.files.path("QOVIEW.QOB").c_str(), 0444), 0);
  r.keys("Tab Right F2");
  const family::Outcome outcome = r.run(family::QOVIEW);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.reason.find("read-only"), std::string::npos) << outcome.reason;
  EXPECT_EQ(r.files.read_file("QOVIEW.QOB"), before);
}

}  // namespace
}  // namespace tolvek
