#!/usr/bin/env python3
"""Times the text searches in the real window beside grep on the same files, in one run.

    bench/search.py build/quelmar [--runs N]

B, the body search, on the 10,000 letters of 5 KB of bench/browse.py, and T, the search of whole letters, on 5,000
letters with an attachment each, as Python's own email writer makes them: the text in 8bit, quoted-printable or
base64, some names written the RFC 2231 way. Both look for a word that no letter has, so that every letter is read
to its end, and the list stays whole for the next round. Each figure runs from Enter until the window shows "Não achei"; grep -r -l -i looks for the same word in
the same folder. Medians, in milliseconds, with the files in the page cache, and the load average beside them.
"""

import argparse
import os
import random
import statistics
import tempfile
import time
from email.message import EmailMessage
from email.policy import SMTP
from pathlib import Path

import browse
from window import open_window

LETTERS_WITH_ATTACHMENTS = 5_000
NAMED_REPORTS = 95  # as the report came, among other attachments
ENCODINGS = ("8bit", "quoted-printable", "base64")
MISSING_WORD = "xyzzy-1"  # no base64 holds it, by chance or otherwise


def make_letters_with_attachments(folder):
    chance = random.Random(2)
    lines = Path(__file__).with_name("common_words.txt").read_text(encoding="utf-8").splitlines()
    words = [word for line in lines if not line.startswith("#") for word in line.split()]
    sentences = [" ".join(chance.choices(words, k=10)) for _ in range(2000)]
    reports = set(chance.sample(range(LETTERS_WITH_ATTACHMENTS), NAMED_REPORTS))
    for number in range(LETTERS_WITH_ATTACHMENTS):
        letter = EmailMessage(policy=SMTP)
        letter["From"] = f"{chance.choice(words)} <u{number}@exemplo.br>"
        letter["To"] = "ana@exemplo.br"
        letter["Subject"] = " ".join(chance.choices(sentences, k=2))
        letter["Date"] = f"{chance.randint(1, 28)} Jan 2024 10:{chance.randint(10, 59)}:00 -0300"
        letter.set_content("\n".join(chance.choices(sentences, k=20)) + "\n",
                           cte=ENCODINGS[number % len(ENCODINGS)])
        name = "relatório_março.pdf" if number in reports else f"foto{number}.jpg"
        letter.add_attachment(chance.randbytes(6 * 1024), maintype="application", subtype="octet-stream",
                              filename=name)
        (folder / f"{number}.QEL").write_bytes(letter.as_bytes())


def time_search(program, home, kind, runs):
    with open_window(program, home) as window:
        time.sleep(2)
        browse.prepare(window, "f")
        browse.return_to_list(window)
        times = []
        for _ in range(runs):
            browse.prepare(window, f"F5 {kind}")
            times.append(window.time("Return", window.has_status))
            browse.return_to_list(window)
        return statistics.median(times)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("quelmar")
    parser.add_argument("--runs", type=int, default=7)
    arguments = parser.parse_args()

    with tempfile.TemporaryDirectory() as folder:
        rows = []
        for name, kind, word, make in (
                ("B, 10,000 letters of 5 KB", "b", browse.MISSING_WORD, browse.make_letters),
                ("T, 5,000 with attachments", "t", MISSING_WORD, make_letters_with_attachments)):
            home = Path(folder) / kind
            for subfolder in ("quelmar", "letters", "outbox", "recycled", "copies"):
                (home / subfolder).mkdir(parents=True)
            (home / "quelmar/ORBELO.INI").write_text(browse.SETTINGS.format(home=home, word=word))
            make(home / "letters")
            rows.append((name, kind, word, home))
        os.sync()

        for name, kind, word, home in rows:
            ours = time_search(arguments.quelmar, home, kind, arguments.runs)
            letters = home / "letters"
            theirs = browse.time_peer(["grep", "-r", "-l", "-i", word, str(letters)], letters, arguments.runs)
            load = ", ".join(f"{figure:.1f}" for figure in os.getloadavg())
            print(f"{name:28}{ours:8.1f} ms   grep -r -l -i: {theirs:.1f} ms, ratio {ours / theirs:.2f}   load {load}")


if __name__ == "__main__":
    main()
