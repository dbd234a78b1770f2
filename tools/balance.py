#!/usr/bin/python3
"""The balance report: the self-playing player over every level and difficulty.

Runs `citrus-brawl --headless --bot --until-end` for each level x difficulty x seed (a few
processes at a time, each with a fresh saved progress), then writes the table to docs/balance.md
and draws the curves to docs/plots/balance.png.

    tools/balance.py                          # every level, four difficulties, 3 seeds each
    tools/balance.py --levels 1-3 --seeds 5   # a few levels, more seeds
    tools/balance.py --binary build/ci/src/citrus-brawl --jobs 2

The plot needs Debian's python3-matplotlib (hence /usr/bin/python3); without it the table is
still written and the plot is skipped with a message.
"""

import argparse
import concurrent.futures
import json
import os
import pathlib
import statistics
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
DIFFICULTIES = ["easy", "normal", "hard", "insane"]
MAX_JOBS = 4  # the machine is shared: never more processes than this


def parse_levels(text):
    levels = []
    for part in text.split(","):
        if "-" in part:
            first, last = part.split("-")
            levels.extend(range(int(first), int(last) + 1))
        else:
            levels.append(int(part))
    return levels


def default_binary():
    for build in ("release", "ci", "debug"):
        candidate = ROOT / "build" / build / "src" / "citrus-brawl"
        if candidate.exists():
            return candidate
    return ROOT / "build" / "release" / "src" / "citrus-brawl"


def existing_levels(content):
    levels = []
    for n in range(1, 25):
        if (content / "Levels" / f"Level{n}.json").exists():
            levels.append(n)
    return levels


def run_one(binary, level, difficulty, seed, fighter, content_dir=None):
    """One bot run to the level's end; its report as a dict (outcome "error" when it failed)."""
    with tempfile.TemporaryDirectory(prefix="citrus-balance-") as scratch:
        report = pathlib.Path(scratch) / "report.json"
        command = [str(binary), "--headless", "--bot", "--until-end", "--level", str(level),
                   "--difficulty", difficulty, "--seed", str(seed), "--report", str(report),
                   "--data-dir", str(pathlib.Path(scratch) / "data"), "--log-level", "error"]
        if fighter is not None:
            command += ["--fighter", str(fighter)]
        if content_dir is not None:
            command += ["--content-dir", str(content_dir)]
        done = subprocess.run(command, capture_output=True, text=True)
        if done.returncode != 0 or not report.exists():
            return {"level": level, "difficulty": difficulty, "seed": seed, "outcome": "error",
                    "message": (done.stderr or done.stdout).strip()[-300:]}
        result = json.loads(report.read_text())
        result["seed"] = seed
        return result


def mean(values):
    return statistics.fmean(values) if values else 0.0


def summarise(runs):
    """Per (level, difficulty): counts and means."""
    cells = {}
    for run in runs:
        cells.setdefault((run["level"], run["difficulty"]), []).append(run)
    table = {}
    for key, group in sorted(cells.items(), key=lambda kv: (kv[0][0], DIFFICULTIES.index(kv[0][1]))):
        outcomes = [r["outcome"] for r in group]
        played = [r for r in group if r["outcome"] != "error"]
        table[key] = {
            "runs": len(group),
            "completed": outcomes.count("completed"),
            "gameover": outcomes.count("gameover"),
            "timeout": outcomes.count("timeout"),
            "error": outcomes.count("error"),
            "win_rate": outcomes.count("completed") / len(group),
            "game_seconds": mean([r["game_seconds"] for r in played]),
            "won_seconds": mean([r["game_seconds"] for r in played if r["outcome"] == "completed"]),
            "oranges": mean([r.get("oranges_collected", 0) for r in played]),
            "damage_taken": mean([r["damage_taken"] for r in played]),
            "defeated_share": mean([r["enemies_defeated"] / max(1, r["enemies_created"]) for r in played]),
        }
    return table


def trend(xs, ys):
    """The least-squares slope of ys over xs (0 for fewer than two points)."""
    if len(xs) < 2:
        return 0.0
    mx, my = mean(xs), mean(ys)
    den = sum((x - mx) ** 2 for x in xs)
    return sum((x - mx) * (y - my) for x, y in zip(xs, ys)) / den if den else 0.0


def curve_checks(table, levels):
    """The curve the city is meant to have, checked on the table; (text, passed) lines."""
    checks = []
    easy_losses = [lv for lv in levels if (lv, "easy") in table and table[(lv, "easy")]["win_rate"] < 1]
    checks.append(("Easy is won by the bot on every level" +
                   (f" (not on level {', '.join(map(str, easy_losses))})" if easy_losses else ""), not easy_losses))
    stuck = [f"{lv} {d}" for (lv, d), c in table.items() if c["timeout"] or c["error"]]
    checks.append(("every run ends completed or game over" +
                   (f" (timeouts or errors: {', '.join(stuck)})" if stuck else ""), not stuck))
    # A lost run ends early, so the time a level takes is measured on the runs that won it.
    for metric, name in (("won_seconds", "game time of a won run"), ("damage_taken", "damage taken")):
        for d in DIFFICULTIES:
            xs = [lv for lv in levels if (lv, d) in table and (metric != "won_seconds" or table[(lv, d)]["completed"])]
            slope = trend(xs, [table[(lv, d)][metric] for lv in xs])
            checks.append((f"{name} grows with the level on {d} (slope {slope:+.2f} per level)", slope > 0))
        by_difficulty = [mean([table[(lv, d)][metric] for lv in levels if (lv, d) in table and
                               (metric != "won_seconds" or table[(lv, d)]["completed"])]) for d in DIFFICULTIES]
        rising = all(a <= b for a, b in zip(by_difficulty, by_difficulty[1:]))
        checks.append((f"{name} grows with the difficulty (means " +
                       ", ".join(f"{v:.1f}" for v in by_difficulty) + ")", rising))
    hardest = [table[(lv, "insane")]["win_rate"] for lv in levels if (lv, "insane") in table]
    checks.append((f"Insane is really hard (the bot wins {mean(hardest) * 100:.0f} % of its runs)",
                   bool(hardest) and mean(hardest) < 0.5))
    return checks


def write_markdown(path, table, levels, seeds, command, checks, fighter):
    lines = [
        "# Balance: the self-playing player over the city",
        "",
        "Every level on every difficulty, played to its end by the bot (`docs/bot.md`) from a fresh",
        f"saved progress (no upgrades), {seeds} seeds each" + (f", fighter {fighter}" if fighter is not None else
                                                                 ", the default fighter") + ". Written by",
        "",
        "```sh",
        command,
        "```",
        "",
        "![Win rate, game time, damage taken and oranges by level and difficulty](plots/balance.png)",
        "",
        "## The curve",
        "",
    ]
    for text, passed in checks:
        lines.append(f"- {'yes' if passed else '**no**'}: {text}")
    lines += [
        "",
        "## The table",
        "",
        "Means over the seeds. *Won* is the share of runs completed; *game s* the game seconds to the",
        "end (win or game over), *won s* those of the won runs; *oranges* those picked up; *damage* the health lost (all blows,",
        "crates included); *beaten* the share of the level's enemies defeated.",
        "",
        "| level | difficulty | runs | won | game over | timeout | game s | won s | oranges | damage | beaten |",
        "|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|",
    ]
    for (level, difficulty), c in table.items():
        lines.append(f"| {level} | {difficulty} | {c['runs']} | {c['win_rate'] * 100:.0f} % | {c['gameover']} | "
                     f"{c['timeout'] + c['error']} | {c['game_seconds']:.0f} | "
                     f"{(format(c['won_seconds'], '.0f') if c['completed'] else '–')} | {c['oranges']:.1f} | "
                     f"{c['damage_taken']:.1f} | {c['defeated_share'] * 100:.0f} % |")
    path.write_text("\n".join(lines) + "\n")


def draw_plot(path, table, levels):
    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        print("balance: no matplotlib (apt-get install python3-matplotlib); the plot is skipped", file=sys.stderr)
        return False
    colours = {"easy": "#3a9a3a", "normal": "#2f6fb8", "hard": "#e08a1e", "insane": "#c8322c"}
    panels = [("win_rate", "won (share of runs)", 100), ("game_seconds", "game seconds to the end (won or lost)", 1),
              ("damage_taken", "damage taken", 1), ("oranges", "oranges picked up", 1)]
    figure, axes = plt.subplots(2, 2, figsize=(11, 7), dpi=100)
    for axis, (metric, title, scale) in zip(axes.flat, panels):
        for d in DIFFICULTIES:
            xs = [lv for lv in levels if (lv, d) in table]
            axis.plot(xs, [table[(lv, d)][metric] * scale for lv in xs], marker="o", markersize=3,
                      color=colours[d], label=d)
        axis.set_title(title + (" (%)" if scale == 100 else ""))
        axis.set_xlabel("level")
        axis.grid(alpha=0.3)
        axis.set_xticks(levels if len(levels) <= 12 else levels[::2])
    axes.flat[0].set_ylim(-5, 105)
    axes.flat[0].legend(loc="lower left")
    figure.suptitle("The self-playing player over the city")
    figure.tight_layout()
    path.parent.mkdir(parents=True, exist_ok=True)
    figure.savefig(path)
    return True


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", type=pathlib.Path, default=default_binary())
    parser.add_argument("--levels", help="e.g. 1-24 or 1,5,9 (default: every level the content has)")
    parser.add_argument("--difficulties", default=",".join(DIFFICULTIES))
    parser.add_argument("--seeds", type=int, default=3, help="seeds per level and difficulty (1, 2, ...)")
    parser.add_argument("--fighter", type=int, help="the player's fighter by id (default: the level's own)")
    parser.add_argument("--content-dir", type=pathlib.Path, help="play this content instead of the game's own")
    parser.add_argument("--jobs", type=int, default=MAX_JOBS, help=f"processes at once, at most {MAX_JOBS}")
    parser.add_argument("--markdown", type=pathlib.Path, default=ROOT / "docs" / "balance.md")
    parser.add_argument("--plot", type=pathlib.Path, default=ROOT / "docs" / "plots" / "balance.png")
    parser.add_argument("--runs", type=pathlib.Path, help="also write every run's report here (JSON lines)")
    args = parser.parse_args()

    if not args.binary.exists():
        sys.exit(f"balance: no game binary at {args.binary} (build it, or give --binary)")
    levels = parse_levels(args.levels) if args.levels else existing_levels(args.content_dir or ROOT / "content")
    difficulties = [d.strip() for d in args.difficulties.split(",")]
    for d in difficulties:
        if d not in DIFFICULTIES:
            sys.exit(f"balance: unknown difficulty {d!r}")
    jobs = max(1, min(args.jobs, MAX_JOBS))
    work = [(lv, d, s) for lv in levels for d in difficulties for s in range(1, args.seeds + 1)]

    runs = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        futures = [pool.submit(run_one, args.binary, lv, d, s, args.fighter, args.content_dir) for lv, d, s in work]
        for done, future in enumerate(concurrent.futures.as_completed(futures), 1):
            run = future.result()
            runs.append(run)
            if run["outcome"] in ("error", "timeout"):
                print(f"balance: level {run['level']} {run['difficulty']} seed {run['seed']}: {run['outcome']} "
                      f"{run.get('message', '')}", file=sys.stderr)
            if done % 24 == 0 or done == len(work):
                print(f"balance: {done}/{len(work)} runs", file=sys.stderr)
    runs.sort(key=lambda r: (r["level"], DIFFICULTIES.index(r["difficulty"]), r["seed"]))
    if args.runs:
        args.runs.write_text("".join(json.dumps(r, sort_keys=True) + "\n" for r in runs))

    table = summarise(runs)
    checks = curve_checks(table, levels)
    shown = ["tools/balance.py"]
    if args.levels:
        shown.append(f"--levels {args.levels}")
    if args.seeds != 3:
        shown.append(f"--seeds {args.seeds}")
    if args.fighter is not None:
        shown.append(f"--fighter {args.fighter}")
    write_markdown(args.markdown, table, levels, args.seeds, " ".join(shown), checks, args.fighter)
    draw_plot(args.plot, table, levels)
    for text, passed in checks:
        print(f"{'ok  ' if passed else 'MISS'} {text}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
