#!/usr/bin/env python3
"""Validate the content under content/Resources/.

Every PNG must parse (signature, chunk lengths and CRCs, IHDR/IEND, image data that inflates
to the size IHDR promises); every WAV must be 16-bit PCM mono and not silent; the sounds the
game plays by name and the sprites it loads by fixed path must exist, at their sizes.

    tools/check_content.py [RESOURCES_DIR]

Exits 1 with a line per problem, naming the file.
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from contentgen import png, synth, wav  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

SOUND_NAMES = [
    "MainMenu_Buttons", "Inventory_Open", "Inventory_Close", "Inventory_SlotPress",
    "Inventory_Equip", "Inventory_Consumable", "Inventory_Delete", "CollectItem", "LootBox_Open",
    "LootBox_TakeItem", "Block_Destroy", "Block_PlaceBlock", "Block_BlockPlacements", "Jump",
    "JumpPad", "GameOver",
]

ITEM_NAMES = ["Grass Block", "Sword", "Torch", "Stone Block", "Wood Block", "Leaves",
              "Chest Plate", "Helmet", "Health Pack"]

# Files the game or the scenes load by a fixed path, with the size each must have.
REQUIRED_IMAGES = dict({name + ".png": (32, 32) for name in ITEM_NAMES}, **{
    "UI/Icon_NoSelection.png": (32, 32),
})

# Below this peak (about -40 dBFS) a clip counts as silent.
SILENCE_PEAK = 328

# Sounds the game starts again every frame (at 60 a second) while earlier copies still play: their
# sum must stay within 16 bits.
OVERLAPPING_SOUNDS = ["Block_Destroy"]
FRAME_SAMPLES = {rate: rate // 60 for rate in (22050, 44100, 48000)}


def check_png(data):
    width, height, _, _ = png.decode(data)
    return width, height


def check_wav(data):
    tag, channels, rate, bits, payload = wav.decode(data)
    if tag != 1:
        raise wav.WavError("format tag %d, expected 1 (PCM)" % tag)
    if bits != 16:
        raise wav.WavError("%d bits per sample, expected 16" % bits)
    if channels != 1:
        raise wav.WavError("%d channels, expected mono" % channels)
    if rate not in (22050, 44100, 48000):
        raise wav.WavError("unusual sample rate %d" % rate)
    if len(payload) < 2 or len(payload) % 2:
        raise wav.WavError("data chunk of %d bytes" % len(payload))
    samples = list(wav.samples16(payload))
    peak = max(abs(v) for v in samples)
    if peak < SILENCE_PEAK:
        raise wav.WavError("silent (peak %d)" % peak)
    return rate, samples


def check_overlap(rate, samples):
    peak = synth.overlap_peak(samples, FRAME_SAMPLES[rate])
    if peak > 32767:
        raise wav.WavError("clips when started every frame (copies sum to %d)" % peak)


def problems(resources):
    found, out = {}, []
    for folder, _, names in os.walk(resources):
        for name in sorted(names):
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, resources).replace(os.sep, "/")
            kind = os.path.splitext(name)[1].lower()
            if kind not in (".png", ".wav"):
                continue
            with open(path, "rb") as f:
                data = f.read()
            try:
                found[rel] = check_png(data) if kind == ".png" else check_wav(data)
            except (png.PngError, wav.WavError) as e:
                out.append("%s: %s" % (rel, e))
                found[rel] = None
    for sound in OVERLAPPING_SOUNDS:
        rel = "SFX/%s.wav" % sound
        if found.get(rel) is not None:
            try:
                check_overlap(*found[rel])
            except wav.WavError as e:
                out.append("%s: %s" % (rel, e))
    for sound in SOUND_NAMES:
        if "SFX/%s.wav" % sound not in found:
            out.append("SFX/%s.wav: missing (the game plays the sound %r)" % (sound, sound))
    for rel, size in sorted(REQUIRED_IMAGES.items()):
        if rel not in found:
            out.append("%s: missing" % rel)
        elif found[rel] is not None and found[rel] != size:
            out.append("%s: %dx%d, expected %dx%d" % ((rel,) + found[rel] + size))
    return out, len(found)


def main(argv):
    resources = argv[1] if len(argv) > 1 else os.path.join(REPO, "content", "Resources")
    if not os.path.isdir(resources):
        print("check_content: %s: no such folder" % resources, file=sys.stderr)
        return 1
    bad, count = problems(resources)
    for line in bad:
        print("check_content: " + line, file=sys.stderr)
    if not bad:
        print("check_content: %d files OK" % count)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
