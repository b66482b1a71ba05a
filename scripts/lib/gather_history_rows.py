#!/usr/bin/env python3
"""gather_history_rows.py IN.png OUT.png MAX_ROWS: a history PNG (8-bit grey, filter None, as history save
writes it) with its rows gathered in groups of ceil(rows / MAX_ROWS), each pixel the darkest of its group:
the strongest level each beam showed among those ticks. Text chunks are kept, with the ticks a row."""
import math
import struct
import sys
import zlib


def read_chunks(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit("not a PNG file")
    at = 8
    while at < len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        yield data[at + 4:at + 8], data[at + 8:at + 8 + length]
        at += 12 + length


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def main():
    source, target, most = sys.argv[1], sys.argv[2], int(sys.argv[3])
    with open(source, "rb") as f:
        chunks = list(read_chunks(f.read()))
    width, height, depth, colour = struct.unpack(">IIBB", chunks[0][1][:10])
    if (depth, colour) != (8, 0):
        raise SystemExit("not an 8-bit grey picture")
    raw = zlib.decompress(b"".join(body for kind, body in chunks if kind == b"IDAT"))
    rows = []
    for r in range(height):
        line = raw[r * (width + 1):(r + 1) * (width + 1)]
        if line[0] != 0:
            raise SystemExit("a row with a filter other than None")
        rows.append(line[1:])
    group = max(1, math.ceil(height / most))
    gathered = [bytes(map(min, *rows[g:g + group])) if len(rows[g:g + group]) > 1 else rows[g]
                for g in range(0, height, group)]
    texts = []
    for kind, body in chunks:
        if kind == b"tEXt":
            keyword, _, text = body.partition(b"\0")
            if keyword.decode("latin-1").lower().startswith("tick"):
                text = str(int(text) * group).encode() if text.isdigit() else text
            texts.append(chunk(b"tEXt", keyword + b"\0" + text))
    header = struct.pack(">IIBBBBB", width, len(gathered), 8, 0, 0, 0, 0)
    scanlines = b"".join(b"\0" + row for row in gathered)
    with open(target, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + b"".join(texts) +
                chunk(b"IDAT", zlib.compress(scanlines, 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    main()
