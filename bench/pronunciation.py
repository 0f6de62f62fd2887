#!/usr/bin/env python3
"""Compares the front end's phonemes and stress with eSpeak NG's, word by word.

    bench/pronunciation.py build/tools/quelmar-say [--words FILE] [--list]

eSpeak NG is a second opinion, not the truth: --list prints each disagreement, for a person to judge. Differences of
notation and of accent don't count (see `comparable`); open and closed e and o, the sounds of x and the stress do.
"""

import argparse
import re
import subprocess
import unicodedata
from pathlib import Path

OUR_SYMBOLS = {"s2": "s", "r2": "R", "rr": "R", "x": "ʃ", "j": "ʒ", "nh": "ɲ", "lh": "ʎ", "@": "a", "ee": "ɛ", "oo": "ɔ",
               "am": "aN", "em": "eN", "im": "iN", "om": "oN", "um": "uN", "y": "i", "w": "u", "r": "ɾ"}

ESPEAK_SPELLINGS = [("[ˌː ]", ""), ("tʃ", "t"), ("dʒ", "d"), ("ɡ", "g"), ("lj", "ʎ"), ("[æɐ]", "a"), ("[ɪyj]", "i"),
                    ("[ʊw]", "u"), ("ɾə", "R"), ("ə", ""), ("(?<=[bdfgkptv])r", "ɾ"), ("[xr]", "R"),
                    ("[\u0303ŋ]", "N"), ("ˈ", ">")]

VOWEL = "[aeɛioɔu]"

NEUTRAL_SPELLINGS = [
    (f"(?<!^)[mn](?!>?{VOWEL})", "N"),  # A nasal that closes a syllable is heard in the vowel.
    ("N([iu])(?=N|s?$)", r"\1N"),
    ("N+", "N"),
    ("eiN", "eN"),
    ("N(?=[mnɲ])", ""),
    (f"ɾ(?!>?{VOWEL})", "R"),
    (f"l(?!>?{VOWEL})", "u"),
    ("uu", "u"),
    ("ʎi(?=>?[aeɛoɔu])", "ʎ"),
    ("li(?=>?[aeɛoɔu])", "ʎ"),
    (f"z(?!>?{VOWEL})", "s"),
    ("^[ei](?=[sN])", "e"),  # "escola" and "então" are said either way.
]


def respell(text, spellings):
    for pattern, replacement in spellings:
        text = re.sub(pattern, replacement, text)
    return text


def comparable(phonemes):
    """Leaves out what speakers differ in, and the stress of a word of one syllable."""
    phonemes = respell(phonemes, NEUTRAL_SPELLINGS)
    one_syllable = re.fullmatch(f"[^aeɛioɔu]*(?:(?<=[kg])u>?)?{VOWEL}[iu]?[^aeɛioɔu]*", phonemes)
    return phonemes.replace(">", "") if one_syllable else phonemes


def from_ours(line):
    return comparable("".join(OUR_SYMBOLS.get(name, name) for name in line.replace(">", "> ").split()))


def from_espeak(line):
    return comparable(respell(unicodedata.normalize("NFD", line), ESPEAK_SPELLINGS))


def transcribe(command, words):
    lines = subprocess.run(command, input="".join(f"{word}\n" for word in words), capture_output=True, text=True,
                           check=True).stdout.splitlines()
    if len(lines) != len(words):
        raise SystemExit(f"{command[0]} gave {len(lines)} lines for {len(words)} words")
    return lines


def read_words(path):
    lines = [line for line in path.read_text(encoding="utf-8").splitlines() if not line.startswith("#")]
    return list(dict.fromkeys(word.lower() for line in lines for word in line.split() if word.isalpha() and word[1:]))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("quelmar_say")
    parser.add_argument("--words", type=Path, default=Path(__file__).with_name("common_words.txt"))
    parser.add_argument("--list", action="store_true", help="print each disagreement")
    arguments = parser.parse_args()

    words = read_words(arguments.words)
    ours = map(from_ours, transcribe([arguments.quelmar_say, "--voice", "mbrola", "--phonemes"], words))
    theirs = map(from_espeak, transcribe(["espeak-ng", "-q", "-v", "pt-br", "--ipa"], words))
    disagreements = [row for row in zip(words, ours, theirs) if row[1] != row[2]]
    if arguments.list:
        for row in disagreements:
            print(*row, sep="\t")
    print(f"{1 - len(disagreements) / len(words):.1%} of {len(words)} words agree; {len(disagreements)} differ")


if __name__ == "__main__":
    main()
