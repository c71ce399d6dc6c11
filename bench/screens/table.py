#!/usr/bin/env python3
"""Runs screens_bench and prints its rows as a Markdown table of median / p99 frame times in ms:
each screen at 540x960 and 1080x1920, before (features:0, the renderer's work-saving features off) and
after (features:1, all on).

    LP_NUM_THREADS=2 taskset -c 2,3 bench/screens/table.py [--bench PATH] [benchmark options...]

Options other than --bench go to screens_bench (e.g. --benchmark_filter=Carving). The program is
looked for beside the build's bench folder unless --bench names it; its JSON goes to a temporary file,
so what it prints on the way does not matter. Below the table: the share of frames drawn, the render
scale and the multisampling of each row, and which rows failed.
"""

import json
import os
import subprocess
import sys
import tempfile

SCREENS = [
    ("Carving", "carving"),
    ("Showcase", "showcase, turning the piece"),
    ("LatheMenu", "lathe menu"),
    ("PuzzleBoard", "puzzle 25x25 painting"),
    ("LevelMenu", "level menu scrolling"),
]
SIZES = [(540, 960), (1080, 1920)]


def find_bench(args):
    if "--bench" in args:
        i = args.index("--bench")
        path = args[i + 1]
        del args[i : i + 2]
        return path
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(os.path.dirname(here))
    for preset in ("release", "dev"):
        path = os.path.join(root, "build", preset, "bench", "screens_bench")
        if os.path.exists(path):
            return path
    sys.exit("table.py: no screens_bench built (cmake --build build/release --target screens_bench)")


def parse_name(name):
    """'Carving/w:540/h:960/features:0/iterations:300/manual_time' -> ('Carving', 540, 960, 0)."""
    parts = name.split("/")
    fields = dict(p.split(":", 1) for p in parts[1:] if ":" in p)
    return parts[0], int(fields["w"]), int(fields["h"]), int(fields["features"])


def main():
    args = sys.argv[1:]
    bench = find_bench(args)
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "screens.json")
        run = subprocess.run(
            [bench, "--benchmark_format=json", f"--benchmark_out={out}", "--benchmark_out_format=json"] + args,
            stdout=subprocess.DEVNULL,
        )
        if not os.path.exists(out):
            sys.exit(f"table.py: {bench} wrote no results (exit status {run.returncode})")
        with open(out) as f:
            report = json.load(f)

    rows = {}
    failed = []
    for b in report.get("benchmarks", []):
        if b.get("run_type", "iteration") != "iteration":
            continue
        key = parse_name(b["run_name"] if "run_name" in b else b["name"])
        if b.get("error_occurred"):
            failed.append(f"{b['name']}: {b.get('error_message', '')}")
            continue
        rows[key] = b

    def cell(screen, w, h, features):
        b = rows.get((screen, w, h, features))
        if b is None or "median_ms" not in b:
            return "-"
        return f"{b['median_ms']:.1f} / {b['p99_ms']:.1f}"

    ctx = report.get("context", {})
    print(f"screens_bench, {ctx.get('date', '')}, LP_NUM_THREADS={os.environ.get('LP_NUM_THREADS', '(unset)')}; "
          "median / p99 frame time in ms; before = features off, after = features on")
    print()
    print("| screen | 540x960 before | 540x960 after | 1080x1920 before | 1080x1920 after |")
    print("|---|---|---|---|---|")
    for screen, label in SCREENS:
        if not any(k[0] == screen for k in rows):
            continue
        cells = [cell(screen, w, h, f) for (w, h) in SIZES for f in (0, 1)]
        print(f"| {label} | " + " | ".join(cells) + " |")
    print()
    print("| row | drawn | scale | msaa |")
    print("|---|---|---|---|")
    for screen, _ in SCREENS:
        for (w, h) in SIZES:
            for f in (0, 1):
                b = rows.get((screen, w, h, f))
                if b is None:
                    continue
                print(f"| {screen} {w}x{h} features:{f} | {b.get('drawn_fraction', 1.0):.2f} | "
                      f"{b.get('scale', 0):.2f} | {int(b.get('msaa', 0))} |")
    for line in failed:
        print(f"\nfailed: {line}")
    return 1 if failed or run.returncode != 0 else 0


if __name__ == "__main__":
    sys.exit(main())
