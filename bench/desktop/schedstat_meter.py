"""What a process and its display server cost the machine, read from /proc: the CPU time every thread of a
process has run (schedstat, charged whichever core ran it) and its resident memory, the machine's load, and
figures of several rounds as their median and range."""

import os
import statistics
import time


def cpu_ns(pid):
    """The CPU time the process has run, every thread, in nanoseconds: the first field of schedstat for each
    of its threads."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass  # a thread that ended between the listing and the read
    return total


def resident_kib(pid):
    """VmRSS of the process in kibibytes, or -1 when it has none (it ended)."""
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except FileNotFoundError:
        pass
    return -1


def load_average():
    with open("/proc/loadavg") as f:
        return f.read().split()[0]


class Meter:
    """CPU milliseconds a second of each named process over the same stretch of time: started by start(),
    read by stop()."""

    def __init__(self, pids):
        self.pids = dict(pids)
        self.at = None
        self.start_ns = {}

    def start(self):
        self.start_ns = {name: cpu_ns(pid) for name, pid in self.pids.items()}
        self.at = time.monotonic()

    def stop(self):
        end_ns = {name: cpu_ns(pid) for name, pid in self.pids.items()}
        elapsed = time.monotonic() - self.at
        return {name: (end_ns[name] - self.start_ns[name]) / 1e6 / elapsed for name in self.pids}


def spread(values, decimals=2):
    """Median (least to most) of the rounds."""
    return f"{statistics.median(values):.{decimals}f} ({min(values):.{decimals}f} to {max(values):.{decimals}f})"
