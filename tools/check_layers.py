#!/usr/bin/env python3
"""Checks that each folder of src/ includes only what docs/architecture.md allows, that no type is defined twice, and
that a layout of the table of keys is asked for by its key."""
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
    if layer in NODE_FREE and other == "engine":
        return False
    return LAYERS.index(other) <= LAYERS.index(layer)


def include_faults(file, text):
    for header in re.findall(r'^#include "(.+)"', text, re.M):
        if not may_include(file, pathlib.PurePath(header)):
            yield f"src/{file} may not include {header}"
    for header in re.findall(r"^#include <(.+)>", text, re.M):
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


def main():
    faults = []
    homes = collections.defaultdict(list)
    keyed = keyed_layouts()
    for path in sorted([*SOURCES.rglob("*.h"), *SOURCES.rglob("*.cpp")]):
        file, text = path.relative_to(SOURCES), path.read_text(encoding="utf-8")
        faults += include_faults(file, text)
        faults += layout_faults(file, text, keyed)
        for name in global_types(text):
            homes[name].append(f"src/{file}")
    faults += [f"{name} is defined in {' and '.join(files)}" for name, files in homes.items() if len(files) > 1]
    sys.exit("\n".join(faults) or None)


if __name__ == "__main__":
    main()
