"""Instantiates each message's codec once, the encoding of its request and the decoding of its reply, rather than in
every file that sends the message. Writes message_codecs.h, which declares them for the daily build's precompiled
header of the features, and message_codecs/NAME.cpp for each message header, which instantiates those of its messages.
A file is written only when it changes. Usage: message_codecs.py PROTOCOL_FOLDER OUTPUT_FOLDER"""
import pathlib
import re
import sys

# A message at the top level of its header; a template, which serves several commands, is left to its users.
MESSAGE = re.compile(r"^(template <[^\n]*>\n)?struct (\w+) \{\n(.*?)^\};", re.M | re.S)
COMMAND = re.compile(r"^    static constexpr Command command = ", re.M)
REPLY = re.compile(r"^    struct Reply \{\n(.*?)^    \};", re.M | re.S)
MEMBERS = re.compile(r"^        (?:FIELDS\(|void decode\()", re.M)


def instantiations(header):
    """The codecs of a header's messages, as explicit instantiations."""
    found = []
    for template, name, body in MESSAGE.findall(header.read_text(encoding="utf-8")):
        if template:
            continue
        if COMMAND.search(body):
            found.append(f"template Value encodeBody<{name}>(const {name}&);")
        reply = REPLY.search(body)
        if reply and MEMBERS.search(reply.group(1)):
            found.append(f"template {name}::Reply decodeBody<{name}::Reply>(const Value&, Command);")
    return found


def write(file, lines):
    text = "\n".join(lines) + "\n"
    if not file.exists() or file.read_text(encoding="utf-8") != text:
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_text(text, encoding="utf-8")


def main():
    folder, output = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    includes, declarations = [], []
    for header in sorted(folder.glob("*.h")):
        found = instantiations(header)
        include = f'#include "protocol/{header.name}"'
        write(output / "message_codecs" / f"{header.stem}.cpp", [include, '#include "protocol/message_binding.h"', *found])
        if found:
            includes.append(include)
            declarations.extend("extern " + line for line in found)
    write(output / "message_codecs.h", ["#pragma once", '#include "protocol/message_binding.h"', *includes, *declarations])


if __name__ == "__main__":
    main()
