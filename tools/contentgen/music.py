"""The main-menu music: a calm, seamlessly looping chiptune piece in C major.

The loop is rendered into a ring buffer: every note tail and echo that runs past the end
re-enters at the start, so the last sample leads straight into the first.
"""

import math

from . import synth as s
from .noise import Rng

RATE = 22050
BPM = 80.0
BEAT = 60.0 / BPM
BARS = 8
BEATS_PER_BAR = 4
LOOP_SECONDS = BARS * BEATS_PER_BAR * BEAT

# One chord per bar, as MIDI notes: root, third, fifth, and the colour note.
CHORDS = [
    (48, 52, 55, 59),  # Cmaj7
    (45, 48, 52, 55),  # Am7
    (41, 45, 48, 52),  # Fmaj7
    (43, 47, 50, 53),  # G7
    (48, 52, 55, 59),  # Cmaj7
    (40, 43, 47, 50),  # Em7
    (41, 45, 48, 52),  # Fmaj7
    (43, 47, 50, 55),  # G
]

# (bar, beat within the bar, length in beats, MIDI note)
MELODY = [
    (0, 0.0, 1.0, 76), (0, 1.0, 1.0, 79), (0, 2.0, 0.5, 76), (0, 2.5, 0.5, 74), (0, 3.0, 1.0, 72),
    (1, 0.0, 1.5, 69), (1, 1.5, 0.5, 72), (1, 2.0, 1.0, 76), (1, 3.0, 1.0, 74),
    (2, 0.0, 1.0, 72), (2, 1.0, 0.5, 69), (2, 1.5, 0.5, 72), (2, 2.0, 1.5, 77), (2, 3.5, 0.5, 76),
    (3, 0.0, 2.0, 74), (3, 2.0, 1.0, 71), (3, 3.0, 1.0, 67),
    (4, 0.0, 1.0, 76), (4, 1.0, 1.0, 79), (4, 2.0, 0.5, 81), (4, 2.5, 0.5, 79), (4, 3.0, 1.0, 76),
    (5, 0.0, 1.5, 79), (5, 1.5, 0.5, 76), (5, 2.0, 1.0, 71), (5, 3.0, 1.0, 76),
    (6, 0.0, 1.0, 77), (6, 1.0, 0.5, 76), (6, 1.5, 0.5, 74), (6, 2.0, 1.0, 72), (6, 3.0, 1.0, 69),
    (7, 0.0, 1.0, 71), (7, 1.0, 1.0, 74), (7, 2.0, 2.0, 67),
]

# Arpeggio order through the chord (indices into root, third, fifth, colour, root + 12).
ARP_UP = [0, 1, 2, 3, 4, 3, 2, 1]
ARP_WIDE = [0, 2, 4, 2, 3, 2, 1, 2]

# Bass: (beat within the bar, length in beats, chord tone, octave shift).
BASS = [(0.0, 1.5, 0, 0), (1.5, 0.5, 0, 12), (2.0, 1.0, 2, 0), (3.0, 0.75, 0, 0), (3.75, 0.25, 2, 0)]


def _at(bar, beat):
    return s.count((bar * BEATS_PER_BAR + beat) * BEAT, RATE)


def _note(shape, midi, seconds, attack, decay, sustain, release, duty=0.5, vibrato=0.0):
    f = s.midi_hz(midi)
    freq = f
    if vibrato:
        # Vibrato eases in after the attack, as a player would add it to a held note.
        freq = lambda t: f * (1.0 + vibrato * min(1.0, max(0.0, t - 0.15) / 0.3)
                              * math.sin(s.TAU * 5.0 * t))
    wave = s.osc(shape, freq, seconds + release, RATE, duty)
    env = s.envelope(len(wave), RATE, attack, decay, sustain, release, hold=seconds)
    return s.times(wave, env)


def _lead(midi, seconds):
    tri = _note("triangle", midi, seconds, 0.02, 0.3, 0.65, 0.18, vibrato=0.005)
    buzz = _note("pulse", midi, seconds, 0.02, 0.2, 0.4, 0.18, duty=0.5)
    return s.lowpass([a + 0.18 * b for a, b in zip(tri, buzz)], RATE, 3200.0)


def _arp(midi, seconds):
    return s.lowpass(_note("pulse", midi, seconds, 0.003, 0.09, 0.0, 0.05, duty=0.25), RATE, 2600.0)


def _bass(midi, seconds):
    return _note("triangle", midi, seconds * 0.92, 0.006, 0.25, 0.7, 0.06)


def _pad(midi, seconds):
    a = _note("sine", midi, seconds, 0.5, 1.0, 0.8, 0.7)
    b = _note("triangle", midi, seconds, 0.5, 1.0, 0.8, 0.7)
    return [x + 0.3 * y for x, y in zip(a, b)]


def _hat(seed):
    n = s.noise(0.03, RATE, seed)
    return s.times(s.highpass(n, RATE, 6000.0), s.envelope(len(n), RATE, 0.001, 0.008))


def _kick():
    wave = s.osc("sine", lambda t: 50.0 + 70.0 * math.exp(-t / 0.03), 0.2, RATE)
    return s.times(wave, s.envelope(len(wave), RATE, 0.002, 0.07))


def _echo(dry, delay_seconds, feedback, taps):
    """Feedback-style echo computed as taps around the ring, so it loops seamlessly too."""
    n = len(dry)
    d = s.count(delay_seconds, RATE)
    wet = [0.0] * n
    for k in range(1, taps + 1):
        g = feedback ** k
        shift = (k * d) % n
        for i in range(n):
            wet[i] += g * dry[i - shift]
    return wet


def _buses():
    """Each voice rendered into its own ring buffer, echoes included."""
    n = s.count(LOOP_SECONDS, RATE)
    bus = {name: [0.0] * n for name in ("melody", "arp", "bass", "pad", "drums")}
    for bar, beat, length, midi in MELODY:
        s.mix_into(bus["melody"], _lead(midi, length * BEAT * 0.95), _at(bar, beat), 0.30, wrap=True)
    for bar, chord in enumerate(CHORDS):
        tones = list(chord) + [chord[0] + 12]
        for step, idx in enumerate(ARP_UP if bar < 4 else ARP_WIDE):
            s.mix_into(bus["arp"], _arp(tones[idx] + 12, BEAT * 0.45), _at(bar, step * 0.5), 0.13,
                       wrap=True)
        for beat, length, idx, shift in BASS:
            s.mix_into(bus["bass"], _bass(chord[idx] + shift, length * BEAT), _at(bar, beat),
                       0.24, wrap=True)
        for midi in chord[1:]:
            s.mix_into(bus["pad"], _pad(midi + 12, BEATS_PER_BAR * BEAT - 0.2), _at(bar, 0.0),
                       0.035, wrap=True)
        s.mix_into(bus["drums"], _kick(), _at(bar, 0.0), 0.35, wrap=True)
        s.mix_into(bus["drums"], _kick(), _at(bar, 2.0), 0.22, wrap=True)
        rng = Rng(300 + bar)
        for step in range(BEATS_PER_BAR):
            s.mix_into(bus["drums"], _hat(rng.next_u32()), _at(bar, step + 0.5), 0.05, wrap=True)
    for name, feedback in (("melody", 0.28), ("arp", 0.35)):
        wet = _echo(bus[name], BEAT * 0.75, feedback, 4)
        bus[name] = [d + 0.6 * w for d, w in zip(bus[name], wet)]
    return bus


def render():
    buses = _buses()
    mix = [sum(vals) for vals in zip(*buses.values())]
    return s.to_int16(s.normalise(mix, -3.0))


def all_music():
    return {"Music/MainMenu": (RATE, render())}
