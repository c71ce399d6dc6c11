#!/usr/bin/env python3
"""Writes the public puzzle sets the solver tests and the solver benchmark read.

Run once by hand (it needs Debian's glpk-utils, libgecode-doc and sgt-puzzles); the tests only read
the text files it writes, so they need none of those packages. sgt-pattern hands out new puzzles on
every run, so running it again replaces that set with another.

    python3 tests/puzzle_lab/data/make_fixtures.py

Each output line is one puzzle:

    NAME WxH VERDICT LINE ROWS COLS

VERDICT is "unique" or "multiple"; LINE is "line" when line reasoning alone (one row or column at a
time, no guess) settles every cell and "guess" otherwise. ROWS lists the rows from the top, each as its
runs from left to right joined by '.', rows joined by '/'; COLS the columns from the left, runs from
the top. A line without runs is "0".

Where the verdicts come from is written in each file's header. The line-reasoning verdict of puzzles
without a published one comes from the small line solver below, written independently of the game's
(it tries each open cell both ways and asks whether the line's runs still fit, where the game's
solver fills one table forward and one backward).
"""

import gzip
import os
import re
import subprocess
import sys
import tempfile
from functools import lru_cache

HERE = os.path.dirname(os.path.abspath(__file__))
PBN = "/usr/share/doc/glpk-utils/examples/pbn"
GECODE = "/usr/share/doc/libgecode-doc/examples/nonogram.cpp.gz"
SGT = "/usr/games/sgt-pattern"


def line_fits(runs, known):
    """Whether the runs can be laid along a line with the known cells (None = open)."""
    n = len(known)

    @lru_cache(maxsize=None)
    def fits(j, start):
        # runs j.. placed in cells start..n-1
        if j == len(runs):
            return all(known[c] != 1 for c in range(start, n))
        for s in range(start, n - runs[j] + 1):
            if s > start and known[s - 1] == 1:
                break  # a filled cell would be left outside every run
            after = s + runs[j]
            if all(known[c] != 0 for c in range(s, after)) and (after == n or known[after] != 1):
                if fits(j + 1, min(n, after + 1)):
                    return True
        return False

    return fits(0, 0)


def line_solvable(rows, cols):
    h, w = len(rows), len(cols)
    grid = [[None] * w for _ in range(h)]
    changed = True
    while changed:
        changed = False
        for lines, get in ((rows, lambda i: grid[i]), (cols, lambda i: [grid[y][i] for y in range(h)])):
            for i, runs in enumerate(lines):
                known = get(i)
                if all(k is not None for k in known):
                    continue
                if not line_fits(runs, known):
                    raise ValueError("contradiction")
                for c in range(len(known)):
                    if known[c] is not None:
                        continue
                    vals = [v for v in (0, 1) if line_fits(runs, known[:c] + [v] + known[c + 1:])]
                    if len(vals) == 1:
                        known[c] = vals[0]
                        if lines is rows:
                            grid[i][c] = vals[0]
                        else:
                            grid[c][i] = vals[0]
                        changed = True
    return all(v is not None for row in grid for v in row)


def encode(lines):
    return "/".join(".".join(map(str, runs)) if runs else "0" for runs in lines)


def dat_text(rows, cols):
    """The puzzle as a data section for glpk's pbn.mod."""
    m, n = len(rows), len(cols)
    out = ["data;", f"param m := {m};", f"param n := {n};"]
    for name, lines in (("row", rows), ("col", cols)):
        k = max(1, max(len(r) for r in lines))
        out.append(f"param {name} : " + " ".join(str(t + 1) for t in range(k)) + " :=")
        for i, runs in enumerate(lines):
            vals = [str(v) for v in runs] + ["."] * (k - len(runs))
            out.append(f"  {i + 1} " + " ".join(vals))
        out.append(";")
    out.append("end;")
    return "\n".join(out) + "\n"


def glpsol_verdict(rows, cols):
    with tempfile.TemporaryDirectory() as tmp:
        dat = os.path.join(tmp, "p.dat")
        with open(dat, "w") as f:
            f.write(dat_text(rows, cols))
        first = subprocess.run(["glpsol", "--minisat", "-m", f"{PBN}/pbn.mod", "-d", dat], cwd=tmp,
                               capture_output=True, text=True).stdout
        if "UNSATISFIABLE" in first:
            return "none"
        check = subprocess.run(["glpsol", "--minisat", "-m", f"{PBN}/pbn.mod", "-d", dat, "-d", "solution.dat"],
                               cwd=tmp, capture_output=True, text=True).stdout
        return "unique" if "UNSATISFIABLE" in check else "multiple"


def read_dat(path):
    text = open(path).read()
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    m = int(re.search(r"param m := (\d+)", text).group(1))
    n = int(re.search(r"param n := (\d+)", text).group(1))

    def table(name, count):
        body = re.search(rf"param {name} :[^:]*:=(.*?);", text, re.S).group(1)
        lines = [[] for _ in range(count)]
        for row in body.strip().splitlines():
            parts = row.split()
            if parts:
                lines[int(parts[0]) - 1] = [int(v) for v in parts[1:] if v != "."]
        return lines

    return table("row", m), table("col", n)


# The pbn.tex table of glpk's examples: "L" marks a line-solvable puzzle, "M" multiple solutions.
# Disney and Dragon are not in the table; their verdicts come from glpsol.
PBN_TABLE = {
    "dancer": ("Dancer", "#1", "L"), "cat": ("Cat", "#6", "L"), "skid": ("Skid", "#21", "L"),
    "bucks": ("Bucks", "#27", ""), "edge": ("Edge", "#23", ""), "knot": ("Knot", "#16", "L"),
    "swing": ("Swing", "#529", "L"), "mum": ("Mum", "#65", ""), "petro": ("Petro", "#436", ""),
    "light": ("Light", "#803", ""), "forever": ("Forever", "#6574", ""), "9dom": ("9-Dom", "#8098", ""),
}


def write(path, header, entries):
    with open(path, "w") as f:
        for line in header:
            f.write(("# " + line).rstrip() + "\n")
        for name, rows, cols, verdict, line in entries:
            f.write(f"{name} {len(cols)}x{len(rows)} {verdict} {'line' if line else 'guess'} "
                    f"{encode(rows)} {encode(cols)}\n")
    print(f"wrote {path}: {len(entries)} puzzles")


def glpk_set():
    entries = []
    for file in sorted(os.listdir(PBN)):
        if not file.endswith(".dat"):
            continue
        key = file[:-4]
        rows, cols = read_dat(os.path.join(PBN, file))
        solvable = line_solvable(rows, cols)
        if key in PBN_TABLE:
            title, _, notes = PBN_TABLE[key]
            verdict = "multiple" if "M" in notes else "unique"
            if solvable != ("L" in notes):
                sys.exit(f"{key}: our line reasoning disagrees with the pbn.tex table")
        else:
            title = key.capitalize()
            verdict = glpsol_verdict(rows, cols)
        entries.append((title, rows, cols, verdict, solvable))
    write(os.path.join(HERE, "glpk-pbn.txt"), [
        "Puzzles from Debian's glpk-utils, examples/pbn/*.dat (GLPK by Andrew Makhorin).",
        "Most are webpbn.com puzzles redistributed there with their designers' permission:",
        "Dancer #1, Cat #6, Skid #21, Bucks #27, Edge #23, Knot #16 and Swing #529, Mum #65, Petro #436",
        "and Light #803 by Jan Wolter and the webpbn.com designers, Forever #6574 by Gator, 9-Dom #8098",
        "by Josh Greifer; Dragon by Won Yoon Jo (Bosch, \"Painting by Numbers\", 2000); Disney as shipped.",
        "Verdicts: the table of examples/pbn/pbn.tex (L = line-solvable, no M = one solution); Disney",
        "and Dragon, which the table leaves out, from glpsol --minisat with pbn.mod.",
        "Written by make_fixtures.py.",
    ], entries)


def gecode_set():
    text = gzip.open(GECODE, "rt").read()
    text = re.sub(r"//[^\n]*", "", text)
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    order = re.search(r"\*specs\[\] = \{(.*?)\};", text, re.S).group(1)
    names = [n.strip() for n in order.split(",") if n.strip()]
    entries = []
    for name in names:
        body = re.search(rf"const int {name}\[\]\s*=\s*\{{(.*?)\}};", text, re.S).group(1)
        nums = [int(v) for v in re.findall(r"\d+", body)]
        w, h, pos = nums[0], nums[1], 2
        groups = []
        for _ in range(w + h):
            k = nums[pos]
            groups.append(nums[pos + 1:pos + 1 + k])
            pos += 1 + k
        cols, rows = groups[:w], groups[w:]
        entries.append((name, rows, cols, glpsol_verdict(rows, cols), line_solvable(rows, cols)))
    write(os.path.join(HERE, "gecode-nonogram.txt"), [
        "Puzzles from Debian's libgecode-doc, examples/nonogram.cpp (Gecode, by Mikael Lagerkvist, MIT",
        "licence), in the order of its specs[] table. They include webpbn.com puzzles #1, #6, #21, #27,",
        "#23, #16, #529, #65 and #436, Bosch's dragonfly, the castle from K.U.Leuven's nonogram.pl and",
        "the cupid (p200) from ECLiPSe's examples.",
        "Verdicts: glpsol --minisat with glpk's pbn.mod (solve, then the check for a second solution).",
        "Written by make_fixtures.py.",
    ], entries)


def sgt_set():
    sizes = [(5, 5)] * 10 + [(10, 10)] * 10 + [(15, 15)] * 10 + [(20, 20)] * 10 + [(25, 25)] * 10 + \
            [(30, 30)] * 10 + [(35, 35)] * 10 + [(40, 40)] * 10 + [(12, 20), (20, 12), (40, 25), (25, 40), (8, 30)]
    entries = []
    for i, (w, h) in enumerate(sizes):
        desc = subprocess.run([SGT, "--generate", "1", f"{w}x{h}"], capture_output=True, text=True).stdout.strip()
        size, clues = desc.split(":", 1)
        lines = [[int(v) for v in part.split(".") if v and v != "0"] for part in clues.split("/")]
        cols, rows = lines[:w], lines[w:]
        assert len(rows) == h, desc
        if not line_solvable(rows, cols):
            sys.exit(f"sgt-pattern gave a puzzle that needs a guess: {desc}")
        entries.append((f"sgt-{size}-{i % 10 + 1}", rows, cols, "unique", True))
    write(os.path.join(HERE, "sgt-pattern.txt"), [
        "Puzzles generated by Simon Tatham's Portable Puzzle Collection (Debian's sgt-puzzles,",
        "MIT licence): sgt-pattern --generate 1 WxH, up to 40x40.",
        "Verdicts: the generator only hands out puzzles its own row-by-row solver finishes, so each has",
        "one solution reachable by line reasoning (the line solver in make_fixtures.py agrees).",
        "Written by make_fixtures.py.",
    ], entries)


if __name__ == "__main__":
    for which in sys.argv[1:] or ["glpk", "gecode", "sgt"]:
        {"glpk": glpk_set, "gecode": gecode_set, "sgt": sgt_set}[which]()
