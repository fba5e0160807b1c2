#!/usr/bin/env python3
"""Speaks every voice line of tools/lessons.json and synthesises the effects and the music.

Voices: espeak-ng (en-us, 140 words a minute) to WAV, then oggenc with a fixed stream serial, so
the same text always gives the same bytes. Effects and music: sox synth tones (no noise sources),
encoded the same way.

usage: make_sounds.py LESSONS_JSON OUT_DIR [voices|effects|all]
"""
import json
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

RATE = "22050"


def run(cmd):
    subprocess.run(cmd, check=True)


def encode(wav, ogg, quality="0"):
    os.makedirs(os.path.dirname(ogg), exist_ok=True)
    run(["oggenc", "-Q", "-q", quality, "-s", "1", "-o", ogg, wav])


def speak(job):
    text, ogg, tmp = job
    wav = os.path.join(tmp, os.path.basename(ogg) + ".wav")
    run(["espeak-ng", "-v", "en-us", "-s", "140", "-w", wav, text])
    encode(wav, ogg)
    os.remove(wav)


def speak_all(lines):
    """lines: (text, ogg path) each; speaks six at a time."""
    with tempfile.TemporaryDirectory() as tmp:
        with ThreadPoolExecutor(max_workers=6) as pool:
            list(pool.map(speak, [(text, ogg, tmp) for text, ogg in lines]))


def make_voices(d, out_dir):
    lines = [(v["text"], os.path.join(out_dir, v["file"])) for v in d["voices"].values()]
    wanted = {ogg for _, ogg in lines}
    vo_dir = os.path.join(out_dir, "audio", "vo")
    if os.path.isdir(vo_dir):
        for name in os.listdir(vo_dir):
            path = os.path.join(vo_dir, name)
            if path not in wanted:
                os.remove(path)  # a line that left the design must not linger in the pack
    speak_all(lines)
    print(f"spoke {len(lines)} voice lines")


def tone(tmp, name, seconds, freq, vol, wave="sine", fade=(0.005, 0.05)):
    out = os.path.join(tmp, name + ".wav")
    run(["sox", "-R", "-n", "-r", RATE, "-c", "1", "-b", "16", out, "synth", str(seconds), wave,
         str(freq), "fade", "q", str(fade[0]), str(seconds), str(fade[1]), "vol", str(vol)])
    return out


def silence(tmp, name, seconds):
    out = os.path.join(tmp, name + ".wav")
    run(["sox", "-R", "-n", "-r", RATE, "-c", "1", "-b", "16", out, "trim", "0", str(seconds)])
    return out


def join(parts, out):
    run(["sox", "-R"] + parts + [out])


def mix(parts, out):
    run(["sox", "-R", "-m"] + parts + [out])


NOTE = {"C4": 261.63, "D4": 293.66, "E4": 329.63, "F4": 349.23, "G4": 392.0, "A4": 440.0,
        "B4": 493.88, "C5": 523.25, "D5": 587.33, "E5": 659.25, "G5": 783.99, "A3": 220.0,
        "F3": 174.61, "G3": 196.0, "C3": 130.81, "C6": 1046.5, "B3": 246.94}


def make_effects(d, out_dir):
    with tempfile.TemporaryDirectory() as tmp:
        s = d["sounds"]

        def dest(key):
            return os.path.join(out_dir, s[key]["file"])

        click = tone(tmp, "click", 0.05, 1400, 0.45, fade=(0.002, 0.045))
        encode(click, dest("click"), "2")

        a = tone(tmp, "c1", 0.13, NOTE["E5"], 0.5, fade=(0.005, 0.06))
        b = tone(tmp, "c2", 0.32, NOTE["C6"], 0.5, fade=(0.005, 0.28))
        join([a, b], os.path.join(tmp, "correct.wav"))
        encode(os.path.join(tmp, "correct.wav"), dest("correct"), "2")

        a = tone(tmp, "w1", 0.16, NOTE["E4"], 0.4, wave="triangle", fade=(0.01, 0.08))
        b = tone(tmp, "w2", 0.26, NOTE["C4"], 0.4, wave="triangle", fade=(0.01, 0.2))
        join([a, b], os.path.join(tmp, "wrong.wav"))
        encode(os.path.join(tmp, "wrong.wav"), dest("wrong"), "2")

        pop = tone(tmp, "pop", 0.12, "700-1900", 0.5, fade=(0.003, 0.09))
        encode(pop, dest("star_pop"), "2")

        notes = [tone(tmp, f"j{k}", 0.13, NOTE[n], 0.45, fade=(0.004, 0.1))
                 for k, n in enumerate(["C5", "E5", "G5"])]
        notes.append(tone(tmp, "j3", 0.45, NOTE["C6"], 0.45, fade=(0.004, 0.4)))
        join(notes, os.path.join(tmp, "jingle.wav"))
        encode(os.path.join(tmp, "jingle.wav"), dest("praise_jingle"), "2")

        # Four bars of four seconds, C - Am - F - G, a soft pad under a plucked arpeggio; every note
        # dies away inside its bar so the loop point is silent.
        bars = [("C3", ["C4", "E4", "G4", "C5"]), ("A3", ["A3", "C4", "E4", "A4"]),
                ("F3", ["F3", "A3", "C4", "F4"]), ("G3", ["G3", "B3", "D4", "G4"])]
        melody_parts, pad_parts = [], []
        for k, (root, chord) in enumerate(bars):
            order = chord + chord[::-1]
            for j, n in enumerate(order):
                melody_parts.append(tone(tmp, f"m{k}_{j}", 0.5, NOTE[n], 0.22,
                                         fade=(0.01, 0.45)))
            pad_parts.append(tone(tmp, f"p{k}", 4.0, NOTE[root], 0.12, wave="triangle",
                                  fade=(0.6, 1.2)))
        melody = os.path.join(tmp, "melody.wav")
        pad = os.path.join(tmp, "pad.wav")
        join(melody_parts, melody)
        join(pad_parts, pad)
        music = os.path.join(tmp, "music.wav")
        mix([melody, pad], music)
        encode(music, dest("bgm"), "2")
    print("made effects and music")


def main():
    lessons, out_dir = sys.argv[1], sys.argv[2]
    what = sys.argv[3] if len(sys.argv) > 3 else "all"
    with open(lessons) as f:
        d = json.load(f)
    if what in ("voices", "all"):
        make_voices(d, out_dir)
    if what in ("effects", "all"):
        make_effects(d, out_dir)


if __name__ == "__main__":
    main()
