# SPDX-License-Identifier: MIT
# Sounds of the play helpers: the warm ring's softer tick, the focus ring's step, and the
# cheerful little animal calls of a picture that comes alive (cartoon voices, soft and short,
# never a real animal's loud cry).

import math
from pathlib import Path

from dsp import SR, Buffer, envelope, mixInto, mul, noise, scaled, silence, svf, swell, tone
from effects_ui import finish
from instruments import bell, glide, pop
from job import Workspace

_ROOM = ["reverb", "20", "50", "30", "0", "0", "-9"]


def _call(ws: Workspace, samples: Buffer, name: str, *effects: str) -> Path:
    """An animal call is mastered to its level later: written with head-room for the room."""
    peak = max(1e-9, max(abs(v) for v in samples))
    return finish(ws, scaled(samples, 0.5 / peak), name, *effects, *_ROOM)


def warmTick(ws: Workspace) -> Path:
    """The ring reaches an angle the spot takes: a round wooden 'tock' with a tiny warm chime."""
    seconds = 0.16
    out = silence(seconds)
    knock = mul(tone(0.07, 760.0, ((1.0, 1.0), (2.0, 0.15))), envelope(0.07, 0.001, 0.012))
    mixInto(out, knock, gain=0.8)
    mixInto(out, bell(1174.7, seconds - 0.01, 0.05, bright=0.3), at=0.004, gain=0.35)
    return finish(ws, out, "tick-warm", "lowpass", "4200")


def focusStep(ws: Workspace) -> Path:
    """Keys move the focus ring to the next thing: a soft little rising 'pup', shorter and
    rounder than the ring's tick, so that moving about never sounds like turning."""
    seconds = 0.09
    out = silence(seconds)
    mixInto(out, pop(560.0, 840.0, seconds - 0.006, 0.022, glide_s=0.025), gain=0.7)
    return finish(ws, out, "focus-step", "lowpass", "3600")


def _voice(seconds: float, pitch, partials, cutoff, vibrato: float = 0.0, depth: float = 0.0) -> Buffer:
    """A soft voiced sound: a pitch curve (with optional vibrato) through a moving low-pass."""
    def freq(t: float) -> float:
        return pitch(t) * (1.0 + depth * math.sin(2.0 * math.pi * vibrato * t))
    body = tone(seconds, freq, partials)
    return svf(body, cutoff, 0.9, "low")


_RICH = ((1.0, 1.0), (2.0, 0.5), (3.0, 0.28), (4.0, 0.14), (5.0, 0.07))


def woof(ws: Workspace) -> Path:
    """Two friendly puppy 'wuf's."""
    out = silence(0.5)
    for at in (0.0, 0.24):
        bark = _voice(0.16, glide(520.0, 300.0, 0.12), _RICH, lambda t: 2600.0 - 9000.0 * t)
        bark = mul(bark, envelope(0.16, 0.008, 0.05))
        mixInto(out, bark, at=at)
        mixInto(out, mul(svf(noise(0.05, ws.rng), 1800.0, 0.8, "band"), envelope(0.05, 0.002, 0.012)),
                at=at, gain=0.25)
    return _call(ws, out, "woof")


def meow(ws: Workspace) -> Path:
    """A kitten's 'mi-aow': up, then gently down, the mouth opening and closing."""
    seconds = 0.62

    def pitch(t: float) -> float:
        return 600.0 + 420.0 * math.sin(math.pi * min(1.0, t / seconds * 1.1))
    body = _voice(seconds, pitch, _RICH, lambda t: 900.0 + 2600.0 * math.sin(math.pi * t / seconds), 6.0, 0.015)
    return _call(ws, mul(body, swell(seconds, 0.06, 0.22)), "meow")


def cluck(ws: Workspace) -> Path:
    """Three quick hen's 'buk's and a rising 'bawk'."""
    out = silence(0.7)
    for i, at in enumerate((0.0, 0.12, 0.24)):
        mixInto(out, pop(820.0 + 40 * i, 560.0, 0.08, 0.022, glide_s=0.03), at=at, gain=0.9)
    bawk = _voice(0.26, glide(700.0, 1050.0, 0.2), _RICH, 2400.0)
    mixInto(out, mul(bawk, swell(0.26, 0.03, 0.12)), at=0.4, gain=0.7)
    return _call(ws, out, "cluck", "lowpass", "5000")


def moo(ws: Workspace) -> Path:
    """A calf's soft 'mmm-ooo', closed mouth opening."""
    seconds = 0.9
    body = _voice(seconds, glide(210.0, 170.0, seconds), _RICH, lambda t: 350.0 + 1300.0 * min(1.0, t / 0.45))
    return _call(ws, mul(body, swell(seconds, 0.12, 0.3)), "moo")


def baa(ws: Workspace) -> Path:
    """A lamb's trembling 'baa'."""
    seconds = 0.6
    body = _voice(seconds, glide(480.0, 430.0, seconds), _RICH, 2200.0, 9.0, 0.03)
    trem = [0.75 + 0.25 * math.sin(2.0 * math.pi * 9.0 * i / SR) for i in range(len(body))]
    return _call(ws, mul(mul(body, trem), swell(seconds, 0.04, 0.25)), "baa")


def quack(ws: Workspace) -> Path:
    """Two short, nasal duckling 'quack's."""
    out = silence(0.5)
    for at in (0.0, 0.22):
        q = svf(tone(0.15, glide(560.0, 430.0, 0.15), _RICH + ((6.0, 0.05), (7.0, 0.04))), 1400.0, 2.2, "band")
        mixInto(out, mul(q, envelope(0.15, 0.005, 0.06)), at=at, gain=1.6)
    return _call(ws, out, "quack")


def oink(ws: Workspace) -> Path:
    """A piglet's two round 'oink's."""
    out = silence(0.5)
    for at in (0.0, 0.22):
        o = _voice(0.17, glide(300.0, 380.0, 0.1), _RICH, lambda t: 700.0 + 5000.0 * t)
        mixInto(out, mul(o, envelope(0.17, 0.01, 0.06)), at=at)
    return _call(ws, out, "oink")


def neigh(ws: Workspace) -> Path:
    """A pony's short, happy whinny: a fast trill sliding down."""
    seconds = 0.75
    body = _voice(seconds, glide(980.0, 560.0, seconds), _RICH, 2600.0, 13.0, 0.05)
    return _call(ws, mul(body, swell(seconds, 0.05, 0.3)), "neigh")


def boing(ws: Workspace) -> Path:
    """A springy little hop."""
    seconds = 0.35

    def pitch(t: float) -> float:
        return 260.0 + 320.0 * (t / seconds) + 40.0 * math.sin(2.0 * math.pi * 14.0 * t) * math.exp(-t * 6)
    body = mul(tone(seconds, pitch, ((1.0, 1.0), (2.0, 0.2))), envelope(seconds, 0.004, 0.12))
    return _call(ws, body, "boing", "lowpass", "3000")


def crow(ws: Workspace) -> Path:
    """A young rooster's soft 'cock-a-doodle-doo': two short notes, a rise and a long fall."""
    out = silence(1.0)
    for at, a, b, dur in ((0.0, 620.0, 700.0, 0.09), (0.12, 700.0, 780.0, 0.09), (0.25, 760.0, 980.0, 0.16)):
        note = _voice(dur, glide(a, b, dur), _RICH, 2600.0)
        mixInto(out, mul(note, envelope(dur, 0.008, 0.04)), at=at, gain=0.8)
    doo = _voice(0.5, glide(980.0, 640.0, 0.5), _RICH, 2400.0, 7.0, 0.02)
    mixInto(out, mul(doo, swell(0.5, 0.03, 0.25)), at=0.43)
    return _call(ws, out, "crow", "lowpass", "5000")


def honk(ws: Workspace) -> Path:
    """Two round, reedy gosling 'honk's, softer than a duck's quack."""
    out = silence(0.6)
    for at in (0.0, 0.26):
        h = svf(tone(0.2, glide(400.0, 360.0, 0.2), _RICH), 1000.0, 1.6, "band")
        mixInto(out, mul(h, envelope(0.2, 0.012, 0.08)), at=at, gain=1.5)
    return _call(ws, out, "honk", "lowpass", "3500")


def heehaw(ws: Workspace) -> Path:
    """A little donkey's 'hee-haw': a high breathy 'hee', then a low 'haw'."""
    out = silence(0.8)
    hee = _voice(0.26, glide(880.0, 820.0, 0.26), _RICH, 2800.0)
    mixInto(out, mul(hee, swell(0.26, 0.03, 0.1)), at=0.0, gain=0.7)
    mixInto(out, mul(svf(noise(0.26, ws.rng), 2500.0, 0.8, "band"), swell(0.26, 0.03, 0.1)), gain=0.08)
    haw = _voice(0.38, glide(330.0, 260.0, 0.38), _RICH, lambda t: 600.0 + 2200.0 * min(1.0, t / 0.15))
    mixInto(out, mul(haw, swell(0.38, 0.04, 0.18)), at=0.34)
    return _call(ws, out, "heehaw", "lowpass", "4500")


def hum(ws: Workspace) -> Path:
    """A llama's soft, curious 'mmm' hum, rising and settling."""
    seconds = 0.8

    def pitch(t: float) -> float:
        return 300.0 + 60.0 * math.sin(math.pi * t / seconds)
    body = _voice(seconds, pitch, _RICH, 700.0, 5.0, 0.01)
    return _call(ws, mul(body, swell(seconds, 0.1, 0.3)), "hum")


# The calls a level's "alive" entry may name, by name.
ALIVE_CALLS = {"woof": woof, "meow": meow, "cluck": cluck, "moo": moo, "baa": baa,
               "quack": quack, "oink": oink, "neigh": neigh, "boing": boing,
               "crow": crow, "honk": honk, "heehaw": heehaw, "hum": hum}
