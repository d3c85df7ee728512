"""Tests of the content checker, the PNG/WAV codecs and generator determinism.

    python3 -m unittest discover -s tools/tests
"""

import io
import os
import struct
import sys
import tempfile
import unittest
import zlib
from contextlib import redirect_stderr, redirect_stdout

sys.dont_write_bytecode = True
TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, TOOLS)

import check_content  # noqa: E402
from contentgen import catalog, png, wav  # noqa: E402


def _png(w, h):
    return png.encode_rgba(w, h, bytes((x * 7 + y * 3) % 256 for y in range(h) for x in range(w * 4)))


def _tone_wav(rate=44100, channels=1, bits=16, amplitude=8000, frames=441, half_period=20):
    samples = [amplitude if (i // half_period) % 2 else -amplitude for i in range(frames * channels)]
    if bits == 16:
        data = struct.pack("<%dh" % len(samples), *samples)
    else:
        data = bytes((s // 256 + 128) & 0xFF for s in samples)
    align = channels * bits // 8
    fmt = struct.pack("<HHIIHH", 1, channels, rate, rate * align, align, bits)
    body = b"WAVE" + b"fmt " + struct.pack("<I", 16) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def _chunk(kind, payload):
    return struct.pack(">I", len(payload)) + kind + payload + struct.pack(">I", zlib.crc32(kind + payload))


def _short_idat_png():
    # Well-formed chunks whose image data is one row short of what IHDR promises.
    ihdr = struct.pack(">IIBBBBB", 4, 4, 8, 6, 0, 0, 0)
    raw = b"".join(b"\x00" + bytes(16) for _ in range(3))
    return png.SIGNATURE + _chunk(b"IHDR", ihdr) + _chunk(b"IDAT", zlib.compress(raw)) + _chunk(b"IEND", b"")


class Fixture:
    """A minimal resources folder holding every file the checker requires."""

    def __init__(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = self.tmp.name
        for name in check_content.REQUIRED_IMAGES:
            self.write(name, _png(32, 32))
        for sound in check_content.SOUND_NAMES:
            self.write("SFX/%s.wav" % sound, _tone_wav())
        self.write("Textures/Blocks/Dirt.png", _png(16, 16))

    def write(self, rel, data):
        path = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)

    def remove(self, rel):
        os.remove(os.path.join(self.root, rel))

    def check(self):
        err = io.StringIO()
        with redirect_stderr(err), redirect_stdout(io.StringIO()):
            code = check_content.main(["check_content.py", self.root])
        return code, err.getvalue()

    def close(self):
        self.tmp.cleanup()


class CheckContentTest(unittest.TestCase):
    def fixture(self):
        f = Fixture()
        self.addCleanup(f.close)
        return f

    def test_valid_content_passes(self):
        self.assertEqual(self.fixture().check(), (0, ""))

    def test_each_fault_is_reported_with_its_file(self):
        good = _png(16, 16)
        flipped = bytearray(good)
        flipped[good.index(b"IDAT") + 6] ^= 0xFF
        cases = [
            ("bad CRC", "Textures/Blocks/Dirt.png", bytes(flipped), "bad CRC"),
            ("truncated", "Textures/Blocks/Dirt.png", good[:-20], "runs past the end"),
            ("not a png", "Textures/Blocks/Dirt.png", b"GIF89a....", "bad signature"),
            ("short image data", "Textures/Blocks/Dirt.png", _short_idat_png(), "expected 68"),
            ("wrong icon size", "Sword.png", _png(16, 16), "16x16, expected 32x32"),
            ("stereo", "SFX/Jump.wav", _tone_wav(channels=2), "2 channels"),
            ("8-bit", "SFX/Jump.wav", _tone_wav(bits=8), "8 bits"),
            ("silent", "SFX/Jump.wav", _tone_wav(amplitude=0), "silent"),
            ("riff size", "SFX/Jump.wav", _tone_wav() + b"xx", "RIFF size"),
            # 0.05 s of a steady 2/3 of full scale: three copies a frame apart sum past 16 bits.
            ("clips overlapping", "SFX/Block_Destroy.wav",
             _tone_wav(amplitude=22000, frames=2205, half_period=4000), "clips when"),
        ]
        for label, rel, data, message in cases:
            with self.subTest(label):
                f = self.fixture()
                f.write(rel, data)
                code, err = f.check()
                self.assertEqual(code, 1)
                self.assertIn(rel + ": ", err)
                self.assertIn(message, err)

    def test_missing_sound_and_sprite_are_named(self):
        f = self.fixture()
        f.remove("SFX/GameOver.wav")
        f.remove("UI/Icon_NoSelection.png")
        code, err = f.check()
        self.assertEqual(code, 1)
        self.assertIn("SFX/GameOver.wav: missing", err)
        self.assertIn("UI/Icon_NoSelection.png: missing", err)


class CodecTest(unittest.TestCase):
    def test_png_round_trip_keeps_every_pixel(self):
        # Rows of varied content make the encoder use several filter types.
        w, h = 13, 9
        pixels = bytes((x * x + 31 * y + c * 50) % 256 for y in range(h) for x in range(w) for c in range(4))
        data = png.encode_rgba(w, h, pixels)
        self.assertEqual(png.decode(data), (w, h, 6, pixels))
        filters = {zlib.decompress(png.read_chunks(data)[1][1])[y * (w * 4 + 1)] for y in range(h)}
        self.assertGreater(len(filters), 1)

    def test_wav_round_trip(self):
        samples = [0, 32767, -32768, 5, -5]
        tag, channels, rate, bits, payload = wav.decode(wav.encode(samples, 22050))
        self.assertEqual((tag, channels, rate, bits), (1, 1, 22050, 16))
        self.assertEqual(list(wav.samples16(payload)), samples)


class DeterminismTest(unittest.TestCase):
    def test_generators_give_identical_bytes_twice(self):
        for kind in ("textures", "icons", "sfx"):
            with self.subTest(kind):
                self.assertEqual(catalog.build(kind), catalog.build(kind))


if __name__ == "__main__":
    unittest.main()
