#!/usr/bin/env python3
"""Kills the game, or the stand-in server under it, at random moments while a monkey plays, and checks after each kill
that the account comes back whole: the next login reaches the city, nothing was set aside as damaged, and the server
reported nothing wrong with the account.

    kill_test.py BUILD_FOLDER [--rounds N] [--jobs N] [--what game|server|both]"""
import argparse
import concurrent.futures
import random
import re
import subprocess
import sys
import tempfile
import time
from pathlib import Path

PLAY = b"login\nmonkey 100000\n"
LOGIN = b"login\n"


def damaged(folder):
    return [str(path) for path in Path(folder).rglob("*.damaged*")]


def start_server(build, save, log):
    server = subprocess.Popen([f"{build}/localserver", "--listen", "127.0.0.1:0", "--account", "veteran", "--save",
                               save], stdout=log, stderr=subprocess.STDOUT)
    for _ in range(400):
        log.seek(0)
        found = re.search(rb"listening on port (\d+)", log.read())
        if found:
            return server, int(found.group(1))
        time.sleep(0.05)
    server.kill()
    raise RuntimeError("the server did not start")


def game_round(build, seed):
    """Kills a game that plays on the built-in server, then logs in again."""
    with tempfile.TemporaryDirectory() as save:
        common = [f"{build}/drive", "--account", "veteran", "--save", save, "--seed", str(seed)]
        game = subprocess.Popen(common, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        game.stdin.write(PLAY)
        game.stdin.flush()
        time.sleep(random.Random(seed).uniform(1.5, 8))
        game.kill()
        game.wait()
        again = subprocess.run(common, input=LOGIN, capture_output=True, timeout=120)
        output = again.stdout + again.stderr
        faults = damaged(save)
        if again.returncode != 0:
            faults.append("the login after the kill failed: " + output.decode(errors="replace")[-400:])
        if b"local server: account" in output:
            faults.append("the account was reported damaged")
        return faults


def server_round(build, seed):
    """Kills the server under a playing game, starts it again, and logs in."""
    with tempfile.TemporaryDirectory() as folder, open(Path(folder) / "server.log", "w+b") as log:
        save = str(Path(folder) / "accounts")
        server, port = start_server(build, save, log)
        address = f"127.0.0.1:{port}"
        common = [f"{build}/drive", "--server", address, "--server-save", save, "--save", str(Path(folder) / "game"),
                  "--seed", str(seed)]
        game = subprocess.Popen(common, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        game.stdin.write(PLAY)
        game.stdin.flush()
        time.sleep(random.Random(seed).uniform(1.5, 8))
        server.kill()
        server.wait()
        game.kill()
        game.wait()
        faults = damaged(save)
        log.seek(0)
        log.truncate()
        server, port = start_server(build, save, log)
        try:
            common[2] = f"127.0.0.1:{port}"
            again = subprocess.run(common, input=LOGIN, capture_output=True, timeout=120)
            if again.returncode != 0:
                faults.append("the login after the kill failed: " + (again.stdout + again.stderr).decode(
                    errors="replace")[-400:])
        finally:
            server.kill()
            server.wait()
        log.seek(0)
        if b"local server: account" in log.read():
            faults.append("the server reported a damaged account")
        return faults + damaged(save)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("--rounds", type=int, default=50)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--what", choices=["game", "server", "both"], default="both")
    arguments = parser.parse_args()
    kinds = {"game": game_round, "server": server_round}
    chosen = list(kinds) if arguments.what == "both" else [arguments.what]
    failed = 0
    for kind in chosen:
        with concurrent.futures.ThreadPoolExecutor(arguments.jobs) as pool:
            results = list(pool.map(lambda seed: kinds[kind](arguments.build, seed), range(1, arguments.rounds + 1)))
        bad = [(seed, faults) for seed, faults in enumerate(results, 1) if faults]
        for seed, faults in bad:
            print(f"{kind} kill, seed {seed}:", *faults, sep="\n  ")
        print(f"{kind} killed {arguments.rounds} times: {arguments.rounds - len(bad)} whole, {len(bad)} not")
        failed += len(bad)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
