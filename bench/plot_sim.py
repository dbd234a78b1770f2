#!/usr/bin/python3
"""Plots the cost per frame against the number of fighters from sim_bench's CSV: the simulation
alone (SimulationFight) and the whole frame work with the picture drawn (FrameWorkFight, wall
time and the main thread's CPU time), each
with the straight line through its first and last point and the target for comparison. With
--benchmark_repetitions the medians are plotted.

  build/release/bench/sim_bench --benchmark_repetitions=3 --benchmark_format=csv > /tmp/sim.csv
  bench/plot_sim.py /tmp/sim.csv docs/plots/sim-cost.png      # needs python3-matplotlib
"""
import csv
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def series(rows, name, column="real_time"):
    """(fighters, ms) of one benchmark, medians when the run repeated."""
    mine = [r for r in rows if r["name"].startswith(name + "/")]
    medians = [r for r in mine if r["name"].endswith("_median")]
    chosen = medians or [r for r in mine if not r["name"].rsplit("_", 1)[-1] in ("mean", "stddev", "cv")]
    points = {}
    for row in chosen:
        if not row.get("fighters"):
            continue
        n = int(float(row["fighters"]))
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0}[row["time_unit"]]
        points.setdefault(n, float(row[column]) * scale)
    pairs = sorted(points.items())
    return [p[0] for p in pairs], [p[1] for p in pairs]


def panel(ax, fighters, ms, title, ylabel, target, target_label, cpu=None):
    if not fighters:
        ax.set_title(title + " (not measured)")
        return
    slope = (ms[-1] - ms[0]) / max(1, fighters[-1] - fighters[0])
    ax.plot(fighters, ms, "o-", color="#e07a1f", label="measured (sim_bench)")
    ax.plot([fighters[0], fighters[-1]], [ms[0], ms[-1]], "--", color="#555577",
            label=f"linear: {slope * 1000:.1f} µs per fighter")
    if cpu and cpu[0]:
        ax.plot(cpu[0], cpu[1], "s-", color="#3a7d44", label="main thread's CPU time (the rest is llvmpipe's threads)")
    ax.axhline(target, color="#aa3333", linewidth=0.8, label=target_label)
    for n, v in zip(fighters, ms):
        ax.annotate(f"{v:.3g} ms", (n, v), textcoords="offset points", xytext=(4, -12), fontsize=8)
    ax.set_xlabel("fighters in the fight (plus ten crates)")
    ax.set_ylabel(ylabel)
    ax.set_title(title)
    ax.set_xlim(0, fighters[-1] * 1.08)
    ax.set_ylim(0, max(max(ms), target) * 1.15)
    ax.grid(True, alpha=0.3)
    ax.legend(loc="upper left", fontsize=8)


def main(source, target):
    with open(source, newline="") as f:
        lines = [line for line in f if line.startswith("name") or line.startswith('"')]
    rows = list(csv.DictReader(lines))
    fig, (sim, frame) = plt.subplots(1, 2, figsize=(11, 4.0), dpi=100)
    panel(sim, *series(rows, "SimulationFight"), "Simulation against the size of the fight",
          "simulation per frame (ms)", 0.5, "budget for a level: 0.5 ms")
    panel(frame, *series(rows, "FrameWorkFight"), "Frame work (simulation + drawing, 1280x720)",
          "frame work per frame (ms, wall)", 8.0, "target with 20 fighters: 8 ms",
          cpu=series(rows, "FrameWorkFight", "cpu_time"))
    fig.tight_layout()
    fig.savefig(target)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
