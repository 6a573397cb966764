// The terminal console on a pseudo-terminal: raw modes and keys, the
// terminal restored by signals and at exit, the hand-over to a child, and
// resizing. Each case runs the console in a forked child.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include "os/fatal_signal.h"
#include "screen/terminal/terminal_console.h"

namespace tolvek {
namespace {

using namespace std::chrono_literals;

// The negation uses the result, which quiets GCC's unused-result warning where a bare cast to void
// does not. The function does nothing but write(), so it may also be called from a signal handler.
void say(int report, std::string_view what) { (void)!write(report, what.data(), what.size()); }

// How the child holds its pseudo-terminal.
enum class Session {
  LEADER,    // as its controlling terminal, leading the session
  JOB,       // as a shell's foreground job, which can be stopped and continued
  DETACHED,  // as no controlling terminal: closing the other end sends no SIGHUP
};

// The session leader of a JOB: starts the body in its own process group in
// the foreground, reports its pid and its stops ("S"), and ends as it ended.
// Linux drops stop signals sent to a session leader's own, orphaned group.
[[noreturn]] void run_as_job(const std::function<void(int report)>& body, int report) {
  // Holds the job back until it owns the foreground. Started earlier, it would be a background
  // process, and changing the terminal's modes would stop it with SIGTTOU.
  int start[2];
  if (pipe(start) != 0) _exit(1);
  const pid_t job = fork();
  if (job == 0) {
    // Job and leader both make this call, because either may run first after the fork and the
    // group must exist before tcsetpgrp names it.
    setpgid(0, 0);
    char go;
    (void)!read(start[0], &go, 1);  // until the job has the foreground
    body(report);
    _exit(0);
  }
  setpgid(job, job);
  tcsetpgrp(0, job);
  // The raw bytes of the pid go out before the job is let loose, so they come ahead of anything
  // the body reports. The constructor of PtyChild reads exactly that many.
  say(report, std::string_view(reinterpret_cast<const char*>(&job), sizeof job));
  say(start[1], "g");
  int status = 0;
  while (waitpid(job, &status, WUNTRACED) == job && WIFSTOPPED(status)) say(report, "S");
  // Ends the leader by the signal that ended the job, with its default action restored, so the
  // test's waitpid sees the same status as if it had waited for the job.
  if (WIFSIGNALED(status)) {
    signal(WTERMSIG(status), SIG_DFL);
    kill(getpid(), WTERMSIG(status));
  }
  _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
}

// A child process on its own pseudo-terminal, with a pipe for its reports.
class PtyChild {
 public:
  // Forks a child that has the pseudo-terminal as descriptors 0 to 2 and runs the body with the
  // pipe's write end. For a JOB the forked process becomes the leader and the body runs in a
  // grandchild.
  explicit PtyChild(const std::function<void(int report)>& body, unsigned short rows = 25,
                    unsigned short columns = 80, Session session = Session::LEADER) {
    winsize size{};
    size.ws_row = rows;
    size.ws_col = columns;
    EXPECT_EQ(openpty(&master_, &slave_, nullptr, nullptr, &size), 0);
    int reports[2];
    EXPECT_EQ(pipe(reports), 0);
    // Text still in stdio buffers would be copied by the fork and printed a second time by a body
    // that ends through exit().
    std::fflush(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      // A copy of the master left open here would keep the terminal alive after the test closes
      // its own, and hang_up would have no effect.
      close(master_);
      close(reports[0]);
      // Must come before TIOCSCTTY: only a session leader without a controlling terminal can
      // acquire one.
      setsid();
      if (session != Session::DETACHED) ioctl(slave_, TIOCSCTTY, 0);
      for (int fd = 0; fd < 3; ++fd) dup2(slave_, fd);
      // Several tests end the child with signals that normally leave a core file.
      const rlimit no_core{0, 0};
      setrlimit(RLIMIT_CORE, &no_core);
      // The expected bytes are those of this terminal in colour and UTF-8, so the child must not
      // depend on the environment the tests are started from.
      setenv("TERM", "xterm-256color", 1);
      unsetenv("NO_COLOR");
      std::setlocale(LC_ALL, "C.UTF-8");
      if (session == Session::JOB) run_as_job(body, reports[1]);
      body(reports[1]);
      // _exit skips the exit handlers inherited from the test program.
      _exit(0);
    }
    // While this copy was open, the report pipe would not reach its end when the child is gone,
    // and report() would wait out its full second.
    close(reports[1]);
    report_ = reports[0];
    waited_ = pid_;
    if (session == Session::JOB) {
      // From here on pid_ names the job, which receives the signals, while waited_ stays the
      // leader, the only one this process can wait for.
      const std::string job = report(sizeof pid_);
      if (job.size() == sizeof pid_) std::memcpy(&pid_, job.data(), sizeof pid_);
    }
  }

  ~PtyChild() {
    // After a failed fork waited_ is -1, and kill with -1 would signal every process this user may
    // signal. Both pids are killed because, for a JOB, ending the leader would not reliably end
    // the job.
    if (waited_ > 0 && !status_) {
      kill(pid_, SIGKILL);
      kill(waited_, SIGKILL);
      waitpid(waited_, nullptr, 0);
    }
    hang_up();
    close(slave_);
    close(report_);
  }

  // Reads terminal output until the child reports `count` bytes, or a second passes.
  std::string report(size_t count) {
    std::string got;
    const auto deadline = std::chrono::steady_clock::now() + 1s;
    while (got.size() < count && std::chrono::steady_clock::now() < deadline) {
      // Draining the terminal while waiting matters: a child blocked on a full terminal buffer
      // would never get to its report.
      if (pump(report_, 10ms)) {
        char byte;
        // One byte at a time, so reports beyond `count` stay in the pipe for the next call. At the
        // end of the pipe the read gives 0 and what has come so far is returned.
        if (read(report_, &byte, 1) != 1) break;
        got.push_back(byte);
      }
    }
    return got;
  }

  void type(std::string_view bytes) { ASSERT_EQ(write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size())); }

  // Keeps collecting output while it waits, since a child blocked in a write could not end. The
  // pump after the loop fetches what was written just before the end.
  int wait_for_end() {
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    while (waitpid(waited_, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < deadline) pump(-1, 10ms);
    pump(-1, 10ms);
    status_ = status;
    return status;
  }

  // The modes belong to the terminal and not to a descriptor, so this end sees what the child has
  // set through its own.
  termios modes() const {
    termios modes{};
    tcgetattr(slave_, &modes);
    return modes;
  }

  void resize(unsigned short rows, unsigned short columns) {
    winsize size{};
    size.ws_row = rows;
    size.ws_col = columns;
    // The kernel answers a changed size with SIGWINCH to the terminal's foreground process group.
    ioctl(master_, TIOCSWINSZ, &size);
  }

  // Closes this end of the terminal, as a terminal window that is closed.
  void hang_up() {
    if (master_ >= 0) close(master_);
    // Makes a second call harmless, such as the destructor's after a test has hung up; poll skips
    // a negative descriptor, so pump still works as well.
    master_ = -1;
  }

  // The process that runs the body.
  pid_t pid() const { return pid_; }
  // Everything the child wrote to the terminal since the last call.
  std::string take_output() {
    pump(-1, 20ms);
    // Includes what report() and wait_for_end() collected on the way. The exchange empties the
    // store, so the next call starts anew.
    return std::exchange(output_, {});
  }

  // The same, once `text` is among it or a second has passed.
  std::string take_output_with(std::string_view text) {
    const auto deadline = std::chrono::steady_clock::now() + 1s;
    while (output_.find(text) == std::string::npos && std::chrono::steady_clock::now() < deadline) pump(-1, 10ms);
    return take_output();
  }

 private:
  // Collects terminal output for up to `wait`; true when `fd` became readable.
  bool pump(int fd, std::chrono::milliseconds wait) {
    // poll ignores entries with a negative descriptor, so pump(-1, wait) only collects output.
    pollfd fds[2] = {{master_, POLLIN, 0}, {fd, POLLIN, 0}};
    if (poll(fds, 2, static_cast<int>(wait.count())) <= 0) return false;
    if (fds[0].revents & POLLIN) {
      char bytes[4096];
      const ssize_t n = read(master_, bytes, sizeof bytes);
      if (n > 0) output_.append(bytes, static_cast<size_t>(n));
    }
    // A hang-up counts as readable, so that report() goes on to read and notices the end of the
    // pipe.
    return (fds[1].revents & (POLLIN | POLLHUP)) != 0;
  }

  // The parent keeps the slave end open too: the modes can then still be read, and the last output
  // fetched, after the child has ended.
  int master_ = -1, slave_ = -1, report_ = -1;
  pid_t pid_ = -1;
  pid_t waited_ = -1;  // the forked child: the body, or the session leader of its job
  std::string output_;
  std::optional<int> status_;
};

// Puts the text at the start of one row in light grey on black; it must fit the row. Its cells
// share one attribute, so the painter sends them as one run that find() can match.
ScreenGrid grid_with(std::string_view text, int row) {
  ScreenGrid grid{};
  for (size_t c = 0; c < text.size(); ++c) grid[row][c] = Cell{static_cast<uint8_t>(text[c]), 0x07};
  return grid;
}

// Echo, line input and keyboard signals are all on. When this is false, at least one of them is
// off.
bool normal_modes(const termios& modes) {
  return (modes.c_lflag & ECHO) && (modes.c_lflag & ICANON) && (modes.c_lflag & ISIG);
}

const std::string SHOW_CURSOR = "\x1b[?25h";

// The body never leaves its loop, so no destructor runs; modes and cursor can be restored only in
// response to the signal.
TEST(TerminalConsole, EverySignalThatEndsTheProgramRestoresTheTerminal) {
  for (const int signal_number : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
    SCOPED_TRACE(strsignal(signal_number));
    PtyChild child([](int report) {
      TerminalConsole console;
      console.present(grid_with("Tolvek", 0), CursorView{false, false, 25, 0});
      say(report, "R");
      for (;;) pause();
    });
    // Waiting for the report makes sure the console is set up before the signal is sent.
    ASSERT_EQ(child.report(1), "R");
    EXPECT_FALSE(normal_modes(child.modes())) << "raw while the program runs";
    // Throws away the output so far, so a show-cursor sequence found later was sent because of the
    // signal.
    child.take_output();

    kill(child.pid(), signal_number);
    const int status = child.wait_for_end();
    ASSERT_TRUE(WIFSIGNALED(status));
    // After restoring the terminal the process must still die of the same signal, so that a parent
    // sees the true cause.
    EXPECT_EQ(WTERMSIG(status), signal_number);
    EXPECT_TRUE(normal_modes(child.modes()));
    EXPECT_NE(child.take_output().find(SHOW_CURSOR), std::string::npos);
  }
}

// The child reports three bytes for each key: character, scan and shift state. With normal modes
// several of these bytes would be taken by the terminal driver: Ctrl-C and Ctrl-Z would raise
// signals and Enter would arrive as a line feed.
TEST(TerminalConsole, KeysReachTheProgramAsPcPairs) {
  PtyChild child([](int report) {
    TerminalConsole console;
    say(report, "R");
    for (;;) {
      const Key key = console.read_key();
      const char bytes[] = {static_cast<char>(key.ch), static_cast<char>(key.scan),
                            static_cast<char>(console.shift_state())};
      say(report, std::string_view(bytes, 3));
    }
  });
  struct Typed {
    std::string_view name;
    std::string_view bytes;
    Key key;
    uint8_t shift;
  };
  // The order of the last rows matters, since insert stays switched on from one key to the next
  // until Ins is typed again.
  const Typed typed[] = {
      {"Ctrl-C, not an interrupt", "\x03", {3, 46}, 0},
      {"Ctrl-S, not flow control", "\x13", {19, 31}, 0},
      {"Ctrl-Q", "\x11", {17, 16}, 0},
      {"Ctrl-Z, not a suspend", "\x1a", {26, 44}, 0},
      {"Ctrl-V, not a literal next", "\x16", {22, 47}, 0},
      {"Ctrl-J", "\n", {10, 36}, 0},
      {"Enter stays CR", "\r", {13, 28}, 0},
      {"Ctrl-F1", "\x1b[1;5P", {0, 94}, 0},
      {"Alt-A", "\x1b" "a", {0, 30}, 0},
      {"Esc alone, after the delay", "\x1b", {27, 1}, 0},
      {"Ins switches insert on", "\x1b[2~", {0, 82}, SHIFT_INSERT},
      {"and it stays on", "x", {'x', 45}, SHIFT_INSERT},
      {"Ins again switches it off", "\x1b[2~", {0, 82}, 0},
  };
  ASSERT_EQ(child.report(1), "R");
  for (const Typed& t : typed) {
    child.type(t.bytes);
    // Waiting for each answer keeps a lone ESC apart from the bytes of the next row, and the
    // second allowed is longer than the Esc delay.
    const std::string got = child.report(3);
    ASSERT_EQ(got.size(), 3u) << t.name;
    EXPECT_EQ((Key{static_cast<uint8_t>(got[0]), static_cast<uint8_t>(got[1])}), t.key) << t.name;
    EXPECT_EQ(static_cast<uint8_t>(got[2]), t.shift) << t.name;
  }
}

TEST(TerminalConsole, ExitLeavesTheLastFrameWithTheCursorOnRow21) {
  for (const bool through_exit : {false, true}) {
    SCOPED_TRACE(through_exit ? "exit()" : "destructor");
    PtyChild child([through_exit](int) {
      // Allocated with new so that the two ways out differ: delete runs the destructor, while
      // std::exit leaves the object undestroyed and the terminal must be restored by other means.
      auto* console = new TerminalConsole;
      console->present(grid_with("Goodbye", 0), CursorView{true, false, 21, 1});
      if (through_exit) std::exit(0);
      delete console;
    });
    ASSERT_TRUE(WIFEXITED(child.wait_for_end()));
    EXPECT_TRUE(normal_modes(child.modes()));
    const std::string output = child.take_output();
    EXPECT_EQ(output.find("\x1b[?1049h"), std::string::npos) << "no alternate screen";
    const size_t frame = output.find("Goodbye");
    ASSERT_NE(frame, std::string::npos);
    const std::string after = output.substr(frame);
    EXPECT_EQ(after.find("\x1b[2J"), std::string::npos) << "not cleared afterwards";
    EXPECT_NE(after.find(SHOW_CURSOR), std::string::npos);
    // The very last bytes move to row 21, column 1, sent as 22;2, so a shell's prompt comes below
    // the frame.
    EXPECT_TRUE(after.ends_with("\x1b[22;2H")) << testing::PrintToString(after);
  }
}

TEST(TerminalConsole, ChildGetsNormalModesAndItsOutputStaysUntilAKey) {
  PtyChild child([](int report) {
    TerminalConsole console;
    console.present(grid_with("Before", 0), CursorView{true, false, 3, 18});
    console.release_terminal();
    say(report, "C");
    char line[64];
    (void)!read(0, line, sizeof line);  // the child program's turn: it reads a line
    console.reclaim_terminal();
    console.present(grid_with("Pause", 0), CursorView{true, false, 0, 11});
    say(report, "P");
    console.read_key();
    console.present(grid_with("Next", 0), CursorView{true, false, 0, 0});
    say(report, "N");
    for (;;) pause();
  });
  ASSERT_EQ(child.report(1), "C");
  EXPECT_TRUE(normal_modes(child.modes()));
  const std::string handed_over = child.take_output();
  // The child program gets a visible cursor of default shape at the place the grid last had it:
  // row 3, column 18 becomes 4;19. The move comes last.
  EXPECT_TRUE(handed_over.ends_with(SHOW_CURSOR + "\x1b[0 q\x1b[4;19H")) << testing::PrintToString(handed_over);

  // In normal modes a read returns only when the line is complete, so the line feed is needed.
  child.type("dir\n");
  ASSERT_EQ(child.report(1), "P");
  EXPECT_FALSE(normal_modes(child.modes()));
  const std::string pause = child.take_output();
  EXPECT_NE(pause.find("Pause"), std::string::npos);
  EXPECT_EQ(pause.find("\x1b[2J"), std::string::npos) << "what the child wrote stays";

  child.type("x");
  ASSERT_EQ(child.report(1), "N");
  // The prompt drawn after reclaiming the terminal left the screen uncleared; once a key has been
  // read, the next frame may wipe it.
  EXPECT_NE(child.take_output().find("\x1b[2J"), std::string::npos) << "then the grid is drawn whole";
}

// The program reads keys and reports each key's character.
void echo_keys(int report) {
  // Runs until a signal ends it. The destructor of PtyChild sends SIGKILL when the test is done.
  TerminalConsole console;
  console.present(grid_with("Records", 2), CursorView{true, false, 2, 0});
  say(report, "R");
  for (;;) {
    const Key key = console.read_key();
    say(report, std::string_view(reinterpret_cast<const char*>(&key.ch), 1));
  }
}

TEST(TerminalConsole, StopGivesTheTerminalBackAndContinueTakesItAgain) {
  for (const int signal_number : {SIGTSTP, SIGTTIN, SIGTTOU}) {
    SCOPED_TRACE(strsignal(signal_number));
    PtyChild child(echo_keys, 25, 80, Session::JOB);
    ASSERT_EQ(child.report(1), "R");
    child.take_output();

    kill(child.pid(), signal_number);
    // The S comes from the leader, whose waitpid saw the stop. By then the job has finished
    // whatever it does before stopping, so the modes can be checked.
    ASSERT_EQ(child.report(1), "S") << "stopped";
    EXPECT_TRUE(normal_modes(child.modes()));
    EXPECT_NE(child.take_output().find(SHOW_CURSOR), std::string::npos);

    kill(child.pid(), SIGCONT);
    // Waits for the text because the repaint happens some time after SIGCONT has been sent.
    const std::string repainted = child.take_output_with("Records");
    EXPECT_NE(repainted.find("\x1b[2J"), std::string::npos) << "the whole grid drawn anew";
    EXPECT_NE(repainted.find("Records"), std::string::npos);
    EXPECT_FALSE(normal_modes(child.modes()));
    // In normal modes this byte would raise SIGTSTP, so its arrival as a key proves that the raw
    // modes are back.
    child.type("\x1a");
    EXPECT_EQ(child.report(1), "\x1a") << "Ctrl-Z is a key again";
  }
}

TEST(TerminalConsole, StopWhileAChildHasTheTerminalLeavesItToTheChild) {
  PtyChild child(
      [](int report) {
        TerminalConsole console;
        console.present(grid_with("Before", 0), CursorView{true, false, 3, 18});
        console.release_terminal();
        say(report, "C");
        char line[64];
        // The child program's turn; waiting for it goes on after a stop.
        while (read(0, line, sizeof line) < 0 && errno == EINTR) {
        }
        console.reclaim_terminal();
        console.present(grid_with("Pause", 0), CursorView{true, false, 0, 11});
        say(report, "P");
        for (;;) pause();
      },
      25, 80, Session::JOB);
  ASSERT_EQ(child.report(1), "C");
  child.take_output();
  kill(child.pid(), SIGTSTP);
  ASSERT_EQ(child.report(1), "S");
  kill(child.pid(), SIGCONT);
  // An empty output shows that being continued did not repaint, as it does while the console
  // itself holds the terminal.
  EXPECT_EQ(child.take_output(), "") << "nothing drawn over the child's screen";
  EXPECT_TRUE(normal_modes(child.modes()));

  child.type("dir\n");
  ASSERT_EQ(child.report(1), "P");
  EXPECT_EQ(child.take_output().find("\x1b[2J"), std::string::npos) << "what the child wrote stays";
}

// The session is DETACHED, so the kernel sends no SIGHUP; the console has to notice the loss and
// end the process by that signal itself.
TEST(TerminalConsole, TerminalThatGoesAwayEndsTheProgramAsAHangUp) {
  struct Loss {
    const char* name;
    std::function<void(PtyChild&)> lose;
  };
  const Loss losses[] = {
      {"the other end closed", [](PtyChild& child) { child.hang_up(); }},
      // With no room for the descriptors it waits on, poll fails.
      {"poll fails", [](PtyChild& child) { child.type("p"); }},
  };
  for (const Loss& loss : losses) {
    SCOPED_TRACE(loss.name);
    PtyChild child(
        [](int report) {
          TerminalConsole console;
          say(report, "R");
          if (console.read_key().ch == 'p') {
            // poll refuses more entries than this limit allows, although descriptors already open
            // keep working.
            const rlimit one_descriptor{1, 1};
            setrlimit(RLIMIT_NOFILE, &one_descriptor);
          }
          console.read_key();
          // Reached only if read_key returns after the loss; the child would then end normally and
          // the check for a signal would fail.
          _exit(0);
        },
        25, 80, Session::DETACHED);
    ASSERT_EQ(child.report(1), "R");
    loss.lose(child);
    const int status = child.wait_for_end();
    ASSERT_TRUE(WIFSIGNALED(status)) << "ended, not spinning";
    EXPECT_EQ(WTERMSIG(status), SIGHUP);
  }
}

TEST(TerminalConsole, SmallTerminalShowsANoticeUntilEnlarged) {
  PtyChild child(
      [](int report) {
        TerminalConsole console;
        console.present(grid_with("Records", 2), CursorView{true, false, 2, 0});
        say(report, "R");
        for (;;) {
          const Key key = console.read_key();
          say(report, std::string_view(reinterpret_cast<const char*>(&key.ch), 1));
        }
      },
      20, 60);
  ASSERT_EQ(child.report(1), "R");
  const std::string notice = child.take_output();
  EXPECT_NE(notice.find("This one is 60 x 20."), std::string::npos);
  EXPECT_EQ(notice.find("Records"), std::string::npos);

  child.type("a");
  // An empty report means that a whole second passed in silence. The key is not lost: it is
  // delivered after the terminal has grown.
  EXPECT_EQ(child.report(1), "") << "keys wait while the grid cannot be seen";
  child.resize(30, 100);
  EXPECT_EQ(child.report(1), "a");
  const std::string repainted = child.take_output();
  EXPECT_NE(repainted.find("\x1b[2J"), std::string::npos);
  EXPECT_NE(repainted.find("Records"), std::string::npos);

  // One column too few is enough for the notice, even with all 25 rows.
  child.resize(25, 79);
  std::this_thread::sleep_for(100ms);
  EXPECT_NE(child.take_output().find("This one is 79 x 25."), std::string::npos);
}

TEST(TerminalConsole, CtrlCTwiceAtTheNoticeLeavesWithStatusOne) {
  PtyChild child(
      [](int report) {
        // The action below captures nothing and reaches the descriptor through this static.
        static int report_fd = report;
        at_fatal_signal([] { say(report_fd, "A"); });
        TerminalConsole console;
        console.present(grid_with("Records", 2), CursorView{true, false, 2, 0});
        say(report, "R");
        for (;;) {
          const Key key = console.read_key();
          say(report, std::string_view(reinterpret_cast<const char*>(&key.ch), 1));
        }
      },
      24, 80);
  ASSERT_EQ(child.report(1), "R");
  EXPECT_NE(child.take_output().find("Ctrl-C twice leaves"), std::string::npos);

  // One Ctrl-C, then the window is right again: the notice's key is not the program's.
  child.type("a\x03");
  EXPECT_EQ(child.report(1), "");
  child.resize(25, 80);
  // Asks for two bytes so that a Ctrl-C passed on to the program would show up beside the a.
  EXPECT_EQ(child.report(2), "a");
  // A new notice counts anew.
  child.resize(24, 80);
  child.take_output_with("Ctrl-C twice leaves");
  child.type("\x03");
  // Had the Ctrl-C from the earlier notice still counted, this one would have ended the program
  // and an A would be here.
  EXPECT_EQ(child.report(1), "");
  // The b between them does not undo the first Ctrl-C, so this second one leaves.
  child.type("b\x03");
  const int status = child.wait_for_end();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(child.report(1), "A") << "the hang-up's action ran";
  EXPECT_TRUE(normal_modes(child.modes()));
  EXPECT_NE(child.take_output().find(SHOW_CURSOR), std::string::npos);
}

}  // namespace
}  // namespace tolvek
