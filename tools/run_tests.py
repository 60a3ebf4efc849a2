#!/usr/bin/env python3
"""Runs a GoogleTest program on all cores: run_tests.py PROGRAM [FILTER]. Prints the failures, a count and the slowest.

Each test's time is kept beside the program, so that the next run starts the longest first and no process is left
alone at the end with a long one."""
import concurrent.futures
import json
import os
import re
import subprocess
import sys
import threading

RESULT = re.compile(r"^\[ RUN      \] (\S+)$(.*?)(?:\[ +(OK|FAILED|SKIPPED) +\] \1\b(?: \((\d+) ms\))?|\Z)", re.M | re.S)
SLOWEST_SHOWN = 5
UNTIMED_SECONDS = 60
# Less than this is not worth a process of its own.
MIN_BATCH_SECONDS = 10


def run(program, *arguments):
    return subprocess.run([program, *arguments], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, errors="replace")


def list_tests(program, pattern):
    listing = run(program, "--gtest_list_tests", f"--gtest_filter={pattern}")
    if listing.returncode:
        sys.exit(listing.stdout)
    suite = ""
    for line in listing.stdout.splitlines():
        if line.startswith("  "):
            name = line.split()[0]
            # A disabled test, as a measure run by hand, is left out, as the program itself leaves it.
            if not name.startswith("DISABLED_"):
                yield suite + name
        elif line:
            suite = line.split()[0]


def run_batch(program, names, seconds):
    """Gives the number that passed and a report for each failure. After a crash it goes on with the other tests."""
    passed, failures = 0, []
    while names:
        process = run(program, "--gtest_color=no", "--gtest_filter=" + ":".join(names))
        results = RESULT.findall(process.stdout)
        failed = [f"FAILED {name}{output}" for name, output, verdict, _ in results if verdict in ("FAILED", "")]
        passed += sum(verdict == "OK" for _, _, verdict, _ in results)
        seconds.update({name: int(ms) / 1000 for name, _, verdict, ms in results if ms})
        if not results or (process.returncode and not failed):
            failed.append("FAILED outside the tests\n" + process.stdout.rpartition("[==========]")[2])
        failures += failed
        done = {name for name, _, _, _ in results}
        names = [name for name in names if name not in done] if done else []
    return passed, failures


class Queue:
    """Hands out the tests, the longest known first, in batches that shrink as the queue empties.

    A batch holds a share of the time left rather than of the tests left: the longest tests stand at the front, and
    a share of their number would give one process all of them. Short tests still go several to a process, since each
    process spends about a second starting and ending."""

    def __init__(self, names, seconds, workers):
        self.names, self.seconds, self.workers, self.lock = names, seconds, workers, threading.Lock()
        self.left = sum(seconds)

    def take(self):
        with self.lock:
            share = max(MIN_BATCH_SECONDS, self.left / (2 * self.workers))
            count, total = 0, 0.0
            while count < len(self.names) and (count == 0 or total + self.seconds[count] <= share):
                total += self.seconds[count]
                count += 1
            batch, self.names, self.seconds = self.names[:count], self.names[count:], self.seconds[count:]
            self.left -= total
            return batch


def load_times(path):
    try:
        with open(path) as file:
            return json.load(file)
    except (OSError, ValueError):
        return {}


def main(program, pattern="*"):
    # A smaller quarantine of freed memory keeps many processes of a sanitized build within the machine's memory.
    os.environ.setdefault("ASAN_OPTIONS", "quarantine_size_mb=64")
    # A race fails the test that it happened in.
    suppressions = os.path.join(os.path.dirname(os.path.abspath(__file__)), "thread_sanitizer.supp")
    os.environ.setdefault("TSAN_OPTIONS", f"halt_on_error=1:suppressions={suppressions}")
    times_path = program + ".times.json"
    known = load_times(times_path)
    names = list(list_tests(program, pattern))
    # A test not timed yet counts as long, so that it starts early.
    names.sort(key=lambda name: -known.get(name, UNTIMED_SECONDS))
    workers = int(os.environ.get("TEST_JOBS", 0)) or len(os.sched_getaffinity(0))
    queue, seconds = Queue(names, [known.get(name, UNTIMED_SECONDS) for name in names], workers), {}

    def work(_):
        passed, failures = 0, []
        while batch := queue.take():
            more_passed, more_failures = run_batch(program, batch, seconds)
            passed, failures = passed + more_passed, failures + more_failures
        return passed, failures

    with concurrent.futures.ThreadPoolExecutor(workers) as pool:
        results = list(pool.map(work, range(workers)))
    failures = [failure for _, failed in results for failure in failed]
    with open(times_path, "w") as file:
        json.dump({**known, **seconds}, file, indent=0, sort_keys=True)
    slowest = sorted(seconds.items(), key=lambda item: -item[1])[:SLOWEST_SHOWN]
    if len(names) > SLOWEST_SHOWN:
        print("slowest:", ", ".join(f"{name} {time:.1f} s" for name, time in slowest))
    print(*failures, f"{sum(passed for passed, _ in results)} passed, {len(failures)} failed", sep="\n")
    sys.exit(1 if failures or not names else 0)


if __name__ == "__main__":
    main(*sys.argv[1:])
