#!/usr/bin/env python3
"""Times Tolvek as a user meets it: a fresh `tolvek` on a pseudo-terminal for
each figure, from its start (or from the key) to the screen that shows the
result, each beside an anchor run in the same session, min and median of the
runs, on all cores and under `taskset -c 0,1`. The in-process Google
Benchmark binary stays for profiling; these figures are the ones that count.

Usage: bench/end_to_end.py [--build DIR] [--records N] [--ten-million]
                           [--runs N] [--cores all,two] [--only WORDS]
"""
import argparse
import codecs
import fcntl
import os
import pty
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time

ROWS, COLUMNS = 25, 80
TERM = "xterm-256color"
KEYS = {"PgDn": b"\x1b[6~", "Enter": b"\r", "Esc": b"\x1b", "Ctrl-F4": b"\x1b[1;5S", "Ctrl-F5": b"\x1b[15;5~",
        "Ctrl-F7": b"\x1b[18;5~"}
TIMEOUT = 600.0
ESCAPE = re.compile(r"\x1b(\[[?>=]?[0-9;]*[ ]?[@-~]|[()][0-9A-Za-z]|[78=>MDEc])")
TEXT = re.compile(r"[^\x00-\x1f]+")


class Screen:
    """Just enough of a terminal to follow what ncurses draws for TERM."""

    def __init__(self):
        self.cells = [[" "] * COLUMNS for _ in range(ROWS)]
        self.row = self.col = 0
        self.top, self.bottom = 0, ROWS - 1
        self.saved = (0, 0)
        self.decoder = codecs.getincrementaldecoder("utf-8")("replace")
        self.pending = ""
        self.last = " "

    def text(self):
        return "\n".join("".join(r) for r in self.cells)

    def feed(self, data):
        s = self.pending + self.decoder.decode(data)
        self.pending = ""
        i = 0
        while i < len(s):
            c = s[i]
            if c == "\x1b":
                m = ESCAPE.match(s, i)
                if m is None:
                    self.pending = s[i:]
                    return
                self.escape(m.group(1))
                i = m.end()
                continue
            if c >= " ":
                # Runs of text are most of a screen: taken whole, they keep
                # the parse's own time out of the figures.
                run = TEXT.match(s, i).group()
                self.put_run(run)
                i += len(run)
                continue
            i += 1
            if c == "\r":
                self.col = 0
            elif c == "\n":
                self.line_feed()
            elif c == "\b":
                self.col = max(self.col - 1, 0)
            elif c == "\t":
                self.col = min((self.col // 8 + 1) * 8, COLUMNS - 1)

    def put_run(self, run):
        while run:
            if self.col >= COLUMNS:
                self.col = 0
                self.line_feed()
            taken = run[:COLUMNS - self.col]
            self.cells[self.row][self.col:self.col + len(taken)] = taken
            self.col += len(taken)
            run = run[len(taken):]
        self.last = taken[-1]

    def put(self, c):
        if self.col >= COLUMNS:
            self.col = 0
            self.line_feed()
        self.cells[self.row][self.col] = c
        self.col += 1
        self.last = c

    def line_feed(self):
        if self.row == self.bottom:
            del self.cells[self.top]
            self.cells.insert(self.bottom, [" "] * COLUMNS)
        else:
            self.row = min(self.row + 1, ROWS - 1)

    def escape(self, seq):
        if seq == "7":
            self.saved = (self.row, self.col)
        elif seq == "8":
            self.row, self.col = self.saved
        elif seq == "M":
            if self.row == self.top:
                del self.cells[self.bottom]
                self.cells.insert(self.top, [" "] * COLUMNS)
            else:
                self.row = max(self.row - 1, 0)
        final = seq[-1]
        # Colours move nothing.
        if final == "m" or not seq.startswith("[") or seq[1:2] in "?>=":
            return
        args = [int(a) if a else 0 for a in seq[1:-1].strip().split(";")]
        n = max(args[0], 1)
        if final in "Hf":
            self.row = min(max(args[0], 1), ROWS) - 1
            self.col = min(max(args[1] if len(args) > 1 else 1, 1), COLUMNS) - 1
        elif final == "A":
            self.row = max(self.row - n, 0)
        elif final == "B":
            self.row = min(self.row + n, ROWS - 1)
        elif final == "C":
            self.col = min(self.col + n, COLUMNS - 1)
        elif final == "D":
            self.col = max(self.col - n, 0)
        elif final == "G":
            self.col = min(n, COLUMNS) - 1
        elif final == "d":
            self.row = min(n, ROWS) - 1
        elif final == "b":
            for _ in range(n):
                self.put(self.last)
        elif final == "X":
            for k in range(self.col, min(self.col + n, COLUMNS)):
                self.cells[self.row][k] = " "
        elif final == "K":
            span = {0: range(self.col, COLUMNS), 1: range(0, self.col + 1)}.get(args[0], range(COLUMNS))
            for k in span:
                self.cells[self.row][k] = " "
        elif final == "J":
            rows = {0: range(self.row + 1, ROWS), 1: range(0, self.row)}.get(args[0], range(ROWS))
            for r in rows:
                self.cells[r] = [" "] * COLUMNS
            if args[0] == 0:
                self.escape("[K")
        elif final == "r":
            self.top = max(args[0], 1) - 1
            self.bottom = (args[1] if len(args) > 1 and args[1] else ROWS) - 1
            self.row = self.col = 0
        elif final in "LM":
            for _ in range(n):
                if final == "L":
                    del self.cells[self.bottom]
                    self.cells.insert(self.row, [" "] * COLUMNS)
                else:
                    del self.cells[self.row]
                    self.cells.insert(self.bottom, [" "] * COLUMNS)
        elif final in "@P":
            line = self.cells[self.row]
            for _ in range(n):
                if final == "@":
                    line.insert(self.col, " ")
                    line.pop()
                else:
                    line.pop(self.col)
                    line.append(" ")


class Tolvek:
    """A fresh tolvek on a pseudo-terminal of 80 x 25, started as the anchors
    are (a fork of this script, as pty.fork makes, takes 2 ms longer)."""

    def __init__(self, binary, folder, arguments, cores):
        self.started = time.perf_counter()
        self.fd, terminal = os.openpty()
        fcntl.ioctl(terminal, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
        command = [binary, *arguments]
        if cores:
            command = ["taskset", "-c", cores, *command]
        self.process = subprocess.Popen(command, cwd=folder, env=dict(os.environ, TERM=TERM), stdin=terminal,
                                        stdout=terminal, stderr=terminal, start_new_session=True)
        os.close(terminal)
        self.pid = self.process.pid
        self.screen = Screen()

    def wait_for(self, pattern):
        """Seconds from the last key (or the start) until the screen matches."""
        found = re.compile(pattern)
        deadline = self.started + TIMEOUT
        while not found.search(self.screen.text()):
            left = deadline - time.perf_counter()
            if left <= 0:
                raise RuntimeError(f"timed out waiting for {pattern!r}:\n{self.screen.text()}")
            ready, _, _ = select.select([self.fd], [], [], left)
            if ready:
                self.screen.feed(os.read(self.fd, 1 << 16))
        return time.perf_counter() - self.started

    def send(self, *keys):
        for key in keys:
            os.write(self.fd, KEYS.get(key, key.encode()))
        self.started = time.perf_counter()

    def memory(self):
        """Resident and peak kilobytes of the process (not of taskset, which it replaced)."""
        with open(f"/proc/{self.pid}/status") as status:
            fields = dict(line.split(":", 1) for line in status)
        return int(fields["VmRSS"].split()[0]), int(fields["VmHWM"].split()[0])

    def close(self):
        os.kill(self.pid, signal.SIGKILL)
        self.process.wait()
        os.close(self.fd)


def anchor_seconds(command, cores, folder, before=None):
    if before:
        before()
    if cores:
        command = ["taskset", "-c", cores, *command]
    start = time.perf_counter()
    subprocess.run(command, cwd=folder, stdout=subprocess.DEVNULL, check=False)
    return time.perf_counter() - start


def figures(binary, folder, records, cores):
    """(name, tolvek seconds function, anchor name, anchor command) for each row."""
    last = records - 10
    pattern = f"coin {last - 1} "

    def loaded():
        app = Tolvek(binary, folder, ["C.TXT"], cores)
        app.wait_for(r"Record: 1\b[\s\S]*Description of coin 0 ")
        return app

    def load():
        app = Tolvek(binary, folder, ["C.TXT"], cores)
        seconds = app.wait_for(r"Record: 1\b[\s\S]*Description of coin 0 ")
        app.close()
        return seconds

    def key_at_first(keys, result):
        def run():
            app = loaded()
            app.send(*keys)
            seconds = app.wait_for(result)
            app.close()
            return seconds
        return run

    def find():
        app = loaded()
        app.send("Ctrl-F7")
        app.wait_for("Enter Item to Find")
        app.send(pattern.strip(), "Enter")
        seconds = app.wait_for(rf"Record: {last}\b")
        app.close()
        return seconds

    def at_main_menu():
        app = loaded()
        app.send("Esc")
        app.wait_for("MAIN MENU")
        return app

    def sort(choice):
        def run():
            app = at_main_menu()
            app.send("u")
            app.wait_for("UTILITIES MENU")
            app.send("s")
            app.wait_for("SPECIAL MENU")
            app.send("s")
            app.wait_for("SORTING OPTIONS MENU")
            app.send(choice)
            seconds = app.wait_for("CONFIRMATION MENU")
            app.send("p")
            seconds += app.wait_for("Records Sorted")
            app.close()
            return seconds
        return run

    def save():
        app = at_main_menu()
        app.send("s")
        seconds = app.wait_for("File saved")
        app.close()
        return seconds

    return [
        ("load to record 1", load, "cat", ["cat", "C.TXT"]),
        ("find near the end", find, "grep -cF", ["grep", "-cF", pattern.strip(), "C.TXT"]),
        ("alphabetic sort", sort("3"), "LC_ALL=C sort", ["env", "LC_ALL=C", "sort", "RECORDS.TXT"]),
        ("numeric sort", sort("1"), "LC_ALL=C sort -n", ["env", "LC_ALL=C", "sort", "-n", "RECORDS.TXT"]),
        ("save", save, "cp then sync", ["sh", "-c", "cp C.TXT COPY.TXT && sync COPY.TXT"]),
        ("PgDn at record 1", key_at_first(["PgDn"], r"Record: 2\b[\s\S]*Description of coin 1 "), None, None),
        ("Delete at record 1", key_at_first(["Ctrl-F4"], r"Description of coin 1 "), None, None),
        ("Copy at record 1", key_at_first(["Ctrl-F5"], rf"Record: {records + 2}\b"), None, None),
    ], loaded


def write_record_lines(collection, folder):
    """RECORDS.TXT: each record of the collection on a line of its own (its
    lines joined by tabs), what sort(1) sorts beside a sort of the records."""
    with open(collection, "rb") as source, open(os.path.join(folder, "RECORDS.TXT"), "wb") as out:
        record = []
        for line in source:
            record.append(line.rstrip(b"\r\n"))
            if len(record) == 18:
                out.write(b"\t".join(record) + b"\n")
                record = []


def csv_bridge(binary, folder, runs):
    """--export and --import from a fresh process, beside mlr when it is installed."""
    with open(os.path.join(folder, "C.CSV"), "wb") as csv:
        subprocess.run([binary, "--export", "C.TXT"], cwd=folder, stdout=csv, check=True)
    mlr = ["mlr", "--icsv", "--ocsv", "cat", "C.CSV"] if shutil.which("mlr") else None
    print("\nthe CSV bridge, on all cores" + ("" if mlr else " (mlr is not installed: no anchor)"))
    for name, command in (("--export", [binary, "--export", "C.TXT"]),
                          ("--import", [binary, "--import", "C.CSV", "NEW.TXT"])):
        def fresh():
            if os.path.exists(os.path.join(folder, "NEW.TXT")):
                os.remove(os.path.join(folder, "NEW.TXT"))
        low, mid = min_median([anchor_seconds(command, None, folder, fresh) for _ in range(runs)])
        line = f"{name:<22}{low:>12.3f}/{mid:.3f} s"
        if mlr:
            a_low, a_mid = min_median([anchor_seconds(mlr, None, folder) for _ in range(runs)])
            line += f"  {'mlr cat':<18}{a_low:>10.3f}/{a_mid:.3f} s  {low / a_low:.2f}/{mid / a_mid:.2f}x"
        print(line, flush=True)


def min_median(values):
    values = sorted(values)
    return values[0], values[len(values) // 2]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    parser.add_argument("--records", type=int, default=1_000_000)
    parser.add_argument("--ten-million", action="store_true", help="also at 10M records (1.4 GB)")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--cores", default="all,two")
    parser.add_argument("--only", help="comma-separated words: just the rows whose work names one of them")
    options = parser.parse_args()
    here = os.path.dirname(os.path.abspath(__file__))
    binary = os.path.abspath(os.path.join(here, "..", options.build, "bin", "tolvek"))
    sizes = [options.records] + ([10_000_000] if options.ten_million else [])
    print(f"{os.cpu_count()} cores; min/median of {options.runs} runs; the machine may be shared, "
          "so the minimum counts most")
    for records in sizes:
        with tempfile.TemporaryDirectory() as folder:
            collection = os.path.join(folder, "C.TXT")
            subprocess.run([sys.executable, os.path.join(here, "make_collection.py"), str(records), collection],
                           check=True)
            write_record_lines(collection, folder)
            print(f"\n{records} records, {os.path.getsize(collection) / 1e6:.1f} MB; sort(1) sorts one line a record")
            for cores_name in options.cores.split(","):
                cores = "0,1" if cores_name == "two" else None
                print(f"\n{'on all cores' if cores is None else 'under taskset -c 0,1'}")
                print(f"{'work':<22}{'tolvek min/median':>22}  {'anchor':<18}{'min/median':>18}  ratio")
                rows, loaded = figures(binary, folder, records, cores)
                page_down = None
                if options.only:
                    words = options.only.split(",")
                    rows = [row for row in rows if any(word in row[0] for word in words)]
                for name, ours, anchor, command in rows:
                    ours_times = [ours() for _ in range(options.runs)]
                    low, mid = min_median(ours_times)
                    if command is None:
                        # Keys on the record screen, each beside PgDn, the first of them.
                        page_down = page_down or (low, mid)
                        print(f"{name:<22}{low * 1e3:>10.2f}/{mid * 1e3:.2f} ms  {'PgDn':<18}"
                              f"{page_down[0] * 1e3:>10.2f}/{page_down[1] * 1e3:.2f} ms  "
                              f"{low / page_down[0]:.2f}/{mid / page_down[1]:.2f}x", flush=True)
                        continue
                    theirs = [anchor_seconds(command, cores, folder) for _ in range(options.runs)]
                    a_low, a_mid = min_median(theirs)
                    print(f"{name:<22}{low:>12.3f}/{mid:.3f} s  {anchor:<18}{a_low:>10.3f}/{a_mid:.3f} s  "
                          f"{low / a_low:.2f}/{mid / a_mid:.2f}x", flush=True)
                app = loaded()
                rest, peak = app.memory()
                app.close()
                size = os.path.getsize(collection) / 1024
                print(f"memory after the load: {rest / size:.3f}x the file at rest, {peak / size:.3f}x at peak")
            if not options.only:
                csv_bridge(binary, folder, options.runs)


if __name__ == "__main__":
    main()
