#!/usr/bin/env python3
"""Counts the include cycle among the game's own files.

A node is a header/source pair (board/CubeController.h with its .cpp); an arrow goes from a pair
to every pair whose header one of its two files includes. The cycle is every strongly connected
group of more than one pair: pairs that reach each other through their includes, so that a change
to any of their headers rebuilds all of them. The platform layer is left out: it includes no game
file, so it can never be part of a cycle with one.

The game's design names its components (the board's cubes, rows, locks and pyramid, the balls,
the launcher, the hub and its panels, the leaderboard's replay boards, the advertising policy):
their references to one another are the design, so they may reach each other. Every other pair is
a part the project carved out or added, which should hang below them; in the listing such a pair
is marked "+".

  tools/include-cycle.py [SRC]          the groups, their pairs and arrows, and one summary line
  tools/include-cycle.py [SRC] --count  only the summary line
  tools/include-cycle.py [SRC] --added  only the added pairs in a cycle; exits 1 if there is one
"""
import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)

# The components the design names, by class (a pair is named after its class).
NAMED_CLASSES = {
    "CubeController", "RowController", "LockController", "PyramidController", "BallController",
    "GameController", "LauncherFPS", "LeaderboardLauncherFPS", "LeaderboardPyramid",
    "LeaderboardPyramidParent", "ButtonHandler", "GamePlayPanelController",
    "LevelSliderController", "PopupController", "SpinPanelController", "StartPanelController",
    "UpgradePanelController", "AdController",
}


def is_named(pair: str) -> bool:
    return pair.rsplit("/", 1)[-1] in NAMED_CLASSES


def pairs_and_arrows(src: Path):
    pairs = {}
    for path in src.rglob("*"):
        if path.suffix not in (".h", ".cpp") or path.parts[len(src.parts)] == "platform":
            continue
        pairs.setdefault(path.relative_to(src).with_suffix("").as_posix(), []).append(path)
    arrows = {name: set() for name in pairs}
    for name, files in pairs.items():
        for path in files:
            for included in INCLUDE.findall(path.read_text(errors="replace")):
                target = Path(included).with_suffix("").as_posix()
                if target in pairs and target != name:
                    arrows[name].add(target)
    return arrows


def strongly_connected(arrows):
    """Tarjan's algorithm, written with an explicit stack: the graph is small but deep enough."""
    index, low, on_stack, stack, groups, counter = {}, {}, set(), [], [], [0]
    for root in sorted(arrows):
        if root in index:
            continue
        work = [(root, iter(sorted(arrows[root])))]
        index[root] = low[root] = counter[0]; counter[0] += 1
        stack.append(root); on_stack.add(root)
        while work:
            node, children = work[-1]
            child = next(children, None)
            if child is None:
                work.pop()
                if work:
                    low[work[-1][0]] = min(low[work[-1][0]], low[node])
                if low[node] == index[node]:
                    group = []
                    while True:
                        member = stack.pop(); on_stack.discard(member); group.append(member)
                        if member == node:
                            break
                    groups.append(sorted(group))
            elif child not in index:
                index[child] = low[child] = counter[0]; counter[0] += 1
                stack.append(child); on_stack.add(child)
                work.append((child, iter(sorted(arrows[child]))))
            elif child in on_stack:
                low[node] = min(low[node], index[child])
    return [g for g in groups if len(g) > 1]


def main(argv):
    args = [a for a in argv if not a.startswith("--")]
    src = Path(args[0] if args else Path(__file__).resolve().parent.parent / "src")
    arrows = pairs_and_arrows(src)
    groups = strongly_connected(arrows)
    total_pairs = sum(len(g) for g in groups)
    total_arrows = sum(len(arrows[n] & set(g)) for g in groups for n in g)
    added = sorted(n for g in groups for n in g if not is_named(n))
    if "--added" in argv:
        for name in added:
            print(name)
        print(f"added pairs in the include cycle: {len(added)}")
        return 1 if added else 0
    if "--count" not in argv:
        for g in sorted(groups, key=len, reverse=True):
            members = set(g)
            print(f"cycle of {len(g)} pairs:")
            for name in g:
                mark = " " if is_named(name) else "+"
                print(f" {mark}{name} -> {', '.join(sorted(arrows[name] & members))}")
    print(f"include cycle: {total_pairs} pairs, {total_arrows} arrows, {len(groups)} groups, "
          f"{len(added)} added pairs")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
