// The list's view of the records: the filter, letter case ignored, and the
// order by one line, by number or alphabetically.
#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "records/allocation_failure.h"
#include "records/record_list.h"
#include "records/record_text.h"
#include "records/record_view.h"
#include "records/records_fixture.h"

namespace tolvek::testing {
namespace {

std::string folded(std::string text) {
  for (char& c : text) c = static_cast<char>(fold_case(static_cast<uint8_t>(c)));
  return text;
}

struct HoldsCase {
  const char* text;
  const char* filter;
  bool held;
};

// Code page 437: \x80 Ç \x87 ç, \x81 ü \x9A Ü, \x82 é \x90 É, \x84 ä \x8E Ä,
// \x86 å \x8F Å, \x91 æ \x92 Æ, \x94 ö \x99 Ö, \xA4 ñ \xA5 Ñ.
const HoldsCase HOLDS_CASES[] = {
    {"Morgan Dollar", "dollar", true},
    {"Morgan Dollar", "MORGAN D", true},
    {"Morgan Dollar", "Dollars", false},
    {"Fran\x87" "ais", "FRAN\x80", true},
    {"M\x81nze", "M\x9Anze", true},
    {"\x90" "cu", "\x82" "cu", true},
    {"\x8E" "rger", "\x84", true},
    {"\x8F" "land", "\x86" "L", true},
    {"\x92" "re", "\x91", true},
    {"\x99re", "\x94", true},
    {"Espa\xA5" "a", "\xA4", true},
    {"\x82" "cu", "ecu", false},  // plain e is not é
    {"ecu", "\x82", false},
    {"a", "ab", false},
    {"anything", "", true},
    {"[x]", "[X]", true},  // only letters have cases
    {"@", "`", false},
};

TEST(RecordViewFilter, HoldsTheTextWhateverTheLetterCase) {
  for (const HoldsCase& c : HOLDS_CASES) {
    EXPECT_EQ(holds_folded(c.text, folded(c.filter)), c.held) << c.text << " / " << c.filter;
  }
}

class RecordView : public RecordsTest {
 protected:
  void SetUp() override {
    RecordsTest::SetUp();
    record_store().sort_mode = SORT_APPEND;
  }
  // Every record in file order.
  static std::vector<uint32_t> all() {
    std::vector<uint32_t> positions(static_cast<size_t>(record_store().records.size()));
    std::iota(positions.begin(), positions.end(), uint32_t{0});
    return positions;
  }
  static std::vector<uint32_t> filtered(const std::vector<uint32_t>& from, std::string_view filter) {
    return filter_positions(record_store().records, from, record_field_count(), filter);
  }
  static std::vector<uint32_t> ordered(int line, bool descending) {
    std::vector<uint32_t> positions = all();
    order_positions(record_store().records, positions, line, descending);
    return positions;
  }
};

TEST_F(RecordView, FilterKeepsTheRecordsHoldingItOnAnyLineInTheOrderGiven) {
  add_record({"Lincoln Cent\n", "1909\n"});
  Lines notes = record_of({"Peace Dollar\n"});
  notes[17] = "from GRANDPA\n";  // the last line
  add_record(notes);
  add_record({"Morgan Dollar\n", "1921\n"});
  EXPECT_EQ(filtered(all(), "dollar"), (std::vector<uint32_t>{1, 2}));
  EXPECT_EQ(filtered(all(), "grandpa"), (std::vector<uint32_t>{1}));
  EXPECT_EQ(filtered({2, 0, 1}, "l"), (std::vector<uint32_t>{2, 0, 1}));
  EXPECT_EQ(filtered({2, 1}, "19"), (std::vector<uint32_t>{2}));
  EXPECT_TRUE(filtered(all(), "cent\n1909").empty());  // never across two lines
  EXPECT_TRUE(filtered(all(), "Eagle").empty());
  EXPECT_EQ(filtered(all(), ""), all());
}

TEST_F(RecordView, FilterGoesThroughManyRecordsInTheirOrder) {
  // More records than one piece of the work, so that several take part.
  constexpr uint32_t COUNT = 50'000;
  for (uint32_t i = 0; i < COUNT; ++i) add_record({i % 7 == 3 ? "Seven\n" : "Other\n"});
  std::vector<uint32_t> expected;
  for (uint32_t i = 3; i < COUNT; i += 7) expected.push_back(i);
  EXPECT_EQ(filtered(all(), "SEVEN"), expected);
}

// A loaded record's lines are found in its text a word at a time: every
// line, of lengths around the eight bytes a word holds and up to the
// longest, with either line end, must be what the record's own walk gives,
// for loaded records and for edited ones alike.
TEST_F(RecordView, ListedLineIsTheStoredLineWithoutItsEnd) {
  constexpr int RECORDS = 300;
  std::mt19937 random(6);
  std::vector<Lines> written(RECORDS);
  std::string bytes;
  for (Lines& lines : written) {
    for (int k = 0; k < 18; ++k) {
      const size_t length = random() % 4 == 0 ? random() % 81 : random() % 17;
      std::string line;
      for (size_t n = 0; n < length; ++n) line += static_cast<char>(' ' + random() % 95);
      if (random() % 9 == 0) line += '\x82';
      lines.push_back(line);
      bytes += line + (random() % 2 == 0 ? "\r\n" : "\n");
    }
  }
  load_bytes("LINES.TXT", bytes);
  RecordList& records = record_store().records;
  for (const int32_t r : {0, 17, RECORDS - 1}) records.set_line(r, 5, "edited\n");
  written[0][5] = written[17][5] = written[RECORDS - 1][5] = "edited";
  for (int32_t r = 0; r < RECORDS; ++r) {
    for (int k = 0; k < RecordText::MAX_LINES; ++k) {
      const std::string_view stored = records.line_view(r, k);
      const std::string_view expected = stored.substr(0, stored.find_first_of("\r\n"));
      ASSERT_EQ(listed_line(records, static_cast<uint32_t>(r), k), expected) << "record " << r << " line " << k;
      // The load may cut a line to its field's width.
      if (k < 18) {
        ASSERT_TRUE(written[static_cast<size_t>(r)][static_cast<size_t>(k)].starts_with(expected));
      }
    }
  }
}

struct OrderCase {
  const char* name;
  int line;
  bool descending;
  std::vector<const char*> values;  // line `line` of records 0, 1, ...
  std::vector<uint32_t> expected;
};

const OrderCase ORDER_CASES[] = {
    {"alphabetic, case ignored", 0, false, {"morgan", "Lincoln", "Peace", "lincoln cent"}, {1, 3, 0, 2}},
    {"alphabetic, longer than a key's eight bytes",
     0, false, {"Seated Liberty Quarter", "Seated Liberty Dime", "seated liberty"}, {2, 1, 0}},
    {"alphabetic reversed past the first eight bytes",
     0, true, {"Seated Liberty Quarter", "Seated Liberty Dime", "seated liberty", "SEATED LIBERTY DIME"}, {0, 1, 3, 2}},
    {"alphabetic ties keep file order", 2, false, {"D", "p", "d", "P", "D"}, {0, 2, 4, 1, 3}},
    {"alphabetic reversed, ties still in file order", 2, true, {"D", "p", "d", "P", "D"}, {1, 3, 0, 2, 4}},
    {"blanks last", 3, false, {"", "MS-63", "  ", "AU-50"}, {3, 1, 0, 2}},
    {"blanks last when reversed", 3, true, {"", "MS-63", "  ", "AU-50"}, {1, 3, 0, 2}},
    {"years by number", 1, false, {"1921", "887", "1909", "", "1909"}, {1, 2, 4, 0, 3}},
    {"amounts by number", 6, false, {"$1,250", "12.50", "$ 3", "n/a", "1.234,50"}, {2, 1, 4, 0, 3}},
    {"amounts reversed", 6, true, {"$1,250", "12.50", "$ 3", "n/a", "1.234,50"}, {0, 4, 1, 2, 3}},
    {"equal amounts keep file order", 7, false, {"5", "$5.00", "4", "5 EUR"}, {2, 0, 1, 3}},
    {"a notes line, alphabetic", 11, false, {"zinc", "", "Bronze"}, {2, 0, 1}},
};

TEST_F(RecordView, OrdersByTheLine) {
  for (const OrderCase& c : ORDER_CASES) {
    record_store().records.clear();
    for (const char* value : c.values) {
      Lines lines = record_of({});
      lines[static_cast<size_t>(c.line)] = std::string(value) + "\n";
      add_record(lines);
    }
    EXPECT_EQ(ordered(c.line, c.descending), c.expected) << c.name;
  }
}

TEST_F(RecordView, OrdersTheGivenPositionsOnly) {
  for (const char* series : {"C", "A", "D", "B"}) add_record({std::string(series) + "\n"});
  std::vector<uint32_t> positions = {3, 0, 2};
  order_positions(record_store().records, positions, 0, false);
  EXPECT_EQ(positions, (std::vector<uint32_t>{3, 0, 2}));
  order_positions(record_store().records, positions, 0, true);
  EXPECT_EQ(positions, (std::vector<uint32_t>{2, 0, 3}));
}

// Texts of a few letters (both cases, é and É among them) after a long
// shared start or none, many alike, some blank, over more records than one
// piece of the work: the order must be the one a stable sort by the folded
// texts gives, blanks last, over positions given out of file order.
TEST_F(RecordView, AlphabeticOrderIsTheStableOrderOfTheFoldedTexts) {
  constexpr uint32_t COUNT = 70'000;
  const char* const starts[] = {"", "Seated Liberty ", "Seated Liberty Half Dollar "};
  const char letters[] = {'a', 'A', 'b', 'B', '\x82', '\x90', ' '};
  std::mt19937 random(28);
  std::vector<std::string> texts(COUNT);
  for (std::string& text : texts) {
    if (random() % 10 == 0) {
      text = random() % 2 == 0 ? "" : "   ";
    } else {
      text = starts[random() % std::size(starts)];
      for (size_t n = random() % 12; n > 0; --n) text += letters[random() % std::size(letters)];
    }
    add_record({text + "\n"});
  }
  const auto blank = [&](uint32_t p) { return texts[p].find_first_not_of(' ') == std::string::npos; };
  for (const bool descending : {false, true}) {
    std::vector<uint32_t> positions = all();
    std::shuffle(positions.begin(), positions.end(), random);
    positions.resize(COUNT - 100);
    std::vector<uint32_t> expected = positions;
    std::stable_sort(expected.begin(), expected.end(), [&](uint32_t a, uint32_t b) {
      if (blank(a) || blank(b)) return !blank(a) && blank(b);
      const std::string fa = folded(texts[a]), fb = folded(texts[b]);
      const auto bytes = [](const std::string& t) { return std::basic_string_view<unsigned char>(
          reinterpret_cast<const unsigned char*>(t.data()), t.size()); };
      return descending ? bytes(fb) < bytes(fa) : bytes(fa) < bytes(fb);
    });
    order_positions(record_store().records, positions, 0, descending);
    EXPECT_EQ(positions, expected) << (descending ? "descending" : "ascending");
  }
}

// The list orders every record from file order, where the positions' own
// room serves while ties are broken. Most texts here agree on their first
// eight bytes, in runs longer than one core sorts alone, and differ up to
// the thirty-first, in both letter cases.
TEST_F(RecordView, OrderOfAllRecordsInFileOrderIsTheStableOrderOfTheFoldedTexts) {
  constexpr uint32_t COUNT = 150'000;
  const char* const starts[] = {"Seated Liberty ", "SEATED LIBERTY HALF DOLLAR ", "Seated Liberty Half Dollar 18", "Barber"};
  std::mt19937 random(4);
  std::vector<std::string> texts(COUNT);
  for (std::string& text : texts) {
    text = random() % 50 == 0 ? "" : starts[random() % std::size(starts)];
    if (!text.empty()) text += std::to_string(random() % 40);
    add_record({text + "\n"});
  }
  for (const bool descending : {false, true}) {
    std::vector<uint32_t> expected = all();
    std::stable_sort(expected.begin(), expected.end(), [&](uint32_t a, uint32_t b) {
      if (texts[a].empty() || texts[b].empty()) return !texts[a].empty() && texts[b].empty();
      const std::string fa = folded(texts[a]), fb = folded(texts[b]);
      return descending ? fb < fa : fa < fb;  // only ASCII here
    });
    EXPECT_EQ(ordered(0, descending), expected) << (descending ? "descending" : "ascending");
  }
}

// Keys pack the letters a sample of the texts holds; a letter that only a
// text outside the sample holds (Ä, here) must still order as itself,
// whether the first key of its text holds it or a later one.
TEST_F(RecordView, ALetterNoSampledTextHoldsOrdersAsItself) {
  constexpr uint32_t COUNT = 40'000;
  constexpr uint32_t RARE = 4'001;  // between the sampled records, every ninth
  for (const char* rare : {"Morgan D\x8Ellar Morgan\n", "Morgan Dollar Morgan\x8E\n"}) {
    record_store().records.clear();
    for (uint32_t i = 0; i < COUNT; ++i) add_record({i == RARE ? rare : i % 2 == 0 ? "Peace Dollar\n" : "Morgan Dollar Morgan\n"});
    for (const bool descending : {false, true}) {
      const std::vector<uint32_t> positions = ordered(0, descending);
      const auto rare_at = static_cast<uint32_t>(std::ranges::find(positions, RARE) - positions.begin());
      const uint32_t morgans = COUNT / 2 - 1;
      EXPECT_EQ(rare_at, descending ? COUNT - morgans - 1 : morgans) << rare << (descending ? " descending" : "");
    }
  }
}

// Every allocation an order makes, failed in turn: std::bad_alloc and the
// positions as they came (their room holds other things meanwhile), or the
// order itself.
TEST_F(RecordView, MemoryFullLeavesThePositionsAsTheyCame) {
  for (int i = 0; i < 50; ++i) {
    for (const char* series : {"Seated Liberty Dime", "Seated Liberty Quarter", "Barber Dime", "SEATED LIBERTY DIME"}) {
      add_record({std::string(series) + "\n"});
    }
  }
  const std::vector<uint32_t> expected = ordered(0, false);
  bool failed_once = false;
  for (long n = 0; n < 100; ++n) {
    std::vector<uint32_t> positions = all();
    const std::vector<uint32_t> before = positions;
    bool full = false;
    {
      const FailingAllocation failure(n);
      try {
        order_positions(record_store().records, positions, 0, false);
      } catch (const std::bad_alloc&) {
        full = true;
      }
      if (!failure.happened()) break;
    }
    failed_once = true;
    EXPECT_EQ(positions, full ? before : expected) << "allocation " << n;
  }
  EXPECT_TRUE(failed_once);
}

TEST_F(RecordView, TheCollectionTakesTheListsOrderWithTheSlotLast) {
  for (const char* series : {"C", "A", "B"}) add_record({std::string(series) + "\n"});
  insert_blank_record();
  record_store().records.mark_as_file();
  apply_list_order({1, 2, 0});
  EXPECT_EQ(column(0), (Lines{"A\n", "B\n", "C\n", "\n"}));
  EXPECT_TRUE(record_store().records.tail_is_slot(record_field_count()));
  EXPECT_EQ(record_store().records.saved_count(record_field_count()), 3);
  EXPECT_TRUE(record_store().records.differs_from_file());
}

}  // namespace
}  // namespace tolvek::testing
