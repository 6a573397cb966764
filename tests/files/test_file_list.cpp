// The file list: its layout and every way of moving over it and leaving it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/file_picker.h"
#include "files/files_fixture.h"
#include "os/control_codes.h"
#include "support/arrivals.h"

namespace tolvek {
namespace {

// Feeds run_file_list a page of made-up names and a key script, then checks the index it returns,
// the way it ends or the screen. Keys and screen actions are queued beforehand and consumed in
// order while the list runs, so an action sees the list as the keys before it left it. The call
// returns an index for a choice or a special value for leaving and for the next page, and throws a
// DestinationJump for a function key. refs holds pointers into slots, so both must stay in place
// during the call.
class FileList : public testing::FilesTest {
 protected:
  // Names N00, N01, ... in list order.
  void make_page(int n) {
    slots.clear();
    for (int k = 0; k < n; ++k)
      slots.push_back("N" + std::string(k < 10 ? "0" : "") + std::to_string(k));
    // The pointers are taken only once slots is full, because adding a name can move the strings
    // and leave earlier pointers dangling.
    refs.clear();
    for (const std::string& name : slots) refs.push_back(&name);
  }
  int chosen(std::string_view key_names, bool more = false) {
    keys(key_names);
    return run_file_list(refs, more);
  }
  // How run_file_list ends without a choice, in words.
  std::string ending(std::string_view key_names, bool more = false) {
    keys(key_names);
    try {
      const int result = run_file_list(refs, more);
      // Any result other than the two special values is an index into refs.
      return result == FILE_LIST_LEFT ? "left" : result == FILE_LIST_NEXT_PAGE ? "next page" : "chosen";
    } catch (const DestinationJump& jump) {
      return "to " + describe(jump.arrival);
    }
  }
  std::vector<std::string> slots;
  NameRefs refs;
};

TEST_F(FileList, MovesAsEachKeyAsks) {
  struct Case {
    int n;
    const char* keys;
    int index;
  };
  // A column holds 22 names, so Right and Left move the index by 22 and have no effect where no
  // name stands. From 131, two Lefts give 131 - 44 = 87. A key with no meaning of its own repeats
  // the last move: Right, Up, C-a goes 22, 21, 20. PgDn is not a move, so x after it has nothing
  // to repeat.
  const Case cases[] = {
      {23, "Right Enter", 22},      // row 1 reaches the one name of column 2
      {23, "Down Right Enter", 1},  // row 2 has no name to its right
      {5, "Up Enter", 0},           // Up on the first name does nothing
      {5, "End Down Enter", 0},     // Down on the last wraps to the first
      {5, "Down Down Up Enter", 1},
      {30, "Right Up Enter", 21},  // row 1 of column 2 up to row 22 of column 1
      {30, "Down Right Enter", 23},
      {30, "Right Left Enter", 0},
      {30, "Left Enter", 0},
      {30, "End Home Enter", 0},
      {30, "End Enter", 29},
      {30, "Tab Enter", 22},         // Tab is Right
      {30, "Space Space Enter", 2},  // Space is Down
      {30, "Tab S-Tab Enter", 0},    // Shift-Tab is Left
      {132, "End Right Enter", 131},
      {132, "End Left Left Enter", 87},
      {5, "Down x 7 Enter", 3},  // other keys repeat the last move
      {5, "x BS Enter", 0},      // ... and do nothing before the first
      {30, "Right Up C-a Enter", 20},
      {5, "PgDn x Enter", 0},
  };
  for (const Case& c : cases) {
    make_page(c.n);
    EXPECT_EQ(chosen(c.keys), c.index) << c.n << " names: " << c.keys;
  }
}

TEST_F(FileList, LaysOutSixColumnsOfTwentyTwoWithTheCurrentNameMarked) {
  make_page(132);
  // Index 23 is row 2 of the second column. Columns are 13 apart, so its bar stands in column 14
  // with 12 characters of the name after it. The string changes in place, which keeps the pointer
  // in refs good.
  slots[23] = "A-NAME-LONGER-THAN-TWELVE.TXT";
  console_.push_action([] {
    EXPECT_EQ(text_at(1, 1, 4), "\x10N00");
    EXPECT_EQ(text_at(22, 1, 4), "\xB3N21");
    EXPECT_EQ(text_at(2, 14, 14),
              "\xB3"
              "A-NAME-LONGE"
              "\xB3");
    // The last of the 132 names is in the sixth column, whose bar is at 1 + 5 * 13 = 66.
    EXPECT_EQ(text_at(22, 66, 5), "\xB3N131");
    EXPECT_EQ(cell(2, 2).attr, entry_attribute(ENTRY_LABEL));
    EXPECT_NE(cell(1, 2).attr, entry_attribute(ENTRY_LABEL));
    EXPECT_EQ(cell(2, 1).attr, entry_attribute(ENTRY_FRAME));
    EXPECT_EQ(text_at(0, 64, 14), "Select \x10 \x11 \x1E \x1F");
    EXPECT_EQ(text_at(24, 62, 9), "<F7>=More");
  });
  keys("Down");
  // This action runs after Down: the mark has moved to the second name and the bar is back in
  // front of the first.
  console_.push_action([] {
    EXPECT_EQ(text_at(1, 1, 4), "\xB3N00");
    EXPECT_EQ(text_at(2, 1, 4), "\x10N01");
  });
  keys("Enter");
  EXPECT_EQ(run_file_list(refs, true), 1);
}

TEST_F(FileList, StartsOnTheLastFileWhateverItsCase) {
  make_page(30);
  module_profile().set_last_file_name("n25");
  console_.push_action([] {
    EXPECT_EQ(text_at(23, 2, 18), "Last file was: n25");
    // Index 25 is 22 + 3, the fourth row of the second column.
    EXPECT_EQ(text_at(4, 14, 4), "\x10N25");
  });
  EXPECT_EQ(chosen("Enter"), 25);
}

TEST_F(FileList, PrefersTheLastFileInItsOwnCase) {
  slots = {"coins.txt", "COINS.TXT", "Coins.txt"};
  for (const std::string& name : slots) refs.push_back(&name);
  for (const std::string last : {"COINS.TXT", "Coins.txt", "COINS.txt"}) {
    module_profile().set_last_file_name(last);
    // An exact match wins wherever it stands. "COINS.txt" has none, so the first name equal but
    // for case is taken, which is "coins.txt".
    EXPECT_EQ(*refs[chosen("Enter")], last == "COINS.txt" ? "coins.txt" : last);
  }
}

TEST_F(FileList, ShowsNoLastFileOfOneCharacterAndNoMoreWithoutAPageToCome) {
  make_page(3);
  module_profile().set_last_file_name("X");
  chosen("Enter");
  EXPECT_EQ(text_at(23, 2, 15).find("Last"), std::string::npos);
  EXPECT_EQ(text_at(24, 62, 9).find("F7"), std::string::npos);
}

TEST_F(FileList, LeavesOnEscSlashAndTheFunctionKeys) {
  struct Case {
    const char* keys;
    bool more;
    const char* ending;
  };
  // Function keys are numbered from zero, so F5 is 4, and F1 is the help key instead. With no page
  // to come, F7 is a function key like the others.
  for (const Case c : {Case{"Down Esc", false, "left"}, Case{"/", false, "left"},
                       Case{"F1", false, "to help key"}, Case{"F5", false, "to function key 4"},
                       Case{"F10", false, "to function key 9"}, Case{"F7", false, "to function key 6"}}) {
    make_page(30);
    EXPECT_EQ(ending(c.keys, c.more), c.ending) << c.keys;
  }
}

TEST_F(FileList, EscPutsTheColumnBarBackBeforeLeaving) {
  make_page(30);
  EXPECT_EQ(ending("Down Esc"), "left");
  // Down had put the mark on this name, so the bar here shows that it was taken away again.
  EXPECT_EQ(text_at(2, 1, 4), "\xB3N01");
}

TEST_F(FileList, F7GoesToTheNextPageOnlyWhenOneWaits) {
  make_page(132);
  EXPECT_EQ(ending("Down F7", true), "next page");
}

TEST_F(FileList, ShiftF7SavesTheScreenAndGoesOn) {
  make_page(3);
  // S-F7 neither moves nor ends the list: the two Downs around it reach index 2.
  EXPECT_EQ(chosen("Down S-F7 Down Enter"), 2);
  EXPECT_NE(s.read_file("QOSNAP.HLP").find("N01"), std::string::npos);
}

}  // namespace
}  // namespace tolvek
