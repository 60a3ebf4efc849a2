#!/usr/bin/env python3
"""Cases of the layer check's include rule: what it refuses and what it lets through."""
import io
import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import check_layers  # noqa: E402


def faults(file, text):
    return list(check_layers.include_faults(pathlib.PurePath(file), text))


class IncludeRule(unittest.TestCase):
    def test_project_headers_are_checked_however_they_are_written(self):
        for written in ('#include "features/guild/screens.h"', "#include <features/guild/screens.h>",
                        "#  include <features/guild/screens.h>", ' #include"features/guild/screens.h"'):
            with self.subTest(written=written):
                self.assertEqual(faults("localserver/guild.cpp", written),
                                 ["src/localserver/guild.cpp may not include features/guild/screens.h"])

    def test_what_the_table_allows_passes(self):
        allowed = {
            "localserver/guild.cpp": "#include <string>\n#include <fmt/format.h>\n#include <protocol/guild.h>",
            "features/guild/entry.cpp": '#include "features/guild/screens.h"\n#include <ui/screen.h>',
            "player/levels.cpp": '#include "tables/heroes.h"\n#include <base/error.h>',
            "net/dispatch.cpp": '#include "routes/player.h"',
        }
        for file, text in allowed.items():
            with self.subTest(file=file):
                self.assertEqual(faults(file, text), [])

    def test_across_layers_is_refused(self):
        refused = {
            ("features/guild/entry.cpp", "#include <features/mail/mail_layer.h>"): "features/mail/mail_layer.h",
            ("player/levels.cpp", "#include <engine/node.h>"): "engine/node.h",
            ("tables/heroes.cpp", '#include "player/base.h"'): "player/base.h",
            ("player/levels.cpp", '#include "routes/widgets.h"'): "routes/widgets.h",
            ("rules/navigation.cpp", "#include <routes/city.h>"): "routes/city.h",
            ("base/text.cpp", "#include <net/send_message.h>"): "net/send_message.h",
        }
        for (file, text), header in refused.items():
            with self.subTest(file=file):
                self.assertEqual(faults(file, text), [f"src/{file} may not include {header}"])

    def test_a_library_outside_its_home_is_refused(self):
        self.assertEqual(faults("features/mail/mail_layer.cpp", "#include <SDL2/SDL.h>"),
                         ["src/features/mail/mail_layer.cpp includes <SDL2/SDL.h>, which belongs behind src/engine/sdl/"])


if __name__ == "__main__":
    # Silent when every case holds, as the other checks are.
    report = io.StringIO()
    cases = unittest.defaultTestLoader.loadTestsFromModule(sys.modules[__name__])
    if not unittest.TextTestRunner(stream=report).run(cases).wasSuccessful():
        sys.exit(report.getvalue())
