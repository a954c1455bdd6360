# SPDX-License-Identifier: MIT
# The storyteller's voice (espeak-ng, softened in sox) and every line she says.

from pathlib import Path

from dsp import SR
from job import Workspace
from toolchain import run
from tunes import celebrationJingle

VOICE = "en-us+f3"  # a warm female variant; slowed down and lifted a little for small children
WORDS_PER_MINUTE = 135
PITCH = 58          # espeak's 0..99 scale, 50 is its default
WORD_GAP = 1        # extra pause between words, in 10 ms units

SOLVE_FIRST = "Finish the puzzle, then the magic begins!"
SHAPES = {"square": "Square!", "parallelogram": "Parallelogram!", "triangle": "Triangle!"}
# A called-out piece says its own name: the triangles say their size too.
PIECE_NAMES = {"small_triangle": "Small triangle!", "medium_triangle": "Medium triangle!",
               "big_triangle": "Big triangle!"}
FIRST_PICTURE = "Great job! You made your first picture!"
GOOD_JOB = "Good job!"
TUTORIAL = ("Let's play! Tap a piece on the right to bring it out. "
            "Drag it onto its shape in the picture. "
            "Slide your finger around the ring to turn it. "
            "When all the pieces fit, the picture comes alive! "
            "Tap the magic button for backgrounds, skins, stickers, sparkles and paint. "
            "Take a photo, and find it in the gallery!")
TUTORIAL_WPM = 145  # a little quicker than the short lines: the help screen closes after 30 s

# Softening chain: up to 44.1 kHz, cut rumble, a little warmth low down, less buzz where the
# formant synthesiser is harsh, even out the loud syllables, and a small, close room.
_VOICE_CHAIN = ["rate", "-v", str(SR), "highpass", "90", "equalizer", "220", "1q", "+2",
                "equalizer", "2900", "1.5q", "-4", "treble", "-3", "5000",
                "compand", "0.01,0.25", "6:-50,-40,-20,-15,0,-9", "-2"]
_ROOM = ["reverb", "22", "60", "35", "0", "6", "-9"]


def say(ws: Workspace, text: str, name: str, speed: int = WORDS_PER_MINUTE) -> Path:
    """Speaks `text` into a mono 44.1 kHz WAV: silence trimmed to 20 ms on either side, and
    pauses inside held to 0.45 s (long enough to breathe, short enough to keep attention)."""
    raw = ws.file(f"{name}-espeak.wav")
    script = ws.file(f"{name}.txt")  # from a file: a text starting with '-' is no option
    script.write_text(text, encoding="utf-8")
    run(ws.asset, ["espeak-ng", "-v", VOICE, "-s", str(speed), "-p", str(PITCH),
                   "-g", str(WORD_GAP), "-b", "1", "-f", str(script), "-w", str(raw)])
    out = ws.file(f"{name}-voice.wav")
    ws.sox(raw, "-e", "floating-point", "-b", "32", out,
           "silence", "-l", "1", "0.01", "-50d", "-1", "0.45", "-50d",
           "reverse", "silence", "1", "0.01", "-50d", "reverse",
           *_VOICE_CHAIN, "pad", "0", "0.4", *_ROOM,
           # fades done on the reversed sound too, where sox knows where the end is
           "reverse", "silence", "1", "0.005", "-60d", "fade", "h", "0.05", "reverse",
           "fade", "h", "0.01", "pad", "0.02", "0.02")
    return out


def spoken(ws: Workspace, text: str, speed: int = WORDS_PER_MINUTE) -> Path:
    """A recipe: just the line."""
    return say(ws, text, "line", speed)


def praise(ws: Workspace, text: str, speed: int, voice_at: float, seconds: float) -> Path:
    """A recipe: the celebration jingle (`seconds` long) with the praise coming in at
    `voice_at` seconds, as its chord rings."""
    jingle = ws.normalised(celebrationJingle(ws, seconds), -10.0)  # the voice stays on top
    voice = ws.file("praise-placed.wav")
    ws.sox(ws.normalised(say(ws, text, "praise", speed), -4.0), voice, "pad", f"{voice_at}", "0")
    out = ws.file("praise-mix.wav")
    ws.sox("-m", "-v", "1", jingle, "-v", "1", voice, "-e", "floating-point", "-b", "32", out)
    return out
