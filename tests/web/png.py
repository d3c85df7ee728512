"""Reads the pixels of a PNG as Chromium writes its screenshots (8-bit RGB or RGBA, not
interlaced), with the standard library only."""

import struct
import zlib


def _unfilter(kind, line, previous, stride):
    out = bytearray(line)
    for i in range(len(out)):
        left = out[i - stride] if i >= stride else 0
        up = previous[i]
        corner = previous[i - stride] if i >= stride else 0
        if kind == 1:
            out[i] = (out[i] + left) & 0xFF
        elif kind == 2:
            out[i] = (out[i] + up) & 0xFF
        elif kind == 3:
            out[i] = (out[i] + (left + up) // 2) & 0xFF
        elif kind == 4:
            p = left + up - corner
            pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
            predictor = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
            out[i] = (out[i] + predictor) & 0xFF
    return out


def read_pixels(data):
    """(width, height, rows): each row a list of (r, g, b) tuples."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, chunks, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f"unsupported PNG: depth {depth}, colour type {colour}, interlace {interlace}")
    stride = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(chunks))
    rows, previous, line_bytes = [], bytearray(width * stride), width * stride
    for y in range(height):
        start = y * (line_bytes + 1)
        line = _unfilter(raw[start], raw[start + 1:start + 1 + line_bytes], previous, stride)
        rows.append([tuple(line[x:x + 3]) for x in range(0, line_bytes, stride)])
        previous = line
    return width, height, rows
