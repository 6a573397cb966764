// The DOS wildcard rules of the directory search.
#include <gtest/gtest.h>

#include "os/directory_search.h"

namespace tolvek {
namespace {

struct WildcardCase {
  const char* pattern;
  const char* name;
  bool matches;
};

TEST(Wildcard, FollowsTheDosRules) {
  // The extension starts at the last dot: "*.TXT" takes a.b.TXT but refuses COINS.TXT.BAK, and
  // TXT, which has none. A pattern ending in a dot wants no extension, so "*." refuses COINS.TXT.
  // The "?" here needs a character, so "?.TXT" refuses .TXT. "*A*A*A" needs three As, and AAB has
  // two.
  const WildcardCase cases[] = {
      {"*.*", "COINS.TXT", true},
      {"*.*", "README", true},
      {"*.*", ".profile", true},
      {"*.*", "a.b.c", true},
      {"*.TXT", "coins.txt", true},
      {"*.txt", "COINS.TXT", true},
      {"*.TXT", "COINS.TXT.BAK", false},
      {"*.TXT", "a.b.TXT", true},
      {"*.TXT", "TXT", false},
      {"*.", "README", true},
      {"*.", "COINS.TXT", false},
      {"READ*.", "README", true},
      {"A*.*", "ABC", true},
      {"A*.*", "BAC", false},
      {"A*.DAT", "a1.dat", true},
      {"A*.DAT", "BA.DAT", false},
      {"?.TXT", "A.TXT", true},
      {"?.TXT", "AB.TXT", false},
      {"?.TXT", ".TXT", false},
      {"C*S*.T?T", "COINS.TXT", true},
      {"C*S*.T?T", "COIN.TXT", false},
      {"*A*A*A", "AAAA", true},
      {"*A*A*A", "AAB", false},
      {"COINS.TXT", "coins.TXT", true},
      {"COINS.TXT", "COINS.TX", false},
      {"", "A", false},
  };
  for (const WildcardCase& c : cases) {
    // A failed row doesn't stop the loop, so the message tells which pair it was.
    EXPECT_EQ(matches_wildcard(c.pattern, c.name), c.matches) << c.pattern << " on " << c.name;
  }
}

}  // namespace
}  // namespace tolvek
