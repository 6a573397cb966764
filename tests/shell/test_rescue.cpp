// No edits lost when Tolvek is ended from outside: the program on a
// pseudo-terminal, killed by each signal after an edit, leaves the edit in a
// rescue file beside its collection, never touching the collection; the
// next start names the rescue file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "records/record_list.h"
#include "screen/memory_console.h"
#include "shell/startup.h"
#include "support/collection.h"
#include "support/scenario.h"
#include "support/working_directory.h"

namespace tolvek {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Tests with PtyProgram share one path: write COINS into a fresh directory, start the program
// there as a child process, wait for "Coin 1" on its terminal, type, end it, reap it, and only
// then look at the directory. The order matters: keys typed before the screen is up could be lost,
// and a rescue file can be relied on only after the child has ended. PtyProgram gathers the
// terminal's output, and its waits keep reading it. The last three tests run start-up inside the
// test process instead. COINS is both the file written and the text an untouched collection must
// still equal.
const std::string COINS = testing::numbered_collection(2);

// Returns full paths, but matches only the file name, so a directory whose own name held
// "-rescue-" would not count. Subdirectories are not searched, and the order is whatever the file
// system gives.
std::vector<std::string> rescue_files(const std::string& dir) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename();
    if (name.find("-rescue-") != std::string::npos) found.push_back(entry.path());
  }
  return found;
}

std::string contents(const std::string& path) {
  std::string text;
  const int fd = ::open(path.c_str(), O_RDONLY);
  char block[4096];
  // A file that cannot be opened gives an empty text, so a search in it fails the test rather than
  // stopping the run.
  for (ssize_t n; fd >= 0 && (n = ::read(fd, block, sizeof block)) > 0;) text.append(block, static_cast<size_t>(n));
  if (fd >= 0) ::close(fd);
  return text;
}

// Tolvek itself on a pseudo-terminal of 80 x 25, started in `dir`.
class PtyProgram {
 public:
  // Forks a child whose standard streams are the new terminal; the parent keeps the master end and
  // returns at once, so callers must wait with shows() before typing.
  PtyProgram(const std::string& dir, const std::string& collection) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    // Output still buffered at the fork would exist in both processes; flushing first leaves the
    // child no copy.
    std::fflush(nullptr);
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      // The child is a copy of the test process, so it leaves by _exit, which skips the exit
      // handlers and destructors that belong to the test.
      if (::chdir(dir.c_str()) != 0) _exit(127);
      ::setenv("TERM", "xterm-256color", 1);
      ::setenv("PATH", dir.c_str(), 1);
      ::unsetenv("NO_COLOR");
      ::execl(TOLVEK_PROGRAM, TOLVEK_PROGRAM, collection.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  // Covers a test that stops at a failed ASSERT: SIGKILL cannot be caught, so the program is gone
  // and reaped before the terminal closes.
  ~PtyProgram() {
    if (pid_ > 0 && !ended_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    hang_up();
  }

  // Waits until the screen has shown `text`, or two seconds have passed.
  bool shows(std::string_view text) {
    // The steady clock is used so that a change of the system's time cannot stretch or cut the
    // wait.
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    while (output_.find(text) == std::string::npos && std::chrono::steady_clock::now() < deadline) pump(20ms);
    // The search covers all output since the start, escape sequences included. Text shown earlier
    // still counts, and text broken up by a sequence is not found.
    return output_.find(text) != std::string::npos;
  }
  // Types bytes, then lets the program take them in.
  void type(std::string_view bytes) {
    ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    // Nothing signals that the keys were handled, so this reads for a fixed 300 ms. Tests send
    // their signal right after it and rely on the edit having been taken in.
    const auto until = std::chrono::steady_clock::now() + 300ms;
    while (std::chrono::steady_clock::now() < until) pump(20ms);
  }
  // Closing the master end makes the kernel send SIGHUP to the program. The -1 afterwards lets the
  // destructor call this again without closing a descriptor twice.
  void hang_up() {
    if (master_ >= 0) ::close(master_);
    master_ = -1;
  }
  // As a terminal window that is made another size.
  void resize(unsigned short rows, unsigned short columns) {
    // Setting the size through the master end makes the kernel send SIGWINCH to the terminal's
    // foreground processes, which is how the program hears of it.
    winsize size{};
    size.ws_row = rows;
    size.ws_col = columns;
    ::ioctl(master_, TIOCSWINSZ, &size);
  }
  // The terminal's modes (the two ends of a pseudo-terminal share them).
  termios modes() const {
    // Needs the master end open, so it cannot follow hang_up(); it does work once the program has
    // ended.
    termios modes{};
    ::tcgetattr(master_, &modes);
    return modes;
  }
  // waitpid gives 0 only while the child lives. If the child has ended, this call collects its
  // status, and wait_for_end can no longer get it.
  bool running() const { return ::waitpid(pid_, nullptr, WNOHANG) == 0; }
  pid_t pid() const { return pid_; }
  int wait_for_end() {
    // Stays 0 if the three seconds run out. That reads as a normal exit with status 0, so checks
    // for a signal or for status 1 fail.
    int status = 0;
    // The loop reads output while it waits; a program blocked on a full terminal buffer could not
    // finish.
    const auto deadline = std::chrono::steady_clock::now() + 3s;
    while (::waitpid(pid_, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < deadline) pump(20ms);
    ended_ = true;
    return status;
  }

 private:
  void pump(std::chrono::milliseconds wait) {
    // After a hang-up there is nothing to poll, and the sleep keeps the callers' loops from
    // spinning.
    if (master_ < 0) {
      std::this_thread::sleep_for(wait);
      return;
    }
    pollfd fd{master_, POLLIN, 0};
    // Zero is a timeout and a negative result an error; either way the caller's deadline decides
    // whether to go on.
    if (::poll(&fd, 1, static_cast<int>(wait.count())) <= 0) return;
    char bytes[4096];
    const ssize_t n = ::read(master_, bytes, sizeof bytes);
    if (n > 0) output_.append(bytes, static_cast<size_t>(n));
  }

  int master_ = -1;
  pid_t pid_ = -1;
  // Set once wait_for_end has run, so that the destructor does not signal a process number that
  // may by then belong to another process.
  bool ended_ = false;
  std::string output_;
};

const std::string DOWN = "\x1b[B";

// One way to end the program, and the signal its status must show. TerminalClosed sends none
// itself, yet expects the SIGHUP that comes from the closed terminal.
struct Ending {
  const char* name;
  std::function<void(PtyProgram&)> end;
  int signal_number;  // the signal the program dies of
};

// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const Ending& e, std::ostream* out) { *out << e.name; }

const Ending ENDINGS[] = {
    {"Hangup", [](PtyProgram& p) { ::kill(p.pid(), SIGHUP); }, SIGHUP},
    {"Terminate", [](PtyProgram& p) { ::kill(p.pid(), SIGTERM); }, SIGTERM},
    {"Interrupt", [](PtyProgram& p) { ::kill(p.pid(), SIGINT); }, SIGINT},
    {"Quit", [](PtyProgram& p) { ::kill(p.pid(), SIGQUIT); }, SIGQUIT},
    {"SegmentationFault", [](PtyProgram& p) { ::kill(p.pid(), SIGSEGV); }, SIGSEGV},
    {"BusError", [](PtyProgram& p) { ::kill(p.pid(), SIGBUS); }, SIGBUS},
    {"Abort", [](PtyProgram& p) { ::kill(p.pid(), SIGABRT); }, SIGABRT},
    {"TerminalClosed", [](PtyProgram& p) { p.hang_up(); }, SIGHUP},
};

class RescueAtEnding : public ::testing::TestWithParam<Ending> {};

TEST_P(RescueAtEnding, TheEditIsInARescueFileAndTheCollectionAsItWas) {
  testing::WorkingDirectory dir;
  dir.write_file("COINS.TXT", COINS);
  PtyProgram program(dir.dir(), "COINS.TXT");
  ASSERT_TRUE(program.shows("Coin 1"));
  // "Edited" is as long as "Coin 1", and Down leaves the line, which puts the text into its
  // record.
  program.type("Edited" + DOWN);
  GetParam().end(program);
  const int status = program.wait_for_end();
  // The program must die of the signal itself, not catch it and exit, so that its parent sees the
  // true cause.
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), GetParam().signal_number);

  EXPECT_EQ(dir.read_file("COINS.TXT"), COINS);
  const auto rescues = rescue_files(dir.dir());
  ASSERT_EQ(rescues.size(), 1u);
  const std::string name = fs::path(rescues[0]).filename();
  EXPECT_TRUE(name.starts_with("COINS-rescue-") && name.ends_with(".TXT")) << name;
  const std::string rescued = contents(rescues[0]);
  EXPECT_NE(rescued.find("Edited"), std::string::npos);
  EXPECT_NE(rescued.find("Coin 2\r\n"), std::string::npos);
  size_t lines = 0;
  // Steps over each line end by its two bytes. Two records of 18 lines give 36; a blank third
  // record would make it 54.
  for (size_t at = 0; (at = rescued.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
  EXPECT_EQ(lines, 2u * 18) << "whole records, and no blank record that the program made";
}

INSTANTIATE_TEST_SUITE_P(Rescue, RescueAtEnding, ::testing::ValuesIn(ENDINGS),
                         [](const auto& test) { return std::string(test.param.name); });

// Text typed into a line reaches its record only when the line is left; a
// hang-up before that must not lose it.
TEST(Rescue, TheLineBeingTypedIsRescuedToo) {
  testing::WorkingDirectory dir;
  dir.write_file("COINS.TXT", COINS);
  PtyProgram program(dir.dir(), "COINS.TXT");
  ASSERT_TRUE(program.shows("Coin 1"));
  program.type(DOWN + "1921");
  ::kill(program.pid(), SIGHUP);
  program.wait_for_end();
  const auto rescues = rescue_files(dir.dir());
  ASSERT_EQ(rescues.size(), 1u);
  const std::string rescued = contents(rescues[0]);
  // The first line takes 6 + 2 bytes and the second 4 + 2, together 14.
  EXPECT_EQ(rescued.substr(0, 14), "Coin 1\r\n1921\r\n");
  // The second line was empty before, so the only growth is the four digits.
  EXPECT_EQ(rescued.size(), COINS.size() + 4);
}

TEST(Rescue, AnUneditedCollectionLeavesNoRescueFile) {
  testing::WorkingDirectory dir;
  dir.write_file("COINS.TXT", COINS);
  PtyProgram program(dir.dir(), "COINS.TXT");
  ASSERT_TRUE(program.shows("Coin 1"));
  // Leaves two lines without changing them, which must not count as an edit.
  program.type(DOWN + DOWN);
  ::kill(program.pid(), SIGHUP);
  program.wait_for_end();
  EXPECT_TRUE(rescue_files(dir.dir()).empty());
}

TEST(Rescue, ASavedEditLeavesNoRescueFile) {
  testing::WorkingDirectory dir;
  dir.write_file("COINS.TXT", COINS);
  PtyProgram program(dir.dir(), "COINS.TXT");
  ASSERT_TRUE(program.shows("Coin 1"));
  program.type("Edited" + DOWN + "\x1b");  // alone: not the start of a key sequence
  // A call of its own, so that 300 ms pass after Esc and the two bytes are not read as one key.
  program.type("S");
  // The signal must come after the save; sent earlier, it would rightly leave a rescue file.
  ASSERT_TRUE(program.shows("File saved"));
  ::kill(program.pid(), SIGHUP);
  program.wait_for_end();
  EXPECT_TRUE(rescue_files(dir.dir()).empty());
  EXPECT_NE(dir.read_file("COINS.TXT").find("Edited"), std::string::npos);
}

TEST(Rescue, ASecondRescueInTheSameSecondKeepsTheFirst) {
  testing::WorkingDirectory dir;
  dir.write_file("COINS.TXT", COINS);
  for (const char* edit : {"First", "Second"}) {
    PtyProgram program(dir.dir(), "COINS.TXT");
    ASSERT_TRUE(program.shows("Coin 1"));
    program.type(std::string(edit) + DOWN);
    ::kill(program.pid(), SIGTERM);
    program.wait_for_end();
  }
  // The two signals can be under a second apart, so both rescues may carry the same time; there
  // must still be two files.
  const auto rescues = rescue_files(dir.dir());
  ASSERT_EQ(rescues.size(), 2u);
  // Joined because the directory's order does not tell which file is which.
  std::string both;
  for (const auto& path : rescues) both += contents(path);
  EXPECT_NE(both.find("First"), std::string::npos);
  EXPECT_NE(both.find("Second"), std::string::npos);
}

TEST(Rescue, AFolderThatCannotTakeItSendsItToTheStartDirectory) {
  testing::WorkingDirectory dir;
  fs::create_directory(dir.path("shelf"));
  dir.write_file("shelf/COINS.TXT", COINS);
  PtyProgram program(dir.dir(), "shelf/COINS.TXT");
  ASSERT_TRUE(program.shows("Coin 1"));
  program.type("Edited" + DOWN);
  // The program is still running with the path shelf/COINS.TXT, which now leads nowhere.
  fs::rename(dir.path("shelf"), dir.path("moved"));  // the folder is gone
  ::kill(program.pid(), SIGHUP);
  program.wait_for_end();
  const auto rescues = rescue_files(dir.dir());
  ASSERT_EQ(rescues.size(), 1u);
  EXPECT_NE(contents(rescues[0]).find("Edited"), std::string::npos);
  EXPECT_EQ(dir.read_file("moved/COINS.TXT"), COINS);
}

TEST(RescueAsUser, APlantedLinkIsNeverFollowed) {
  // Every name of this minute and the next is a link to a file that must stay as it was.
  testing::WorkingDirectory dir;
  dir.write_file("COINS.TXT", COINS);
  dir.write_file("victim", "keep");
  const std::time_t now = std::time(nullptr);
  // Plants ten links, one for each second from now on, named in local time as the program names
  // its rescues. The run must reach its signal within those ten seconds to meet one.
  for (std::time_t t = now; t < now + 10; ++t) {
    std::tm local{};
    localtime_r(&t, &local);
    char name[64];
    std::strftime(name, sizeof name, "COINS-rescue-%Y%m%d-%H%M%S.TXT", &local);
    fs::create_symlink(dir.path("victim"), dir.path(name));
  }
  PtyProgram program(dir.dir(), "COINS.TXT");
  ASSERT_TRUE(program.shows("Coin 1"));
  program.type("Edited" + DOWN);
  ::kill(program.pid(), SIGHUP);
  program.wait_for_end();
  EXPECT_EQ(dir.read_file("victim"), "keep");
  bool rescued = false;
  for (const auto& path : rescue_files(dir.dir())) {
    // The links carry rescue names too and are passed over; reading one would give the victim's
    // text.
    if (!fs::is_symlink(path)) rescued = contents(path).find("Edited") != std::string::npos;
  }
  EXPECT_TRUE(rescued);
}

// A terminal too small for the screen shows a notice that says how to
// leave: Ctrl-C twice ends the program as a hang-up does, with status 1.
TEST(Rescue, CtrlCTwiceAtTheSmallTerminalNoticeKeepsTheEditsAsAHangUpDoes) {
  // Covers both states of an edit: one line already in its record, one still in the field.
  const std::string edits = "Edited" + DOWN + "1921";  // the second line still being typed
  std::string hung_up;
  {
    testing::WorkingDirectory dir;
    dir.write_file("COINS.TXT", COINS);
    PtyProgram program(dir.dir(), "COINS.TXT");
    ASSERT_TRUE(program.shows("Coin 1"));
    program.type(edits);
    ::kill(program.pid(), SIGHUP);
    program.wait_for_end();
    const auto rescues = rescue_files(dir.dir());
    ASSERT_EQ(rescues.size(), 1u);
    hung_up = contents(rescues[0]);
  }
  testing::WorkingDirectory dir;
  dir.write_file("COINS.TXT", COINS);
  PtyProgram program(dir.dir(), "COINS.TXT");
  ASSERT_TRUE(program.shows("Coin 1"));
  program.type(edits);
  // One row fewer than the 25 it started with is enough to bring up the notice.
  program.resize(24, 80);
  ASSERT_TRUE(program.shows("Ctrl-C twice leaves; unsaved records go to a rescue file."));
  // With ISIG on, the terminal would turn this byte into SIGINT and the program would not end by
  // an exit status.
  program.type("\x03");
  EXPECT_TRUE(program.running()) << "once may be a key meant for the screen";
  program.type("\x03");
  const int status = program.wait_for_end();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_TRUE(program.shows("unsaved records written to"));
  const termios modes = program.modes();
  EXPECT_TRUE((modes.c_lflag & ECHO) && (modes.c_lflag & ICANON) && (modes.c_lflag & ISIG)) << "terminal restored";

  EXPECT_EQ(dir.read_file("COINS.TXT"), COINS);
  const auto rescues = rescue_files(dir.dir());
  ASSERT_EQ(rescues.size(), 1u);
  // Byte for byte the same as after the hang-up, so both ways of leaving must save the same
  // records.
  EXPECT_EQ(contents(rescues[0]), hung_up);
}

TEST(Rescue, APrivateCollectionGetsAPrivateRescueFile) {
  testing::WorkingDirectory dir;
  dir.write_file("COINS.TXT", COINS);
  ASSERT_EQ(::chmod(dir.path("COINS.TXT").c_str(), 0600), 0);
  PtyProgram program(dir.dir(), "COINS.TXT");
  ASSERT_TRUE(program.shows("Coin 1"));
  program.type("Edited" + DOWN);
  ::kill(program.pid(), SIGTERM);
  program.wait_for_end();
  const auto rescues = rescue_files(dir.dir());
  ASSERT_EQ(rescues.size(), 1u);
  // The mask drops bits beyond 0777. Under a common umask of 022 a plainly created file would be
  // readable by others.
  EXPECT_EQ(fs::status(rescues[0]).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST(Rescue, TheNextStartNamesTheRescueFile) {
  testing::Scenario s;
  s.write_file("COINS.TXT", COINS);
  s.write_file("COINS-rescue-20261224-101500.TXT", COINS);
  s.write_file("COINS-rescue-20261223-235959-2.TXT", COINS);
  s.run({"COINS.TXT"});
  // The name is cut to the message's room, before the indicators.
  EXPECT_EQ(s.row(0).substr(29, 32), "Rescue file: COINS-rescue-20261\xaf") << s.row(0);
  // The message takes 13 + 18 + 1 = 32 columns, 29 to 60, so the indicator at 62 stays whole.
  EXPECT_EQ(s.row(0).substr(62, 3), "Ovr") << s.row(0);
}

TEST(Rescue, AStartWithoutARescueFileSaysNothing) {
  testing::Scenario s;
  s.write_file("COINS.TXT", COINS);
  // A rescue file of another collection, told apart by the name before "-rescue-".
  s.write_file("OTHER-rescue-20261224-101500.TXT", COINS);
  s.run({"COINS.TXT"});
  EXPECT_EQ(s.row(0).find("Rescue"), std::string::npos) << s.row(0);
}

// Types an edit and leaves the field, then fails as a broken part would.
class FailingConsole : public MemoryConsole {
 public:
  Key read_key() override {
    ++reads_;
    if (reads_ == 1) return {'X', 45};
    if (reads_ == 2) return {0, 80};  // Down
    // Thrown only at the third read, when the edit has already left its field.
    throw std::logic_error("a part of the record screen broke");
  }

 private:
  int reads_ = 0;
};

TEST(Rescue, TheLastResortWritesARescueFileAndNamesIt) {
  testing::WorkingDirectory dir;
  dir.write_file("COINS.TXT", COINS);
  FailingConsole console;
  ::testing::internal::CaptureStderr();
  // The exception must end inside run_tolvek and become a status; passing through, it would fail
  // the test before the captured text is read.
  EXPECT_NE(run_tolvek(console, {"COINS.TXT"}), 0);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(dir.read_file("COINS.TXT"), COINS);
  const auto rescues = rescue_files(dir.dir());
  ASSERT_EQ(rescues.size(), 1u);
  EXPECT_NE(contents(rescues[0]).find("X"), std::string::npos);
  EXPECT_NE(said.find(rescues[0]), std::string::npos) << said;
}

}  // namespace
}  // namespace tolvek
