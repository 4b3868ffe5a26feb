#!/usr/bin/env python3
"""Assembles the site folder: the page's own files (web/), the game as emscripten linked it, and the
service worker with the list of files to keep offline and a version that changes with them."""
import argparse
import hashlib
import json
import shutil
from pathlib import Path

GAME_FILES = ["pyramid.js", "pyramid.wasm", "pyramid.data"]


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
