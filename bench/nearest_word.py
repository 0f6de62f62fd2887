#!/usr/bin/python3
"""Does a voice say the word? Speaks words that differ by one sound with quelmar-say, compares each with espeak-ng's
own rendering of all of them, and counts those that are nearest to themselves. Fails below 85%.

    bench/nearest_word.py [--words FILE] [--spectrograms FOLDER] build/tools/quelmar-say --voice builtin

--spectrograms writes WORD.png for each word: ours above, espeak-ng's below, up to 5 kHz, 60 dB from white to black.
"""

import argparse
import pathlib
import subprocess
import sys
import tempfile
import wave
import zlib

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


def power_spectra(samples, rate, frame_seconds=FRAME_SECONDS, step_seconds=STEP_SECONDS):
    """A row for each frame, and the frequency of each column."""
    size = round(frame_seconds * rate)
    frames = np.lib.stride_tricks.sliding_window_view(np.pad(samples, size), size)[:: round(step_seconds * rate)]
    return np.abs(np.fft.rfft(frames * np.hanning(size), 4 * size)) ** 2, np.fft.rfftfreq(4 * size, 1 / rate)


def cepstra(path):
    """A row of mel cepstral coefficients for each frame, without the silence at the ends."""
    power, frequencies = power_spectra(*read_wav(path))
    bands = power @ mel_filters(frequencies).T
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


def spectrogram(path, rows=160):
    """Grey levels, low frequencies at the bottom, a column every 4 ms."""
    samples, rate = read_wav(path)
    power, frequencies = power_spectra(samples, rate, step_seconds=0.004)
    power = power[:, frequencies <= HIGHEST_HERTZ]
    levels = 10 * np.log10(power + power.max() * 1e-12)
    shade = np.clip((levels.max() - levels) / 60, 0, 1)
    return (255 * shade.T[::-1][np.linspace(0, power.shape[1] - 1, rows).astype(int)]).astype(np.uint8)


def write_png(path, pictures):
    """Grey pictures one above the other, parted by a black line."""
    width = max(picture.shape[1] for picture in pictures)
    rows = []
    for picture in pictures:
        rows += [np.pad(picture, ((0, 0), (0, width - picture.shape[1])), constant_values=192), np.zeros((2, width))]
    image = np.vstack(rows[:-1]).astype(np.uint8)
    raw = b"".join(b"\0" + row.tobytes() for row in image)

    def chunk(kind, data):
        return len(data).to_bytes(4, "big") + kind + data + zlib.crc32(kind + data).to_bytes(4, "big")

    header = image.shape[1].to_bytes(4, "big") + image.shape[0].to_bytes(4, "big") + bytes([8, 0, 0, 0, 0])
    chunks = chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunks)


def render(command, word, spectrograms=None):
    """`command` reads the word, and takes the name of the WAV file as its last argument. Gives the cepstra, and adds
    the spectrogram to `spectrograms` when there is such a list."""
    with tempfile.TemporaryDirectory() as folder:
        path = pathlib.Path(folder, "word.wav")
        subprocess.run([*command, path], input=f"{word}\n".encode(), check=True)
        if spectrograms is not None:
            spectrograms.append(spectrogram(path))
        return cepstra(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--words", type=pathlib.Path, help="a file of other words to compare")
    parser.add_argument("--spectrograms", type=pathlib.Path, help="a folder for pictures of each word")
    parser.add_argument("say", help="the path of quelmar-say")
    parser.add_argument("options", nargs=argparse.REMAINDER, help="passed on to it")
    arguments = parser.parse_args()
    words = arguments.words.read_text("utf-8").split() if arguments.words else WORDS

    pictures = {word: [] if arguments.spectrograms else None for word in words}
    references = {word: render(["espeak-ng", "-v", "pt-br", "-w"], word, pictures[word]) for word in words}
    if arguments.spectrograms:
        arguments.spectrograms.mkdir(parents=True, exist_ok=True)
    right = 0
    for word in words:
        spoken = render([arguments.say, *arguments.options, "--wav"], word, pictures[word])
        if arguments.spectrograms:
            write_png(arguments.spectrograms / f"{word}.png", pictures[word][::-1])
        nearest = min(words, key=lambda other: warped_distance(spoken, references[other]))
        if nearest == word:
            right += 1
        else:
            print(f"{word} is nearer to {nearest}")
    print(f"{right} of {len(words)} words ({right / len(words):.0%}) are nearest to themselves")
    return 0 if right >= TARGET * len(words) else 1


if __name__ == "__main__":
    sys.exit(main())
