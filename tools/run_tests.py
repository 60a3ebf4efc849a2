#!/usr/bin/env python3
"""Runs a GoogleTest program on all cores: run_tests.py PROGRAM [FILTER]. Prints the failures and a count."""
import concurrent.futures
import os
import re
import subprocess
import sys

RESULT = re.compile(r"^\[ RUN      \] (\S+)$(.*?)(?:\[ +(OK|FAILED|SKIPPED) +\] \1\b|\Z)", re.M | re.S)


def run(program, *arguments):
    return subprocess.run([program, *arguments], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, errors="replace")


def list_tests(program, pattern):
    listing = run(program, "--gtest_list_tests", f"--gtest_filter={pattern}")
    if listing.returncode:
        sys.exit(listing.stdout)
    suite = ""
    for line in listing.stdout.splitlines():
        if line.startswith("  "):
            yield suite + line.split()[0]
        elif line:
            suite = line.split()[0]


def run_shard(program, names):
    """Gives the number that passed and a report for each failure. After a crash it goes on with the other tests."""
    passed, failures = 0, []
    while names:
        process = run(program, "--gtest_color=no", "--gtest_filter=" + ":".join(names))
        results = RESULT.findall(process.stdout)
        failed = [f"FAILED {name}{output}" for name, output, verdict in results if verdict in ("FAILED", "")]
        passed += sum(verdict == "OK" for _, _, verdict in results)
        if not results or (process.returncode and not failed):
            failed.append("FAILED outside the tests\n" + process.stdout.rpartition("[==========]")[2])
        failures += failed
        done = {name for name, _, _ in results}
        names = [name for name in names if name not in done] if done else []
    return passed, failures


def main(program, pattern="*"):
    # A smaller quarantine of freed memory keeps many shards of a sanitized build within the machine's memory.
    os.environ.setdefault("ASAN_OPTIONS", "quarantine_size_mb=64")
    names = list(list_tests(program, pattern))
    cores = int(os.environ.get("TEST_JOBS", 0)) or len(os.sched_getaffinity(0))
    with concurrent.futures.ThreadPoolExecutor(cores) as pool:
        shards = list(pool.map(lambda index: run_shard(program, names[index::cores]), range(cores)))
    failures = [failure for _, failed in shards for failure in failed]
    print(*failures, f"{sum(passed for passed, _ in shards)} passed, {len(failures)} failed", sep="\n")
    sys.exit(1 if failures or not names else 0)


if __name__ == "__main__":
    main(*sys.argv[1:])
