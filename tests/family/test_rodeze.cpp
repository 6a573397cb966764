// RODEZE: the topic format, Find, and what it shows for each kind of file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "family/rodeze/help_text.h"
#include "family/rodeze/help_viewer.h"
#include "family_run.h"
#include "screen/video.h"

namespace tolvek {
namespace {

using family::find_in_help;
using family::parse_help_text;
using family::Place;
using testing::FamilyRun;

// Checks the parsing and searching of help text directly on strings, then drives the whole viewer
// through a scripted keyboard. A screen test queues keys and take_screen actions in the order they
// are to happen; run() then plays the script, and only after that do the captured strings hold a
// screen. Scripts end with the Esc keys needed to leave the viewer: one for a file shown whole,
// two when a topic lies over a list or one list over another.
const std::string SHIPPED = TOLVEK_FAMILY_FOLDER;

// The screen as it stands at this point of the key script, into `text`.
void take_screen(FamilyRun& r, std::string& text) {
  // The action keeps a reference, so the string must outlive run(). Each row ends in a newline,
  // which puts row n at offset n * (SCREEN_COLUMNS + 1) and keeps a search from matching across
  // two rows.
  r.console.push_action([&text] {
    text.clear();
    for (const auto& row : screen_grid()) {
      for (const Cell& c : row) text += static_cast<char>(c.ch);
      text += '\n';
    }
  });
}

TEST(Rodeze, TopicLinesStartTopicsAndAnyOtherFileIsOneTopic) {
  // Blank lines before the first topic line and at the end of a topic are dropped, and so are
  // spaces at the end of a line. The leading tab becomes eight spaces.
  const family::HelpText topics =
      parse_help_text("/x/A.HLP", "\r\n## First\r\none\r\n\tindented  \r\n\r\n## Second one\r\ntwo\r\n\r\n");
  ASSERT_TRUE(topics.has_topics);
  ASSERT_EQ(topics.topics.size(), 2u);
  EXPECT_EQ(topics.topics[0].title, "First");
  EXPECT_EQ(topics.topics[0].lines, (std::vector<std::string>{"one", "        indented"}));
  EXPECT_EQ(topics.topics[1].title, "Second one");
  EXPECT_EQ(topics.topics[1].lines, (std::vector<std::string>{"two"}));

  // A topic line that is not the first line of text makes no topic file.
  const family::HelpText plain = parse_help_text("/x/QOTABL.HLP", "Table\n## not a topic\n");
  EXPECT_FALSE(plain.has_topics);
  ASSERT_EQ(plain.topics.size(), 1u);
  // With no topic line to name it, the single topic takes the file name without its folder.
  EXPECT_EQ(plain.topics[0].title, "QOTABL.HLP");
  EXPECT_EQ(plain.topics[0].lines, (std::vector<std::string>{"Table", "## not a topic"}));
}

TEST(Rodeze, FindIgnoresCaseGoesOnFromWhereItIsAndWraps) {
  const family::HelpText text = parse_help_text("A.HLP", "## A\nred Red\n## B\nblue\n## C\nRED\n");
  struct Case {
    Place from;
    size_t topic, line, column;
  };
  // The starting column itself counts: from column 0 the hit is "red" at 0, from column 1 it is
  // "Red" at 4. From column 5 topic A has no more, B has none, and C matches. From past the start
  // of "RED" in C the search wraps to topic A.
  for (const Case c : {Case{{0, 0, 0}, 0, 0, 0}, Case{{0, 0, 1}, 0, 0, 4}, Case{{0, 0, 5}, 2, 0, 0},
                       Case{{2, 0, 1}, 0, 0, 0}, Case{{1, 0, 0}, 2, 0, 0}}) {
    const auto hit = find_in_help(text, "rEd", c.from);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->topic, c.topic);
    EXPECT_EQ(hit->line, c.line);
    EXPECT_EQ(hit->column, c.column);
  }
  // Wrapping ends after one round, so a word that is nowhere gives an empty result.
  EXPECT_FALSE(find_in_help(text, "green", {}));
  // Titles count: from the top of topic A, then round to the title of B.
  const auto title = find_in_help(text, "b", {0, 0, 0, false});
  ASSERT_TRUE(title);
  EXPECT_TRUE(title->in_title);
  EXPECT_EQ(title->topic, 1u);
  // Starting in the title of A finds that title at once, since a title comes before the lines of
  // its topic.
  EXPECT_TRUE(find_in_help(text, "a", {0, 0, 0, true})->in_title);
  EXPECT_TRUE(find_in_help(text, "a", {0, 0, 0, false})->in_title);  // only round the whole file
  // "d" is not in the title "A", so the search goes on into the lines and stops at "red".
  EXPECT_FALSE(find_in_help(text, "d", {0, 0, 0, true})->in_title);
}

// Both shipped help files are files of topics, and F7 finds a word in each
// on the screen, marked where it stands.
TEST(Rodeze, FindsAWordInBothHelpFiles) {
  struct Case {
    const char* file;
    const char* word;
  };
  for (const Case c : {Case{"/ONDRIX42.HLP", "QOMACT.HLP"}, Case{"/DIDUVI42.HLP", "Syntax error"}}) {
    const auto text = family::read_help_text(SHIPPED + c.file);
    ASSERT_TRUE(text && text->has_topics) << c.file;
    FamilyRun r;
    std::string screen;
    // The screen is taken after Enter and before the first Esc, while the topic with the hit is
    // still showing.
    r.keys("F7").type(c.word).keys("Enter");
    take_screen(r, screen);
    r.keys("Esc Esc");
    EXPECT_EQ(r.run(family::RODEZE, {SHIPPED + c.file}).status, 0);
    const size_t at = screen.find(c.word);
    ASSERT_NE(at, std::string::npos) << c.file;
    // The same search made without the screen tells which topic the viewer should have opened; its
    // title must be showing too.
    const auto hit = find_in_help(*text, c.word, {});
    ASSERT_TRUE(hit);
    EXPECT_NE(screen.find(text->topics[hit->topic].title), std::string::npos) << c.file;
    EXPECT_EQ(screen.find("TOPICS"), std::string::npos) << "still on the list: " << c.file;
  }
}

TEST(Rodeze, AMissingFileSaysSoAndListsTheHelpFilesFound) {
  // A missing name, no argument and an empty argument all lead to the list of help files; only the
  // first has a name to report.
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{"MISSING.HLP"}, {}, {""}}) {
    FamilyRun r;
    r.files.write_file("HELP.HLP", "## Topic\ntext\n");
    r.files.write_file("NOTES.HLP", "no topics here\n");
    std::string list, opened;
    take_screen(r, list);
    r.keys("Enter");
    take_screen(r, opened);
    r.keys("Esc Esc");
    EXPECT_EQ(r.run(family::RODEZE, arguments).status, 0);
    // Both sides are bools, so this also checks that the notice is absent when no name was given.
    // The test for an empty vector must come first, as arguments[0] does not exist then.
    EXPECT_EQ(list.find("Not found: MISSING.HLP") != std::string::npos, !arguments.empty() && !arguments[0].empty());
    EXPECT_NE(list.find("HELP FILES"), std::string::npos);
    EXPECT_NE(list.find(r.files.path("HELP.HLP")), std::string::npos);
    // The extension is not enough to be listed: NOTES.HLP has no topic line.
    EXPECT_EQ(list.find("NOTES.HLP"), std::string::npos);
    EXPECT_NE(opened.find("Topic"), std::string::npos);
  }
}

// The counts under the lists, singular for one.
TEST(Rodeze, CountsOneTopicAndOneHelpFileInTheSingular) {
  struct Case {
    const char* file;
    const char* topics;
    int copies;
    const char* files;
  };
  // The space after "topic" makes the singular strict, as "1 topic " does not occur in "1 topics
  // ".
  for (const Case c : {Case{"## One\n", "1 topic ", 1, "1 help file found"},
                       Case{"## One\n## Two\n", "2 topics ", 2, "2 help files found"}}) {
    FamilyRun r;
    // The copies have the same content, so the topic count is the same whichever of them Enter
    // opens.
    for (int i = 0; i < c.copies; ++i) r.files.write_file("HELP" + std::to_string(i) + ".HLP", c.file);
    std::string files, topics;
    take_screen(r, files);
    r.keys("Enter");
    take_screen(r, topics);
    r.keys("Esc Esc");
    EXPECT_EQ(r.run(family::RODEZE).status, 0);
    EXPECT_NE(files.find(c.files), std::string::npos) << files;
    EXPECT_NE(topics.find(c.topics), std::string::npos) << topics;
  }
}

TEST(Rodeze, AnyOtherTextFileIsShownWholeAndPagesOn) {
  FamilyRun r;
  std::string text;
  for (int i = 1; i <= 30; ++i) text += "table line " + std::to_string(i) + "\r\n";
  r.files.write_file("QOTABL.HLP", text);
  std::string first, next;
  take_screen(r, first);
  r.keys("PgDn");
  take_screen(r, next);
  // A file shown whole has no list of topics beneath it, so one Esc leaves the viewer.
  r.keys("Esc");
  EXPECT_EQ(r.run(family::RODEZE, {r.files.path("QOTABL.HLP")}).status, 0);
  EXPECT_NE(first.find("table line 1 "), std::string::npos);
  EXPECT_EQ(first.find("table line 21"), std::string::npos);
  EXPECT_NE(next.find("table line 30"), std::string::npos);
  EXPECT_NE(next.find("Lines 11-30 of 30"), std::string::npos);
}

// A help file deep in folders keeps its name in the bottom border, on the
// list of topics and in a topic; its path loses its start instead.
TEST(Rodeze, ALongPathKeepsTheFileNameInTheBorder) {
  FamilyRun r;
  std::string folder;
  for (int depth = 0; depth < 6; ++depth) {
    // Each folder is made inside the one before, so the order from the top down matters. Six names
    // of 17 characters and five separators add 107 characters to the path.
    folder += (depth == 0 ? "" : "/") + std::string("a-folder-far-down");
    ASSERT_EQ(::mkdir(r.files.path(folder).c_str(), 0755), 0);
  }
  const std::string path = r.files.path(folder + "/DEEP.HLP");
  r.files.write_file(folder + "/DEEP.HLP", "## One\ntext\n");
  std::string topics, topic;
  take_screen(r, topics);
  r.keys("Enter");
  take_screen(r, topic);
  r.keys("Esc Esc");
  EXPECT_EQ(r.run(family::RODEZE, {path}).status, 0);
  const auto bottom_border = [](const std::string& screen) {
    // Row 22, counted from zero, in the layout take_screen writes; the extra one is the newline of
    // each row.
    const size_t row = 22 * (SCREEN_COLUMNS + 1);
    return screen.substr(row, SCREEN_COLUMNS);
  };
  for (const std::string& screen : {topics, topic}) {
    const std::string border = bottom_border(screen);
    // The space after the name shows that it was not cut at its end.
    EXPECT_NE(border.find("/a-folder-far-down/DEEP.HLP "), std::string::npos) << border;
  }
  EXPECT_NE(bottom_border(topics).find("1 topic   ..."), std::string::npos) << bottom_border(topics);
  EXPECT_NE(bottom_border(topic).find("Lines 1-1 of 1   ..."), std::string::npos) << bottom_border(topic);
}

TEST(Rodeze, MoreThanOneFileIsWrongUsage) {
  // An empty answer from check_arguments means the arguments are accepted; otherwise it holds
  // something to report.
  EXPECT_FALSE(family::RODEZE.check_arguments({"A.HLP", "B.HLP"}).empty());
  EXPECT_TRUE(family::RODEZE.check_arguments({"A.HLP"}).empty());
}

}  // namespace
}  // namespace tolvek
