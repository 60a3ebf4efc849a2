"""A request of every command, written from its struct in src/protocol: each field a plain value of its type, and each
list one element long, so that a fuzzer can reach every field of a command that no recorded game has sent.

    request_shapes.py          prints one line of JSON a command, {"command": NAME, "body": HEX}"""
import json
import re
import sys

from wire import COMMANDS, ROOT, pack

HEADERS = sorted((ROOT / "src/protocol").glob("*.h")) + sorted((ROOT / "src/base").glob("*.h"))
STRUCT = re.compile(r"^(?P<indent> *)(?:template <(?P<parameters>[^>]*)>\n(?P=indent))?struct (?P<name>\w+)\b[^;{]*\{",
                    re.M)
MEMBER = re.compile(r"^\s*(?:mutable\s+)?(?P<type>[\w:]+(?:<.*>)?)\s+(?P<name>\w+)(?:\s*=[^;]*|\{[^;]*\})?;", re.M)
ALIAS = re.compile(r"^\s*using (\w+) = ([^;]+);", re.M)
COMMAND = re.compile(r"(?:static constexpr )?(?:Command|auto) command = (?:static_cast<Command>\()?(\w+)[^\n]*")
COMMENT_ABOVE = re.compile(r"(?:^ *//[^\n]*\n)+\Z", re.M)
NAME = re.compile(r"\b[A-Z][A-Z0-9_]+\b")
INSTANCE = re.compile(r"\b(\w+)<([A-Z][A-Z0-9_]+)\b")
TEMPLATE_ALIAS = re.compile(r"template <[^>]*>\s*using (\w+) = (\w+)<")
CONSTANT = re.compile(r"constexpr (?:int|std::size_t) (\w+) = (\d+);")
DEPTH = 6


def body_of(text, start):
    """The text between the brace at `start` and its partner."""
    depth = 0
    for at in range(start, len(text)):
        depth += {"{": 1, "}": -1}.get(text[at], 0)
        if depth == 0:
            return text[start + 1:at]
    return text[start + 1:]


def own_part(body):
    """The struct's body without the bodies of the structs and functions nested in it."""
    out, depth = [], 0
    for char in body:
        if char == "{":
            depth += 1
        elif char == "}":
            depth -= 1
            continue
        if depth == 0:
            out.append(char)
    return "".join(out)


def split_arguments(text):
    parts, depth, current = [], 0, ""
    for char in text:
        if char == "," and depth == 0:
            parts.append(current.strip())
            current = ""
            continue
        depth += {"<": 1, "(": 1, ">": -1, ")": -1}.get(char, 0)
        current += char
    return parts + ([current.strip()] if current.strip() else [])


class Shapes:
    def __init__(self):
        self.structs, self.aliases, self.commands, self.template_aliases, self.constants = {}, {}, {}, {}, {}
        for header in HEADERS:
            self.read(header.read_text(encoding="utf-8"))
        for source in (ROOT / "src").rglob("*.[hc]*"):
            for template, command in INSTANCE.findall(source.read_text(encoding="utf-8", errors="replace")):
                template = self.template_aliases.get(template, template)
                if template in self.structs and self.structs[template]["template"] and command in COMMANDS:
                    self.commands.setdefault(command, template)

    def read(self, text):
        for match in STRUCT.finditer(text):
            body = body_of(text, match.end() - 1)
            own = own_part(body)
            fields = re.search(r"FIELDS\((.*?)\)\s*$", own, re.M | re.S)
            self.structs.setdefault(match["name"], {
                "template": bool(match["parameters"]),
                "members": {m["name"]: m["type"] for m in MEMBER.finditer(own)},
                "fields": split_arguments(fields[1]) if fields else [],
            })
            command = COMMAND.search(own)
            if not command:
                continue
            # A struct that serves several commands names them in its comment, or beside its command.
            comment = COMMENT_ABOVE.search(text[:match.start()])
            named = NAME.findall(command[0]) + NAME.findall(comment[0] if comment else "")
            for name in [command[1]] + named:
                if name in COMMANDS:
                    self.commands.setdefault(name, match["name"])
        self.constants.update((name, int(value)) for name, value in CONSTANT.findall(text))
        for name, target in TEMPLATE_ALIAS.findall(text):
            self.template_aliases.setdefault(name, target)
        for name, target in ALIAS.findall(text):
            self.aliases.setdefault(name, target.strip())

    def sample(self, kind, depth=0):
        kind = re.sub(r"\bconst\b|&", "", kind).strip()
        kind = self.aliases.get(kind, kind)
        outer = re.match(r"(?:std::)?(\w+)<(.*)>$", kind)
        if depth > DEPTH:
            return 0
        if outer:
            name, arguments = outer[1], split_arguments(outer[2])
            if name in ("vector", "deque", "list", "set"):
                return [self.sample(arguments[0], depth + 1)]
            if name == "array":
                count = int(arguments[1]) if arguments[1].isdigit() else self.constants.get(arguments[1], 1)
                return [self.sample(arguments[0], depth + 1)] * count
            if name == "map":
                return {self.sample(arguments[0], depth + 1): self.sample(arguments[1], depth + 1)}
            if name == "optional":
                return self.sample(arguments[0], depth + 1)
            if name in self.structs:
                return self.fields_of(name, depth)
            return 1
        base = kind.split("::")[-1]
        if base == "bool":
            return True
        if base in ("double", "float"):
            return 1.5
        if base == "string":
            return "a"
        if base in self.structs:
            return self.fields_of(base, depth)
        return 1  # the integers, ids and enumerations

    def fields_of(self, name, depth=0):
        struct, values = self.structs[name], []
        for field in struct["fields"]:
            wrapped = re.match(r"(inlined|rest)\((\w+)\)$", field)
            member = wrapped[2] if wrapped else field
            value = self.sample(struct["members"].get(member, "int"), depth + 1)
            values.extend(value if wrapped and isinstance(value, list) else [value])
        return values

    def requests(self):
        return {command: self.fields_of(name) for command, name in sorted(self.commands.items())}


def main():
    for command, body in Shapes().requests().items():
        sys.stdout.write(json.dumps({"command": command, "body": pack(body).hex()}) + "\n")


if __name__ == "__main__":
    main()
