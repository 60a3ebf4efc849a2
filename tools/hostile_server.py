#!/usr/bin/env python3
"""Attacks a stand-in server on the loopback, as a careless or hostile client would, and fails when it crashes, stops
serving a well-behaved client, or grows past its bounds (docs/performance.md).

    hostile_server.py PROGRAM [--full]

PROGRAM is a built localserver. The short form takes a few seconds; --full throws the whole load at it."""
import argparse
import random
import re
import select
import sys
import tempfile
import time
from pathlib import Path

from wire import COMMANDS, MAX_BODY, PARAMETER_ERROR, Replies, Server, frame, pack, user

# Growth of the resident memory over the idle server's, in MiB, by build; a sanitized build spends more on each block.
BOUNDS = {"release": {"connections": 64, "names": 48}, "sanitize": {"connections": 160, "names": 120}}


class Load:
    def __init__(self, full):
        self.connections = 1000 if full else 200
        self.names = 10_000 if full else 500
        self.garbage = 36_000 if full else 2_000
        self.flood = (8 << 20) if full else (64 << 10)
        self.slow = full


class Attack:
    def __init__(self, server, load, bounds):
        self.server, self.load, self.bounds = server, load, bounds
        self.faults, self.figures = [], {}
        self.random = random.Random(20)
        self.base = server.resident()

    def check(self, what, condition):
        if not condition:
            self.faults.append(what)

    def served(self, what):
        """A game's first steps get their answers."""
        try:
            with self.server.connect() as line:
                line.sendall(frame("SYNC_SERVER_TIMESTAMP") + frame("CHECK_ROLE_EXIST", user("well behaved")))
                replies = Replies(line)
                ok = replies.code("SYNC_SERVER_TIMESTAMP") == 0 and replies.code("CHECK_ROLE_EXIST") == 0
        except OSError:
            ok = False
        self.check(f"a well-behaved client is refused {what}", ok)
        self.check(f"the server died {what}", self.server.alive())

    def growth(self, name):
        grown = self.server.resident() - self.base
        self.figures[name] = round(grown, 1)
        self.check(f"{name}: grew by {grown:.0f} MiB, past {self.bounds[name]}", grown <= self.bounds[name])

    def names(self):
        """Texts that are no UTF-8, too long, or made to forge a line of the log."""
        # The second is as long as a request may be; a longer frame is skipped unanswered.
        bad = ["ab\udcff\udcfe", "abcdef" + "\udc80" * 60_000, "x" * 5000, "Tử Long\n|error|FAKE line",
               "\x1b[2J\x1b[31mred", "\u202exxxxx"]
        with self.server.connect() as line:
            replies = Replies(line)
            for name in bad:
                for command, body in [("CREATE_ROLE", [name, 1]), ("RENAME_PET", [6, name]),
                                      ("CHECK_NICK_CORRECT", [name])]:
                    line.sendall(frame(command, pack(body)))
                    code = replies.code(command)
                    self.check(f"{command} of a hostile name went unanswered", code is not None)
                    self.check(f"{command} took a name that is no UTF-8 or too long",
                               name not in bad[:3] or code == PARAMETER_ERROR)
                line.sendall(frame("CHECK_ROLE_EXIST", user(name)))
                replies.code("CHECK_ROLE_EXIST")
        self.check("a client's text forged a line of the log",
                   not re.search(r"^\|error\|FAKE", self.server.output(), re.M) and "\x1b[2J" not in
                   self.server.output())

    def garbage(self):
        """Frames of every command with bodies of random bytes, cut and oversized ones among them."""
        commands = list(COMMANDS.values())
        with self.server.connect() as line:
            for count in range(self.load.garbage):
                body = self.random.randbytes(self.random.randrange(0, 40))
                if count % 7 == 0:
                    body = b"\x93" + body
                line.sendall(frame(self.random.choice(commands), body))
            line.sendall(frame("SYNC_SERVER_TIMESTAMP"))
            self.check("the server stopped answering after garbage",
                       Replies(line).code("SYNC_SERVER_TIMESTAMP", 60) == 0)
        self.served("after garbage frames")

    def connections(self):
        """Many connections at once, each holding all but the end of a frame as long as a body may be."""
        lines = []
        try:
            for count in range(self.load.connections):
                line = self.server.connect()
                half = frame("GET_USER_MAIL", b"", length=MAX_BODY - 1) + b"\x91" * self.random.randrange(0, 64 << 10)
                line.setblocking(False)
                try:
                    line.send(half if count % 2 else frame("GET_USER_MAIL", b"\x91" * 1000, length=2000))
                except BlockingIOError:
                    pass
                lines.append(line)
            time.sleep(1)
            self.served(f"with {len(lines)} hostile connections open")
            self.growth("connections")
        finally:
            for line in lines:
                line.close()
        time.sleep(0.5)
        self.served("after the hostile connections closed")

    def accounts(self):
        """Distinct account names, each of which the veteran server would make a role for."""
        with self.server.connect() as line:
            replies = Replies(line)
            for start in range(0, self.load.names, 100):
                line.sendall(b"".join(frame("CHECK_ROLE_EXIST", user(f"n{name}"))
                                      for name in range(start, min(start + 100, self.load.names))))
                for _ in range(start, min(start + 100, self.load.names)):
                    if replies.code("CHECK_ROLE_EXIST", 30) is None:
                        self.check("account names went unanswered", False)
                        return
        self.served(f"after {self.load.names} account names")
        self.growth("names")

    def flood(self):
        """Small frames by the megabyte; the time to get through them must grow with their volume only."""
        one = frame(10_000 + 9_999, b"")
        started = time.monotonic()
        with self.server.connect() as line:
            line.settimeout(600)
            data = one * (self.load.flood // len(one))
            line.sendall(data)
            line.sendall(frame("SYNC_SERVER_TIMESTAMP"))
            answered = Replies(line).code("SYNC_SERVER_TIMESTAMP", 120) == 0
        seconds = time.monotonic() - started
        self.figures["flood seconds"] = round(seconds, 2)
        self.check(f"{self.load.flood >> 10} KiB of small frames went unanswered", answered)
        self.served("after a flood of small frames")

    def accounts_whole(self, folder):
        """Every saved account can be read."""
        for file in folder.glob("*.json"):
            content = file.read_text(errors="strict")
            self.check(f"{file.name} is damaged", content.startswith('{"digest":"') and content.endswith("}"))
        self.check("an account was set aside as damaged", not list(folder.glob("*.damaged*")))

    def slow(self):
        """A byte every 0.2 s is let go once a frame takes too long."""
        with self.server.connect() as line:
            whole = frame("SYNC_SERVER_TIMESTAMP")
            started = time.monotonic()
            for byte in whole[:-1] * 20:
                try:
                    line.send(bytes([byte]))
                except OSError:
                    break
                time.sleep(0.2)
                if select.select([line], [], [], 0)[0] and not line.recv(1):
                    break
            self.figures["slow sender let go after seconds"] = round(time.monotonic() - started, 1)
            self.check("a slow sender was held for ever", time.monotonic() - started < 40)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("--full", action="store_true", help="the whole load, which takes some minutes")
    arguments = parser.parse_args()
    build = "sanitize" if "sanitize" in arguments.program else "release"
    with tempfile.TemporaryDirectory() as folder:
        server = Server(arguments.program, Path(folder))
        try:
            attack = Attack(server, Load(arguments.full), BOUNDS[build])
            attack.served("at the start")
            for step in [attack.names, attack.garbage, attack.connections, attack.accounts, attack.flood] + \
                    ([attack.slow] if attack.load.slow else []):
                if not server.alive():
                    break
                step()
            attack.served("at the end")
            attack.accounts_whole(Path(folder) / "accounts")
        finally:
            alive = server.alive()
            server.stop()
        attack.figures["resident at the start, MiB"] = round(attack.base, 1)
        print("hostile_server:", ", ".join(f"{name} {value}" for name, value in attack.figures.items()))
        if attack.faults or not alive:
            print("\n".join(["hostile_server failed:"] + attack.faults), file=sys.stderr)
            print(server.output()[-3000:], file=sys.stderr)
            sys.exit(1)


if __name__ == "__main__":
    main()
