"""Minimal PNG encoder and decoder for 8-bit RGBA images (and a validating chunk reader)."""

import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"

# Bytes per pixel for each colour type at 8 bits per sample.
_CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


class PngError(ValueError):
    pass


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _filter_row(kind, row, prev, bpp):
    out = bytearray(len(row))
    for i, x in enumerate(row):
        a = row[i - bpp] if i >= bpp else 0
        b = prev[i]
        c = prev[i - bpp] if i >= bpp else 0
        if kind == 0:
            p = 0
        elif kind == 1:
            p = a
        elif kind == 2:
            p = b
        elif kind == 3:
            p = (a + b) >> 1
        else:
            p = _paeth(a, b, c)
        out[i] = (x - p) & 0xFF
    return out


def _score(filtered):
    # The usual "minimum sum of absolute differences" heuristic: small residuals compress best.
    return sum(v if v < 128 else 256 - v for v in filtered)


def encode_rgba(width, height, rgba, adaptive=True):
    """Encode rows of RGBA bytes (len == width*height*4) as PNG bytes.

    adaptive picks the best filter per row (smaller files, slow in Python); without it every
    row is stored unfiltered, which is fine for throw-away previews.
    """
    if len(rgba) != width * height * 4:
        raise PngError("pixel buffer has %d bytes, expected %d" % (len(rgba), width * height * 4))
    stride = width * 4
    prev = bytes(stride)
    raw = bytearray()
    for y in range(height):
        row = rgba[y * stride:(y + 1) * stride]
        if not adaptive:
            raw.append(0)
            raw += row
            continue
        best = min(((_score(f), k, f) for k, f in
                    ((k, _filter_row(k, row, prev, 4)) for k in range(5))),
                   key=lambda t: (t[0], t[1]))
        raw.append(best[1])
        raw += best[2]
        prev = row
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (SIGNATURE + _chunk(b"IHDR", ihdr) + _chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + _chunk(b"IEND", b""))


def read_chunks(data):
    """Split PNG bytes into (type, payload) pairs, checking the signature, lengths and CRCs."""
    if data[:8] != SIGNATURE:
        raise PngError("not a PNG (bad signature)")
    pos, chunks = 8, []
    while pos < len(data):
        if pos + 12 > len(data):
            raise PngError("truncated chunk header at byte %d" % pos)
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        end = pos + 8 + length
        if end + 4 > len(data):
            raise PngError("chunk %r at byte %d runs past the end of the file" % (kind, pos))
        payload = data[pos + 8:end]
        (crc,) = struct.unpack(">I", data[end:end + 4])
        if zlib.crc32(kind + payload) & 0xFFFFFFFF != crc:
            raise PngError("bad CRC in chunk %r at byte %d" % (kind, pos))
        chunks.append((kind, payload))
        pos = end + 4
        if kind == b"IEND":
            break
    if pos != len(data):
        raise PngError("%d stray bytes after IEND" % (len(data) - pos))
    if not chunks or chunks[0][0] != b"IHDR":
        raise PngError("first chunk is not IHDR")
    if chunks[-1][0] != b"IEND":
        raise PngError("missing IEND chunk")
    return chunks


def _unfilter(raw, width, height, bpp):
    stride = width * bpp
    if len(raw) != height * (stride + 1):
        raise PngError("image data has %d bytes, expected %d for %dx%d"
                       % (len(raw), height * (stride + 1), width, height))
    out = bytearray()
    prev = bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        if kind > 4:
            raise PngError("row %d has unknown filter type %d" % (y, kind))
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = row[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                row[i] = (row[i] + a) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + b) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + ((a + b) >> 1)) & 0xFF
            elif kind == 4:
                row[i] = (row[i] + _paeth(a, b, c)) & 0xFF
        out += row
        prev = row
    return bytes(out)


def decode(data):
    """Decode a non-interlaced 8-bit PNG; returns (width, height, colour_type, pixel bytes)."""
    chunks = read_chunks(data)
    ihdr = chunks[0][1]
    if len(ihdr) != 13:
        raise PngError("IHDR has %d bytes, expected 13" % len(ihdr))
    width, height, depth, ctype, comp, filt, interlace = struct.unpack(">IIBBBBB", ihdr)
    if width == 0 or height == 0:
        raise PngError("zero image size %dx%d" % (width, height))
    if depth != 8 or ctype not in _CHANNELS:
        raise PngError("unsupported bit depth %d / colour type %d" % (depth, ctype))
    if comp != 0 or filt != 0 or interlace != 0:
        raise PngError("unsupported compression, filter or interlace method")
    idat = b"".join(p for k, p in chunks if k == b"IDAT")
    if not idat:
        raise PngError("no IDAT chunk")
    try:
        raw = zlib.decompress(idat)
    except zlib.error as e:
        raise PngError("image data does not inflate: %s" % e) from None
    return width, height, ctype, _unfilter(raw, width, height, _CHANNELS[ctype])
