#!/usr/bin/env python3
"""Sends a stand-in server the requests that a playing game made, each with one field replaced by an extreme integer,
a text, an array, 1.5 or nil, and every command a few bodies of its own, each on a fresh copy of an account. Fails on a
crash, a hang, a sanitizer's report or an internal error, and names the command, the field and the value.

    request_fuzzer.py PROGRAM [--full] [--corpus FILE]
    request_fuzzer.py PROGRAM --record DRIVE [--steps N] [--seeds N]

PROGRAM is a built localserver. A command that no recording holds is sent as written from its struct. The short form
sends a fixed sample of a few hundred requests; --full sends them all.
--record plays monkeys of DRIVE against the server and keeps what they sent as the corpus."""
import argparse
import json
import random
import subprocess
import sys
import tempfile
import time
from collections import defaultdict
from pathlib import Path

from request_shapes import Shapes
from wire import COMMANDS, INTERN_ERROR, NAMES, NIL, SANITIZER_REPORT, Relay, Replies, Server, frame, pack, \
    replaced, split_frames, unpack, user

CORPUS = Path(__file__).resolve().parent / "recorded_requests.jsonl"
KEPT_PER_COMMAND = 4
SHORT_COUNT = 300
PATIENCE = 10
EXTREMES = [0, -1, 2 ** 31 - 1, -2 ** 31, 2 ** 63 - 1, -2 ** 63, 2 ** 64 - 1, "", "x" * 1000, "-1", [], [[[[[[[[1]]]]]]]],
            [2 ** 31 - 1] * 1000, {}, 1.5, NIL]
# Bodies that every command gets, recorded or not.
GENERIC = [[], [1], [-1, -1, -1], [0, [1, 2], "a"], [2 ** 31 - 1] * 8, [NIL] * 4]


def paths(value, prefix=(), depth=3):
    """The positions of a body's fields, nested arrays' included."""
    if not isinstance(value, list) or depth == 0:
        return
    for index, item in enumerate(value[:32]):
        yield prefix + (index,)
        yield from paths(item, prefix + (index,), depth - 1)


def describe(value):
    text = json.dumps(value, default=lambda _: None)
    return text if len(text) <= 40 else f"{text[:20]}...({len(text)} characters)"


def mutants(corpus):
    """(command, body, what was changed) for every recorded request's fields and every command's generic bodies."""
    for command, bodies in corpus.items():
        for body in bodies:
            for path in paths(body):
                for value in EXTREMES:
                    yield command, replaced(body, path, value), f"field {list(path)} = {describe(value)}"
    for command in COMMANDS:
        for body in GENERIC:
            yield command, body, f"body {describe(body)}"


def short_form(every, recorded):
    """A changed field of each recorded command, and the rest of the sample from all."""
    randomness, by_command = random.Random(56), defaultdict(list)
    for mutant in every:
        if mutant[2].startswith("field") and mutant[0] in recorded:
            by_command[mutant[0]].append(mutant)
    chosen = [randomness.choice(mutants) for mutants in by_command.values()]
    return chosen + randomness.sample(every, max(0, SHORT_COUNT - len(chosen)))


def read_corpus(file):
    """The recorded requests, and of each command that no game recorded, one written from its struct."""
    corpus = defaultdict(list)
    for line in file.read_text().splitlines():
        entry = json.loads(line)
        if entry["command"] in COMMANDS:
            corpus[entry["command"]].append(unpack(bytes.fromhex(entry["body"]))[0])
    recorded = set(corpus)
    for command, body in Shapes().requests().items():
        if command not in recorded:
            corpus[command].append(body)
    return corpus, recorded


class Fuzzer:
    def __init__(self, program, folder):
        self.program, self.folder = program, folder
        self.faults, self.sent, self.restarts, self.peak = [], 0, 0, 0.0
        self.start()

    def start(self):
        self.server = Server(self.program, self.folder, seed=1)
        self.accounts = self.folder / "accounts"
        # The account that every request gets a fresh copy of.
        with self.server.connect() as line:
            line.sendall(frame("CHECK_ROLE_EXIST", user("template")))
            Replies(line).code("CHECK_ROLE_EXIST", 30)
        template = self.accounts / "template.json"
        for _ in range(200):
            if template.exists():
                break
            time.sleep(0.05)
        self.template = template.read_bytes()
        self.seen = self.server.log.seek(0, 2)

    def restart(self):
        self.server.stop()
        self.restarts += 1
        self.start()

    def fault(self, command, change, what):
        self.faults.append((command, change, what))

    def send(self, command, body, change):
        """One request on a fresh copy of the account."""
        self.sent += 1
        account = f"f{self.sent}"
        (self.accounts / f"{account}.json").write_bytes(self.template)
        code = None
        try:
            with self.server.connect() as line:
                replies = Replies(line)
                line.sendall(frame("CHECK_ROLE_EXIST", user(account)))
                if replies.code("CHECK_ROLE_EXIST", PATIENCE) is not None:
                    line.sendall(frame(command, pack(body)))
                    code = replies.code(command, PATIENCE)
        except OSError:
            pass
        self.server.log.seek(self.seen)
        news = self.server.log.read()
        self.seen = self.server.log.tell()
        report = SANITIZER_REPORT.search(news)
        if report:
            self.fault(command, change, "a sanitizer's report: " + news[report.start():].splitlines()[0])
        if not self.server.alive():
            self.fault(command, change, "the server died: " + " | ".join(news.strip().splitlines()[-3:]))
            return self.restart()
        if code is None:
            self.fault(command, change, f"no answer in {PATIENCE} s")
        elif code == INTERN_ERROR:
            errors = [line for line in news.splitlines() if "error" in line]
            self.fault(command, change, "an internal error: " + (errors[-1] if errors else "unlogged"))
        self.peak = max(self.peak, self.server.resident("VmHWM"))
        (self.accounts / f"{account}.json").unlink(missing_ok=True)


def fuzz(arguments):
    corpus, recorded = read_corpus(arguments.corpus)
    every = list(mutants(corpus))
    chosen = every if arguments.full else short_form(every, recorded)
    started = time.monotonic()
    with tempfile.TemporaryDirectory() as folder:
        fuzzer = Fuzzer(arguments.program, Path(folder))
        try:
            for command, body, change in chosen:
                fuzzer.send(command, body, change)
        finally:
            fuzzer.server.stop()
    covered = {command for command, _, _ in chosen}
    print(f"request_fuzzer: {fuzzer.sent} requests of {len(covered)} commands ({len(recorded)} recorded, "
          f"{len(corpus) - len(recorded)} written from their structs) in "
          f"{time.monotonic() - started:.0f} s, {len(fuzzer.faults)} faults, {fuzzer.restarts} restarts, "
          f"peak resident {fuzzer.peak:.0f} MiB")
    if fuzzer.faults:
        by_kind = defaultdict(list)
        for command, change, what in fuzzer.faults:
            by_kind[(command, what.split(":")[0])].append((change, what))
        lines = [f"{command}, {change}: {what}" + (f" (and {len(found) - 1} more)" if len(found) > 1 else "")
                 for (command, _), found in sorted(by_kind.items()) for change, what in found[:1]]
        print("\n".join(["request_fuzzer failed:"] + lines), file=sys.stderr)
        sys.exit(1)


def record(arguments):
    """Plays monkeys through a relay that keeps what the game sends."""
    corpus = defaultdict(list)

    def upward():
        state = {"buffer": b""}

        def keep(data):
            frames, state["buffer"] = split_frames(state["buffer"] + data)
            for header, body in frames:
                name = NAMES.get(int.from_bytes(header[4:8], "big"))
                if name and body.hex() not in corpus[name] and len(corpus[name]) < KEPT_PER_COMMAND:
                    corpus[name].append(body.hex())
            return data
        return keep

    with tempfile.TemporaryDirectory() as folder:
        server = Server(arguments.program, Path(folder))
        relay = Relay(server.port, upward, lambda: lambda data: data)
        try:
            for seed in range(1, arguments.seeds + 1):
                played = subprocess.run([arguments.record, "--server", f"127.0.0.1:{relay.port}", "--server-save",
                                         str(Path(folder) / "accounts"), "--seed", str(seed)],
                                        input=f"login\nmonkey {arguments.steps}\n".encode(), capture_output=True)
                ended = played.stderr.decode(errors="replace").splitlines()[:1] if played.returncode else ["passed"]
                print(f"monkey of seed {seed}: {ended[0] if ended else played.returncode}")
        finally:
            server.stop()
    with open(arguments.corpus, "w") as file:
        for name in sorted(corpus):
            for body in corpus[name]:
                file.write(json.dumps({"command": name, "body": body}) + "\n")
    print(f"recorded {sum(map(len, corpus.values()))} requests of {len(corpus)} commands in {arguments.corpus}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("--full", action="store_true", help="every request, which takes some minutes")
    parser.add_argument("--corpus", type=Path, default=CORPUS)
    parser.add_argument("--record", metavar="DRIVE", help="record the corpus by playing this driver")
    parser.add_argument("--steps", type=int, default=3000)
    parser.add_argument("--seeds", type=int, default=3)
    arguments = parser.parse_args()
    (record if arguments.record else fuzz)(arguments)


if __name__ == "__main__":
    main()
