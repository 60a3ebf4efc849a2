"""Writes the list of the game's screens, for the monkey to tell which it never reached: every class that derives,
however indirectly, from Screen, but those only derived from. Usage: screen_list.py SOURCE_FOLDER OUTPUT.json"""
import json
import pathlib
import re
import sys

DECLARATION = re.compile(r"\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:\s*([^{;()]*)\{")
BASE = re.compile(r"(?:(?:public|protected|private|virtual)\s+)*([\w:]+)")
MADE = re.compile(r"\b(?:make|add)<(\w+)")
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
# Folders whose screens only the developer's start-up and the catalogue of retired screens open.
HARNESS_FOLDERS = ("features/retired/", "features/dev/")


def declarations(source):
    """Each class's bases, the file that declares it first, and the classes that are made anywhere."""
    bases, homes, made = {}, {}, set()
    for path in sorted(source.rglob("*.[hc]*")):
        text = COMMENT.sub("", path.read_text(encoding="utf-8"))  # a class in a comment is only an example
        for name, parents in DECLARATION.findall(text):
            bases.setdefault(name, set()).update(base.split("::")[-1] for base in BASE.findall(parents))
            homes.setdefault(name, path.relative_to(source).as_posix())
        made.update(MADE.findall(text))
    return bases, homes, made


def screens(source):
    bases, homes, made = declarations(source)

    def is_screen(name, seen=()):
        return name == "Screen" or (name not in seen and any(is_screen(base, seen + (name,)) for base in bases[name]
                                                             if base in bases or base == "Screen"))

    found = {name for name in bases if name != "Screen" and is_screen(name)}
    extended = {base for name in found for base in bases[name]}
    entries = []
    for name in sorted(found - (extended - made)):
        entry = {"name": name, "file": homes[name]}
        if homes[name].startswith(HARNESS_FOLDERS):
            entry["harness"] = True
        entries.append(entry)
    return entries


if __name__ == "__main__":
    output = pathlib.Path(sys.argv[2])
    output.parent.mkdir(parents=True, exist_ok=True)
    output.write_text(json.dumps(screens(pathlib.Path(sys.argv[1])), ensure_ascii=False, indent=1) + "\n")
