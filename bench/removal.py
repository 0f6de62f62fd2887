#!/usr/bin/env python3
"""Shows that removing most of a letter list takes time in proportion to its length, in the real window.

    bench/removal.py build/quelmar [--runs N]

For each size, all letters but the first are marked and deleted, through the recycle folder and without it. The time
runs from the answer to the question until the window shows the outcome; the last column is that time per letter,
which stays about the same when the removal is linear. Medians, in milliseconds.
"""

import argparse
import shutil
import statistics
import tempfile
import time
from pathlib import Path

import browse
from window import open_window

SIZES = (2_500, 5_000, 10_000)
REMOVALS = {"recycle all but one": "a", "erase all but one": "Control_L+a"}


def time_removal(program, home, letters, keys):
    folder = home / "letters"
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(letters, folder)
    with open_window(program, home) as window:
        time.sleep(2)
        browse.prepare(window, "f")
        browse.return_to_list(window)
        browse.prepare(window, f"KP_Multiply space {keys}")
        taken = window.time_change("s", row=25, first=45)
    if len(list(folder.iterdir())) != 1:
        raise SystemExit("the keys didn't do what was being timed")
    return taken


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("quelmar")
    parser.add_argument("--runs", type=int, default=3)
    arguments = parser.parse_args()

    with tempfile.TemporaryDirectory() as folder:
        home = Path(folder)
        for name in ("quelmar", "outbox", "recycled", "copies", "all"):
            (home / name).mkdir()
        (home / "quelmar/ORBELO.INI").write_text(browse.SETTINGS.format(home=home, word=browse.MISSING_WORD))
        browse.LETTERS = max(SIZES)
        browse.make_letters(home / "all")
        for size in SIZES:
            letters = home / f"first{size}"
            letters.mkdir()
            for number in range(size):
                shutil.copy2(home / "all" / f"{number}.QEL", letters)
            for name, keys in REMOVALS.items():
                times = []
                for _ in range(arguments.runs):
                    times.append(time_removal(arguments.quelmar, home, letters, keys))
                    shutil.rmtree(home / "recycled")
                    (home / "recycled").mkdir()
                taken = statistics.median(times)
                print(f"{name:22}{size:8} letters{taken:10.1f} ms{1000 * taken / (size - 1):8.1f} us a letter")


if __name__ == "__main__":
    main()
