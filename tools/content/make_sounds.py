#!/usr/bin/env python3
"""Synthesises the game's sound effects and music loops as WAV files under
content/audio/ (16-bit mono, 22050 Hz) from simple oscillators and noise, so
that every clip can be rebuilt from this script alone:

    python3 tools/content/make_sounds.py [CONTENT_DIR]

Music loops end where they begin (whole bars, no tail), so they repeat
without a click. The output is the same on every run (fixed noise seed).
"""
import math
import os
import random
import struct
import sys
import wave

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                       os.path.join(os.path.dirname(__file__), "..", "..", "content"))
OUT = os.path.join(ROOT, "audio")
RATE = 22050


def env(t, length, attack=0.005, release=0.08):
    if t < attack:
        return t / attack
    if t > length - release:
        return max(0.0, (length - t) / release)
    return 1.0


def tone(freq, length, shape="sine", vol=0.5, slide=0.0, decay=0.0):
    out = []
    phase = 0.0
    n = int(length * RATE)
    for i in range(n):
        t = i / RATE
        f = freq * (1 + slide * t / max(length, 1e-6))
        phase += 2 * math.pi * f / RATE
        if shape == "sine":
            v = math.sin(phase)
        elif shape == "square":
            v = 1.0 if math.sin(phase) >= 0 else -1.0
        elif shape == "tri":
            v = 2 / math.pi * math.asin(math.sin(phase))
        else:
            v = 2 * ((phase / (2 * math.pi)) % 1) - 1
        a = env(t, length) * (math.exp(-decay * t) if decay else 1.0)
        out.append(v * a * vol)
    return out


def noise(length, vol=0.5, decay=20.0, rng=None):
    rng = rng or random.Random(7)
    n = int(length * RATE)
    out, last = [], 0.0
    for i in range(n):
        t = i / RATE
        last = 0.6 * last + 0.4 * rng.uniform(-1, 1)
        out.append(last * vol * math.exp(-decay * t) * env(t, length, 0.001, 0.02))
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    out = [0.0] * n
    for p in parts:
        for i, v in enumerate(p):
            out[i] += v
    return out


def seq(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def place(buf, part, at):
    start = int(at * RATE)
    for i, v in enumerate(part):
        if start + i < len(buf):
            buf[start + i] += v


def write(name, samples):
    peak = max(1e-6, max(abs(s) for s in samples))
    scale = min(1.0, 0.9 / peak)
    with wave.open(os.path.join(OUT, name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s * scale)) * 32767)) for s in samples))


NOTE = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def hz(note):
    name, octave = note[:-1], int(note[-1])
    semis = NOTE[name[0]] + (1 if "#" in name else -1 if "b" in name[1:] else 0)
    return 440.0 * 2 ** ((semis + 12 * (octave - 4)) / 12)


def loop(chords, melody, bpm, bass_shape="tri", lead_shape="square", beats_per_chord=4, drum=True):
    beat = 60.0 / bpm
    length = beat * beats_per_chord * len(chords)
    buf = [0.0] * int(length * RATE)
    for ci, chord in enumerate(chords):
        t0 = ci * beats_per_chord * beat
        for note in chord:
            place(buf, tone(hz(note), beats_per_chord * beat, "sine", 0.10), t0)
        place(buf, tone(hz(chord[0]) / 2, beats_per_chord * beat, bass_shape, 0.22), t0)
        if drum:
            for b in range(beats_per_chord):
                place(buf, noise(0.12, 0.25 if b % 2 == 0 else 0.12, 30.0), t0 + b * beat)
    step = beat / 2
    for i, note in enumerate(melody):
        if note:
            place(buf, tone(hz(note), step * 0.9, lead_shape, 0.07, decay=3.0), i * step)
    return buf


def main():
    os.makedirs(OUT, exist_ok=True)
    sfx = {
        "sfx_hit": mix(noise(0.18, 0.8, 25.0), tone(110, 0.18, "sine", 0.5, slide=-0.5, decay=12)),
        "sfx_card": noise(0.12, 0.4, 40.0, random.Random(3)),
        "sfx_click": tone(880, 0.05, "square", 0.3, decay=40),
        "sfx_shield": mix(tone(330, 0.35, "tri", 0.4, decay=6), tone(495, 0.35, "sine", 0.25, decay=8)),
        "sfx_death": tone(220, 0.6, "saw", 0.4, slide=-0.7, decay=3),
        "sfx_coin": seq(tone(988, 0.07, "square", 0.3), tone(1319, 0.18, "square", 0.3, decay=10)),
        "sfx_levelup": seq(*[tone(hz(n), 0.1, "square", 0.3) for n in ("C5", "E5", "G5", "C6")]),
        "sfx_buff": tone(523, 0.3, "sine", 0.4, slide=0.5, decay=4),
        "sfx_poison": mix(noise(0.3, 0.3, 8.0, random.Random(5)), tone(180, 0.3, "sine", 0.3, slide=0.3)),
        "sfx_turn": seq(tone(440, 0.08, "tri", 0.4), tone(660, 0.14, "tri", 0.4, decay=8)),
    }
    for name, s in sfx.items():
        write(name, s)
    music = {
        "music_menu": loop([["C4", "E4", "G4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"], ["G3", "B3", "D4"]],
                           ["E5", "", "G5", "", "C5", "", "", "", "A4", "", "C5", "", "E5", "", "", "",
                            "F5", "", "E5", "", "C5", "", "", "", "D5", "", "B4", "", "G4", "", "", ""],
                           84, drum=False),
        "music_shop": loop([["F4", "A4", "C5"], ["G4", "B4", "D5"], ["E4", "G4", "B4"], ["A4", "C5", "E5"]],
                           ["C6", "A5", "F5", "A5", "D6", "B5", "G5", "B5", "B5", "G5", "E5", "G5", "C6", "A5",
                            "E5", "A5"], 112, lead_shape="tri", beats_per_chord=2),
        "music_scene1": loop([["D4", "F4", "A4"], ["Bb3", "D4", "F4"], ["C4", "E4", "G4"], ["A3", "C#4", "E4"]],
                             ["A4", "", "D5", "", "F5", "", "E5", "D5", "F4", "", "Bb4", "", "D5", "", "C5", "",
                              "G4", "", "C5", "", "E5", "", "D5", "C5", "E4", "", "A4", "", "C#5", "", "", ""], 96),
        "music_scene2": loop([["E4", "G4", "B4"], ["C4", "E4", "G4"], ["D4", "F#4", "A4"], ["B3", "D4", "F#4"]],
                             ["B4", "", "", "G4", "E4", "", "", "", "G4", "", "", "E4", "C4", "", "", "",
                              "A4", "", "", "F#4", "D4", "", "", "", "F#4", "", "D4", "", "B3", "", "", ""], 88,
                             bass_shape="saw"),
        "music_scene3": loop([["A3", "C4", "E4"], ["F3", "A3", "C4"], ["G3", "B3", "D4"], ["E3", "G#3", "B3"]],
                             ["E5", "D5", "C5", "B4", "A4", "", "C5", "", "F5", "E5", "D5", "C5", "A4", "", "", "",
                              "D5", "C5", "B4", "A4", "G4", "", "B4", "", "B4", "", "G#4", "", "E4", "", "", ""], 120),
        "music_boss": loop([["C4", "Eb4", "G4"], ["Ab3", "C4", "Eb4"], ["Bb3", "D4", "F4"], ["G3", "B3", "D4"]],
                           ["G5", "G5", "", "Eb5", "", "C5", "", "G4", "Ab5", "Ab5", "", "Eb5", "", "C5", "", "Ab4",
                            "Bb5", "Bb5", "", "F5", "", "D5", "", "Bb4", "B5", "", "G5", "", "D5", "", "B4", ""],
                           138, bass_shape="saw"),
    }
    for name, s in music.items():
        write(name, s)
    print("wrote %d sound effects and %d music loops to %s" % (len(sfx), len(music), OUT))


if __name__ == "__main__":
    main()
