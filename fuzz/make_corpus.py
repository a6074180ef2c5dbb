#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026-2027 Veltorune developers
#
# SPDX-License-Identifier: MIT

"""Writes the seed corpora of the fuzz targets into fuzz/corpus/<target>/.

The seeds are the demo's own files (from a built game folder and the sources
in data/), files made by the game's own writers (veltorune-fuzz-seeds, see
fuzz/seeds.cpp) and a few hand-made files for the edges of each format that
no writer makes. Large files are cut or left out so that the committed
corpus stays small.

    fuzz/make_corpus.py [--game build/game] [--seeds build/tests/veltorune-fuzz-seeds]
                        [--data data] [--scripts tests/replays]
"""

import argparse
import pathlib
import shutil
import struct
import subprocess
import tempfile
import zlib

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent
CRLF = b"\r\n"


def lines(*fields):
    return b"".join(f.encode("latin-1") + CRLF for f in fields)


# --- seeds written by the game's writers -----------------------------------------

def written_seeds(writer):
    """{target: {name: bytes}} from veltorune-fuzz-seeds."""
    out = {}
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run([str(writer), tmp], check=True)
        for p in sorted(pathlib.Path(tmp).rglob("*")):
            if p.is_file():
                out.setdefault(p.parent.name, {})[p.name] = p.read_bytes()
    return out


# --- hand-made seeds: edges of the formats that no writer makes -------------------

def prefs_seeds():
    return {"hex.DAT": lines("0001:&H14", "0002:-1.5", "0003:1e2", "0004:&O7", "0005:2")}


def tmx_seeds(town):
    # A warp at a place far beyond any int: its cells are refused before
    # the number is converted.
    far = town.replace(b'<object id="1" x="160"', b'<object id="1" x="1e300"', 1)
    assert far != town
    return {"far_warp.tmx": far}


def palette_seeds():
    per_line = b"".join(b"%d,%d,%d\r\n" % (i % 64, (i // 4) % 64, 63 - i % 64) for i in range(256))
    one_field = b"".join(b"%d\r\n" % (i % 70) for i in range(768))
    return {"entries.PAL": per_line, "fields.PAL": one_field}


def gpx(data, length=None, kind=0xFD, segment=0xA000, offset=0):
    n = len(data) if length is None else length
    return struct.pack("<BHHH", kind, segment, offset, n) + bytes(data)


def picture_seeds():
    row = bytes(range(256)) + bytes(64)
    return {
        "row.GPX": gpx(row),
        "short.GPX": gpx(row, length=64000),
        "header.GPX": gpx(b"", length=0),
        "odd.GPX": gpx(row[:17], kind=0x00, segment=0x1234, offset=0x0F00),
    }


def font_text():
    out = []
    for code in range(30, 256):
        cells = "".join(chr(31) if (code + c * r) % 3 == 0 else chr(30)
                        for c in range(1, 10) for r in range(1, 10))
        out.append(cells)
    return lines(*out)


def event_seeds():
    return {"no_mark.EVT": lines("5,5,Hi,NoGetItm,a,b,c,d,e")}


def field_reader_seeds(files):
    # First byte: number of operation bytes; then the operations
    # (0 ReadInt, 1 ReadStr, 2 + 4k ReadFixed(3k), 3 AtEnd); then the file.
    programs = [bytes([3, 0, 1, 2 + 4 * 27, 3]), bytes([1, 1, 3]), bytes([0, 0]), bytes([2 + 4 * 60, 1])]
    text = [b'1,2\r\n1 2\r\n"a, b" ,c\r\n&H220,12abc,40000\r\nab\ncd\r\n\x1aafter',
            b'  \r\n,\r\n"unclosed']
    out = {}
    for i, body in enumerate(text + files):
        program = programs[i % len(programs)]
        out["ops%d.bin" % i] = bytes([len(program) - 1]) + program + body
    return out


def script_seeds():
    return {
        "keys.script": b"# keys\n0 key Enter\n+100 key Alt+F9\n+5 key #\n+5 key Ctrl+F1 # comment\n"
                       b"200 text out.txt\n+1 state s.json\n+1 shot s.png\n+1 quit\n",
    }


def png_chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def indexed_png(width, height, depth=8, colours=4):
    rows = b""
    per_row = (width * depth + 7) // 8
    for y in range(height):
        rows += b"\x00" + bytes((x + y) % colours for x in range(per_row))
    palette = b"".join(bytes([i * 60 % 256, i * 30 % 256, 255 - i * 50 % 256]) for i in range(colours))
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, 3, 0, 0, 0))
            + png_chunk(b"PLTE", palette) + png_chunk(b"IDAT", zlib.compress(rows, 9)) + png_chunk(b"IEND", b""))


def png_seeds():
    return {"tiny.png": indexed_png(7, 5), "depth2.png": indexed_png(9, 3, depth=2)}


# --- the demo's files ------------------------------------------------------------

def read_all(folder, pattern, limit=None):
    out = {}
    if folder and folder.is_dir():
        for p in sorted(folder.glob(pattern)):
            if p.is_file():
                data = p.read_bytes()
                out[p.name] = data if limit is None else data[:limit]
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", type=pathlib.Path, help="a built game folder, e.g. build/game")
    ap.add_argument("--seeds", type=pathlib.Path, default=ROOT / "build" / "tests" / "veltorune-fuzz-seeds",
                    help="the seed writer of the build")
    ap.add_argument("--data", type=pathlib.Path, default=ROOT / "data")
    ap.add_argument("--scripts", type=pathlib.Path, default=ROOT / "tests" / "replays")
    ap.add_argument("--out", type=pathlib.Path, default=HERE / "corpus")
    args = ap.parse_args()
    game = args.game
    written = written_seeds(args.seeds)

    corpus = {
        "prefs": {**prefs_seeds(), **written["prefs"], **read_all(game and game / "Data", "*.DAT")},
        "palette": {**palette_seeds(), **read_all(game and game / "Palettes", "*.PAL")},
        "picture": picture_seeds(),
        "font": {"code.FNT": font_text(), **read_all(game and game / "Fonts", "*.FNT")},
        "map": {**written["map"], **read_all(game and game / "Maps", "*.MAP")},
        "event": {**event_seeds(), **written["event"], **read_all(game and game / "Events", "*.EVT")},
        "item": {**written["item"], **read_all(game and game / "Items", "*.ITM")},
        "script": {**script_seeds(), **read_all(args.scripts, "*.script")},
        "png": png_seeds(),
        "tmx": {**written["tmx"], **tmx_seeds(written["tmx"]["town.tmx"])},
        "state": written["state"],
    }
    # One whole picture of the demo, so that the fuzzer may grow inputs to a
    # full frame; the others only as their first rows.
    pictures = read_all(game and game / "Images", "*.GPX")
    for i, (name, data) in enumerate(sorted(pictures.items())):
        corpus["picture"][name] = data if i == 0 else data[:7 + 640]
    # The smallest sources: the font sheet and the first of the maps.
    corpus["png"].update(read_all(args.data / "font", "*.png"))
    for name, data in sorted(read_all(args.data / "maps", "*.tmx").items())[:2]:
        corpus["tmx"][name] = data
    small = [corpus["prefs"]["plain.DAT"], corpus["item"]["potion.ITM"], corpus["event"]["town.EVT"]]
    corpus["field_reader"] = field_reader_seeds(small)

    for target, files in corpus.items():
        folder = args.out / target
        if folder.exists():
            shutil.rmtree(folder)
        folder.mkdir(parents=True)
        for name, data in files.items():
            (folder / name).write_bytes(data)
    total = sum(p.stat().st_size for p in args.out.rglob("*") if p.is_file())
    print("%s: %d files, %d KB" % (args.out, sum(1 for p in args.out.rglob("*") if p.is_file()), total // 1024))


if __name__ == "__main__":
    main()
