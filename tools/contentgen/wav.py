"""16-bit PCM mono WAV writing and reading, with the RIFF layout spelled out."""

import struct


class WavError(ValueError):
    pass


def encode(samples, rate):
    """samples: ints in [-32768, 32767]."""
    data = struct.pack("<%dh" % len(samples), *samples)
    fmt = struct.pack("<HHIIHH", 1, 1, rate, rate * 2, 2, 16)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" \
        + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def decode(data):
    """Parse a WAV file; returns (format tag, channels, rate, bits, sample bytes)."""
    if len(data) < 12 or data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise WavError("not a RIFF/WAVE file")
    (riff_size,) = struct.unpack("<I", data[4:8])
    if riff_size + 8 != len(data):
        raise WavError("RIFF size %d does not match the file size %d" % (riff_size + 8, len(data)))
    pos, fmt, payload = 12, None, None
    while pos + 8 <= len(data):
        kind = data[pos:pos + 4]
        (size,) = struct.unpack("<I", data[pos + 4:pos + 8])
        body = data[pos + 8:pos + 8 + size]
        if len(body) != size:
            raise WavError("chunk %r runs past the end of the file" % kind)
        if kind == b"fmt ":
            if size < 16:
                raise WavError("fmt chunk is %d bytes, expected at least 16" % size)
            fmt = struct.unpack("<HHIIHH", body[:16])
        elif kind == b"data":
            payload = body
        pos += 8 + size + (size & 1)
    if fmt is None:
        raise WavError("no fmt chunk")
    if payload is None:
        raise WavError("no data chunk")
    tag, channels, rate, byte_rate, align, bits = fmt
    if byte_rate != rate * align or align != channels * bits // 8:
        raise WavError("inconsistent byte rate or block alignment")
    return tag, channels, rate, bits, payload


def samples16(payload):
    return struct.unpack("<%dh" % (len(payload) // 2), payload[:len(payload) // 2 * 2])
