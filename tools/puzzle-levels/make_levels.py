#!/usr/bin/env python3
"""Draws the puzzle's level pictures from their ASCII art.

Every levels/NAME.txt becomes assets/puzzle/Imgs/NAME.png: '#' is an opaque black cell, '.' an opaque
white one, the first text row is the top of the picture. Lines starting with ';' are notes (the first
one names the subject). The file names decide the play order (sorted byte by byte), so they start with
a two-digit number. Run it after editing the art, then `puzzle-lab check assets/puzzle/Imgs` to make
sure every level still has exactly one solution.

usage: make_levels.py [--out DIR] [--big DIR]   (--big also writes 12x enlarged previews)
"""
import argparse
import pathlib
import struct
import sys
import zlib

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent


def read_art(path):
    rows, notes = [], []
    for raw in path.read_text().splitlines():
        line = raw.strip()
        if not line:
            continue
        if line.startswith(';'):
            notes.append(line[1:].strip())
            continue
        if set(line) - set('#.'):
            sys.exit(f'{path.name}: only # and . may draw a picture: {raw!r}')
        rows.append(line)
    if not rows:
        sys.exit(f'{path.name}: no picture')
    width = len(rows[0])
    for r in rows:
        if len(r) != width:
            sys.exit(f'{path.name}: rows of different lengths ({len(r)} and {width})')
    return rows, notes


def png_bytes(rows, scale=1, grid=False, grey=None):
    """An 8-bit RGBA PNG; rows are top-down as PNG wants them."""
    width, height = len(rows[0]) * scale, len(rows) * scale
    raw = bytearray()
    for y in range(height):
        raw.append(0)  # filter: none
        for x in range(width):
            ch = rows[y // scale][x // scale]
            filled = ch == '#'
            if grey and ch == grey:
                px = (200, 120, 120, 255)
            elif grid and scale > 1 and (x % scale == 0 or y % scale == 0):
                px = (160, 160, 160, 255) if not filled else (60, 60, 60, 255)
            else:
                px = (0, 0, 0, 255) if filled else (255, 255, 255, 255)
            raw.extend(px)

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF)

    ihdr = struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', ihdr) + chunk(b'IDAT', zlib.compress(bytes(raw), 9)) +
            chunk(b'IEND', b''))


def sheet(pictures, scale=6, per_row=8, gap=2):
    """All pictures on one grey page, each cell scale pixels wide, in rows of per_row."""
    cell = 25 + gap
    cols = min(per_row, len(pictures))
    lines = (len(pictures) + per_row - 1) // per_row
    page = [['-'] * (cols * cell) for _ in range(lines * cell)]
    for i, rows in enumerate(pictures):
        ox, oy = (i % per_row) * cell + 1, (i // per_row) * cell + 1
        for y, r in enumerate(rows):
            for x, ch in enumerate(r):
                page[oy + y][ox + x] = ch
    out = []
    for r in page:
        out.append(''.join(r))
    return png_bytes(out, scale, grid=False, grey='-')


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--out', default=str(ROOT / 'assets' / 'puzzle' / 'Imgs'))
    ap.add_argument('--big', help='folder for enlarged previews')
    ap.add_argument('--sheet', help='write one PNG showing all chosen levels enlarged, side by side')
    ap.add_argument('names', nargs='*', help='only these levels (file stems)')
    args = ap.parse_args()
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    sources = sorted((HERE / 'levels').glob('*.txt'), key=lambda p: p.name.encode())
    if args.names:
        sources = [p for p in sources if p.stem in args.names]
    for src in sources:
        rows, notes = read_art(src)
        (out / (src.stem + '.png')).write_bytes(png_bytes(rows))
        if args.big:
            big = pathlib.Path(args.big)
            big.mkdir(parents=True, exist_ok=True)
            (big / (src.stem + '.png')).write_bytes(png_bytes(rows, 12, grid=True))
        print(f'{src.stem}: {len(rows[0])}x{len(rows)} {notes[0] if notes else ""}')
    if args.sheet:
        pathlib.Path(args.sheet).write_bytes(sheet([read_art(p)[0] for p in sources]))


if __name__ == '__main__':
    main()
