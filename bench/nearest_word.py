#!/usr/bin/python3
"""Does a voice say the word? Speaks words that differ by one sound with quelmar-say, compares each with espeak-ng's
own rendering of all of them, and counts those that are nearest to themselves. Fails below 85%.

    bench/nearest_word.py [--words FILE] build/tools/quelmar-say --voice builtin
"""

import argparse
import pathlib
import subprocess
import sys
import tempfile
import wave

import numpy as np

WORDS = """
    pato bato gato mato rato jato chato fato nato tato prato   avó avô   bola bula bela bala mala sala fala vala
    faca vaca   cama cana   caro carro calo   casa caça   mão pão não mãe   pai pau   mito minto   cata canta
    tia dia   fila filha   sono sonho   seu céu   pote bote   queijo queixo
""".split()
TARGET = 0.85
FRAME_SECONDS, STEP_SECONDS = 0.025, 0.010
LOWEST_HERTZ, HIGHEST_HERTZ = 100, 5000  # what a voice at 11025 Hz can hold
BANDS, COEFFICIENTS = 26, 13
RANGE_DB = 45  # weaker sound is lost in 8 bits, and counts as silence


def read_wav(path):
    with wave.open(str(path)) as sound:
        data = sound.readframes(sound.getnframes())
        if sound.getsampwidth() == 1:
            return np.frombuffer(data, np.uint8) - 128.0, sound.getframerate()
        return np.frombuffer(data, "<i2").astype(float), sound.getframerate()


def mel_filters(frequencies):
    lowest, highest = np.log1p(np.array([LOWEST_HERTZ, HIGHEST_HERTZ]) / 700)
    edges = 700 * np.expm1(np.linspace(lowest, highest, BANDS + 2))
    return np.array([np.interp(frequencies, edges[band : band + 3], [0, 1, 0]) for band in range(BANDS)])


def cepstra(path):
    """A row of mel cepstral coefficients for each frame, without the silence at the ends."""
    samples, rate = read_wav(path)
    size = round(FRAME_SECONDS * rate)
    frames = np.lib.stride_tricks.sliding_window_view(np.pad(samples, size), size)[:: round(STEP_SECONDS * rate)]
    power = np.abs(np.fft.rfft(frames * np.hanning(size), 4 * size)) ** 2
    bands = power @ mel_filters(np.fft.rfftfreq(4 * size, 1 / rate)).T
    floor = bands.max() * 10 ** (-RANGE_DB / 10)
    heard = np.flatnonzero(bands.max(axis=1) > floor)
    levels = np.log1p(bands[heard[0] : heard[-1] + 1] / floor)
    return levels @ np.cos(np.pi / BANDS * np.outer(np.arange(BANDS) + 0.5, np.arange(COEFFICIENTS)))


def warped_distance(a, b):
    costs = np.linalg.norm(a[:, None] - b[None], axis=2)
    above = np.concatenate([[0], np.full(len(b), np.inf)])
    for row in costs:
        entering = np.minimum(above[1:] + row, above[:-1] + 2 * row)
        along = np.cumsum(row)
        above = np.concatenate([[np.inf], along + np.minimum.accumulate(entering - along)])
    return above[-1] / (len(a) + len(b))


def render(command, word):
    """`command` reads the word, and takes the name of the WAV file as its last argument."""
    with tempfile.TemporaryDirectory() as folder:
        path = pathlib.Path(folder, "word.wav")
        subprocess.run([*command, path], input=f"{word}\n".encode(), check=True)
        return cepstra(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--words", type=pathlib.Path, help="a file of other words to compare")
    parser.add_argument("say", help="the path of quelmar-say")
    parser.add_argument("options", nargs=argparse.REMAINDER, help="passed on to it")
    arguments = parser.parse_args()
    words = arguments.words.read_text("utf-8").split() if arguments.words else WORDS

    references = {word: render(["espeak-ng", "-v", "pt-br", "-w"], word) for word in words}
    right = 0
    for word in words:
        spoken = render([arguments.say, *arguments.options, "--wav"], word)
        nearest = min(words, key=lambda other: warped_distance(spoken, references[other]))
        if nearest == word:
            right += 1
        else:
            print(f"{word} is nearer to {nearest}")
    print(f"{right} of {len(words)} words ({right / len(words):.0%}) are nearest to themselves")
    return 0 if right >= TARGET * len(words) else 1


if __name__ == "__main__":
    sys.exit(main())
