#!/usr/bin/env python3
"""scripts/check-includes over small source trees written for each case."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                     "check-includes")


class CheckIncludes(unittest.TestCase):
    def run_on(self, files):
        """Writes {path under src: text} into a fresh src/ and runs the check over it."""
        with tempfile.TemporaryDirectory() as root:
            src = os.path.join(root, "src")
            os.makedirs(src)
            for path, text in files.items():
                os.makedirs(os.path.dirname(os.path.join(src, path)), exist_ok=True)
                with open(os.path.join(src, path), "w", encoding="utf-8") as f:
                    f.write(text)
            done = subprocess.run([sys.executable, CHECK, src], capture_output=True, text=True)
        return done.returncode, done.stdout

    def test_layered_tree_passes_and_lists_lowest_folders_first(self):
        code, out = self.run_on({
            "ui/Fonts.h": "#pragma once\n#include <QFont>\n",
            "editor/View.h": '#include "ui/Fonts.h"\n',
            "editor/View.cpp": '#include "View.h"\n#include "ui/Fonts.h"\n',
            "documents/Doc.cpp": '#include "editor/View.h"\n#include "ui/Fonts.h"\n',
            "app/main.cpp": '#include "documents/Doc.h"\n#include "editor/View.h"\n',
        })
        self.assertEqual(code, 0, out)
        self.assertEqual(out.splitlines()[1:], [
            "  ui -> (nothing)",
            "  editor -> ui",
            "  documents -> editor, ui",
            "  app -> documents, editor",
        ])

    def test_cycle_between_two_folders_fails_naming_each_include(self):
        code, out = self.run_on({
            "search/Find.cpp": '#include "documents/Doc.h"\n',
            "documents/Doc.h": "#pragma once\n",
            "documents/Doc.cpp": '#include "Doc.h"\n#include "search/Find.h"\n',
            "search/Find.h": "#pragma once\n",
        })
        self.assertEqual(code, 1, out)
        self.assertIn("Include cycle between the folders documents, search, "
                      "e.g. documents -> search -> documents:", out)
        self.assertIn('documents -> search: documents/Doc.cpp includes "search/Find.h"', out)
        self.assertIn('search -> documents: search/Find.cpp includes "documents/Doc.h"', out)

    def test_cycle_through_three_folders_is_found(self):
        code, out = self.run_on({
            "a/A.h": '#include "b/B.h"\n',
            "b/B.h": '#include "c/C.h"\n',
            "c/C.h": '#include "a/A.h"\n',
            "d/D.h": '#include "a/A.h"\n',
        })
        self.assertEqual(code, 1, out)
        self.assertIn("Include cycle between the folders a, b, c, e.g. a -> b -> c -> a:", out)
        self.assertNotIn("d ->", out)

    def test_lower_folder_including_app_fails(self):
        code, out = self.run_on({
            "app/Frame.h": '#include "tools/Tool.h"\n',
            "tools/Tool.h": "#pragma once\n",
            "tools/Tool.cpp": '#include "Tool.h"\n#include "app/Frame.h"\n',
        })
        self.assertEqual(code, 1, out)
        self.assertIn("Folders below app/ that include it:", out)
        self.assertIn('tools -> app: tools/Tool.cpp includes "app/Frame.h"', out)

    def test_lower_folder_including_app_fails_without_a_cycle(self):
        code, out = self.run_on({
            "app/Frame.h": "#pragma once\n",
            "help/About.cpp": '#include "app/Frame.h"\n',
        })
        self.assertEqual(code, 1, out)
        self.assertIn('help -> app: help/About.cpp includes "app/Frame.h"', out)

    def test_includes_that_name_no_other_folder_make_no_edge(self):
        code, out = self.run_on({
            # same folder, from a subfolder, a system header, a generated header, commented out
            "editor/View.h": "#pragma once\n",
            "editor/View.cpp": '#include "View.h"\n#include <QWidget>\n#include "moc_View.cpp"\n',
            "editor/layout/Cache.cpp": '#include "Cache.h"\n#include "editor/View.h"\n',
            "editor/layout/Cache.h": '// #include "app/Frame.h"\n',
            "app/Frame.h": '#  include "editor/View.h"\n',
        })
        self.assertEqual(code, 0, out)
        self.assertEqual(out.splitlines()[1:], ["  editor -> (nothing)", "  app -> editor"])

    def test_missing_header_still_names_its_folder(self):
        code, out = self.run_on({
            "ui/Menus.cpp": '#include "app/Gone.h"\n',
            "app/Frame.h": "#pragma once\n",
        })
        self.assertEqual(code, 1, out)
        self.assertIn('ui -> app: ui/Menus.cpp includes "app/Gone.h"', out)

    def test_missing_source_folder_is_a_usage_error(self):
        with tempfile.TemporaryDirectory() as root:
            done = subprocess.run([sys.executable, CHECK, os.path.join(root, "none")],
                                  capture_output=True, text=True)
        self.assertEqual(done.returncode, 2)
        self.assertIn("is not a folder", done.stderr)


if __name__ == "__main__":
    unittest.main()
