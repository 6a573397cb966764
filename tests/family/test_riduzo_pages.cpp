// RIDUZO.EXE's pages as shown: every key's text whole inside the frame, and
// a footer that says where the keys work.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "family/riduzo/key_index.h"
#include "family/riduzo/keystroke_index.h"
#include "family_run.h"
#include "shown_screen.h"

namespace tolvek {
namespace {

using testing::FamilyRun;

// Column of the frame's right edge. A text at column at passes when at + size is below 77: 40
// characters from column 36 end at 76 and pass, from column 37 they do not.
constexpr int FRAME_RIGHT = 77;

TEST(RiduzoPages, ShowEveryTextWholeInsideTheFrame) {
  const std::vector<family::KeyScreen>& index = family::key_index();
  FamilyRun r;
  // Sized in full beforehand, because each capture fills its own element later, during the run,
  // and the vector must not move them.
  std::vector<std::string> pages(index.size());
  for (size_t i = 0; i < index.size(); ++i) {
    testing::keep_screen(r.console, pages[i]);
    r.keys("PgDn");
  }
  r.keys("Esc");
  ASSERT_EQ(r.run(family::RIDUZO).status, 0);
  for (size_t i = 0; i < index.size(); ++i) {
    std::vector<std::string> rows;
    // Relies on each row ending in a newline, the last one too: at then reaches the page's size
    // and the loop stops.
    for (size_t at = 0; at < pages[i].size();) {
      const size_t end = pages[i].find('\n', at);
      rows.push_back(pages[i].substr(at, end - at));
      at = end + 1;
    }
    ASSERT_EQ(rows.size(), 25U);
    for (const family::IndexedKey& key : index[i].keys) {
      bool whole = false;
      for (const std::string& row : rows) {
        const size_t at = row.find(std::string(key.does));
        whole = whole || (at != std::string::npos && at + key.does.size() < FRAME_RIGHT);
      }
      EXPECT_TRUE(whole) << index[i].name << ": " << key.does;
    }
    const std::string footer = " These keys work " + std::string(index[i].where) + " ";
    // Row 22 is the footer, which must start exactly at column 4.
    EXPECT_EQ(rows[22].find(footer), 4U) << rows[22];
    EXPECT_LT(4 + footer.size(), static_cast<size_t>(FRAME_RIGHT)) << rows[22];
  }
}

}  // namespace
}  // namespace tolvek
