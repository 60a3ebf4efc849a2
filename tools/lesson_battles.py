#!/usr/bin/env python3
"""Plays the battle that opens each later lesson of the tutorial, at each window size, and looks at it at a few
moments: a new role led up to the lesson (`lead`) fights the stage whose win starts it, from the campaign's map.

    lesson_battles.py [--build build/release] [--sizes 960x640,1280x720,2400x1080] [--moments 2,5,8,11]
                      [--statuses 6,7,...] [--jobs 6] [--shots DIR]

The later lessons are those after the first chapter's: the four that follow it and each that opens a feature. A run
fails when a step cannot be taken or a look finds a fault; it prints each failed run's faults, and at the end a table
of the lessons by size, and exits non-zero when a run failed. With --shots each look's picture is kept there, named
after the lesson, the size and the moment."""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SIZES = "960x640,1280x720,2400x1080"
MOMENTS = "2,5,8,11"
PLAIN_STAGE = "Vượt ải"  # the name of a lesson that opens no feature
FIRST_LATER = 6  # the first lesson after the first chapter's
FOLLOWING_THE_FIRST_CHAPTER = range(FIRST_LATER, 10)


def later_lessons(build):
    """The later lessons and the stage whose win starts each."""
    rules = json.loads((build / "generated/xml/guide_xml.json").read_text())["guide_data"]
    return {status: rule["start_value"] for status, rule in enumerate(rules, 1)
            if status in FOLLOWING_THE_FIRST_CHAPTER or (status > FIRST_LATER and rule["guide_name"] != PLAIN_STAGE)}


def chapters(build):
    """The chapter of each stage of the campaign."""
    stages = json.loads((build / "generated/xml/level_xml.json").read_text())["level_list"]
    return {int(stage): int(chapter) for chapter, its in stages.items() for stage in its}


def script(status, stage, chapter_of, moments):
    # The map opens at the chapter of the last stage won: a stage that opens the next is a page on.
    turn = ["tap next_bt"] if chapter_of[stage] != chapter_of.get(stage - 1) else []
    steps = ["login", f"lead {status}", f"jump 5 {stage}", "wait 1", *turn, f"tap button_level_{stage}",
             "tap button_fight_ready", "tap button_fight"]
    waited = 0
    for moment in moments:
        steps += [f"wait {moment - waited}", f"look lesson{status}_{moment}s"]
        waited = moment
    return "\n".join(steps) + "\n"


def play(build, status, stage, chapter_of, size, moments, shots):
    environment = dict(os.environ)
    if shots:
        environment["SHOTS"] = str(Path(shots) / size)
        Path(environment["SHOTS"]).mkdir(parents=True, exist_ok=True)
    run = subprocess.run([str(build / "drive"), "--account", "new", "--tutorial", "--size", size],
                         input=script(status, stage, chapter_of, moments), text=True, capture_output=True, env=environment,
                         timeout=900)
    return status, size, run.returncode == 0, (run.stdout + run.stderr).strip()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build/release")
    parser.add_argument("--sizes", default=SIZES)
    parser.add_argument("--moments", default=MOMENTS)
    parser.add_argument("--statuses", default="")
    parser.add_argument("--jobs", type=int, default=6)
    parser.add_argument("--shots", default="")
    options = parser.parse_args()
    build = (ROOT / options.build).resolve()
    lessons, chapter_of = later_lessons(build), chapters(build)
    if options.statuses:
        wanted = {int(each) for each in options.statuses.split(",")}
        lessons = {status: stage for status, stage in lessons.items() if status in wanted}
    sizes = options.sizes.split(",")
    moments = [float(each) if "." in each else int(each) for each in options.moments.split(",")]
    passed = {}
    with concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
        runs = [pool.submit(play, build, status, stage, chapter_of, size, moments, options.shots)
                for status, stage in lessons.items() for size in sizes]
        for done in concurrent.futures.as_completed(runs):
            status, size, ok, output = done.result()
            passed[status, size] = ok
            if not ok:
                print(f"lesson {status} at {size}:\n{output}\n", flush=True)
    print("lesson  stage  " + "  ".join(f"{size:>9}" for size in sizes))
    for status, stage in lessons.items():
        cells = ("pass" if passed[status, size] else "FAIL" for size in sizes)
        print(f"{status:>6}  {stage:>5}  " + "  ".join(f"{cell:>9}" for cell in cells))
    failed = sum(not ok for ok in passed.values())
    print(f"{len(passed) - failed} of {len(passed)} runs pass")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
