#!/usr/bin/python3
"""Plots the simulation cost per frame against the number of fighters from sim_bench's CSV,
with the straight line through the origin and the largest fight for comparison.

  build/release/bench/sim_bench --benchmark_format=csv > /tmp/sim.csv
  bench/plot_sim.py /tmp/sim.csv docs/plots/sim-cost.png      # needs python3-matplotlib
"""
import csv
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def main(source, target):
    fighters, ms = [], []
    with open(source, newline="") as f:
        lines = [line for line in f if line.startswith("name") or line.startswith('"SimulationFight')]
    for row in csv.DictReader(lines):
        # The fighters actually in the fight (the level's first wave joins those the bench adds).
        n = int(float(row["fighters"])) if row.get("fighters") else int(row["name"].split("/")[1])
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0}[row["time_unit"]]
        fighters.append(n)
        ms.append(float(row["real_time"]) * scale)
    pairs = sorted(zip(fighters, ms))
    fighters = [p[0] for p in pairs]
    ms = [p[1] for p in pairs]
    per_fighter = ms[-1] / fighters[-1]
    fig, ax = plt.subplots(figsize=(6.4, 4.0), dpi=100)
    ax.plot(fighters, ms, "o-", color="#e07a1f", label="measured (sim_bench)")
    ax.plot([0, fighters[-1]], [0, ms[-1]], "--", color="#555577",
            label=f"linear: {per_fighter * 1000:.1f} µs per fighter")
    ax.axhline(0.5, color="#aa3333", linewidth=0.8, label="budget for a level: 0.5 ms")
    for n, v in zip(fighters, ms):
        ax.annotate(f"{v:.3f} ms", (n, v), textcoords="offset points", xytext=(4, -12), fontsize=8)
    ax.set_xlabel("fighters in the fight (plus ten crates)")
    ax.set_ylabel("simulation per frame (ms)")
    ax.set_title("Simulation cost against the size of the fight")
    ax.set_xlim(0, fighters[-1] * 1.08)
    ax.set_ylim(0, max(max(ms), 0.5) * 1.15)
    ax.grid(True, alpha=0.3)
    ax.legend(loc="upper left", fontsize=8)
    fig.tight_layout()
    fig.savefig(target)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
