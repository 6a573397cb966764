// QOMATH: the expressions it works out, its errors, the running result, the
// memory and the tape.
#include <gtest/gtest.h>

#include <string>

#include "family/qomath/calculator.h"
#include "family/qomath/calculator_screen.h"
#include "family_run.h"
#include "shown_screen.h"

namespace tolvek {
namespace {

using family::evaluate;
using family::Names;

// Checks the calculator at three levels: evaluate on a single text, Calculator over several lines,
// and the whole screen driven by queued keys. evaluate gives either a value or an error with its
// position in the text, and takes the running result and the memory as the names R and M.
// Calculator carries both from line to line along with the tape, so the order of the enter calls
// within a test matters.
struct Worked {
  const char* text;
  double value;
};

class Works : public ::testing::TestWithParam<Worked> {};

TEST_P(Works, OutTheValue) {
  // The same names serve all rows: R*2 is 7*2 = 14 and m+r is 2.5+7 = 9.5, which also shows that
  // their case does not matter.
  const family::Evaluation e = evaluate(GetParam().text, Names{.result = 7, .memory = 2.5});
  ASSERT_TRUE(e.ok) << GetParam().text << ": " << e.error;
  EXPECT_DOUBLE_EQ(e.value, GetParam().value) << GetParam().text;
}

// Powers group from the right, 2^3^2 being 2^9 = 512, and bind tighter than a sign in front, so
// -2^2 is -4. Minus and division group from the left: 10-4-3 is 6-3 = 3. A remainder takes the
// sign of its left side. In 1e+13+30 the first plus belongs to the exponent and the second adds.
INSTANTIATE_TEST_SUITE_P(
    Expressions, Works,
    ::testing::Values(Worked{"(2+3)*4^2/8", 10}, Worked{"1+2*3", 7}, Worked{"10-4-3", 3}, Worked{"2^3^2", 512},
                      Worked{"-2^2", -4}, Worked{"2^-1", 0.5}, Worked{"(-2)^2", 4}, Worked{"17%5", 2},
                      Worked{"-17%5", -2}, Worked{"7.5%2", 1.5}, Worked{"100/8/5", 2.5}, Worked{".5+1.25", 1.75},
                      Worked{"3.", 3}, Worked{" ( 1 + 2 ) * ( 3 ) ", 9}, Worked{"--3", 3}, Worked{"+4", 4},
                      Worked{"R*2", 14}, Worked{"m+r", 9.5}, Worked{"1e+13+30", 10000000000030},
                      Worked{"2.5E-1*4", 1}, Worked{"1e3^2", 1000000}));

struct Refused {
  const char* text;
  const char* error;
  // Position of the character blamed, counting from 0.
  size_t at;
};

class Refuses : public ::testing::TestWithParam<Refused> {};

TEST_P(Refuses, WithAMessageAndWhere) {
  const family::Evaluation e = evaluate(GetParam().text, Names{});
  ASSERT_FALSE(e.ok) << GetParam().text << " = " << e.value;
  EXPECT_EQ(e.error, GetParam().error) << GetParam().text;
  EXPECT_EQ(e.at, GetParam().at) << GetParam().text;
}

// A failed division, remainder or power is reported at its operator, as in 2*(3/(1-1)), where the
// inner "/" is at 4. Something missing is reported just past the end: "(1+2" has 4 characters, so
// 4. Too large a result is reported at 0. An "e" without digits after it is not taken as an
// exponent and is refused itself.
INSTANTIATE_TEST_SUITE_P(
    Errors, Refuses,
    ::testing::Values(Refused{"1/0", "Division by zero", 1}, Refused{"5%(2-2)", "Remainder of a division by zero", 1},
                      Refused{"2*(3/(1-1))", "Division by zero", 4},
                      Refused{"0^-1", "Division by zero (zero to a negative power)", 1},
                      Refused{"(-8)^0.5", "No real result (a negative number to a fraction)", 4},
                      Refused{"(1+2", "\")\" is missing", 4}, Refused{"1+2)", "\")\" without \"(\"", 3},
                      Refused{"1+", "A number is missing at the end", 2}, Refused{"", "Nothing to work out", 0},
                      Refused{"2*x", "A number is expected, not \"x\"", 2},
                      Refused{"1.2.3", "\".\" is not expected here", 3}, Refused{".+1", "\".\" is not a number", 0},
                      Refused{"2(3)", "\"(\" is not expected here", 1},
                      Refused{"10^400", "The result is too large", 0},
                      Refused{"1e", "\"e\" is not expected here", 1}, Refused{"2E+", "\"E\" is not expected here", 1}));

TEST(Qomath, ALineStartingWithAnOperatorGoesOnFromTheResult) {
  family::Calculator c;
  ASSERT_TRUE(c.enter("(2+3)*4^2/8").ok);
  ASSERT_TRUE(c.enter("*3").ok);
  EXPECT_EQ(c.names.result, 30);
  ASSERT_TRUE(c.enter("-40").ok);  // a sign, not a subtraction
  EXPECT_EQ(c.names.result, -40);
  ASSERT_TRUE(c.enter("^2").ok);
  EXPECT_EQ(c.names.result, 1600);
  // The negative result goes in with parentheses; without them -40^2 would come out as -1600.
  EXPECT_EQ(c.tape.back(), "(-40)^2 = 1600");
  const family::Evaluation e = c.enter("/0");
  EXPECT_EQ(e.error, "Division by zero");
  // Worked out as 1600/0, yet the position counts in the line as typed, where the "/" comes first.
  EXPECT_EQ(e.at, 0u);
  EXPECT_EQ(c.names.result, 1600);  // an error keeps the result
}

TEST(Qomath, MemoryStoresAddsAndClears) {
  family::Calculator c;
  c.enter("6");
  c.store();
  c.enter("4");
  c.add_to_memory();
  EXPECT_EQ(c.names.memory, 10);
  // M is 10 by now, the 6 stored plus the 4 added.
  ASSERT_TRUE(c.enter("M/4").ok);
  EXPECT_EQ(c.names.result, 2.5);
  c.clear_memory();
  EXPECT_EQ(c.names.memory, 0);
}

TEST(Qomath, TheTapeKeepsTheLatestResults) {
  family::Calculator c;
  for (int i = 1; i <= 20; ++i) c.enter(std::to_string(i) + "*2");
  ASSERT_EQ(c.tape.size(), family::TAPE_LINES);
  EXPECT_EQ(c.tape.back(), "20*2 = 40");
  // Of 20 lines the oldest kept is number 21 - TAPE_LINES; a tape of 12 lines, for example, would
  // start at 9*2 = 18.
  EXPECT_EQ(c.tape.front(), std::to_string(21 - family::TAPE_LINES) + "*2 = " + std::to_string(2 * (21 - family::TAPE_LINES)));
}

TEST(Qomath, NumbersShowTwelveDigitsAndNoTrailingZeros) {
  EXPECT_EQ(family::number_text(10), "10");
  // In binary the sum is slightly more than 0.3; rounding to twelve digits hides that.
  EXPECT_EQ(family::number_text(0.1 + 0.2), "0.3");
  EXPECT_EQ(family::number_text(2.0 / 3), "0.666666666667");
  // The product is a negative zero in floating point and must not show its sign.
  EXPECT_EQ(family::number_text(evaluate("0*-1", Names{}).value), "0");
  EXPECT_EQ(family::number_text(-0.0), "0");
}

TEST(Qomath, WholeNumbersShowInFullUpToFifteenDigits) {
  EXPECT_EQ(family::number_text(evaluate("10^13+30", Names{}).value), "10000000000030");
  EXPECT_EQ(family::number_text(-999999999999999), "-999999999999999");
  // 1e15 has sixteen digits, one more than is written in full, so it takes an exponent.
  EXPECT_EQ(family::number_text(1e15), "1e+15");
  // This number is not whole, so the twelve digit limit applies and the half is lost.
  EXPECT_EQ(family::number_text(1e13 + 0.5), "1e+13");
}

// The memory's recall (F3) and Up type what the screen shows, so every
// number shown must read back as itself, to its twelve digits.
TEST(Qomath, EveryNumberShownReadsBack) {
  for (const double value : {2.0 / 3, -1e20, 1.5e-7, 123456789012345.0, 2e300, -4.25}) {
    const std::string shown = family::number_text(value);
    const family::Evaluation e = evaluate(shown, Names{});
    ASSERT_TRUE(e.ok) << shown << ": " << e.error;
    // Texts are compared, not values: 0.666666666667 reads back as a slightly different double
    // than 2/3 but shows the same.
    EXPECT_EQ(family::number_text(e.value), shown);
  }
}

TEST(Qomath, TheScreenShowsTheTapeAndTheErrorAndLeavesWithEsc) {
  testing::FamilyRun r;
  std::string seen;
  r.type("(2+3)*4^2/8").keys("Enter").type("1/0").keys("Enter");
  testing::keep_screen(r.console, seen);
  r.keys("Esc");
  EXPECT_EQ(r.run(family::QOMATH).status, 0);
  // The blank after 10 makes sure the number ends there; 100 would not match.
  EXPECT_NE(seen.find("(2+3)*4^2/8 = 10 "), std::string::npos) << seen;
  EXPECT_NE(seen.find("Division by zero"), std::string::npos) << seen;
  EXPECT_NE(seen.find("1/0"), std::string::npos) << seen;  // kept for editing
  EXPECT_EQ(r.files.read_file("QOVIEW.QOB").size(), 2000u);
}

// After an error the first key decides: one that types starts a new
// expression, a cursor or editing key goes on with the old one.
struct AfterError {
  const char* keys;   // key names, after "1/0" Enter
  const char* typed;  // then typed
  const char* tape;   // the newest line of the tape
};

class AfterAnError : public ::testing::TestWithParam<AfterError> {};

TEST_P(AfterAnError, TheFirstKeyDecidesWhatTheLineHolds) {
  testing::FamilyRun r;
  std::string seen;
  r.type("1/0").keys("Enter").keys(GetParam().keys).type(GetParam().typed).keys("Enter");
  testing::keep_screen(r.console, seen);
  r.keys("Esc");
  EXPECT_EQ(r.run(family::QOMATH).status, 0);
  EXPECT_NE(seen.find(std::string(" ") + GetParam().tape + " "), std::string::npos) << seen;
}

// The cursor waits on the "/" of 1/0. F3 recalls the empty memory as 0 and so starts a new line.
// Right moves on to the 0, which 5 overwrites; Del takes out the "/" and leaves 10; End BS removes
// the 0 before the 4 is typed.
INSTANTIATE_TEST_SUITE_P(
    Keys, AfterAnError,
    ::testing::Values(AfterError{"", "0.1+0.2", "0.1+0.2 = 0.3"}, AfterError{"", " 7", "7 = 7"},
                      AfterError{"F3", "+1", "0+1 = 1"}, AfterError{"Right", "5", "1/5 = 0.2"},
                      AfterError{"Del", "", "10 = 10"}, AfterError{"End BS", "4", "1/4 = 0.25"}));

TEST(Qomath, AfterAnErrorTheCursorWaitsOnItWithTheExpressionKept) {
  testing::FamilyRun r;
  std::string seen;
  CursorView cursor;
  r.type("2*(3/(1-1))").keys("Enter");
  testing::keep_screen(r.console, seen);
  // Read from within the queue, while the error is still on the screen and before Esc leaves.
  r.console.push_action([&] { cursor = r.console.shown_cursor(); });
  r.keys("Esc");
  EXPECT_EQ(r.run(family::QOMATH).status, 0);
  // A row in the kept text is 80 characters and a line end, so row 20 starts at 20 * 81.
  const std::string work_out = seen.substr(20 * 81, 80);
  EXPECT_EQ(work_out.substr(14, 11), "2*(3/(1-1))") << work_out;
  EXPECT_NE(seen.find("Division by zero"), std::string::npos) << seen;
  EXPECT_EQ(cursor.row, 20);
  EXPECT_EQ(cursor.column, 14 + 4);  // on the "/"
  // The position 4 counts from 0, Char from 1, hence 5.
  EXPECT_EQ(seen.substr(24 * 81 + 61, 6), "Char:5") << seen;
}

TEST(Qomath, TakesNoArguments) {
  EXPECT_EQ(family::QOMATH.check_arguments({"1+1"}), "takes no arguments, was given \"1+1\"");
  EXPECT_EQ(family::QOMATH.check_arguments({}), "");
}

}  // namespace
}  // namespace tolvek
