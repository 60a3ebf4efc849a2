"""The game's wire for the tools that talk to a stand-in server: frames, the MessagePack of their bodies, the server
itself on the loopback, and a relay that sits between a game and its server (docs/protocol.md)."""
import os
import re
import select
import socket
import struct
import subprocess
import sys
import threading
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
COMMANDS = {name: int(number) for name, number in
            re.findall(r"COMMAND\((\w+), (\d+)\)", (ROOT / "src/protocol/commands.inc").read_text())}
NAMES = {number: name for name, number in COMMANDS.items()}
HEADER = struct.Struct(">IiiB")
MAX_BODY = 4 << 20
PARAMETER_ERROR = -100
INTERN_ERROR = -1002
# What a sanitized build prints when it finds a fault.
SANITIZER_REPORT = re.compile(r"runtime error:|AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer")


class Nil:
    """MessagePack's nil, which None cannot stand for where None means "absent"."""


NIL = Nil()


def pack(value):
    """Every form a request may hold; integers in the widest signed form, or unsigned when they need it."""
    if value is NIL or value is None:
        return b"\xc0"
    if isinstance(value, bool):
        return b"\xc3" if value else b"\xc2"
    if isinstance(value, int):
        return b"\xcf" + struct.pack(">Q", value) if value >= 1 << 63 else b"\xd3" + struct.pack(">q", value)
    if isinstance(value, float):
        return b"\xcb" + struct.pack(">d", value)
    if isinstance(value, str):
        value = value.encode("utf-8", "surrogateescape")
    if isinstance(value, bytes):
        return b"\xdb" + struct.pack(">I", len(value)) + value
    if isinstance(value, list):
        return b"\xdd" + struct.pack(">I", len(value)) + b"".join(pack(item) for item in value)
    if isinstance(value, dict):
        return b"\xdf" + struct.pack(">I", len(value)) + b"".join(pack(k) + pack(v) for k, v in value.items())
    raise TypeError(value)


FIXED = {0xc0: (0, None), 0xc2: (0, None), 0xc3: (0, None), 0xca: (4, ">f"), 0xcb: (8, ">d"), 0xcc: (1, ">B"),
         0xcd: (2, ">H"), 0xce: (4, ">I"), 0xcf: (8, ">Q"), 0xd0: (1, ">b"), 0xd1: (2, ">h"), 0xd2: (4, ">i"),
         0xd3: (8, ">q")}
SIZED = {0xc4: (1, bytes), 0xc5: (2, bytes), 0xc6: (4, bytes), 0xd9: (1, str), 0xda: (2, str), 0xdb: (4, str),
         0xdc: (2, list), 0xdd: (4, list), 0xde: (2, dict), 0xdf: (4, dict)}


def unpack(data, at=0):
    """One value and where the next begins; texts come back as str, with bytes that are no UTF-8 kept."""
    first = data[at]
    at += 1
    if first <= 0x7f or first >= 0xe0:
        return (first if first <= 0x7f else first - 0x100), at
    if first in FIXED:
        width, form = FIXED[first]
        if form is None:
            return {0xc0: NIL, 0xc2: False, 0xc3: True}[first], at
        return struct.unpack_from(form, data, at)[0], at + width
    if 0xa0 <= first <= 0xbf:
        kind, count = str, first - 0xa0
    elif 0x90 <= first <= 0x9f:
        kind, count = list, first - 0x90
    elif 0x80 <= first <= 0x8f:
        kind, count = dict, first - 0x80
    elif first in SIZED:
        width, kind = SIZED[first]
        count = int.from_bytes(data[at:at + width], "big")
        at += width
    else:
        raise ValueError(f"an extension type 0x{first:02x}")
    if kind in (str, bytes):
        raw = bytes(data[at:at + count])
        return (raw.decode("utf-8", "surrogateescape") if kind is str else raw), at + count
    items = []
    for _ in range(count * (2 if kind is dict else 1)):
        item, at = unpack(data, at)
        items.append(item)
    return (items if kind is list else dict(zip(items[::2], items[1::2]))), at


def replaced(value, path, new):
    """A copy of a body with the value at that path of positions replaced."""
    if not path:
        return new
    copy = list(value)
    copy[path[0]] = replaced(copy[path[0]], path[1:], new)
    return copy


def frame(command, body=b"\x90", length=None, code=0):
    number = COMMANDS[command] if isinstance(command, str) else command
    return HEADER.pack(len(body) if length is None else length, number, code, 0) + body


def split_frames(buffer):
    """The whole frames at the start of a buffer, as (header, body), and what remains."""
    frames = []
    while len(buffer) >= HEADER.size:
        length = HEADER.unpack_from(buffer)[0]
        if length > MAX_BODY or len(buffer) < HEADER.size + length:
            break
        frames.append((buffer[:HEADER.size], buffer[HEADER.size:HEADER.size + length]))
        buffer = buffer[HEADER.size + length:]
    return frames, buffer


def user(account):
    return pack([account] + [""] * 8 + [0, 0])


class Server:
    """A stand-in server on a free port of the loopback, with its output in FOLDER/server.log."""

    def __init__(self, program, folder, account="veteran", seed=None):
        self.log = open(folder / "server.log", "w+")
        # A sanitized build would otherwise hold 256 MiB of freed blocks back, which is no growth of the server's own.
        environment = dict(os.environ, ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":quarantine_size_mb=8")
        command = [program, "--listen", "127.0.0.1:0", "--account", account, "--save", str(folder / "accounts")]
        self.process = subprocess.Popen(command + (["--seed", str(seed)] if seed is not None else []),
                                        stdout=self.log, stderr=subprocess.STDOUT, env=environment)
        self.port = None
        for _ in range(600):
            self.log.seek(0)
            found = re.search(r"listening on port (\d+)", self.log.read())
            if found:
                self.port = int(found.group(1))
                break
            time.sleep(0.05)
        if not self.port:
            sys.exit("the server did not start:\n" + self.output())

    def output(self):
        self.log.seek(0)
        return self.log.read()

    def resident(self, field="VmRSS"):
        """In MiB; VmHWM is the peak."""
        status = Path(f"/proc/{self.process.pid}/status").read_text()
        return int(re.search(field + r":\s+(\d+)", status).group(1)) / 1024

    def alive(self):
        return self.process.poll() is None

    def stop(self):
        self.process.kill()
        self.process.wait()

    def connect(self):
        line = socket.create_connection(("127.0.0.1", self.port), timeout=5)
        line.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        return line


class Replies:
    """The frames that come back on one connection, by command."""

    def __init__(self, line):
        self.line, self.buffer = line, b""

    def code(self, command, seconds=5):
        """The code of the server's answer to that command, or None."""
        number, deadline = COMMANDS[command] if isinstance(command, str) else command, time.monotonic() + seconds
        self.line.settimeout(0.2)
        while time.monotonic() < deadline:
            while len(self.buffer) >= HEADER.size:
                length, got, code, _ = HEADER.unpack_from(self.buffer)
                if len(self.buffer) < HEADER.size + length:
                    break
                self.buffer = self.buffer[HEADER.size + length:]
                if got == number:
                    return code
            try:
                chunk = self.line.recv(1 << 20)
            except socket.timeout:
                continue
            except OSError:
                return None
            if not chunk:
                return None
            self.buffer += chunk
        return None


class Close(bytes):
    """The last bytes that a relay passes on before it closes the connection."""


class Relay:
    """Listens on a free port of the loopback and joins each game that connects to the server at UPSTREAM. Each
    direction's bytes pass through a filter of its own, made for each connection: upward(data) and downward(data)
    return what to pass on, as Close when the connection is to end after them."""

    def __init__(self, upstream, upward, downward):
        self.upstream, self.upward, self.downward = upstream, upward, downward
        self.listener = socket.create_server(("127.0.0.1", 0))
        self.port = self.listener.getsockname()[1]
        threading.Thread(target=self.accept, daemon=True).start()

    def accept(self):
        while True:
            game, _ = self.listener.accept()
            threading.Thread(target=self.join, args=(game,), daemon=True).start()

    def join(self, game):
        try:
            server = socket.create_connection(("127.0.0.1", self.upstream))
        except OSError:
            return game.close()
        filters = {game: (server, self.upward()), server: (game, self.downward())}
        try:
            while True:
                for line in select.select(list(filters), [], [])[0]:
                    data = line.recv(1 << 16)
                    other, through = filters[line]
                    passed = through(data) if data else Close()
                    other.sendall(passed)
                    if isinstance(passed, Close):
                        return
        except OSError:
            pass
        finally:
            game.close()
            server.close()
