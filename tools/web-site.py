#!/usr/bin/env python3
"""Assembles the site folder: the page's own files (web/), the game as emscripten linked it, and the
service worker with the list of files to keep offline and a version that changes with them."""
import argparse
import hashlib
import json
import shutil
import struct
import zlib
from pathlib import Path

GAME_FILES = ["pyramid.js", "pyramid.wasm", "pyramid.data"]


# The home-screen icon as icon.svg draws it, on a 512 grid: the pyramid's rows of cubes under a
# ball. Browsers that install a page want it as PNG at 192 and 512 pixels as well.
ICON_BACKGROUND = (0x10, 0x13, 0x1C)
ICON_ROWS = [(96, 216, 1, (0xF5, 0xC5, 0x42)), (176, 176, 2, (0xF0, 0x8A, 0x3C)),
             (256, 136, 3, (0xE0, 0x50, 0x4A)), (336, 96, 4, (0x9B, 0x4A, 0xD0))]


def icon_pixel(x, y):
    if (x - 256) ** 2 + (y - 60) ** 2 <= 22 ** 2:
        return (255, 255, 255)
    for top, left, count, colour in ICON_ROWS:
        if top + 4 <= y < top + 76 and left + 4 <= x < left + 80 * count - 4 and (x - left) % 80 >= 4 \
                and (x - left) % 80 < 76:
            return colour
    return ICON_BACKGROUND


def write_icon(path, size):
    rows = bytearray()
    for row in range(size):
        rows.append(0)
        for column in range(size):
            rows.extend(icon_pixel((column + 0.5) * 512 / size, (row + 0.5) * 512 / size))
    chunk = lambda kind, data: (struct.pack(">I", len(data)) + kind + data
                                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))
    path.write_bytes(png)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True, type=Path)
    parser.add_argument("--page", required=True, type=Path)
    parser.add_argument("--site", required=True, type=Path)
    args = parser.parse_args()

    if args.site.exists():
        shutil.rmtree(args.site)
    args.site.mkdir(parents=True)
    for name in GAME_FILES:
        shutil.copy2(args.game / name, args.site / name)
    for path in sorted(args.page.iterdir()):
        if path.name != "sw.js" and path.is_file():
            shutil.copy2(path, args.site / path.name)

    for size in (192, 512):
        write_icon(args.site / ("icon-%d.png" % size), size)

    files = sorted(p.name for p in args.site.iterdir())
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0" + (args.site / name).read_bytes())
    # "./" is the page itself as a visitor asks for it.
    offline = ["./"] + files
    worker = (args.page / "sw.js").read_text()
    worker = worker.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(offline))
    (args.site / "sw.js").write_text(worker)


if __name__ == "__main__":
    main()
