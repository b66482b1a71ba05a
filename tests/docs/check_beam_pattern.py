#!/usr/bin/env python3
"""vornal-beam-pattern writes a valid PNG of a column a bearing step and the plot's height, with curves on
it, for every console; and refuses a bad command line with status 2, writing nothing."""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

PLOT_HEIGHT = 240


def chunks(data):
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "no PNG signature"
    at = 8
    while at < len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        kind = data[at + 4:at + 8]
        body = data[at + 8:at + 8 + length]
        (crc,) = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        assert zlib.crc32(kind + body) == crc, f"bad CRC in {kind!r}"
        yield kind, body
        at += 12 + length


def check_picture(path, width):
    with open(path, "rb") as f:
        data = f.read()
    found = list(chunks(data))
    assert found[0][0] == b"IHDR" and found[-1][0] == b"IEND", "IHDR first and IEND last"
    w, h, depth, colour = struct.unpack(">IIBB", found[0][1][:10])
    assert (w, h, depth, colour) == (width, PLOT_HEIGHT, 8, 0), f"header {(w, h, depth, colour)}"
    raw = zlib.decompress(b"".join(body for kind, body in found if kind == b"IDAT"))
    assert len(raw) == h * (w + 1), f"{len(raw)} bytes of image data"
    rows = [raw[r * (w + 1) + 1:(r + 1) * (w + 1)] for r in range(h)]
    assert all(raw[r * (w + 1)] == 0 for r in range(h)), "a row with a filter the writer never uses"
    dark = sum(1 for row in rows for p in row if p < 128)
    assert dark >= w, f"only {dark} dark pixels: no curves drawn"


# (name, arguments, expected status, expected width or None)
CASES = [
    ("conformal_every_30_degrees", ["conformal", "30", "1"], 0, 12),
    ("circular_every_30_degrees", ["circular", "30", "1"], 0, 12),
    ("illumination_every_45_degrees", ["illumination", "45", "1"], 0, 8),
    ("unknown_console", ["toroidal", "30", "1"], 2, None),
    ("step_not_a_number", ["conformal", "trenta", "1"], 2, None),
    ("step_zero", ["conformal", "0", "1"], 2, None),
    ("no_ticks", ["conformal", "30", "0"], 2, None),
]


def main():
    program = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        for name, args, status, width in CASES:
            out = os.path.join(folder, name + ".png")
            done = subprocess.run([program, args[0], out] + args[1:], capture_output=True, timeout=120)
            try:
                assert done.returncode == status, f"status {done.returncode}, {done.stderr!r}"
                if width is None:
                    assert not os.path.exists(out), "a file written for a refused command line"
                else:
                    check_picture(out, width)
            except AssertionError as problem:
                failures.append(f"{name}: {problem}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
