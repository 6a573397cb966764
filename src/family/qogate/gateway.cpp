/*
 * Hands the terminal to a shell run as a child process and waits until it ends. run_gateway picks
 * the shell, shows how to come back, releases the terminal and only then forks, so the note is out
 * before the shell writes. The parent ignores the keyboard signals while it waits, and the child
 * resets them before it becomes the shell.
 */
#include "family/qogate/gateway.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "os/directory.h"
#include "screen/drawing.h"
#include "screen/screen_settings.h"
#include "screen/video.h"

namespace tolvek::family {

namespace {

// Ctrl-C and Ctrl-\ belong to the shell while it runs.
class ShellSignals {
 public:
  ShellSignals() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGINT, &ignore, &interrupt_);
    ::sigaction(SIGQUIT, &ignore, &quit_);
  }
  ~ShellSignals() {
    ::sigaction(SIGINT, &interrupt_, nullptr);
    ::sigaction(SIGQUIT, &quit_, nullptr);
  }
  ShellSignals(const ShellSignals&) = delete;
  ShellSignals& operator=(const ShellSignals&) = delete;

 private:
  struct sigaction interrupt_ {}, quit_ {};
};

void run_shell(const std::string& shell) {
  // Set before the fork, so there is no moment at which Ctrl-C, which reaches both processes, ends
  // the waiting parent. The destructor puts the old handling back, also when a throw leaves this
  // function.
  const ShellSignals signals;
  const pid_t child = ::fork();
  if (child < 0) throw FamilyFailure(std::string("cannot start a shell: ") + std::strerror(errno));
  if (child == 0) {
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGQUIT, SIG_DFL);
    ::execl(shell.c_str(), shell.c_str(), static_cast<char*>(nullptr));
    // Reached only when execl fails. _exit then ends the child without running the parent's exit
    // handlers or flushing its copied output buffers.
    std::fprintf(stderr, "QOGATE: cannot run %s: %s\n", shell.c_str(), std::strerror(errno));
    ::_exit(127);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) throw FamilyFailure(std::string("lost the shell: ") + std::strerror(errno));
  }
}

void run_gateway(const Arguments&) {
  const std::string shell = user_shell();
  reset_screen();
  show_family_status("", "GATEWAY");
  const std::string note = "Type exit to return to Tolvek.   " + shell + " in " + current_directory();
  put_text(note.substr(0, SCREEN_COLUMNS - 1), 1, 0, ENTRY_DATA);
  set_cursor(3, 0);
  show_screen();
  console().release_terminal();
  run_shell(shell);
}

}  // namespace

std::string user_shell() {
  const char* shell = std::getenv("SHELL");
  if (shell != nullptr && *shell != '\0' && ::access(shell, X_OK) == 0) return shell;
  return "/bin/sh";
}

const FamilyProgram QOGATE = {
    .name = "QOGATE",
    .title = "QOGATE",
    .usage = "",
    .help = {"The gateway starts your own shell ($SHELL, else /bin/sh) in the",
             "current folder. Type exit to come back to Tolvek."},
    .check_arguments = no_arguments,
    .run = run_gateway,
};

}  // namespace tolvek::family
