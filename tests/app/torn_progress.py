#!/usr/bin/env python3
"""A won campaign level killed with SIGKILL at many points never leaves torn progress.

The real executable plays a scripted win headless (level 3 in arena 1) on saved progress of
level 3 next and level 3 unlocked. The win stores both keys, "CURRENTLEVEL" and "LASTLEVEL",
in one write at the end of the frame that decided the round. Every run here is killed:
after a random time (so after a random number of frames), at a sweep of times around the
moment the file changes, and right after the file is seen to change. Whatever the moment,
the preference file must load and hold the old progress (2, 2) or the new (3, 3), never one
key without the other. Both outcomes must be seen, or the kills missed the write.

Arguments: ragtag content script
"""
import concurrent.futures
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ragtag, content, script = sys.argv[1:4]
OLD, NEW = (2, 2), (3, 3)
SECRET_KEYS = ["Bocil", "Cowboy", "Louver", "Bomby", "Bakso"]


def fail(message):
    print(f"torn_progress: {message}")
    sys.exit(1)


def seed_data(folder):
    """Saved progress before the win, with every key the start-up would add, so the only write
    of a run is the win's."""
    os.makedirs(folder, exist_ok=True)
    values = {"CURRENTLEVEL": {"int": OLD[0]}, "LASTLEVEL": {"int": OLD[1]}}
    values.update({key: {"int": 0} for key in SECRET_KEYS})
    with open(os.path.join(folder, "prefs.json"), "w") as out:
        json.dump({"version": 1, "values": values}, out)


def progress(folder):
    """The (CURRENTLEVEL, LASTLEVEL) pair the file holds; fails on a file the game could not load."""
    path = os.path.join(folder, "prefs.json")
    try:
        with open(path) as source:
            values = json.load(source)["values"]
        return values["CURRENTLEVEL"]["int"], values["LASTLEVEL"]["int"]
    except (OSError, ValueError, KeyError, TypeError) as error:
        fail(f"{folder}: the preference file cannot be loaded ({error!r})")


def start(folder):
    return subprocess.Popen(
        [ragtag, "--headless", "--content", content, "--data-dir", folder, "--scene", "arena1",
         "--level", "3", "--seed", "7", "--script", script],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def file_id(folder):
    try:
        info = os.stat(os.path.join(folder, "prefs.json"))
        return info.st_ino, info.st_mtime_ns
    except FileNotFoundError:
        return None


def run_killed(folder, delay=None, after_change=None):
    """One run, killed `delay` seconds after its start, or `after_change` seconds after the
    preference file was first replaced. Returns the progress left behind."""
    seed_data(folder)
    before = file_id(folder)
    game = start(folder)
    began = time.monotonic()
    if delay is not None:
        time.sleep(delay)
    else:
        # Busy polling: a replaced file shows a new inode at once.
        while file_id(folder) == before and game.poll() is None and time.monotonic() - began < 20:
            pass
        if after_change:
            time.sleep(after_change)
    game.send_signal(signal.SIGKILL)
    game.wait()
    return progress(folder)


def main():
    work = tempfile.mkdtemp()
    try:
        # The whole run once: the win must be there to be torn, and it shows when the file changes.
        reference = os.path.join(work, "reference")
        seed_data(reference)
        before = file_id(reference)
        began = time.monotonic()
        game = start(reference)
        written_at = None
        while game.poll() is None:
            if written_at is None and file_id(reference) != before:
                written_at = time.monotonic() - began
        duration = time.monotonic() - began
        if game.returncode != 0:
            fail(f"the scripted win exited {game.returncode}")
        if progress(reference) != NEW:
            fail(f"the scripted win left {progress(reference)}, expected {NEW}")
        if written_at is None:
            written_at = duration
        print(f"torn_progress: a whole run takes {duration:.2f} s, its win is saved at {written_at:.3f} s")

        seed = int(os.environ.get("TORN_PROGRESS_SEED", random.randrange(1 << 30)))
        pick = random.Random(seed)
        kills = []
        kills += [{"delay": pick.uniform(0.0, duration * 1.1)} for _ in range(24)]
        kills += [{"delay": max(0.0, written_at + step * 0.003)} for step in range(-6, 6)]
        kills += [{"after_change": wait} for wait in (0, 0, 0, 0, 0, 0, 1e-5, 5e-5, 1e-4, 5e-4, 1e-3, 5e-3)]

        seen = {}
        with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
            runs = {pool.submit(run_killed, os.path.join(work, f"run{i}"), **kill): kill
                    for i, kill in enumerate(kills)}
            for done in concurrent.futures.as_completed(runs):
                left = done.result()
                if left not in (OLD, NEW):
                    fail(f"killed at {runs[done]} (seed {seed}): torn progress {left}, "
                         f"CURRENTLEVEL and LASTLEVEL must be {OLD} or {NEW}")
                seen[left] = seen.get(left, 0) + 1
        print(f"torn_progress: {len(kills)} kills (seed {seed}): old progress {seen.get(OLD, 0)}, "
              f"new {seen.get(NEW, 0)}")
        if OLD not in seen or NEW not in seen:
            fail("the kills never fell on both sides of the win's write")
        print("torn_progress: ok")
    finally:
        shutil.rmtree(work, ignore_errors=True)


main()
