#!/usr/bin/env python3
"""Save torture: plays the game on one data folder and kills it with SIGKILL again and again.

Each trial starts the game on the folder through the test driver, checks that it plays a turn,
plays on (turns, purchases, lock openings, level loads, and the growths and lock drops that turns
bring), and kills it at a moment drawn from the trial's seed: after some command has been sent
and before or while it runs. After each kill it checks the store the game left:

  - SQLite's own `PRAGMA integrity_check` says ok;
  - every saved board is one the game wrote: its arrays hold one entry per cube of the shown rows,
    no cube has more power left than it started with or less than none, and a row is under a lock
    as a whole, below every open row;
  - no upgrade level and no level is below what the last acknowledged purchase left, and the coins
    are not below it either unless the store shows a later purchase (an acknowledged purchase is a
    `press` of an upgrade or a `tap lock` whose reply came back with the purchase in the driver's
    `prefs`; the store itself must hold it by then, and what it holds is the floor).

The next trial then starts on what the kill left. The commands and the kill moment of a trial
follow from its seed alone; where inside a command the kill lands depends on the machine's speed.
"""

import argparse
import collections
import json
import os
import random
import signal
import sqlite3
import struct
import subprocess
import sys
import tempfile
import time

CUBES = 28  # the cubes of the seven shown rows: one entry each in a board's arrays
ROWS = 7
BOARDS = {
    "endless": ("CubeStartPowers", "CubeCurrentPowers", "LockedCubes"),
    "level": ("CubeStartPowersLevelVersion", "CubeCurrentPowersLevelVersion", None),
}
UPGRADES = ("IncrementBallCount", "IncrementBallDamage", "IncrementIncome")
LEVEL_KEYS = ("Level", "BallCountLevel", "BallDamageLevel", "IncomeLevel")
FLOOR_KEYS = LEVEL_KEYS + ("Collectable", "LockedCubes", "TotalRowNumber", "TotalRowNumberLevelVersion")
# What the command in flight at a kill was doing.
KILL_MOMENTS = {"press StartGame": "turns", "press IncrementBallCount": "purchases",
                "press IncrementBallDamage": "purchases", "press IncrementIncome": "purchases",
                "tap lock": "lock openings", "press LoadNextLevel": "level loads",
                "advance": "time passing", "set-pref": "driver writes"}
LOCKED_ROWS = (5, 6)
# The cubes each lock of a row covers, by their place in the row, and the locks of row 6 above
# each lock of row 7.
LOCK_GROUPS = {5: ((0, 1, 2), (3, 4, 5)), 6: ((0, 1), (2, 3), (4, 5, 6))}
UPPER_LOCKS = ((0,), (0, 1), (1,))
MODES = {
    "level": {"use_level_based_gameplay": True},
    "endless": {"use_level_based_gameplay": False},
    "endless-free-rows": {"use_level_based_gameplay": False, "use_free_rows": True},
}


class TrialFailed(Exception):
    pass


class Game:
    """One run of the binary on the data folder, spoken to line by line."""

    def __init__(self, binary, data, remote, seed, log):
        self.process = subprocess.Popen(
            [binary, "--headless", "--seed", str(seed), "--data-dir", data,
             "--remote-config", remote, "--script", "-"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=log, text=True, bufsize=1)

    def send(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()

    def reply(self):
        line = self.process.stdout.readline()
        if not line:
            raise TrialFailed("the game ended without a reply (exit %s)" % self.process.wait())
        return json.loads(line)

    def ask(self, line):
        self.send(line)
        return self.reply()

    def prefs(self):
        return {key: entry["value"] for key, entry in self.ask("prefs")["prefs"].items()}

    def kill(self):
        self.process.send_signal(signal.SIGKILL)
        self.process.wait()
        self.process.stdin.close()
        self.process.stdout.close()


def read_store(path):
    """Every key of the store as the game would read it, straight from the file."""
    values = {}
    if not os.path.exists(path):
        return values  # killed before the store was first made
    db = sqlite3.connect(path)
    try:
        made = db.execute("SELECT count(*) FROM sqlite_master WHERE name = 'prefs'").fetchone()[0]
        rows = db.execute("SELECT key, type, value FROM prefs").fetchall() if made else []
    finally:
        db.close()
    for key, kind, value in rows:
        if kind == "ints":
            values[key] = list(struct.unpack("<%di" % (len(value) // 4), value))
        elif kind == "bools":
            values[key] = [byte == 1 for byte in value]
        elif kind == "float":
            values[key] = struct.unpack("<f", struct.pack("<I", value))[0]
        else:
            values[key] = value
    return values


def check_integrity(path):
    if not os.path.exists(path):
        return  # the shell would make an empty one
    verdict = subprocess.run(["sqlite3", path, "PRAGMA integrity_check"],
                             capture_output=True, text=True)
    if verdict.returncode != 0 or verdict.stdout.strip() != "ok":
        raise TrialFailed("integrity check: %s%s" % (verdict.stdout.strip(), verdict.stderr.strip()))


def check_board(values, name):
    start_key, current_key, locked_key = BOARDS[name]
    if start_key not in values:
        return  # a store killed before its first save of this board
    start, current = values[start_key], values[current_key]
    locked = values.get(locked_key) if locked_key else None
    for key, array in ((start_key, start), (current_key, current), (locked_key, locked)):
        if array is not None and len(array) != CUBES:
            raise TrialFailed("%s holds %d entries, not %d" % (key, len(array), CUBES))
    for index in range(CUBES):
        if not 0 <= current[index] <= start[index]:
            raise TrialFailed("%s board: cube %d has %d of %d power left"
                              % (name, index, current[index], start[index]))
    if locked is None:
        return
    # Rows 6 and 7 (indices 5 and 6) carry the locks, each lock over a group of neighbouring
    # cubes that it opens together; a lock of row 7 can be bought only once a lock of row 6 above
    # it is open.
    for index in range(LOCKED_ROWS[0] * (LOCKED_ROWS[0] + 1) // 2):
        if locked[index]:
            raise TrialFailed("cube %d is under a lock, above the rows that have locks" % index)
    groups = {}
    for row, row_groups in LOCK_GROUPS.items():
        first = row * (row + 1) // 2
        for number, columns in enumerate(row_groups):
            flags = {locked[first + column] for column in columns}
            if len(flags) != 1:
                raise TrialFailed("the lock %d of row %d covers cubes of which only some are locked: %s"
                                  % (number, row + 1, [locked[first + c] for c in columns]))
            groups[row, number] = flags.pop()
    for number, above in enumerate(UPPER_LOCKS):
        if not groups[6, number] and all(groups[5, upper] for upper in above):
            raise TrialFailed("the lock %d of row 7 is open under closed locks of row 6" % number)


def purchase_landed(values, floor):
    """Whether the store shows a purchase made after the floor: an upgrade a level higher (the
    player's, or the one a completed level buys by itself), or a lock opened."""
    if any(values.get(key, 0) > floor.get(key, 0) for key in LEVEL_KEYS[1:]):
        return True
    before, now = floor.get("LockedCubes"), values.get("LockedCubes")
    return bool(before and now and any(b and not n for b, n in zip(before, now)))


def check_floor(values, floor):
    for key in LEVEL_KEYS:
        if key in floor and values.get(key, 0) < floor[key]:
            raise TrialFailed("%s fell to %s below the acknowledged %s" % (key, values.get(key), floor[key]))
    if not purchase_landed(values, floor) and values.get("Collectable", 0) < floor.get("Collectable", 0):
        raise TrialFailed("coins fell to %s below the acknowledged %s"
                          % (values.get("Collectable"), floor["Collectable"]))


def pressable(state):
    return {button["operation"] for button in state.get("buttons", [])}


def play_a_turn(game):
    """From wherever the game stands to a turn played to its end; the start of every trial."""
    for _ in range(8):
        state = game.ask("state")
        buttons = pressable(state)
        # The cards that may stand between a start and the next turn: the leaderboard tutorial
        # (followed to its replay and back), an offer or a bonus wheel (declined).
        if "TutorialFirstPartCompleted" in buttons:
            for step in ("TutorialFirstPartCompleted", "TutorialSecondPartCompleted",
                         "CloseLeaderboardGameplay", "CloseLeaderboardPanel"):
                game.ask("press " + step)
                game.ask("frames 2")
        elif "RejectPopupDeal" in buttons:
            game.ask("press RejectPopupDeal")
        elif "CloseSpinPanel" in buttons:
            game.ask("press CloseSpinPanel")
        elif "LoadNextLevel" in buttons:
            game.ask("press LoadNextLevel")
            game.ask("until idle within 30")
        elif "StartGame" in buttons:
            if not game.ask("press StartGame")["ok"]:
                raise TrialFailed("play could not be pressed")
            # The turn is over once the play button is back, whatever card shows over it.
            ended = game.ask("until panel playButton within 40")
            if not ended["ok"]:
                ended = game.ask("until panel levelCompletedPanel within 1")
            if not ended["ok"]:
                raise TrialFailed("the turn did not end: %s" % ended.get("error"))
            return
        else:
            game.ask("until idle within 30")
    raise TrialFailed("the game never offered play: %s" % sorted(buttons))


def actions_for(rng, count):
    """The trial's plan: what to do, in order; the game's state decides which can be done."""
    kinds = ["turn", "turn", "buy", "buy", "lock", "next", "advance", "coins"]
    return [rng.choice(kinds) for _ in range(count)]


def command_for(kind, rng, state, game):
    """The driver line for one planned action in this state, or None when it cannot be done."""
    buttons = pressable(state)
    if kind == "turn" and "StartGame" in buttons:
        return "press StartGame"
    if kind == "buy":
        upgrades = [operation for operation in UPGRADES if operation in buttons]
        return "press " + rng.choice(upgrades) if upgrades else None
    if kind == "lock":
        locks = [lock for lock in state.get("locks", []) if lock.get("shown") and lock.get("buyable")]
        if locks:
            lock = rng.choice(locks)
            return "tap lock %d %d" % (lock["row"], lock["index"])
        return None
    if kind == "next" and "LoadNextLevel" in buttons:
        return "press LoadNextLevel"
    if kind == "advance":
        return "advance %.2f" % rng.uniform(0.05, 3.0)
    if kind == "coins" and "StartGame" in buttons:
        # Coins to spend, so that purchases and lock openings come often. Only ever more, so that
        # a kill during the write leaves the balance at or above the floor either way; a set-pref
        # is saved before its reply, like a purchase.
        coins = game.prefs().get("Collectable", 0)
        return "set-pref Collectable int %d" % min(coins + rng.randint(2000, 200000), 2**31 - 1)
    return None


def run_trial(args, trial, work, stats, floors):
    seed = args.seed * 1000003 + trial
    rng = random.Random(seed)
    mode = rng.choice(sorted(MODES))
    # One data folder per play mode: a board is never played in another mode than its own.
    data = os.path.join(work, mode)
    os.makedirs(data, exist_ok=True)
    floor = floors.setdefault(mode, {})
    remote = os.path.join(work, "remote-%s.json" % mode)
    with open(remote, "w") as out:
        json.dump(MODES[mode], out)
    store = os.path.join(data, "prefs.sqlite")
    plan = actions_for(rng, rng.randint(1, 12))
    kill_at = rng.randrange(len(plan) + 1)  # the kill comes while this action runs
    delay = rng.choice([0.0, rng.uniform(0, 0.004), rng.uniform(0, 0.05), rng.uniform(0, 1.5)])
    # Some kills land while the game starts: the store opens, the saved state is upgraded and
    # mended, and the first level scene loads.
    kill_at_start = rng.random() < 0.1
    with open(os.path.join(work, "game.log"), "w") as log:
        game = Game(args.binary, data, remote, seed % 2**32, log)
        try:
            if kill_at_start:
                game.send("start")
                plan = []
                killed_during = "start-up"
            else:
                game.ask("start")
                play_a_turn(game)
                stats["turns checked"] += 1
                killed_during = "rest"
            for step, kind in enumerate(plan):
                state = game.ask("state")
                command = command_for(kind, rng, state, game)
                if command is None:
                    continue
                if step == kill_at:
                    game.send(command)
                    killed_during = KILL_MOMENTS[command.split()[0] + " " + command.split()[1]
                                                 if command.startswith(("press", "tap")) else command.split()[0]]
                    break
                if command == "press StartGame":
                    game.ask(command)
                    game.send("until panel playButton within 40")
                    if step + 1 == kill_at:  # killed during the turn
                        killed_during = "turns"
                        break
                    game.reply()
                    continue
                acknowledges = command.startswith(("press Increment", "tap lock", "set-pref"))
                before = game.prefs() if acknowledges else None
                reply = game.ask(command)
                if not acknowledges or not reply["ok"]:
                    continue
                after = game.prefs()
                # A lock bought shows as coins paid: a turn's growth may put its rows back under
                # locks before the kill, so the store alone cannot always tell it was bought.
                paid = after.get("Collectable", 0) < before.get("Collectable", 0)
                if not (command.startswith("set-pref") or paid or any(
                        after.get(k, 0) > before.get(k, 0) for k in LEVEL_KEYS)):
                    continue
                # The game is waiting for the next line: the store holds exactly what was saved.
                # Coins still landing from the last turn's flights may sit in memory only.
                saved = read_store(store)
                for key in LEVEL_KEYS:
                    if saved.get(key, 0) != after.get(key, 0):
                        raise TrialFailed("%s answered, but the store holds %s %s, not %s"
                                          % (command, key, saved.get(key), after.get(key)))
                floor.clear()
                floor.update({k: saved[k] for k in FLOOR_KEYS if k in saved})
                stats["acknowledged saves"] += 1
            time.sleep(delay)
        finally:
            game.kill()
    stats["kills"] += 1
    stats["kills during " + killed_during] += 1
    check_integrity(store)
    values = read_store(store)
    for board in BOARDS:
        check_board(values, board)
    check_floor(values, floor)
    stats["stores checked"] += 1
    for key in ("TotalRowNumber", "TotalRowNumberLevelVersion"):
        if values.get(key, 0) > floor.get(key, values.get(key, 0)):
            stats["growths kept"] += 1
    if values.get("Level", 0) > floor.get("Level", values.get("Level", 0)):
        stats["levels kept"] += 1
    # What the kill left is what the next trial starts from.
    floor.clear()
    floor.update({k: values[k] for k in FLOOR_KEYS if k in values})
    return mode


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("trials", type=int)
    parser.add_argument("--binary", required=True)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="pyramid-torture.", dir=os.environ.get("TORTURE_DIR"))
    stats = collections.Counter()
    modes = {}
    floors = {}
    started = time.monotonic()
    for trial in range(args.trials):
        try:
            mode = run_trial(args, trial, work, stats, floors)
        except TrialFailed as failure:
            print("torture: trial %d (seed %d) failed: %s" % (trial, args.seed, failure), file=sys.stderr)
            print("torture: the data folder and the game's log are kept in %s" % work, file=sys.stderr)
            return 1
        stats["trials"] += 1
        modes[mode] = modes.get(mode, 0) + 1
        if (trial + 1) % 100 == 0:
            print("torture: %d trials, %.0f s" % (trial + 1, time.monotonic() - started), flush=True)
    print("torture: passed in %.0f s: %s" % (time.monotonic() - started,
                                            ", ".join("%s %d" % item for item in sorted(stats.items()))))
    for mode in sorted(modes):
        values = read_store(os.path.join(work, mode, "prefs.sqlite"))
        print("torture: %s: %d trials; the store ends at level %s, %s coins, upgrades %s, rows %s"
              % (mode, modes[mode], values.get("Level"), values.get("Collectable"),
                 [values.get(k) for k in LEVEL_KEYS[1:]],
                 values.get("TotalRowNumberLevelVersion" if mode == "level" else "TotalRowNumber")))
    subprocess.run(["rm", "-rf", work])
    return 0


if __name__ == "__main__":
    sys.exit(main())
