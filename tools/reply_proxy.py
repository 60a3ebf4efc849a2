#!/usr/bin/env python3
"""Plays a garbled monkey against a stand-in server through a relay that damages the server's frames: values of the
wrong type, nesting deeper than the game reads, cut bodies, wrong lengths, and connections closed in the middle of a
frame. Fails when the game crashes, hangs or meets a dead end, as the driver reports it.

    reply_proxy.py BUILD_FOLDER [--steps N] [--seeds N] [--first-seed N] [--share S] [--desync]

BUILD_FOLDER holds a built drive and localserver. The short form plays one monkey of a few hundred steps."""
import argparse
import random
import struct
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from wire import COMMANDS, HEADER, MAX_BODY, NIL, Close, Relay, Server, pack, replaced, split_frames, unpack

# A value of each type, for one that the game expects as another.
STRANGERS = [2 ** 63 - 1, -2 ** 63, 2 ** 64 - 1, -1, 0, 1.5, "", "x" * 300, NIL, True, [], {}, {"1": 1}, [[1, 2], "a"]]
DEEP = 40
LOGIN_SECONDS = 10
LOGIN = COMMANDS["CHECK_ROLE_EXIST"]


def nodes(value, path=()):
    yield path
    if isinstance(value, list):
        for index, item in enumerate(value):
            yield from nodes(item, path + (index,))


class Damage:
    """Each way of damaging one frame, as the bytes that go on, or None to close the connection there."""

    def __init__(self, randomness, desync):
        self.random, self.desync = randomness, desync
        self.counts = {}

    def __call__(self, header, body):
        kind = self.random.choice([self.retype, self.nest, self.cut, self.count, self.length, self.close])
        self.counts[kind.__name__] = self.counts.get(kind.__name__, 0) + 1
        return kind(header, body)

    @staticmethod
    def framed(header, body, length=None):
        return HEADER.pack(len(body) if length is None else length, *HEADER.unpack(header)[1:]) + body

    def decoded(self, body):
        try:
            value, end = unpack(body)
            return value if end == len(body) else None
        except (ValueError, IndexError, struct.error):
            return None

    def retype(self, header, body):
        value = self.decoded(body)
        if value is None:
            return self.cut(header, body)
        path = self.random.choice(list(nodes(value))[1:] or [()])
        return self.framed(header, pack(replaced(value, path, self.random.choice(STRANGERS))))

    def nest(self, header, body):
        value = self.decoded(body)
        if value is None:
            return self.cut(header, body)
        deep = 1
        for _ in range(DEEP):
            deep = [deep]
        path = self.random.choice(list(nodes(value))[1:] or [()])
        return self.framed(header, pack(replaced(value, path, deep)))

    def cut(self, header, body):
        return self.framed(header, body[:self.random.randrange(0, max(1, len(body)))])

    def count(self, header, body):
        """An array or a text that claims far more than the body holds."""
        form = self.random.choice([b"\xdd\xff\xff\xff\xff", b"\xdb\x7f\xff\xff\xff", b"\xdf\x00\x10\x00\x00"])
        return self.framed(header, body[:self.random.randrange(0, max(1, len(body)))] + form)

    def length(self, header, body):
        """A header whose length is over the limit, or with --desync short of its body, so that the rest is read as
        frames: the game has no means to find where the next frame starts, and waits for a misread length's bytes."""
        wrong = [MAX_BODY + 1, 0xffffffff] + ([max(0, len(body) - self.random.randrange(1, 14))] if self.desync else [])
        return self.framed(header, body, self.random.choice(wrong))

    def close(self, header, body):
        return None


class Login:
    """Whether the game is logging in: the monkey damages the login's answers itself, and to the driver a login that
    meets an error is a dead end. A login is taken to last LOGIN_SECONDS from the request that starts it."""

    def __init__(self):
        self.logged_in, self.asked = False, 0.0

    def busy(self):
        return not self.logged_in or time.monotonic() - self.asked < LOGIN_SECONDS

    def upward(self):
        """A filter of the game's bytes on one connection that notes when they ask to log in."""
        buffer = b""

        def note(data):
            nonlocal buffer
            frames, buffer = split_frames(buffer + data)
            if any(HEADER.unpack(header)[1] == LOGIN for header, _ in frames):
                self.asked = time.monotonic()
            return data
        return note


class Downward:
    """The server's bytes on one connection, with a share of their frames damaged while the game is not logging in."""

    def __init__(self, damage, share, randomness, login):
        self.damage, self.share, self.random, self.login = damage, share, randomness, login
        self.buffer = b""

    def __call__(self, data):
        frames, self.buffer = split_frames(self.buffer + data)
        out = b""
        for header, body in frames:
            if self.login.busy() or self.random.random() >= self.share:
                out += header + body
                continue
            damaged = self.damage(header, body)
            if damaged is None:
                # The first half of the frame goes, and then the connection closes.
                return Close(out + (header + body)[:(len(header) + len(body)) // 2])
            out += damaged
        return out


def play(build, seed, steps, share, desync):
    randomness = random.Random(seed)
    damage, login = Damage(randomness, desync), Login()
    with tempfile.TemporaryDirectory() as folder:
        server = Server(str(build / "localserver"), Path(folder))
        relay = Relay(server.port, login.upward, lambda: Downward(damage, share, randomness, login))
        started = time.monotonic()
        try:
            game = subprocess.Popen([str(build / "drive"), "--server", f"127.0.0.1:{relay.port}", "--seed", str(seed)],
                                    stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            # The city's nodes, once the login has reached it.
            game.stdin.write(b"login\ndump\n")
            game.stdin.flush()
            login.logged_in, login.asked = bool(game.stdout.readline()), 0.0
            _, errors = game.communicate(f"monkey {steps} garbled\n".encode(), timeout=1800)
            failure = errors.decode(errors="replace") if game.returncode else ""
        except subprocess.TimeoutExpired:
            game.kill()
            failure = "the game did not finish in 1800 s"
        finally:
            alive = server.alive()
            server.stop()
        if not alive:
            failure += "\nthe server died:\n" + server.output()[-2000:]
    return failure, damage.counts, time.monotonic() - started


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", type=Path)
    parser.add_argument("--steps", type=int, default=200)
    parser.add_argument("--seeds", type=int, default=1)
    parser.add_argument("--first-seed", type=int, default=1)
    parser.add_argument("--share", type=float, default=0.05, help="the share of the server's frames damaged")
    parser.add_argument("--desync", action="store_true", help="also lengths short of their bodies")
    arguments = parser.parse_args()
    failed = 0
    for seed in range(arguments.first_seed, arguments.first_seed + arguments.seeds):
        failure, counts, seconds = play(arguments.build, seed, arguments.steps, arguments.share, arguments.desync)
        print(f"reply_proxy: seed {seed}, {arguments.steps} steps in {seconds:.0f} s, damaged "
              + ", ".join(f"{kind} {count}" for kind, count in sorted(counts.items())))
        if failure:
            failed += 1
            print(f"reply_proxy failed on seed {seed}:\n{failure[-4000:]}", file=sys.stderr)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
