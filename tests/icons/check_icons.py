#!/usr/bin/env python3
"""Runs fishbone-icons into a fresh folder and checks what it wrote: a PNG of each size asked
for, square, with colour and transparency (the rounded corners), and a refusal of a bad size.

    check_icons.py FISHBONE-ICONS
"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib


def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG"
    at, idat, width, height, kind = 8, b"", 0, 0, 0
    while at < len(data):
        (n,) = struct.unpack(">I", data[at:at + 4])
        tag, body = data[at + 4:at + 8], data[at + 8:at + 8 + n]
        if tag == b"IHDR":
            width, height, depth, kind = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and kind == 6, f"{path}: 8-bit RGBA expected"
        elif tag == b"IDAT":
            idat += body
        at += 12 + n
    raw = zlib.decompress(idat)
    stride = width * 4
    rows, prev, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for x in range(stride):
            a = line[x - 4] if x >= 4 else 0
            b = prev[x]
            c = prev[x - 4] if x >= 4 else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, rows


def main():
    tool = sys.argv[1]
    with tempfile.TemporaryDirectory() as out:
        subprocess.run([tool, out, "48", "192"], check=True)
        assert sorted(os.listdir(out)) == ["icon-192.png", "icon-48.png"], os.listdir(out)
        for size in (48, 192):
            width, height, rows = read_png(os.path.join(out, f"icon-{size}.png"))
            assert (width, height) == (size, size), (width, height)
            corner = rows[0][3]
            middle = rows[size // 2][(size // 2) * 4:(size // 2) * 4 + 4]
            assert corner == 0, "the corner is transparent (the icon is rounded)"
            assert middle[3] == 255, "the middle is opaque"
            colours = {rows[y][x * 4:x * 4 + 3] for y in range(0, size, 4) for x in range(0, size, 4)}
            assert len(colours) > 20, f"a picture, not a plain square: {len(colours)} colours"
        bad = subprocess.run([tool, out, "7"], capture_output=True, text=True)
        assert bad.returncode == 2 and "16 to 1024" in bad.stderr, (bad.returncode, bad.stderr)
        missing = subprocess.run([tool, os.path.join(out, "no", "such", "folder")], capture_output=True, text=True)
        assert missing.returncode == 1 and "cannot write" in missing.stderr, (missing.returncode, missing.stderr)
    print("icons: ok")


if __name__ == "__main__":
    main()
