# SPDX-License-Identifier: MIT
# Every sound file the app plays, by its path under assets/, and how each one is made.

import ambience
import effects_play_help as play_help
import effects_particle as particle
import effects_ui as ui
import music_packs
import speech
import tunes
from job import Sound
from levels import LEVELS, PACKS
from mastering import Level

SHARED = "shared/audio/"
PARTICLE = SHARED + "particle/particle"


def _shared() -> list[Sound]:
    voice = Level.VOICE
    sounds = [
        Sound((SHARED + "sfx_shorttap_high.mp3",), ui.shortTap, (True,)),
        Sound((SHARED + "sfx_shorttap_low.mp3",), ui.shortTap, (False,)),
        Sound((SHARED + "sfx_blink.mp3",), ui.blink),
        Sound((SHARED + "tick.mp3",), ui.tick, trim_db=-3.0),  # it rattles off in series
        Sound((SHARED + "snap.mp3",), ui.snap),
        Sound((SHARED + "sfx_home.mp3",), ui.home),
        Sound((SHARED + "shutter.mp3",), ui.shutter),
        Sound((SHARED + "sfx_spring.mp3",), ui.spring),
        Sound((SHARED + "sfx_magicbtn.mp3",), ui.magicButton, level=Level.CHIME),
        Sound((SHARED + "timer_start.mp3",), tunes.timerStart, level=Level.CHIME),
        Sound((SHARED + "sfx_solvefirst.mp3",), speech.spoken, (speech.SOLVE_FIRST,), voice),
        Sound((SHARED + "good_job_1.mp3",), speech.praise,
              (speech.FIRST_PICTURE, 145, 0.6, 1.8), voice),
        Sound((SHARED + "good_job.mp3",), speech.praise, (speech.GOOD_JOB, 135, 0.85, 2.2), voice),
        Sound((SHARED + "sfx_tutorial.mp3",), speech.spoken,
              (speech.TUTORIAL, speech.TUTORIAL_WPM), voice, weight=3.0),
    ]
    sounds.append(Sound((SHARED + "tick_warm.mp3",), play_help.warmTick, trim_db=-4.0))
    sounds.append(Sound((SHARED + "focus_step.mp3",), play_help.focusStep, trim_db=-6.0))
    for call, make in play_help.ALIVE_CALLS.items():
        sounds.append(Sound((SHARED + f"alive/{call}.mp3",), make, level=Level.CHIME, trim_db=-3.0))
    for key in range(1, 9):
        sounds.append(Sound((SHARED + f"piano_{key}.mp3",), tunes.pianoNote, (key,), Level.CHIME))
    for shape, text in (speech.SHAPES | speech.PIECE_NAMES).items():
        sounds.append(Sound((SHARED + f"shape/{shape}.mp3",), speech.spoken, (text,), voice))
    return sounds


def _particles() -> list[Sound]:
    loop, effect = Level.AMBIENCE, Level.EFFECT
    sounds = [
        Sound((PARTICLE + "1/wind.mp3",), ambience.gentleWind, level=loop, loop=True, weight=3.0),
        Sound((PARTICLE + "2/wind.mp3",), ambience.winterWind, level=loop, loop=True, weight=3.0),
        Sound((PARTICLE + "3/beat.mp3",), tunes.danceBeat, level=loop, loop=True, channels=2,
              weight=2.0),
        Sound((PARTICLE + "4/drop2.mp3",), particle.splat, level=effect),
        Sound((PARTICLE + "5/fireworks_launch.mp3",), particle.fireworkWhistle, level=effect),
        # a burst, however friendly, stays a little under the other effects
        Sound((PARTICLE + "5/fireworks_explode.mp3",), particle.fireworkBurst, level=effect,
              trim_db=-2.0),
        Sound((PARTICLE + "6/pond.mp3",), ambience.pond, level=loop, loop=True, weight=3.0),
        Sound((PARTICLE + "8/rainy_street.mp3",), ambience.rain, level=loop, loop=True, weight=3.0),
        Sound((PARTICLE + "9/music.mp3",), tunes.starryMusicBox, level=loop, loop=True,
              channels=2, weight=2.0),
        Sound((PARTICLE + "10/helicopter.mp3",), ambience.helicopter, level=loop, loop=True,
              weight=3.0),
        Sound((PARTICLE + "11/magic.mp3",), ambience.fairyDust, level=loop, loop=True, weight=3.0),
        Sound((PARTICLE + "12/explosion.mp3",), particle.poof, level=effect, trim_db=-2.0),
    ]
    for index, freq in enumerate((520.0, 740.0, 980.0), start=1):
        sounds.append(Sound((PARTICLE + f"7/drop{index}.mp3",), particle.bubble, (freq,), effect))
    return sounds


def levelFolder(pack: int, level: int) -> str:
    return f"packs/pack{pack}/audio/level{level}/"


def _packs(texts: dict[tuple[int, int], str]) -> list[Sound]:
    sounds = [Sound((f"packs/pack{p}/audio/musicbg{p}.mp3",), music_packs.packMusic, (p,),
                    Level.MUSIC, loop=True, channels=2, weight=8.0) for p in PACKS]
    chime = tuple(levelFolder(p, n) + "sfx_accsplaced.mp3" for p in PACKS for n in LEVELS)
    sounds.append(Sound(chime, tunes.stickerChime, level=Level.CHIME))
    # Levels that share a hint text share one rendering.
    by_text: dict[str, list[str]] = {}
    for (pack, level), text in sorted(texts.items()):
        by_text.setdefault(text, []).append(levelFolder(pack, level) + "sfx_tnailopen.mp3")
    for text, destinations in by_text.items():
        sounds.append(Sound(tuple(destinations), speech.spoken, (text,), Level.VOICE))
    return sounds


def sounds(texts: dict[tuple[int, int], str]) -> list[Sound]:
    """All sounds, the costly ones first so that they overlap with the many small ones."""
    every = _shared() + _particles() + _packs(texts)
    return sorted(every, key=lambda s: -s.weight)
