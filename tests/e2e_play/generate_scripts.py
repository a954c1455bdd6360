#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Writes the end-to-end play scripts from the shipped level layouts: every piece is called
# from its thumbnail, dragged to a free spot, turned with the ring by a finger sliding
# around it (10 moves per 15-degree step) and dropped on its target. Run it again whenever
# a layout used here changes:  generate_scripts.py <assets folder> <output folder>
import json
import math
import sys
from pathlib import Path

START = {1: (236, 77), 2: (542, 77), 3: (848, 76), 4: (326, 600), 5: (755, 600), 6: (264, 374), 7: (786, 374)}
BIG = {4, 5}
WORK = (420, 250)  # clear of every start place, so a ring gesture never begins on a loose piece


def level_file(assets, pack, level):
    return json.loads((Path(assets) / f"packs/pack{pack}/levelsnap/level{level}.json").read_text())


def layout(assets, pack, level):
    return level_file(assets, pack, level)["targets"]


def alive_ms(assets, pack, level):
    """How long the finished picture moves before its celebration (0 when it keeps still)."""
    moves = level_file(assets, pack, level).get("alive", {}).get("moves", [])
    return max((m.get("start", 0) + m["time"] for m in moves), default=0)


def shortest(rotate):
    return min(rotate, key=lambda a: (abs(a), -a))


def ring_turn(steps, radius):
    cx, cy = WORK
    lines = [f"# turn {steps * 15:+d} degrees on the ring"]
    angle = -90.0
    x, y = cx + radius * math.cos(math.radians(angle)), cy + radius * math.sin(math.radians(angle))
    lines.append(f"down 0 {x:.1f} {y:.1f}")
    for _ in range(abs(steps) * 10):
        angle += 2 if steps > 0 else -2
        x, y = cx + radius * math.cos(math.radians(angle)), cy + radius * math.sin(math.radians(angle))
        lines.append(f"move 0 {x:.1f} {y:.1f}")
    lines.append(f"up 0 {x:.1f} {y:.1f}")
    lines.append("wait 100")
    return lines


def place(piece, target):
    """Lines that put piece k onto `target` (a layout target)."""
    sx, sy = START[piece]
    steps = shortest(target["rotate"]) // 15
    out = [f"# piece {piece}", f"tapon kwkbtn{piece}", "wait 300"]
    if steps == 0:
        out += [f"drag {sx} {sy} {target['x']} {target['y']} 400", "wait 200"]
        return out
    out += [f"drag {sx} {sy} {WORK[0]} {WORK[1]} 400", "wait 200"]
    out += ring_turn(steps, 180 if piece in BIG else 125)
    out += [f"drag {WORK[0]} {WORK[1]} {target['x']} {target['y']} 400", "wait 200"]
    return out


def tap_place(piece, target):
    """Lines that put piece k onto `target` with taps only: its thumbnail (which selects it),
    the big turn buttons beside the ring, then its place on the silhouette."""
    steps = shortest(target["rotate"]) // 15
    button = "kwkturnplus" if steps > 0 else "kwkturnminus"
    out = [f"# piece {piece}: called out, turned {steps * 15:+d} with the buttons, tapped home",
           f"tapon kwkbtn{piece}", "wait 300"]
    for _ in range(abs(steps)):
        out += [f"tapon {button}", "wait 200"]
    out += [f"tap {target['x']} {target['y']}", "wait 800"]
    return out


def solve(targets, homes):
    lines = []
    for piece in range(1, 8):
        lines += place(piece, targets[homes.get(piece, piece) - 1])
    return lines


# Carrying by key: one step of 8 points at the press, then after 250 ms a glide from 160 to
# 720 points a second over one second (play/key_map.h). Held for T ms a key has carried the
# piece exactly hold_distance(T): the driver's last frame of a wait falls on its end.
TAP_STEP, GLIDE_AFTER, GLIDE_START, GLIDE_TOP, GLIDE_RAMP = 8.0, 250.0, 160.0, 720.0, 1000.0


def hold_distance(ms):
    if ms < GLIDE_AFTER:
        return TAP_STEP
    u = min(ms - GLIDE_AFTER, GLIDE_RAMP) / 1000.0
    ramp = GLIDE_START * u + 0.5 * (GLIDE_TOP - GLIDE_START) / (GLIDE_RAMP / 1000.0) * u * u
    return TAP_STEP + ramp + max(0.0, ms - GLIDE_AFTER - GLIDE_RAMP) / 1000.0 * GLIDE_TOP


def hold_for(distance):
    lo, hi = GLIDE_AFTER, 20000.0
    for _ in range(60):
        mid = (lo + hi) / 2
        lo, hi = (mid, hi) if hold_distance(mid) < distance else (lo, mid)
    return hi


def key_carry(dx, dy, press, hold):
    """Lines that carry a picked-up piece by (dx, dy): a press for a step, a hold for more."""
    out = []
    for d, neg, pos in ((dx, "left", "right"), (dy, "up", "down")):
        if abs(d) < 4:
            continue
        way = pos if d > 0 else neg
        out += press(way) if abs(d) <= TAP_STEP else hold(way, hold_for(abs(d)))
    return out


KEYS = {"left": "Left", "right": "Right", "up": "Up", "down": "Down"}


def key_place(piece, target):
    """Keyboard: the chosen thumbnail calls piece k out into the hand; it is turned with
    Q/E, carried with the arrows and dropped with Space."""
    sx, sy = START[piece]
    steps = shortest(target["rotate"]) // 15
    out = [f"# piece {piece} by keys", "key Return", "wait 100"]
    out += ["key E" if steps > 0 else "key Q" for _ in range(abs(steps))]
    out += key_carry(target["x"] - sx, target["y"] - sy, lambda w: [f"key {KEYS[w]}"],
                     lambda w, ms: [f"keydown {KEYS[w]}", f"wait {ms:.1f}", f"keyup {KEYS[w]}"])
    return out + ["key Space", "wait 200"]


def pad_place(piece, target):
    """Controller: A calls out and drops, the shoulders turn, the stick carries across and
    the d-pad up and down."""
    sx, sy = START[piece]
    steps = shortest(target["rotate"]) // 15
    out = [f"# piece {piece} by controller", "pad a 0", "wait 100"]
    out += ["pad rightshoulder 0" if steps > 0 else "pad leftshoulder 0" for _ in range(abs(steps))]

    def hold(way, ms):
        if way in ("left", "right"):
            return [f"padaxis leftx 0 {1 if way == 'right' else -1}", f"wait {ms:.1f}", "padaxis leftx 0 0"]
        return [f"paddown dp{way} 0", f"wait {ms:.1f}", f"padup dp{way} 0"]

    out += key_carry(target["x"] - sx, target["y"] - sy, lambda w: [f"pad dp{w} 0"], hold)
    return out + ["pad a 0", "wait 200"]


def celebrate(tag, moving=0):
    return ["# the completion animation, the picture coming alive for " + f"{moving} ms, then the celebration "
            "(4.5 s after the last snap when the picture keeps still) and the Magic layer 2 s later",
            f"wait {4700 + moving}", f"shot {tag}_celebration.png", "wait 2300", f"shot {tag}_magic.png",
            "expect-scene assets.shared.pages.game", f"dump {tag}_solved.json"]


def to_level_selection():
    return ["# start page -> main menu -> level selection", "event start", "wait 1500", "tapon closebtn",
            "wait 1500", "tapon kwkthumbbtn", "wait 2500", "expect-scene assets.shared.pages.gameoptions"]


def main():
    assets, out = sys.argv[1], Path(sys.argv[2])
    head = ["# Generated by generate_scripts.py from the shipped layouts; do not edit by hand."]

    level1 = head + to_level_selection() + [
        "tapon tile1", "wait 1500", "expect-scene assets.shared.pages.game", "shot level1_start.png"]
    level1 += solve(layout(assets, 1, 1), {})
    level1 += ["shot level1_placed.png"] + celebrate("level1", alive_ms(assets, 1, 1)) + ["quit"]
    (out / "play_level1.txt").write_text("\n".join(level1) + "\n")

    nexts = head + to_level_selection() + [
        "# level 11 chosen on the level selection (easy), then Next: level 12 plays under fun",
        "tapon tile11", "wait 1500", "expect-scene assets.shared.pages.game", "tapon kwknext", "wait 3000",
        "expect-scene assets.shared.pages.game", "dump level12_start.json"]
    nexts += ["# fun: the small triangles swap their homes"]
    nexts += solve(layout(assets, 1, 12), {1: 2, 2: 1})
    nexts += celebrate("level12", alive_ms(assets, 1, 12))
    nexts += ["# Next into pack 2: level 13 plays under hard (the folded left panel comes back with its tab)",
              "tapon panelhit", "wait 1000", "tapon kwknext", "wait 3000",
              "expect-scene assets.shared.pages.game", "dump level13_start.json",
              "# hard: both pairs of triangles swap their homes"]
    nexts += solve(layout(assets, 2, 1), {1: 2, 2: 1, 4: 5, 5: 4})
    nexts += celebrate("level13", alive_ms(assets, 2, 1)) + ["quit"]
    (out / "play_next_rules.txt").write_text("\n".join(nexts) + "\n")

    # A whole level by keyboard alone, and one by a controller alone (after the level tile).
    keys = head + to_level_selection() + [
        "tapon tile1", "wait 1500", "expect-scene assets.shared.pages.game",
        "# the first key only shows the focus ring, on the first thumbnail", "key Tab", "wait 100"]
    for piece in range(1, 8):
        keys += key_place(piece, layout(assets, 1, 1)[piece - 1])
        if piece == 3:
            keys += ["key Return", "wait 100", "key Right", "shot keys_carrying.png", "key Escape", "wait 100"]
    keys += ["wait 1000", "dump keys_solved.json", "quit"]
    (out / "keys_level1.txt").write_text("\n".join(keys) + "\n")

    pad = head + to_level_selection() + [
        "tapon tile2", "wait 1500", "expect-scene assets.shared.pages.game",
        "# a controller plugged in; its first button only shows the focus ring", "padattach 0", "pad dpdown 0",
        "wait 100"]
    for piece in range(1, 8):
        pad += pad_place(piece, layout(assets, 1, 2)[piece - 1])
    pad += ["wait 1000", "dump pad_solved.json", "padremove 0", "quit"]
    (out / "pad_level2.txt").write_text("\n".join(pad) + "\n")
    tapped = head + [
        "# the parents' page switches tap to place on (this run's settings open it without the gate)",
        "event start", "wait 1500", "tapon closebtn", "wait 1500", "tapon kwkparentsbtn", "wait 1500",
        "expect-scene assets.shared.pages.moreapp", "tapon tapon", "wait 300", "shot tap_parents.png",
        "tapon kwkhomebtn", "wait 1200", "expect-scene assets.shared.pages.menu", "wait 1500", "tapon kwkthumbbtn",
        "wait 2500", "expect-scene assets.shared.pages.gameoptions", "tapon tile1", "wait 1500",
        "expect-scene assets.shared.pages.game"]
    tapped += [line for piece, target in enumerate(layout(assets, 1, 1), start=1)
               for line in tap_place(piece, target)]
    tapped += ["shot tap_placed.png", "dump tap_solved.json", "quit"]
    (out / "tap_level1.txt").write_text("\n".join(tapped) + "\n")

    decorate = head + to_level_selection() + ["tapon tile1", "wait 1500", "expect-scene assets.shared.pages.game"]
    decorate += solve(layout(assets, 1, 1), {}) + [f"wait {7000 + alive_ms(assets, 1, 1)}", "shot magic_toolbar.png"] + magic_tour() + ["quit"]
    (out / "magic_decorate.txt").write_text("\n".join(decorate) + "\n")


def slot(panel_x, n):
    """Canvas point of slot n of an open slot panel centred at panel_x."""
    xs = [-315, -225, -136, -46, 47, 136, 225, 314]
    return f"{panel_x + xs[(n - 1) % 8]:g} {535 + (-54.5 if n <= 8 else 37.5):g}"


# The Magic button sits in the left panel, which the Magic layer and every return to the
# picture fold away: a child first brings the panel back with its tab.
MAGIC_BUTTON = ["tapon panelhit", "wait 1000", "tapon kwkmagic", "wait 400"]


def magic_tour():
    """Every slot panel, one decoration of each kind, a sticker placed, moved and removed,
    two strokes, a photo."""
    return [
        "# skins: slot 3 of the skin panel", "tapon texturebtn", "wait 300", "shot magic_texturepanel.png",
        f"tap {slot(460, 3)}", "wait 200",
        "# background: slot 2", "tapon backgroundbtn", "wait 300", f"tap {slot(628.5, 2)}", "wait 200",
        "shot magic_bgpanel.png",
        "# particle effect: slot 4, then paused with the control panel", "tapon particlebtn", "wait 300",
        f"tap {slot(617, 4)}", "wait 200", "shot magic_particlepanel.png", "tapon pause", "wait 200",
        "# stickers: slot 1 twice (one stays, one is moved away and removed) and slot 6",
        "tapon accsbtn", "wait 300", "shot magic_accspanel.png", f"tap {slot(575, 6)}", "wait 250",
        f"tap {slot(575, 1)}", "wait 250", f"tap {slot(575, 1)}", "wait 300",
        "drag 280 180 330 330 300", "wait 2500", "tap 330 330", "tap 330 330", "wait 300",
        "# drawing: a red brush, then a big yellow one", *MAGIC_BUTTON, "tapon brushcolorbtn", "wait 300",
        "tap 92 572", "wait 300", "drag 380 560 650 530 400", "wait 200", *MAGIC_BUTTON,
        "tapon brushsizebtn", "wait 300", "tap 156 572", "wait 300",
        "tapon brushcolorbtn", "wait 300", "tap 182 572", "wait 300", "drag 700 150 760 250 300", "wait 200",
        "shot magic_decorated.png", "dump magic_decorated.json",
        "# the photo", *MAGIC_BUTTON, "tapon screenshotbtn", "wait 300", "shot magic_flash.png",
        "wait 1000", "shot magic_photo_alert.png",
    ]


if __name__ == "__main__":
    main()
