#!/usr/bin/env python3
"""Times how soon Quelmar answers, in the real window with its sound captured: from start to the first word, from a
key to speech and from a key to silence, and its load and memory while it waits for a key. Beside it, eSpeak NG's
own command, from start to its first sound.

    bench/responsiveness.py build/quelmar [--runs N] [--voice 0|3|4|5]

The sound device is SDL's disk driver, which takes each 10 ms block in real time, so a figure is the moment when the
samples reached the device, within a block. Medians, in milliseconds.
"""

import argparse
import array
import statistics
import subprocess
import tempfile
import time
from pathlib import Path

from window import open_window

FRAME = 4  # 16-bit stereo, in bytes
RATE = 44100
SETTINGS = """[QUELMAR]
SERVIDORPOP3=localhost
SERVIDORSMTP=localhost
ENDERUSUARIO=ana@exemplo.br
CONTAUSUARIO=ana
AVISACARTAS=NAO
[TRADUTOR]
SAPI={sapi}
[SERVFALA]
TIPOSAPI={voice}
"""


class Sound:
    """The samples that the device has taken so far."""

    def __init__(self, path):
        self.path = path

    def frames(self):
        return self.path.read_bytes() if self.path.exists() else b""

    def wait(self, is_done, limit=10.0):
        """Polls the captured sound until `is_done(samples)`; returns the moment, by the clock."""
        start = time.perf_counter()
        while not is_done(self.frames()):
            if time.perf_counter() - start > limit:
                raise TimeoutError("the sound never did what was awaited")
            time.sleep(0.0005)
        return time.perf_counter()

    def first_sound_moment(self):
        """When the first sample that isn't silence reached the device, by the clock. The device takes the samples in
        real time, so that was as long ago as the samples that have come after it last."""
        samples, now = self.frames(), time.perf_counter()
        first = next(index for index, byte in enumerate(samples) if byte)
        return now - (len(samples) - first) / FRAME / RATE

    def wait_for_silence(self, seconds=1.0):
        """Until the last `seconds` of sound are all zeros, or the device has stopped taking any."""
        def quiet(samples):
            tail = samples[-int(seconds * RATE) * FRAME:]
            return len(samples) > len(tail) and not any(tail)
        last = (None, time.perf_counter())
        while True:
            samples = self.frames()
            if quiet(samples):
                return
            if len(samples) != last[0]:
                last = (len(samples), time.perf_counter())
            elif time.perf_counter() - last[1] > seconds:
                return  # The device rests.
            time.sleep(0.01)


def sounds_after(offset):
    return lambda samples: any(samples[offset:])


def first_sound_of_espeak():
    start = time.perf_counter()
    with subprocess.Popen(["espeak-ng", "-v", "pt-br", "--stdout", "Quelmar"], stdout=subprocess.PIPE) as process:
        header = process.stdout.read(44)
        while header:
            block = process.stdout.read(64)
            if not block or any(block):
                break
        taken = time.perf_counter() - start
        process.stdout.read()
    return 1000 * taken


def start_up(program, home, runs):
    """From starting the program to the first sample of its first word."""
    times = []
    for _ in range(runs):
        sound = Sound(home / "sound.raw")
        sound.path.unlink(missing_ok=True)
        with open_window(program, home, sound=sound.path) as window:
            # The window is found after the first word has begun, so the word is dated by where it lies in the sound.
            sound.wait(sounds_after(0))
            times.append(1000 * (sound.first_sound_moment() - window.started_at))
            sound.wait_for_silence()
            window.press("Control_L+x")
            time.sleep(0.5)
    return statistics.median(times)


def key_to_speech(window, sound, runs):
    """An unknown command is answered by a spoken message."""
    times = []
    for _ in range(runs):
        sound.wait_for_silence()
        offset = len(sound.frames())
        start = time.perf_counter()
        window.press("7")
        times.append(1000 * (sound.wait(sounds_after(offset)) - start))
    return statistics.median(times)


def loudness(samples, window=110):
    """The mean size of the left channel's samples in each window of 2.5 ms."""
    left = array.array("h", samples[:len(samples) - len(samples) % FRAME])[::2]
    return [sum(map(abs, left[at:at + window])) / window for at in range(0, len(left) - window + 1, window)]


def first_difference(heard, whole, floor=300):
    """The first window where two loudness curves part for good (two windows running)."""
    def parts(a, b):
        return max(a, b) > floor and abs(a - b) > max(a, b) / 2
    for index in range(min(len(heard), len(whole)) - 1):
        if parts(heard[index], whole[index]) and parts(heard[index + 1], whole[index + 1]):
            return index
    return min(len(heard), len(whole))


def key_to_silence(window, sound, runs):
    """The help is spoken once to its end, then again and cut short by a key. The cut is where the loudness of the
    two parts; the device had taken so many bytes when the key went down."""
    def help_from_its_start():
        sound.wait_for_silence()
        offset = len(sound.frames())
        window.press("F1")
        sound.wait(sounds_after(offset))
        samples = sound.frames()
        first = next(index for index in range(offset, len(samples)) if samples[index])
        return first - first % FRAME

    begun = help_from_its_start()
    time.sleep(3)
    whole = loudness(sound.frames()[begun:])
    times = []
    for _ in range(runs):
        begun = help_from_its_start()
        time.sleep(0.7)
        pressed_at = len(sound.frames())
        window.press("7")
        time.sleep(0.5)
        cut = first_difference(loudness(sound.frames()[begun:]), whole)
        key = (pressed_at - begun) / FRAME / 110
        if cut < key - 8:
            raise RuntimeError("the help was said otherwise before the key; nothing can be measured")
        times.append(max(0.0, cut - key) * 2.5)
    return statistics.median(times)


def idle_load(process_id, seconds=10):
    """Per cent of one core, and resident memory in MB, while the main menu waits for a key."""
    def ticks():
        fields = Path(f"/proc/{process_id}/stat").read_text().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])
    before = ticks()
    time.sleep(seconds)
    load = 100 * (ticks() - before) / (seconds * 100)
    rss = next(int(line.split()[1]) for line in Path(f"/proc/{process_id}/status").read_text().splitlines()
               if line.startswith("VmRSS"))
    return load, rss / 1024


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("quelmar")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--voice", type=int, default=5, help="TIPOSAPI; 0 for the built-in voice")
    arguments = parser.parse_args()

    with tempfile.TemporaryDirectory() as folder:
        home = Path(folder)
        (home / "quelmar").mkdir()
        voice = arguments.voice or 5
        (home / "quelmar/ORBELO.INI").write_text(
            SETTINGS.format(sapi="SIM" if arguments.voice else "NAO", voice=voice))
        runs = arguments.runs

        ours = start_up(arguments.quelmar, home, runs)
        theirs = statistics.median(first_sound_of_espeak() for _ in range(runs))
        print(f"{'start to the first word':28}{ours:8.1f} ms   espeak-ng to its first sound: {theirs:.1f} ms, "
              f"ratio {ours / theirs:.2f}   (target 300 ms)")

        sound = Sound(home / "sound.raw")
        with open_window(arguments.quelmar, home, sound=sound.path) as window:
            print(f"{'key to speech':28}{key_to_speech(window, sound, runs):8.1f} ms   (target 30 ms)")
            print(f"{'key to silence':28}{key_to_silence(window, sound, runs):8.1f} ms   (target 30 ms)")
            sound.wait_for_silence(4)
            load, memory = idle_load(window.process_id)
            print(f"{'waiting for a key':28}{load:8.2f} % of a core, {memory:.0f} MB   (targets 1 %, 60 MB)")


if __name__ == "__main__":
    main()
