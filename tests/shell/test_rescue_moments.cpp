// A signal that ends Tolvek at a moment when its records change: while the
// sort moves them in memory it waits until every record is in its place (a
// rescue then holds the records of the list with the edit, and never one
// half moved); once a save has replaced the file there is nothing to rescue.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "records/record_list.h"
#include "records/records_workspace.h"
#include "screen/terminal/terminal_signals.h"
#include "support/collection.h"
#include "support/scenario.h"

namespace tolvek {
namespace {

namespace fs = std::filesystem;

// Enough records for the moves to be shared out among threads.
constexpr long RECORDS = 20000;
// Every record moves out to its place and back.
constexpr long MOVES = 2 * RECORDS;

std::atomic<long> moves_made{0};
long signal_at_move = 0;

void end_at_move() {
  if (++moves_made == signal_at_move) ::kill(::getpid(), SIGTERM);
}

// A fault on the thread that makes the move, as a crash would be.
void crash_at_move() {
  if (++moves_made == signal_at_move) std::raise(SIGSEGV);
}

// The records of a file of 18-line records, each as its text; a short last
// one as it is.
std::vector<std::string> records_of(const std::string& text) {
  std::vector<std::string> records;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = at;
    for (int line = 0; line < 18 && end < text.size(); ++line) {
      const size_t feed = text.find("\r\n", end);
      end = feed == std::string::npos ? text.size() : feed + 2;
    }
    records.push_back(text.substr(at, end - at));
    at = end;
  }
  std::sort(records.begin(), records.end());
  return records;
}

std::vector<std::string> rescue_files(const std::string& dir) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().find("-rescue-") != std::string::npos) found.push_back(entry.path());
  }
  return found;
}

// Runs the scenario in a child process that has the program's signal
// handlers, `before` first there, and waits for its end, calling
// `meanwhile` first; its status. A child whose keys run out waits for a
// signal.
int run_in_child(testing::Scenario& s, const std::function<void()>& before,
                 const std::function<void(pid_t)>& meanwhile = {}) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    const int quiet = ::open("/dev/null", O_RDWR);
    ::dup2(quiet, STDERR_FILENO);
    guard_terminal(quiet, quiet, termios{}, "");
    before();
    s.run({"COINS.TXT"});
    ::alarm(10);
    for (;;) ::pause();
  }
  if (child > 0 && meanwhile) meanwhile(child);
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) ADD_FAILURE() << "no child";
  return status;
}

class SignalMidSort : public ::testing::TestWithParam<long> {};

TEST_P(SignalMidSort, TheRescueHoldsEveryRecordWithTheEditOrThereIsNone) {
  const std::string coins = testing::numbered_collection(RECORDS);
  testing::Scenario s;
  s.write_file("COINS.TXT", coins);
  // Utility, Special, Sort, alphanumeric ascending, Proceed.
  s.type("Edited").keys("Down Esc U S S 3 P");
  const int status = run_in_child(s, [] {
    signal_at_move = GetParam();
    records_workspace().record_moved = end_at_move;
  });
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(WTERMSIG(status), SIGTERM) << "the sort ended before the signal, or it crashed";

  std::string edited = coins;
  edited.replace(0, 6, "Edited");
  const auto rescues = rescue_files(s.dir());
  ASSERT_LE(rescues.size(), 1u);
  if (!rescues.empty()) {
    const auto rescued = records_of(s.read_file(fs::path(rescues[0]).filename().string()));
    const auto expected = records_of(edited);
    const auto differ = std::mismatch(rescued.begin(), rescued.end(), expected.begin(), expected.end());
    EXPECT_TRUE(differ.first == rescued.end() && differ.second == expected.end())
        << rescued.size() << " records rescued of " << expected.size() << ", the first that differs: "
        << ::testing::PrintToString(differ.first == rescued.end() ? std::string() : *differ.first);
  }
  EXPECT_EQ(s.read_file("COINS.TXT"), coins);
}

// Moves spread over the whole reorder, its first and its last among them.
std::vector<long> moves_to_signal_at() {
  constexpr long CASES = 24;
  std::vector<long> at;
  for (long i = 0; i < CASES; ++i) at.push_back(1 + i * (MOVES - 1) / (CASES - 1));
  return at;
}

INSTANTIATE_TEST_SUITE_P(Rescue, SignalMidSort, ::testing::ValuesIn(moves_to_signal_at()));

class CrashMidSort : public ::testing::TestWithParam<long> {};

// Records half moved are worse than none.
TEST_P(CrashMidSort, WritesNoRescue) {
  testing::Scenario s;
  s.write_file("COINS.TXT", testing::numbered_collection(RECORDS));
  s.type("Edited").keys("Down Esc U S S 3 P");
  const int status = run_in_child(s, [] {
    signal_at_move = GetParam();
    records_workspace().record_moved = crash_at_move;
  });
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);
  EXPECT_TRUE(rescue_files(s.dir()).empty());
}

INSTANTIATE_TEST_SUITE_P(Rescue, CrashMidSort, ::testing::Values(1, RECORDS, MOVES));

// The kill comes the moment the saved file takes its name.
TEST(SignalAfterSave, LeavesNoRescueFile) {
  testing::Scenario s;
  s.write_file("COINS.TXT", testing::numbered_collection(2000));
  s.type("Edited").keys("Down Esc S");
  const int watch = ::inotify_init1(IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, s.dir().c_str(), IN_MOVED_TO), 0);
  const int status = run_in_child(s, [] {}, [&](pid_t child) {
    alignas(inotify_event) char events[4096];
    for (bool renamed = false; !renamed;) {
      pollfd ready{watch, POLLIN, 0};
      if (::poll(&ready, 1, 10000) != 1) break;  // no save: the child is ended all the same
      const ssize_t n = ::read(watch, events, sizeof events);
      if (n <= 0) break;
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events + at);
        renamed |= event->len > 0 && std::string(event->name) == "COINS.TXT";
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    ::kill(child, SIGTERM);
  });
  ::close(watch);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_EQ(s.read_file("COINS.TXT").substr(0, 6), "Edited");
  EXPECT_TRUE(rescue_files(s.dir()).empty());
}

}  // namespace
}  // namespace tolvek
