"""Writes the formulaic sample tables into the folder given: every function marked @table in this package."""
import importlib
import pathlib
import sys

import table

for module in sorted(pathlib.Path(__file__).parent.glob("[a-z]*.py")):
    importlib.import_module(module.stem)
table.write_all(pathlib.Path(sys.argv[1]))
