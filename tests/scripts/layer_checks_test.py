#!/usr/bin/env python3
"""The include check, scripts/check-layers, on small source trees.

  python3 tests/scripts/layer_checks_test.py
"""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts")


def write_tree(root, files):
    for path, text in files.items():
        os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
        with open(os.path.join(root, path), "w", encoding="utf-8") as out:
            out.write(text)


def run(script, *arguments):
    done = subprocess.run([sys.executable, os.path.join(SCRIPTS, script), *arguments],
                          capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


class IncludeCheck(unittest.TestCase):
    # (what, files, allow-list, passes, words the output must hold)
    CASES = [
        ("an angle-bracket include of a window from a rule",
         {"strategy/rule.cpp": "#include <windows/list.h>\n", "windows/list.h": ""}, "",
         False, ["against the layers (rules -> windows, ui): strategy/rule.cpp -> windows/list.h"]),
        ("a relative include of a window from a rule, named by its place",
         {"strategy/commands/rule.cpp": '#include "../../windows/list.h"\n', "windows/list.h": ""}, "",
         False, ["strategy/commands/rule.cpp -> windows/list.h"]),
        ("a spelling through a folder of the rules that lands in windows/",
         {"strategy/rule.cpp": '#include "strategy/../windows/list.h"\n', "windows/list.h": ""}, "",
         False, ["strategy/rule.cpp -> windows/list.h"]),
        ("a quoted include beside the file, before the source folder",
         {"windows/list.cpp": '#include "list.h"\n', "windows/list.h": "",
          "strategy/rule.cpp": '#include "model/table.h"\n', "model/table.h": ""}, "",
         True, []),
        ("a quoted name beside neither the file nor the source folder",
         {"strategy/rule.cpp": '#include "list.h"\n', "windows/list.h": ""}, "",
         False, ['strategy/rule.cpp:1: includes "list.h", which is no file of the game']),
        ("an angle-bracket include of a game folder's missing file",
         {"strategy/rule.cpp": "#include <vector>\n#include <windows/gone.h>\n"}, "",
         False, ["strategy/rule.cpp:2: includes <windows/gone.h>, which is no file of the game"]),
        ("the system's and a library's headers",
         {"strategy/rule.cpp": "#include <vector>\n#include <QtCore/QString>\n"}, "",
         True, []),
        ("a listed include, in any spelling",
         {"strategy/rule.cpp": "#include <windows/list.h>\n", "windows/list.h": ""},
         "strategy/rule.cpp -> windows/list.h\n", True, []),
        ("a listed include that is gone",
         {"strategy/rule.cpp": "", "windows/list.h": ""},
         "strategy/rule.cpp -> windows/list.h\n",
         False, ["lists an include that is gone; remove the line: strategy/rule.cpp -> windows/list.h"]),
    ]

    def test_cases(self):
        for what, files, allowed, passes, words in self.CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as root:
                write_tree(root, files)
                write_tree(root, {"allow": allowed})
                status, output = run("check-layers", "--allow", os.path.join(root, "allow"), root)
                self.assertEqual(status == 0, passes, output)
                for word in words:
                    self.assertIn(word, output)



if __name__ == "__main__":
    unittest.main()
