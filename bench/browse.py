#!/usr/bin/env python3
"""Times the letter list in the real window, on 10,000 letters of 5 KB, beside mblaze and grep on the same files.

    bench/browse.py build/quelmar [--runs N]

Each of our figures runs from pressing the key until the window's pixels show the answer. All are medians, in
milliseconds, with the files in the page cache. The floor beside the sorts is build/bench/header_floor: a bare loop
that opens each file, reads its header and closes it, as a program of its own, timed as the peers are.
"""

import argparse
import os
import random
import statistics
import subprocess
import tempfile
import time
from pathlib import Path

from window import open_window

LETTERS, LETTER_SIZE = 10_000, 5 * 1024
MISSING_WORD = "xyzzy"
ONE_LETTER_TARGET = 20

SETTINGS = """[ORBELO]
DIRLIXEIRA={home}/recycled
NOMEDIRETORIO={home}/copies
[ESCREVIX]
TEXTOPROCURADO={word}
[QUELMAR]
SERVIDORPOP3=localhost
SERVIDORSMTP=localhost
ENDERUSUARIO=ana@exemplo.br
CONTAUSUARIO=ana
DIRRECEBE={home}/letters
DIRENVIA={home}/outbox
"""


def make_letters(folder):
    chance = random.Random(1)
    lines = Path(__file__).with_name("common_words.txt").read_text(encoding="utf-8").splitlines()
    words = [word for line in lines if not line.startswith("#") for word in line.split()]
    sentences = [" ".join(chance.choices(words, k=10)) for _ in range(5000)]
    for number in range(LETTERS):
        name = chance.choice(words)
        header = [f"Received: from mx{number}.exemplo.br by pop.exemplo.br;\r\n\tMon, 8 Jan 2024 10:00:00 -0300",
                  f"From: {name} <u{number}@exemplo.br>", "To: ana@exemplo.br", f"Subject: {chance.choice(sentences)}",
                  f"Date: {chance.randint(1, 28)} Jan 2024 10:{chance.randint(10, 59)}:00 -0300",
                  f"Message-ID: <{number}@exemplo.br>", "MIME-Version: 1.0", "Content-Type: text/plain; charset=utf-8"]
        letter = "\r\n".join([*header, "", *chance.choices(sentences, k=100)]).encode()
        (folder / f"{number}.QEL").write_bytes(letter[:letter.rfind(b"\n", 0, LETTER_SIZE) + 1])


def time_peer(command, folder, runs):
    """A program of another kind, given the files' names on its input as mblaze wants them."""
    names = "".join(f"{path}\n" for path in folder.iterdir()).encode()
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(command, input=names, stdout=subprocess.DEVNULL, check=False)
        times.append(1000 * (time.perf_counter() - start))
    return statistics.median(times)


def prepare(window, keys=""):
    """Presses keys that are not timed, and lets the window answer them."""
    for key in keys.split():
        window.press(key)
        time.sleep(0.15)


def return_to_list(window):
    """Silences what is being said, so that the list is shown again."""
    prepare(window, "x x")


def open_folder(window):
    prepare(window, "Return")
    taken = window.time_change("f", row=17)
    prepare(window, "x Escape")
    return taken


def sort_by(key):
    def run(window):
        """From the order of arrival. The second key cuts the announcement short, as a user who knows it would."""
        prepare(window, "F3 c x F3")
        return window.time_change(key + " x", row=4)
    return run


def search_in_vain(window):
    prepare(window, "F5 b")
    return window.time("Return", window.has_status)


def time_answer(setup, key):
    def run(window):
        prepare(window, setup)
        return window.time(key, window.has_status)
    return run


def time_writing(setup, key, row):
    def run(window):
        prepare(window, setup)
        return window.time_change(key, row, first=2)  # The caret comes and goes in the first column.
    return run


ONE_LETTER_COMMANDS = {
    "next letter": time_writing("Home", "Down", row=4),
    "size and date": time_writing("", "d", row=19),
    "read mark": time_answer("", "m"),
    "delete to the recycle folder": time_answer("a", "s"),
    "erase": time_answer("Control_L+a", "s"),
    "copy to a folder": time_writing("Down c d", "Return", row=22),
    "move to a folder": time_writing("Down Down c m", "Return", row=22),
}


def median_of(runs, window, command):
    times = []
    for _ in range(runs):
        times.append(command(window))
        return_to_list(window)
    return statistics.median(times)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("quelmar")
    parser.add_argument("--runs", type=int, default=7)
    arguments = parser.parse_args()
    runs = arguments.runs
    floor = str(Path(arguments.quelmar).resolve().parent / "bench/header_floor")

    with tempfile.TemporaryDirectory() as folder:
        home = Path(folder)
        for name in ("quelmar", "letters", "outbox", "recycled", "copies"):
            (home / name).mkdir()
        (home / "quelmar/ORBELO.INI").write_text(SETTINGS.format(home=home, word=MISSING_WORD))
        make_letters(home / "letters")
        os.sync()  # so that writing them back to the disk doesn't fall on some figures only

        def compare(name, ours, command, target=1.5):
            theirs = time_peer(command, home / "letters", runs)
            shown = " ".join(Path(word).name for word in command)
            print(f"{name:30}{ours:8.1f} ms   {shown}: {theirs:.1f} ms, ratio {ours / theirs:.2f} ({target})")

        with open_window(arguments.quelmar, home) as window:
            time.sleep(2)
            letters = str(home / "letters")
            compare("open the folder", statistics.median(open_folder(window) for _ in range(runs)),
                    ["mblaze-sort", "-s"])
            prepare(window, "f")
            return_to_list(window)
            for name, key, option in (("subject", "a", "-s"), ("the Date field", "e", "-d"), ("name", "n", "-f")):
                ours = median_of(runs, window, sort_by(key))
                compare("sort by " + name, ours, ["mblaze-sort", option], 0.7)
                compare("", ours, [floor, letters])
            ours = median_of(runs, window, search_in_vain)
            compare("body search, nothing found", ours, ["magrep", "-i", "/:" + MISSING_WORD])
            compare("", ours, ["grep", "-l", "-i", "-r", MISSING_WORD, letters], 1.0)
            for name, command in ONE_LETTER_COMMANDS.items():
                print(f"{name:30}{median_of(runs, window, command):8.1f} ms   ({ONE_LETTER_TARGET})")
            prepare(window, "KP_Multiply space a")
            print(f"{'recycle all but one':30}{window.time_change('s', row=25, first=45):8.1f} ms")
            if len(list((home / "letters").iterdir())) != 1:
                raise SystemExit("the keys didn't do what was being timed")


if __name__ == "__main__":
    main()
