// The record history on its own: its bounds, what an entry costs, and what
// it refuses when the records are no longer as a change left them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/record_history.h"
#include "records/record_list.h"
#include "records/records_fixture.h"

namespace tolvek::testing {
namespace {

using Outcome = HistoryStep::Outcome;

RecordText record_with(const std::string& series) {
  const std::string line = series + "\n";
  const std::string_view lines[] = {line, "\n"};
  return RecordText(lines, 2);
}

std::vector<std::string> series_of(const RecordList& list) {
  std::vector<std::string> series;
  for (int32_t i = 0; i < list.size(); ++i) series.push_back(list.line(i, 0));
  return series;
}

class RecordHistoryTest : public RecordsTest {
 protected:
  void fill(const std::vector<std::string>& series) {
    for (const std::string& s : series) list.insert(list.size(), record_with(s));
  }
  // Replaces record `at` with `series`, as an edit.
  void edit(RecordHistory& history, int32_t at, const std::string& series) {
    // The old text must be copied before the replace overwrites it: note_replaced gets it as
    // `before`, while the list handed over already holds the new text.
    const RecordText before = copy_of_record(list.record(at));
    list.replace(at, record_with(series));
    history.note_replaced(list, ChangeKind::edit, at, 0, before);
  }
  RecordList list;
};

TEST_F(RecordHistoryTest, KeepsTheLatestChangesUpToItsCount) {
  RecordHistory history(3, RecordHistory::MAX_BYTES);
  fill({"a"});
  // Five edits, room for three: a to b and b to c fall out, so undo walks f back to e, d and c,
  // and the fourth undo has nothing left.
  for (const char* series : {"b", "c", "d", "e", "f"}) edit(history, 0, series);
  for (const char* expected : {"e\n", "d\n", "c\n"}) {
    EXPECT_EQ(history.undo(list).outcome, Outcome::done);
    EXPECT_EQ(list.line(0, 0), expected);
  }
  EXPECT_EQ(history.undo(list).outcome, Outcome::nothing);
  EXPECT_EQ(list.line(0, 0), "c\n");
}

TEST_F(RecordHistoryTest, KeepsTheLatestChangesUpToItsBytes) {
  RecordHistory measure;
  fill({"a"});
  edit(measure, 0, "b");
  // Room for two such changes, not three.
  RecordHistory history(RecordHistory::MAX_ENTRIES, measure.bytes() * 2 + measure.bytes() / 2);
  for (const char* series : {"c", "d", "e"}) edit(history, 0, series);
  EXPECT_EQ(history.undo(list).outcome, Outcome::done);
  EXPECT_EQ(history.undo(list).outcome, Outcome::done);
  EXPECT_EQ(history.undo(list).outcome, Outcome::nothing);
  EXPECT_EQ(list.line(0, 0), "c\n");
}

TEST_F(RecordHistoryTest, ADeleteCostsItsRecordNotTheCollection) {
  RecordHistory history;
  std::vector<std::string> many;
  for (int i = 0; i < 10000; ++i) many.push_back("Coin " + std::to_string(i));
  fill(many);
  RecordText removed = copy_of_record(list.record(5));
  list.erase(5);
  history.note_removed(ChangeKind::delete_record, 5, 0, std::move(removed));
  // Even one byte for each of the 10000 records would break this limit, so the entry can hold
  // little more than the one removed record.
  EXPECT_LT(history.bytes(), 1000u);
  EXPECT_EQ(history.undo(list).outcome, Outcome::done);
  EXPECT_EQ(list.size(), 10000);
  EXPECT_EQ(list.line(5, 0), "Coin 5\n");
}

TEST_F(RecordHistoryTest, RefusesWhenTheRecordIsNoLongerAsTheChangeLeftIt) {
  RecordHistory history;
  fill({"a", "b"});
  edit(history, 1, "x");
  edit(history, 0, "y");
  // This replace is not noted: record 0 no longer reads "y", the text the latest edit left, so
  // undo must not put "a" over it.
  list.replace(0, record_with("changed elsewhere"));
  const HistoryStep step = history.undo(list);
  EXPECT_EQ(step.outcome, Outcome::refused);
  EXPECT_EQ(series_of(list), (std::vector<std::string>{"changed elsewhere\n", "x\n"}));
  // The history ended: the older change is not undone out of order.
  EXPECT_EQ(history.undo(list).outcome, Outcome::nothing);
  EXPECT_EQ(history.redo(list).outcome, Outcome::nothing);
}

TEST_F(RecordHistoryTest, RefusesAPositionPastTheList) {
  RecordHistory history;
  fill({"a", "b", "c"});
  list.insert(3, record_with("d"));
  history.note_added(list, ChangeKind::copy, 3, 0);
  // Neither erase is noted. The copy was noted at position 3, which a list of two no longer has,
  // so undo has to refuse without touching the list.
  list.erase(3);
  list.erase(2);
  EXPECT_EQ(history.undo(list).outcome, Outcome::refused);
  EXPECT_EQ(series_of(list), (std::vector<std::string>{"a\n", "b\n"}));
}

ScratchArray<uint32_t> order_of(const std::vector<uint32_t>& positions) {
  ScratchArray<uint32_t> order(positions.size());
  for (size_t i = 0; i < positions.size(); ++i) order[i] = positions[i];
  return order;
}

TEST_F(RecordHistoryTest, ASortIsUndoneAndRedoneWithTheBlankRecordsAfterIt) {
  RecordHistory history;
  fill({"c", "a", "d", "b"});
  // Entry i names the old position of the record that comes to place i: 1, 3, 0, 2 takes a, b, c,
  // d out of c, a, d, b.
  ScratchArray<uint32_t> order = order_of({1, 3, 0, 2});
  ASSERT_TRUE(history.note_sort(order));
  list.permute(order);
  // Blanks added with append_made do not block undoing the sort. The order covers places 0 to 3
  // only, so these two stay at 4 and 5 through undo and redo.
  list.append_made(record_with(""));
  list.append_made(record_with(""));  // paged past the end since
  const std::vector<std::string> sorted = {"a\n", "b\n", "c\n", "d\n", "\n", "\n"};
  ASSERT_EQ(series_of(list), sorted);
  EXPECT_EQ(history.undo(list).outcome, Outcome::done);
  EXPECT_EQ(series_of(list), (std::vector<std::string>{"c\n", "a\n", "d\n", "b\n", "\n", "\n"}));
  // Blank records the program made are still not saved.
  EXPECT_EQ(list.saved_count(record_field_count()), 4);
  EXPECT_EQ(history.redo(list).outcome, Outcome::done);
  EXPECT_EQ(series_of(list), sorted);
}

TEST_F(RecordHistoryTest, ASortIsRefusedWhenARecordWasAddedAfterIt) {
  RecordHistory history;
  fill({"b", "a"});
  ScratchArray<uint32_t> order = order_of({1, 0});
  ASSERT_TRUE(history.note_sort(order));
  list.permute(order);
  // Unlike the blanks in the test above, this is a record with text, added with insert. Undo
  // refuses rather than reorder the two sorted records in front of it.
  list.insert(2, record_with("new"));
  EXPECT_EQ(history.undo(list).outcome, Outcome::refused);
  EXPECT_EQ(series_of(list), (std::vector<std::string>{"a\n", "b\n", "new\n"}));
}

TEST_F(RecordHistoryTest, ASortLargerThanTheBoundEndsTheHistory) {
  RecordHistory history(RecordHistory::MAX_ENTRIES, 4096);
  fill({"a", "b"});
  edit(history, 0, "x");
  // 2000 positions of four bytes take 8000 bytes, over the limit of 4096. Failing to note the sort
  // also drops the earlier edit, since undoing that by position after an unknown sort could reach
  // another record.
  EXPECT_FALSE(history.sort_fits(2000));
  EXPECT_FALSE(history.note_sort(ScratchArray<uint32_t>(2000)));
  EXPECT_EQ(history.undo(list).outcome, Outcome::nothing);
  EXPECT_EQ(list.line(0, 0), "x\n");
}

}  // namespace
}  // namespace tolvek::testing
