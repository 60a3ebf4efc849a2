"""What the generators share. They are deterministic: no clock and no unseeded randomness."""
import functools
import json
import pathlib

HAND_WRITTEN = pathlib.Path(__file__).parents[2] / "res" / "xml"
_generators = {}
_gathering = set()


def table(generator):
    """Marks a function that returns the root of the table it is named after."""
    _generators[generator.__name__] = functools.cache(generator)
    return _generators[generator.__name__]


def gathered(generator):
    """Marks a table that other tables' generators add rows to, so that it is written after them."""
    _gathering.add(generator.__name__)
    return table(generator)


@functools.cache
def hand_written(name):
    return json.loads((HAND_WRITTEN / f"{name}.json").read_text(encoding="utf-8"))


def columns(keys, rows):
    """columns("type_# id_#", [(8, 1001), (2, 2000)]) gives {"type_1": 8, "id_1": 1001, "type_2": 2, "id_2": 2000}."""
    return {key.replace("#", str(number)): cell
            for number, row in enumerate(rows, 1)
            for key, cell in zip(keys.split(), row if isinstance(row, (tuple, list)) else [row], strict=True)}


def one_row_a_line(value):
    children = value.values() if isinstance(value, dict) else value if isinstance(value, list) else []
    if not any(isinstance(child, (dict, list)) for child in children):
        return json.dumps(value, ensure_ascii=False, separators=(",", ":"))
    if isinstance(value, list):
        return "[\n" + ",\n".join(map(one_row_a_line, value)) + "\n]"
    return "{\n" + ",\n".join(f'"{key}":{one_row_a_line(child)}' for key, child in value.items()) + "\n}"


def write_all(folder):
    folder.mkdir(parents=True, exist_ok=True)
    for stale in folder.glob("*.json"):
        if stale.stem not in _generators:
            stale.unlink()
    for name, generator in sorted(_generators.items(), key=lambda entry: entry[0] in _gathering):
        (folder / f"{name}.json").write_text(one_row_a_line(generator()) + "\n", encoding="utf-8")
