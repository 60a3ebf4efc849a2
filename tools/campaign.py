#!/usr/bin/env python3
"""Plays long monkey runs over a grid of kinds, accounts and seeds, keeps each run's log, and prints a table of what
passed. Runs go by seed first, so that a campaign cut short has tried every cell alike.

    campaign.py [--build build/sanitize] [--logs DIR] [--seeds 1-40] [--steps 5000] [--jobs 3] [--steady]
                [--failed|--unplayed]
    campaign.py --over-server [--seeds 1-10]

The programs are copied into the logs folder first, under the project's commit. Campaigns played at once share --jobs:
it counts the runs of all of them, so that the machine keeps its limits. While the load is high they play fewer at
once, unless --steady keeps them at --jobs, for a campaign that must end in a given time.
A run fails when the game exits with an error: a sanitizer report, an error in the hook, no way back to the city, a
difference from the server's account, or a timeout. --failed plays again only the cells that failed last time;
--unplayed plays only the cells that have no result yet, so that a round goes on where the last one stopped."""
import argparse
import fcntl
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
START_TIME = "1800000000"
KINDS = ["plain", "rough", "garbled"]
# The veteran, the stocked veteran of the tests, a new account with the tutorial behind it, and a new account led by
# the tutorial.
ACCOUNTS = {"veteran": ["--account", "veteran"], "stocked": ["--account", "stocked"],
            "new": ["--account", "new", "--past-tutorial"], "tutorial": ["--account", "new"]}
BUSY_LOAD = 40
BUSY_JOBS = 2
# Every campaign of the machine takes its places here, so that two at once keep to the limits together.
PLACES = Path(tempfile.gettempdir()) / "campaign-places"
# One run a processor at the most, and never fewer than eight.
MOST_PLACES = max(8, os.cpu_count() or 8)
# A run that holds more than this has run away, and is stopped with a sanitizer report before it takes the machine.
MOST_MEGABYTES = 3072
FAULT = re.compile(r"ERROR: (Address|Leak)Sanitizer|Sanitizer: hard rss limit|runtime error:|step \d+: ")


def seed_list(text):
    seeds = []
    for part in text.split(","):
        first, _, last = part.partition("-")
        seeds += range(int(first), int(last or first) + 1)
    return seeds


def cell_name(cell):
    return "-".join(str(part) for part in cell)


def first_fault(output, returncode):
    lines = output.splitlines()
    for number, line in enumerate(lines):
        if FAULT.search(line):
            return " ".join(lines[number:number + 2])[:300]
    return f"exit status {returncode}: " + " | ".join(output.strip().splitlines()[-2:])[:300]


def capped_environment():
    options = os.environ.get("ASAN_OPTIONS", "")
    return dict(os.environ, ASAN_OPTIONS=f"{options}:hard_rss_limit_mb={MOST_MEGABYTES}".lstrip(":"))


class LocalServer:
    """The stand-in server as a process of its own on the loopback, with its accounts in a folder."""

    def __init__(self, build, folder, account, seed):
        self.save = Path(folder) / "accounts"
        self.log = open(Path(folder) / "server.log", "w+b")
        self.process = subprocess.Popen([f"{build}/localserver", "--listen", "127.0.0.1:0", "--account", account,
                                         "--save", str(self.save), "--seed", str(seed)],
                                        stdout=self.log, stderr=subprocess.STDOUT, env=capped_environment())
        self.port = self._port()

    # A sanitized server on a busy machine takes a while over its tables.
    def _port(self):
        for _ in range(3600):
            self.log.seek(0)
            found = re.search(rb"listening on port (\d+)", self.log.read())
            if found:
                return int(found.group(1))
            if self.process.poll() is not None:
                break
            time.sleep(0.05)
        self.stop()
        raise RuntimeError("the local server did not start")

    def stop(self):
        self.process.kill()
        self.process.wait()
        self.log.seek(0)
        output = self.log.read().decode(errors="replace")
        self.log.close()
        return output


def play(arguments, cell):
    """Plays one cell and gives its result; the log goes beside the results."""
    kind, account, seed = cell
    monkey = f"monkey {arguments.steps}" + ("" if kind == "plain" else f" {kind}")
    command = [f"{arguments.build}/drive", *ACCOUNTS[account], "--seed", str(seed), "--time", START_TIME]
    started = time.monotonic()
    with tempfile.TemporaryDirectory() as folder:
        server = None
        script = monkey + "\n"
        if arguments.over_server:
            server = LocalServer(arguments.build, folder, ACCOUNTS[account][1], seed)
            command += ["--server", f"127.0.0.1:{server.port}", "--server-save", str(server.save)]
            script = "login\n" + script
        try:
            done = subprocess.run(command, input=script, capture_output=True, text=True, errors="replace",
                                  timeout=arguments.timeout, cwd=folder, env=capped_environment())
            output, status = done.stdout + done.stderr, done.returncode
        except subprocess.TimeoutExpired as expired:
            output = (expired.stdout or b"").decode(errors="replace") + (expired.stderr or b"").decode(errors="replace")
            status = None
        if server:
            output += "\n--- the local server ---\n" + server.stop()
    (Path(arguments.logs) / f"{cell_name(cell)}.log").write_text(" ".join(command) + "\n" + output)
    result = {"passed": status == 0, "seconds": round(time.monotonic() - started), "commit": arguments.commit}
    if status != 0:
        result["fault"] = f"timed out after {arguments.timeout} s" if status is None else first_fault(output, status)
    return result


def snapshot(build, logs, commit):
    """A copy of the programs and their files, so that building again during a campaign changes none of its runs."""
    copy = Path(logs) / f"build-{commit}"
    if not copy.exists():
        folder = Path(tempfile.mkdtemp(dir=logs))
        for program in ["drive", "localserver"]:
            shutil.copy2(Path(build) / program, folder)
        for files in ["res", "generated"]:
            shutil.copytree(Path(build) / files, folder / files)
        folder.rename(copy)
    return str(copy)


def allowed_jobs(jobs, steady):
    return min(jobs, BUSY_JOBS) if not steady and os.getloadavg()[0] > BUSY_LOAD else jobs


def lock(path):
    """The file at path, locked for this process, or None while another process holds it."""
    file = open(path, "a")
    try:
        fcntl.flock(file, fcntl.LOCK_EX | fcntl.LOCK_NB)
        return file
    except BlockingIOError:
        file.close()
        return None


def take_place(jobs, steady):
    """Waits until fewer runs play on the machine, in every campaign, than jobs allows, then takes a place."""
    PLACES.mkdir(exist_ok=True)
    while True:
        with open(PLACES / "guard", "a") as guard:
            fcntl.flock(guard, fcntl.LOCK_EX)
            places = [lock(PLACES / f"place-{number}") for number in range(MOST_PLACES)]
            free = [place for place in places if place]
            if MOST_PLACES - len(free) < allowed_jobs(jobs, steady):
                taken = free.pop(0)
                for place in free:
                    place.close()
                return taken
            for place in free:
                place.close()
        # Campaigns that looked at the same moment every second would keep that order, and the first would take every
        # place as it came free.
        time.sleep(random.uniform(0.5, 1.5))


def run_all(arguments, cells, results, save):
    lock_results = threading.Lock()
    running = []

    def worker(cell, place):
        try:
            result = play(arguments, cell)
        except RuntimeError as error:
            result = {"passed": False, "seconds": 0, "commit": arguments.commit, "fault": str(error)}
        finally:
            place.close()
        with lock_results:
            results[cell_name(cell)] = result
            save()
            mark = "passed" if result["passed"] else "FAILED " + result["fault"]
            print(f"{len(results)} {cell_name(cell)} {result['seconds']} s {mark}", flush=True)

    for cell in cells:
        thread = threading.Thread(target=worker, args=(cell, take_place(arguments.jobs, arguments.steady)))
        thread.start()
        running.append(thread)
    for thread in running:
        thread.join()


def summary(results, steps):
    rows = {}
    for name, result in results.items():
        kind, account, _ = name.split("-")
        row = rows.setdefault((kind, account), [0, 0])
        row[0] += result["passed"]
        row[1] += 1
    lines = [f"{'kind':8} {'account':9} {'passed':>7} {'runs':>5}"]
    lines += [f"{kind:8} {account:9} {passed:7} {runs:5}" for (kind, account), (passed, runs) in sorted(rows.items())]
    passed = sum(result["passed"] for result in results.values())
    lines.append(f"{passed} of {len(results)} runs passed, {passed * steps:,} steps of {len(results) * steps:,}")
    lines += [f"FAILED {name}: {result['fault']}" for name, result in sorted(results.items()) if not result["passed"]]
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=str(ROOT / "build/sanitize"))
    parser.add_argument("--logs", help="where the logs and results.json go; campaign-logs in the temporary folder")
    parser.add_argument("--seeds", type=seed_list)
    parser.add_argument("--steps", type=int, default=5000)
    parser.add_argument("--kinds", default=",".join(KINDS))
    parser.add_argument("--accounts", default=",".join(ACCOUNTS))
    parser.add_argument("--jobs", type=int, default=3, help="runs at once on the machine, other campaigns' included")
    parser.add_argument("--steady", action="store_true", help="keep --jobs runs at once however high the load")
    parser.add_argument("--timeout", type=int, default=3600, help="seconds a run may take")
    parser.add_argument("--over-server", action="store_true", help="rough runs against a local server process")
    parser.add_argument("--failed", action="store_true", help="play again only the cells that failed last time")
    parser.add_argument("--unplayed", action="store_true", help="play only the cells that have no result yet")
    parser.add_argument("--summary", action="store_true", help="only print the table of every result kept")
    arguments = parser.parse_args()
    if arguments.over_server:
        arguments.kinds, arguments.accounts = "rough", "veteran"
    default_logs = "campaign-server" if arguments.over_server else "campaign"
    arguments.logs = arguments.logs or str(Path(tempfile.gettempdir()) / default_logs)
    arguments.seeds = arguments.seeds or list(range(1, (10 if arguments.over_server else 40) + 1))
    Path(arguments.logs).mkdir(parents=True, exist_ok=True)
    results_file = Path(arguments.logs) / "results.json"
    results = json.loads(results_file.read_text()) if results_file.exists() else {}

    cells = [(kind, account, seed) for seed in arguments.seeds for account in arguments.accounts.split(",")
             for kind in arguments.kinds.split(",")]
    if arguments.failed:
        cells = [cell for cell in cells if not results.get(cell_name(cell), {"passed": True})["passed"]]
    if arguments.unplayed:
        cells = [cell for cell in cells if cell_name(cell) not in results]
    if arguments.summary:
        sys.exit(print(summary(results, arguments.steps)))
    arguments.commit = subprocess.run(["git", "-C", str(ROOT), "rev-parse", "--short", "HEAD"], capture_output=True,
                                      text=True).stdout.strip()
    # A campaign that was stopped goes on where it was.
    cells = [cell for cell in cells if results.get(cell_name(cell), {}).get("commit") != arguments.commit]
    arguments.build = snapshot(arguments.build, arguments.logs, arguments.commit)
    print(f"{len(cells)} runs of {arguments.steps} steps on {arguments.commit}, logs in {arguments.logs}", flush=True)

    def save():
        results_file.write_text(json.dumps(results, indent=1, sort_keys=True))

    run_all(arguments, cells, results, save)
    chosen = {cell_name(cell) for cell in cells}
    print(summary({name: result for name, result in results.items() if name in chosen}, arguments.steps))
    sys.exit(0 if all(results[name]["passed"] for name in chosen) else 1)


if __name__ == "__main__":
    main()
