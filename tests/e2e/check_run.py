#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Checks the facts an end-to-end run is there to show, in the dumps and screenshots it wrote.
#   check_run.py WORKDIR ASSETS CHECK...
# A CHECK is one of:
#   FILE.json:scene=NAME             the current scene (or the top overlay) is NAME
#   FILE.json:field.KEY=VALUE        a named field of the scene has VALUE (a JSON literal or text)
#   FILE.json:visible=NAME           a visible object NAME is on the screen
#   FILE.json:hidden=NAME            no visible object NAME is on the screen
#   FILE.json:solved=P/N             the seven pieces lie on the targets of pack P level N, each at
#                                    an angle its target accepts
#   A.png:X,Y!=B.png                 the pixel (window pixels) differs between two screenshots
import json
import struct
import sys
import zlib
from pathlib import Path


def png_pixels(path):
    data = Path(path).read_bytes()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG"
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), f"{path}: only 8-bit RGB(A) is read here"
            bpp = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return lambda x, y: tuple(rows[y][x * bpp:x * bpp + 3])


def check(work, assets, spec):
    file, _, what = spec.partition(":")
    if file.endswith(".png"):
        at, _, other = what.partition("!=")
        x, y = (int(v) for v in at.split(","))
        a, b = png_pixels(work / file)(x, y), png_pixels(work / other)(x, y)
        return a != b, f"pixel ({x}, {y}) is {a} in both {file} and {other}"
    dump = json.loads((work / file).read_text())
    key, _, value = what.partition("=")
    visible = {o["name"] for o in dump["objects"] if o.get("effectiveAlpha", 1) > 0}
    if key == "scene":
        shown = dump["overlay"] or dump["scene"]
        return shown == value, f"the scene is {shown}, not {value}"
    if key.startswith("field."):
        name = key[len("field."):]
        try:
            want = json.loads(value)
        except json.JSONDecodeError:
            want = value
        got = dump["fields"].get(name, "<missing>")
        return got == want, f"field {name} is {got!r}, not {want!r}"
    if key == "visible":
        return value in visible, f"no visible object named {value}"
    if key == "hidden":
        return value not in visible, f"{value} is still visible"
    if key == "solved":
        pack, level = value.split("/")
        targets = json.loads((assets / f"packs/pack{pack}/levelsnap/level{level}.json").read_text())["targets"]
        pieces = [o for o in dump["objects"] if o["name"].startswith("kwkplay")]
        if len(pieces) != 7:
            return False, f"{len(pieces)} pieces on the screen, not 7"
        free = list(targets)
        for p in pieces:
            fit = [t for t in free if abs(t["x"] - p["x"]) <= 0.5 and abs(t["y"] - p["y"]) <= 0.5 and
                   round(p["rotation"]) % 360 in {a % 360 for a in t["rotate"]}]
            if not fit:
                return False, f"{p['name']} at ({p['x']}, {p['y']}) turned {p['rotation']} lies on no free target"
            free.remove(fit[0])
        return True, ""
    return False, f"unknown check {spec}"


def main():
    work, assets = Path(sys.argv[1]), Path(sys.argv[2])
    failed = [why for spec in sys.argv[3:] for ok, why in [check(work, assets, spec)] if not ok]
    for why in failed:
        print("check failed:", why)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
