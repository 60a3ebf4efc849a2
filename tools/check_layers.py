#!/usr/bin/env python3
"""Checks that each folder of src/ includes only what docs/architecture.md allows, that no type is defined twice, that a
layout of the table of keys is asked for by its key, and that no feature's file declares for itself a name that the
daily build's precompiled header of the features declares too."""
import collections
import pathlib
import re
import sys

SOURCES = pathlib.Path(__file__).resolve().parents[1] / "src"
LAYERS = "base engine host protocol tables routes net player rules ui widgets features app localserver desktop".split()
NODE_FREE = {"protocol", "tables", "player", "rules"}
# Heavy libraries stay behind these folders or files.
LIBRARIES = {"SDL2/": "engine/sdl/", "cairo/": "engine/art/svg_raster.cpp", "simdjson": "base/json.cpp", "msgpack": "protocol/", "backward": "base/error.cpp", "openssl/": "base/digest.cpp"}


def may_include(file, header):
    layer, other = file.parts[0], header.parts[0]
    if other not in LAYERS:
        return False
    if layer == "localserver":
        return other in ("base", "protocol", "tables", "localserver")
    if layer == other == "features":
        return file.parts[1] == header.parts[1]
    # They know nothing of nodes: what they change they announce by event, and the features show it.
    if layer in NODE_FREE and other in ("engine", "routes"):
        return False
    return LAYERS.index(other) <= LAYERS.index(layer)


QUOTED = re.compile(r'^\s*#\s*include\s*"(.+?)"', re.M)
ANGLED = re.compile(r"^\s*#\s*include\s*<(.+?)>", re.M)


def project_headers(text):
    """The headers of src/ that a file includes, whether in quotes or in angle brackets."""
    angled = [header for header in ANGLED.findall(text) if pathlib.PurePath(header).parts[0] in LAYERS]
    return QUOTED.findall(text) + angled


def include_faults(file, text):
    for header in project_headers(text):
        if not may_include(file, pathlib.PurePath(header)):
            yield f"src/{file} may not include {header}"
    for header in ANGLED.findall(text):
        for library, home in LIBRARIES.items():
            if header.startswith(library) and not str(file).startswith(home):
                yield f"src/{file} includes <{header}>, which belongs behind src/{home}"


def keyed_layouts():
    """The paths of the table of layouts named by key, and their keys."""
    table = (SOURCES / "ui/layout_paths.inc").read_text(encoding="utf-8")
    return {path: key for key, path in re.findall(r'^LAYOUT\((\w+), "([^"]+)"\)', table, re.M)}


def layout_faults(file, text, keyed):
    """A key that is misspelt does not build; a path that is misspelt only fails when its screen opens."""
    for path in re.findall(r'"(ui_main/[\w/]+?)(?:\.csb|\.json)?"', re.sub(r"//[^\n]*", "", text)):
        if path in keyed:
            yield f"src/{file} names the layout {path}: use common::res::{keyed[path]}"


def global_types(text):
    """Two global types of one name link without a word and then corrupt memory."""
    text = re.sub(r"^namespace\b[^\n]*\{$.*?^\}  // namespace", "", text, flags=re.M | re.S)
    return set(re.findall(r"^(?:struct|class|enum class|enum) (\w+)(?: final)?(?: : [^;{]+)? \{", text, re.M))


# Declarations at the start of a line, as the formatting writes those of a file's or a namespace's scope.
NAMED_NAMESPACE = re.compile(r"^namespace \w[\w:]* \{$.*?^\}  // namespace", re.M | re.S)
TYPE = re.compile(r"^(?:template <[^\n]*>\n)?(?:struct|class|union|enum class|enum struct|enum) (\w+)\b(?!;)", re.M)
ALIAS = re.compile(r"^using (\w+) =", re.M)
VARIABLE = re.compile(
    r"^(?:(?:static|inline|constexpr|const|thread_local|extern) )+[\w:<>, *&]*?[ *&](\w+)(?:\[[^\]\n]*\])* *(?:=|\{|;)",
    re.M)
FUNCTION = re.compile(
    r"^(?!(?:return|else|case|using|namespace|typedef|struct|class|enum|union|template|delete|goto|throw)\b)"
    r"\w(?:[\w:<>,*& ]|\([^()\n]*\))*?[\w>*&)][ *&]+(\w+)\(", re.M)
ENUM_BODY = re.compile(r"^enum \w+(?: : \w+)? \{(.*?)\};", re.M | re.S)


def scope_names(text):
    """The names that a file declares in the global namespace or an unnamed one, each with whether it is a function:
    lookup from the global namespace finds both, and only functions of one name are not ambiguous there."""
    text = NAMED_NAMESPACE.sub("", text)
    names = {name: False for pattern in (TYPE, ALIAS, VARIABLE) for name in pattern.findall(text)}
    for body in ENUM_BODY.findall(text):
        names |= dict.fromkeys(re.findall(r"(?:^|,)\s*(\w+)", body), False)
    return dict.fromkeys(FUNCTION.findall(text), True) | names


def direct_includes(path, cache={}):
    if path not in cache:
        text = path.read_text(encoding="utf-8") if path.exists() else ""
        cache[path] = [SOURCES / header for header in project_headers(text)]
    return cache[path]


def include_closure(*paths):
    """The files of src/ that these include, themselves among them."""
    waiting, seen = list(paths), set()
    while waiting:
        path = waiting.pop()
        if path not in seen:
            seen.add(path)
            waiting += direct_includes(path)
    return {path for path in seen if path.exists()}


def precompiled_names():
    """The names that the features' precompiled header declares, each with whether it is a function and the headers
    that declare it: those of every message header, and of the headers that CMakeLists.txt precompiles for the
    features, and what they include."""
    listed = re.findall(r'\[\["([^"]+)"\]\]', (SOURCES.parent / "CMakeLists.txt").read_text(encoding="utf-8"))
    names = collections.defaultdict(lambda: [True, set()])
    for header in include_closure(*SOURCES.glob("protocol/*.h"), *(SOURCES / header for header in listed)):
        text = header.read_text(encoding="utf-8")
        if header.name == "commands.h":
            commands = (SOURCES / "protocol/commands.inc").read_text(encoding="utf-8")
            text += re.sub(r"^COMMAND\((\w+),.*$", r"inline constexpr int \1 = 0;", commands, flags=re.M)
        for name, function in scope_names(text).items():
            names[name][0] &= function
            names[name][1].add(header)
    return names


def clash_faults(path, text, precompiled):
    """The daily build's features see every message header: a name of their own that one declares too is ambiguous
    there, where it is used outside their unnamed namespace, though the checked builds compile it. Where the file
    includes that header, the checked builds decide."""
    seen = None
    for name, function in sorted(scope_names(text).items()):
        if name not in precompiled or (function and precompiled[name][0]):
            continue
        seen = seen or include_closure(path)
        headers = precompiled[name][1]
        if not headers & seen:
            declared = " and ".join(sorted(f"src/{header.relative_to(SOURCES)}" for header in headers))
            yield (f"src/{path.relative_to(SOURCES)} declares {name}, as {declared} does, which every feature's file "
                   "sees in the daily build: rename it or put it in the feature's namespace")


def main():
    faults = []
    homes = collections.defaultdict(list)
    keyed = keyed_layouts()
    precompiled = precompiled_names()
    for path in sorted([*SOURCES.rglob("*.h"), *SOURCES.rglob("*.cpp")]):
        file, text = path.relative_to(SOURCES), path.read_text(encoding="utf-8")
        faults += include_faults(file, text)
        faults += layout_faults(file, text, keyed)
        if file.parts[0] == "features":
            faults += clash_faults(path, text, precompiled)
        for name in global_types(text):
            homes[name].append(f"src/{file}")
    faults += [f"{name} is defined in {' and '.join(files)}" for name, files in homes.items() if len(files) > 1]
    sys.exit("\n".join(faults) or None)


if __name__ == "__main__":
    main()
