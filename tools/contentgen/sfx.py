"""The sound effects under "SFX/": short synthesised clips, one per sound name the game plays."""

import math

from . import synth as s
from .noise import Rng

RATE = 44100


# Every part ends in a short fade: a part cut off mid-wave would click where it stops.
def _ended(samples):
    return s.fade_edges(samples, RATE, fade_in=0.0005, fade_out=0.004)


def _tone(shape, freq, seconds, attack=0.002, decay=0.1, sustain=0.0, duty=0.5):
    wave = s.osc(shape, freq, seconds, RATE, duty)
    return _ended(s.times(wave, s.envelope(len(wave), RATE, attack, decay, sustain)))


def _click(seconds=0.004, seed=1, level=0.6):
    burst = s.noise(seconds, RATE, seed)
    return _ended(s.gain(s.times(s.highpass(burst, RATE, 2500.0),
                                 s.envelope(len(burst), RATE, 0.0005, seconds / 3)), level))


def _bell(freq, seconds, decay, ratio=2.0, index=1.2):
    wave = s.fm(freq, ratio, lambda t: index * math.exp(-t / decay), seconds, RATE)
    return _ended(s.times(wave, s.envelope(len(wave), RATE, 0.003, decay)))


def _whoosh(start_hz, end_hz, seconds, seed):
    n = s.count(seconds, RATE)
    sweep = lambda t: start_hz * (end_hz / start_hz) ** (t / seconds)
    band = s.bandpass(s.noise(seconds, RATE, seed), RATE, sweep, 1.4)
    window = [math.sin(math.pi * i / n) ** 2 for i in range(n)]
    return s.times(band, window)


def main_menu_buttons():
    """A soft click and a bright two-step blip."""
    out = s.mix_into([], _click(seed=2), 0)
    blip = _tone("pulse", 660.0, 0.05, decay=0.04) + _tone("pulse", 990.0, 0.12, decay=0.05)
    return s.mix_into(out, s.lowpass(blip, RATE, 3500.0), 0, 0.7)


def inventory_open():
    """A rising whoosh with two notes stepping up."""
    out = s.gain(_whoosh(400.0, 2600.0, 0.3, seed=3), 2.0)
    s.mix_into(out, _tone("triangle", 523.25, 0.16, decay=0.06), 0, 0.35)
    s.mix_into(out, _tone("triangle", 783.99, 0.2, decay=0.08), s.count(0.08, RATE), 0.35)
    return out


def inventory_close():
    """The open sound's mirror: a falling whoosh, two notes stepping down."""
    out = s.gain(_whoosh(2600.0, 400.0, 0.28, seed=4), 2.0)
    s.mix_into(out, _tone("triangle", 783.99, 0.16, decay=0.06), 0, 0.35)
    s.mix_into(out, _tone("triangle", 523.25, 0.2, decay=0.08), s.count(0.08, RATE), 0.35)
    return out


def inventory_slot_press():
    """A short wooden tick."""
    out = s.mix_into([], _click(0.003, seed=5, level=0.5), 0)
    s.mix_into(out, _tone("sine", 1800.0, 0.06, attack=0.0005, decay=0.012), 0, 0.6)
    s.mix_into(out, _tone("sine", 420.0, 0.06, attack=0.001, decay=0.02), 0, 0.5)
    return out


def inventory_equip():
    """Armour and steel: a short scrape, then a bright metallic ring."""
    scrape = s.highpass(s.noise(0.07, RATE, 6), RATE, 3000.0)
    out = _ended(s.times(scrape, s.envelope(len(scrape), RATE, 0.005, 0.025)))
    s.mix_into(out, _bell(1250.0, 0.45, 0.14, ratio=1.41, index=3.0), s.count(0.02, RATE), 0.5)
    s.mix_into(out, _bell(2630.0, 0.3, 0.08, ratio=1.73, index=1.5), s.count(0.02, RATE), 0.25)
    s.mix_into(out, _tone("sine", 150.0, 0.1, decay=0.03), 0, 0.4)
    return out


def inventory_consumable():
    """Healing: a quick rising sparkle of bell notes."""
    out = []
    for i, note in enumerate((72, 76, 79, 84)):
        s.mix_into(out, _bell(s.midi_hz(note), 0.35, 0.12, ratio=2.0, index=0.8),
                   s.count(0.065 * i, RATE), 0.4)
    rng = Rng(7)
    for i in range(8):
        f = rng.uniform(2500.0, 4200.0)
        s.mix_into(out, _tone("sine", f, 0.05, decay=0.015), s.count(0.05 + 0.045 * i, RATE), 0.12)
    return out


def inventory_delete():
    """Into the bin: a falling buzz over crumpling noise."""
    fall = _tone("pulse", lambda t: 420.0 * (110.0 / 420.0) ** min(1.0, t / 0.26), 0.3,
                 decay=0.12, duty=0.4)
    out = s.gain(s.lowpass(fall, RATE, 1600.0), 0.6)
    rng = Rng(8)
    for _ in range(9):
        grain = s.noise(0.015, RATE, rng.next_u32())
        grain = _ended(s.times(s.lowpass(grain, RATE, 2800.0),
                               s.envelope(len(grain), RATE, 0.001, 0.004)))
        s.mix_into(out, grain, s.count(rng.uniform(0.0, 0.2), RATE), 0.9)
    return out


def collect_item():
    """A quick upward pop with a sparkle on top."""
    pop = _tone("sine", lambda t: 320.0 * (2.8 ** min(1.0, t / 0.06)), 0.12, decay=0.05)
    out = s.gain(pop, 0.8)
    s.mix_into(out, _tone("triangle", 1318.5, 0.14, decay=0.05), s.count(0.06, RATE), 0.35)
    return out


def loot_box_open():
    """A creaking lid, a wooden knock as it opens, then a magical chime."""
    rng = Rng(9)
    seconds = 0.36
    n = s.count(seconds, RATE)
    # Stick-slip: the hinge catches and releases at an uneven rate.
    gate, level, next_catch = [], 0.0, 0
    for i in range(n):
        if i >= next_catch:
            level = 1.0
            next_catch = i + int(RATE / rng.uniform(28.0, 46.0))
        level *= 0.9985
        gate.append(level)
    creak = s.osc("saw", lambda t: 95.0 + 25.0 * t / seconds, seconds, RATE)
    creak = s.bandpass(s.times(creak, gate), RATE, 900.0, 2.5)
    window = [math.sin(math.pi * i / n) for i in range(n)]
    out = s.gain(s.times(creak, window), 2.2)
    s.mix_into(out, _tone("sine", 170.0, 0.15, decay=0.04), s.count(0.33, RATE), 0.5)
    for i, note in enumerate((79, 83, 86, 91)):
        s.mix_into(out, _bell(s.midi_hz(note), 0.4 - 0.05 * i, 0.13, ratio=3.0, index=0.7),
                   s.count(0.34 + 0.06 * i, RATE), 0.3)
    return out


def loot_box_take_item():
    """A coin-like double ding."""
    out = s.gain(_tone("pulse", 987.77, 0.07, decay=0.1, sustain=0.5), 0.5)
    s.mix_into(out, _tone("pulse", 1318.5, 0.24, decay=0.08), s.count(0.065, RATE), 0.5)
    return s.lowpass(out, RATE, 5000.0)


def loot_box_chime():
    """The box's own sound while it stands full: a soft twinkle of bell notes. It loops, so the
    notes are laid on a ring and every tail that runs past the end rings on at the start."""
    ring = [0.0] * s.count(2.4, RATE)
    for start, note in ((0.0, 88), (0.3, 91), (0.6, 95), (1.2, 93), (1.5, 88), (1.8, 100)):
        s.mix_into(ring, _bell(s.midi_hz(note), 1.1, 0.3, ratio=3.0, index=0.6), s.count(start, RATE), 0.3,
                   wrap=True)
    return ring


def block_destroy():
    """A short gritty crunch; played every frame while a block breaks, so it stays brief."""
    rng = Rng(10)
    grit = s.noise(0.1, RATE, 11)
    gate = []
    while len(gate) < len(grit):
        on = rng.random() < 0.6
        gate.extend([rng.uniform(0.5, 1.0) if on else 0.15] * s.count(0.0015, RATE))
    out = s.lowpass(s.times(grit, gate[:len(grit)]), RATE, 2200.0)
    out = s.times(out, s.envelope(len(out), RATE, 0.001, 0.03))
    s.mix_into(out, _tone("sine", lambda t: 140.0 - 300.0 * t, 0.08, decay=0.025), 0, 0.5)
    return out


def block_place_block():
    """A solid thud with a wooden knock."""
    out = s.gain(_tone("sine", lambda t: 80.0 + 140.0 * math.exp(-t / 0.03), 0.2, decay=0.06), 0.9)
    knock = s.noise(0.12, RATE, 12)
    knock = s.bandpass(s.times(knock, s.envelope(len(knock), RATE, 0.0005, 0.004)), RATE, 700.0, 8.0)
    s.mix_into(out, _ended(s.times(knock, s.envelope(len(knock), RATE, 0.0005, 0.05))), 0, 3.0)
    s.mix_into(out, s.lowpass(_click(0.005, seed=13), RATE, 3000.0), 0, 0.8)
    return out


def block_block_placements():
    """Markers pop up: two soft bloops stepping up."""
    out = []
    for i, f in enumerate((700.0, 1050.0)):
        bloop = _tone("sine", lambda t, f=f: f * (0.8 + 0.2 * min(1.0, t / 0.03)), 0.14, decay=0.05)
        s.mix_into(out, bloop, s.count(0.09 * i, RATE), 0.7)
    return out


def jump():
    """The classic chiptune hop: a pulse wave sweeping up."""
    sweep = lambda t: 280.0 * (620.0 / 280.0) ** min(1.0, t / 0.16)
    return s.lowpass(_tone("pulse", sweep, 0.22, decay=0.09, duty=0.25), RATE, 5000.0)


def jump_pad():
    """A springy boing: a rising tone with a wobble that dies away, over a low thump."""
    def freq(t):
        glide = 160.0 + 260.0 * (1.0 - math.exp(-t * 10.0))
        return glide * (1.0 + 0.12 * math.exp(-t * 5.0) * math.sin(s.TAU * 14.0 * t))
    body = s.osc("triangle", freq, 0.65, RATE)
    shine = s.osc("sine", lambda t: 2.0 * freq(t), 0.65, RATE)
    env = s.envelope(len(body), RATE, 0.003, 0.22)
    out = s.times([0.8 * a + 0.25 * b for a, b in zip(body, shine)], env)
    s.mix_into(out, _tone("sine", lambda t: 90.0 - 40.0 * t, 0.12, decay=0.04), 0, 0.6)
    return out


def game_over():
    """A sad descending 'wah wah wah waaah' on a muted pulse, with a bass an octave down."""
    notes = [(0.0, 0.34, 392.0), (0.36, 0.34, 369.99), (0.72, 0.34, 349.23), (1.08, 0.9, 329.63)]
    out = []
    for i, (start, length, f) in enumerate(notes):
        last = i == len(notes) - 1

        def freq(t, f=f, last=last, length=length):
            bend = 1.0 - 0.03 * max(0.0, (t - length * 0.7) / (length * 0.3))
            vib = 0.012 * min(1.0, t / 0.4) * math.sin(s.TAU * 5.5 * t) if last else 0.0
            return f * (bend if not last else 1.0) * (1.0 + vib)

        seconds = length + 0.05
        lead = s.osc("pulse", freq, seconds, RATE, duty=0.35)
        wah = lambda t, L=length: 500.0 + 2200.0 * math.sin(math.pi * min(1.0, t / L)) ** 2
        lead = s.lowpass(lead, RATE, wah)
        env = s.envelope(len(lead), RATE, 0.015, 0.8 if last else 0.4, 0.6 if last else 0.5,
                         0.05, hold=length - 0.03)
        s.mix_into(out, s.times(lead, env), s.count(start, RATE), 0.7)
        bass = s.osc("triangle", lambda t, f=f: freq(t) / 2.0, seconds, RATE)
        s.mix_into(out, s.times(bass, env), s.count(start, RATE), 0.45)
    return out


# Peak level of every clip, in dBFS.
PEAK_DB = -3.0
# The game starts a new copy of Block_Destroy every frame while a block breaks (60 a second, the
# game's frame rate), over the copies still playing: its level is set so that however they line
# up they sum to at most this peak rather than clip.
FRAME_RATE = 60
OVERLAPPING = {"SFX/Block_Destroy"}
OVERLAP_PEAK_DB = -1.0

GENERATORS = {
    "SFX/MainMenu_Buttons": main_menu_buttons,
    "SFX/Inventory_Open": inventory_open,
    "SFX/Inventory_Close": inventory_close,
    "SFX/Inventory_SlotPress": inventory_slot_press,
    "SFX/Inventory_Equip": inventory_equip,
    "SFX/Inventory_Consumable": inventory_consumable,
    "SFX/Inventory_Delete": inventory_delete,
    "SFX/CollectItem": collect_item,
    "SFX/LootBox_Open": loot_box_open,
    "SFX/LootBox_TakeItem": loot_box_take_item,
    "SFX/Block_Destroy": block_destroy,
    "SFX/Block_PlaceBlock": block_place_block,
    "SFX/Block_BlockPlacements": block_block_placements,
    "SFX/Jump": jump,
    "SFX/JumpPad": jump_pad,
    "SFX/GameOver": game_over,
}


# Sounds that loop on an object's own source, outside "SFX" (which holds what plays by name).
# Their ends meet, so they get no fade at the edges.
LOOPS = {
    "Sounds/LootBox_Chime": loot_box_chime,
}
LOOP_PEAK_DB = -10.0


def finish(samples, overlapping=False):
    """DC removal, click-free edges, peak normalisation, 16-bit samples."""
    out = s.fade_edges(s.remove_dc(samples, RATE), RATE)
    if not overlapping:
        return s.to_int16(s.normalise(out, PEAK_DB))
    growth = s.overlap_peak(out, RATE // FRAME_RATE) / max(abs(v) for v in out)
    return s.to_int16(s.normalise(out, OVERLAP_PEAK_DB - 20.0 * math.log10(growth)))


def all_sound_effects():
    """Resource path -> (rate, 16-bit samples)."""
    clips = {path: (RATE, finish(gen(), path in OVERLAPPING)) for path, gen in GENERATORS.items()}
    clips.update({path: (RATE, s.to_int16(s.normalise(gen(), LOOP_PEAK_DB))) for path, gen in LOOPS.items()})
    return clips
