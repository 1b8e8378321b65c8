#!/usr/bin/env python3
"""The two direction checks, scripts/check-layers and scripts/check-calls, on small source trees.

  CXX=c++ NM=nm python3 tests/scripts/layer_checks_test.py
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


# A rule that asks a window to open through the game object, as the commands do, a service that
# calls a window and one the rule calls, a rule calling the top layer, a window that calls down into a
# rule, and a rule's class built on a window's class.
CALL_TREE = {
    "windows/panel.h": "struct Panel { virtual ~Panel(); virtual void Show(); };\n",
    "windows/panel.cpp": '#include "windows/panel.h"\nPanel::~Panel() {}\nvoid Panel::Show() {}\n',
    "strategy/pick.cpp": '#include "windows/panel.h"\nstruct Pick : Panel {};\nPanel* NewPick() { return new Pick; }\n',
    "app/game.h": "struct Game { void OpenList(); void Say(); void Tell(); void Step(); };\nvoid Decide();\n",
    "windows/list.cpp": '#include "app/game.h"\nvoid Game::OpenList() { Decide(); }\n',
    "core/messages.cpp": '#include "app/game.h"\nvoid Game::Say() {}\nvoid Game::Tell() { OpenList(); }\n',
    "app/main_step.cpp": '#include "app/game.h"\nvoid Game::Step() { Decide(); }\n',
    "strategy/rule.cpp": '#include "app/game.h"\nvoid Decide() {}\nvoid Command(Game& g) { g.Say(); g.OpenList(); g.Step(); }\n',
    "strategy/inline_rule.cpp": "inline int Twice(int x) { return 2 * x; }\nint Four() { return Twice(2); }\n",
    "windows/inline_window.cpp": "inline int Twice(int x) { return 2 * x; }\nint Six() { return Twice(3); }\n",
}
CALL_AGAINST = "strategy/rule.cpp -> Game::OpenList()"
# Through its table of virtual members; the base's run-time type data is not listed.
CALLS_AGAINST = ["core/messages.cpp -> Game::OpenList()", "strategy/rule.cpp -> Game::Step()",
                 "strategy/pick.cpp -> Panel::Show()", "strategy/pick.cpp -> Panel::~Panel()", CALL_AGAINST]


class CallCheck(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.root = os.path.join(cls.folder.name, "source")
        write_tree(cls.root, CALL_TREE)
        objects = os.path.join(cls.folder.name, "build", "CMakeFiles", "game.dir")
        cls.objects = []
        for path in CALL_TREE:
            if path.endswith(".cpp"):
                target = os.path.join(objects, path + ".o")
                os.makedirs(os.path.dirname(target), exist_ok=True)
                subprocess.run([os.environ.get("CXX", "c++"), "-O0", "-c", "-I", cls.root,
                                os.path.join(cls.root, path), "-o", target], check=True)
                cls.objects.append(target)
        cls.list_file = os.path.join(cls.folder.name, "objects.txt")
        write_tree(cls.folder.name, {"objects.txt": "\n".join(cls.objects) + "\n"})

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def check(self, allowed, *options):
        allow = os.path.join(self.folder.name, "allow")
        write_tree(self.folder.name, {"allow": allowed})
        return run("check-calls", "--nm", os.environ.get("NM", "nm"), "--allow", allow, *options,
                   self.root, "@" + self.list_file)

    def test_allow_lists(self):
        # (what, allow-list, passes, words the output must hold)
        cases = [
            ("a rule calling a game object's member defined in windows/", "", False,
             ["against the layers (rules -> windows, ui): strategy/rule.cpp calls Game::OpenList(), "
              "defined in windows/list.cpp"]),
            ("a service calling a window", "", False,
             ["against the layers (game object -> windows, ui): core/messages.cpp calls Game::OpenList(), "
              "defined in windows/list.cpp"]),
            ("a rule calling the top layer", "", False,
             ["against the layers (rules -> app): strategy/rule.cpp calls Game::Step(), defined in app/main_step.cpp"]),
            ("the same calls listed", "\n".join(CALLS_AGAINST) + "\n", True, []),
            ("a listed call that is gone", "\n".join(CALLS_AGAINST) + "\nstrategy/rule.cpp -> Game::Close()\n", False,
             ["lists a call that is gone; remove the line: strategy/rule.cpp -> Game::Close()"]),
        ]
        for what, allowed, passes, words in cases:
            with self.subTest(what):
                status, output = self.check(allowed)
                self.assertEqual(status == 0, passes, output)
                for word in words:
                    self.assertIn(word, output)

    def test_list_names_the_upward_calls_alone(self):
        # Down into a rule, into a service and to an inline copy are not against.
        status, output = self.check("", "--list")
        self.assertEqual(status, 0, output)
        calls = [line for line in output.splitlines() if " -> " in line and not line.startswith("#")]
        self.assertEqual(calls, CALLS_AGAINST)

    def test_a_fresh_list_passes(self):
        _, listed = self.check("", "--list")
        status, output = self.check(listed)
        self.assertEqual(status, 0, output)

    def test_an_object_of_no_game_file(self):
        stray = os.path.join(self.folder.name, "build", "stray.cpp.o")
        write_tree(self.folder.name, {"build/stray.cpp.o": ""})
        status, output = run("check-calls", "--allow", os.devnull, self.root, stray)
        self.assertNotEqual(status, 0)
        self.assertIn("is the object of no game file", output)


if __name__ == "__main__":
    unittest.main()
