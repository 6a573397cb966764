# Shared helpers of the end-to-end tests: a private tmux server with one
# 80 x 25 pane running a plain shell in a fresh temporary directory.
# Source it, then call e2e_start.

E2E_SERVER="tolvek-e2e-$$-$RANDOM"
E2E_DIR=""
E2E_TERM="${E2E_TERM:-tmux-256color}"

e2e_tmux() { tmux -L "$E2E_SERVER" -f /dev/null "$@"; }

e2e_cleanup() {
  e2e_tmux kill-server >/dev/null 2>&1
  [ -n "$E2E_DIR" ] && rm -rf "$E2E_DIR"
}

e2e_fail() {
  echo "  $*" >&2
  echo "  --- screen ---" >&2
  e2e_tmux capture-pane -p >&2 2>/dev/null
  exit 1
}

# Starts the shell in the pane, with nothing of the caller's environment but PATH.
e2e_start() {
  E2E_DIR="$(mktemp -d)"
  trap e2e_cleanup EXIT
  e2e_tmux new-session -d -x 80 -y 25 -c "$E2E_DIR" \
    env -i PATH="$PATH" HOME="$E2E_DIR" HISTFILE= LANG=C.UTF-8 TERM="$E2E_TERM" PS1='$ ' \
    bash --norc --noprofile || e2e_fail "tmux could not start"
  e2e_wait_for '^\$ '
}

# The sample collection that ships with Tolvek.
E2E_SAMPLE="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../sample" && pwd)/COINS.TXT"

# e2e_start, with a copy of the sample as COINS.TXT in the pane's folder.
e2e_start_with_sample() {
  e2e_start
  cp "$E2E_SAMPLE" "$E2E_DIR/COINS.TXT"
}

# e2e_start_with_sample, then Tolvek started on it, showing its first record.
e2e_open_sample() {
  e2e_start_with_sample
  e2e_run "'$1' COINS.TXT"
  e2e_wait_for 'Record: 1'
}

e2e_screen() { e2e_tmux capture-pane -p -J; }

# Sends keys as tmux names them ("Enter", "C-c") or literal text with -l.
e2e_send() { e2e_tmux send-keys "$@"; }

# Types a command line in the shell and runs it.
e2e_run() { e2e_tmux send-keys -l "$1" && e2e_tmux send-keys Enter; }

# e2e_until <seconds> <command...>: waits until the command succeeds.
e2e_until() {
  local timeout="$1"
  shift
  local deadline=$((SECONDS + timeout))
  until "$@"; do
    [ "$SECONDS" -ge "$deadline" ] && return 1
    sleep 0.1
  done
}

# e2e_wait_for <extended regex> [seconds]: waits until the screen shows it.
e2e_wait_for() {
  e2e_until "${2:-5}" e2e_shows "$1" || e2e_fail "timed out waiting for: $1"
}

e2e_shows() { e2e_screen | grep -Eq -- "$1"; }

# The terminal settings of the pane's tty, read from outside the pane.
e2e_pane_modes() { stty -a -F "$(e2e_tmux display -p '#{pane_tty}')"; }
