"""Small offline synthesiser: oscillators, envelopes, filters and mixing on lists of floats."""

import math

from .noise import Rng

TAU = 2.0 * math.pi


def count(seconds, rate):
    return int(round(seconds * rate))


def _freq_at(freq, t):
    return freq(t) if callable(freq) else freq


def _blep(t, dt):
    # Polynomial band-limited step: removes most of the aliasing of hard waveform edges.
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


def osc(shape, freq, seconds, rate, duty=0.5):
    """One oscillator; freq is Hz or a function of time in seconds."""
    out = []
    phase = 0.0
    for i in range(count(seconds, rate)):
        f = _freq_at(freq, i / rate)
        dt = f / rate
        if shape == "sine":
            v = math.sin(TAU * phase)
        elif shape == "triangle":
            v = 4.0 * abs(phase - 0.5) - 1.0
        elif shape == "saw":
            v = 2.0 * phase - 1.0 - _blep(phase, dt)
        elif shape == "pulse":
            # Minus the wave's mean, so narrow pulses carry no DC offset.
            v = (1.0 if phase < duty else -1.0) + _blep(phase, dt) - _blep((phase - duty) % 1.0, dt) \
                - (2.0 * duty - 1.0)
        else:
            raise ValueError("unknown oscillator shape %r" % shape)
        out.append(v)
        phase = (phase + dt) % 1.0
    return out


def fm(carrier, ratio, index, seconds, rate):
    """Two-operator FM; index is a number or a function of time (bell and metal timbres)."""
    out = []
    for i in range(count(seconds, rate)):
        t = i / rate
        k = _freq_at(index, t)
        out.append(math.sin(TAU * carrier * t + k * math.sin(TAU * carrier * ratio * t)))
    return out


def noise(seconds, rate, seed):
    rng = Rng(seed)
    return [rng.bipolar() for _ in range(count(seconds, rate))]


def envelope(n, rate, attack=0.002, decay=0.1, sustain=0.0, release=0.0, hold=None):
    """Attack to 1, exponential fall towards sustain; after `hold` seconds a linear release."""
    out = []
    hold = n / rate if hold is None else hold
    level_at_release = None
    for i in range(n):
        t = i / rate
        if t < attack:
            v = t / attack
        else:
            v = sustain + (1.0 - sustain) * math.exp(-(t - attack) / decay)
        if t >= hold:
            if level_at_release is None:
                level_at_release = v
            v = level_at_release * max(0.0, 1.0 - (t - hold) / release) if release > 0 else 0.0
        out.append(v)
    return out


def times(a, b):
    return [x * y for x, y in zip(a, b)]


def gain(a, g):
    return [x * g for x in a]


def lowpass(a, rate, cutoff):
    """One-pole low-pass; cutoff in Hz or a function of time."""
    out, y = [], 0.0
    for i, x in enumerate(a):
        c = _freq_at(cutoff, i / rate)
        k = 1.0 - math.exp(-TAU * c / rate)
        y += k * (x - y)
        out.append(y)
    return out


def highpass(a, rate, cutoff):
    low = lowpass(a, rate, cutoff)
    return [x - y for x, y in zip(a, low)]


def bandpass(a, rate, centre, q):
    """RBJ band-pass biquad (constant peak gain); centre may change over time."""
    out = []
    x1 = x2 = y1 = y2 = 0.0
    b0 = b2 = a1 = a2 = 0.0
    for i, x in enumerate(a):
        if i % 16 == 0:
            f = min(_freq_at(centre, i / rate), rate * 0.45)
            w = TAU * f / rate
            alpha = math.sin(w) / (2.0 * q)
            norm = 1.0 + alpha
            b0, b2 = alpha / norm, -alpha / norm
            a1, a2 = -2.0 * math.cos(w) / norm, (1.0 - alpha) / norm
        y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, x
        y2, y1 = y1, y
        out.append(y)
    return out


def mix_into(dst, src, offset, g=1.0, wrap=False):
    """Add src into dst from sample `offset`; with wrap, what runs past the end re-enters at
    the start (for seamless loops), otherwise dst grows."""
    n = len(dst)
    for i, v in enumerate(src):
        j = offset + i
        if wrap:
            dst[j % n] += v * g
        else:
            if j >= len(dst):
                dst.extend([0.0] * (j - len(dst) + 1))
            dst[j] += v * g
    return dst


def fade_edges(a, rate, fade_in=0.002, fade_out=0.006):
    """Short raised-cosine fades so a clip starts and ends at silence without a click."""
    a = list(a)
    n_in, n_out = max(1, count(fade_in, rate)), max(1, count(fade_out, rate))
    for i in range(min(n_in, len(a))):
        a[i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_in)
    for i in range(min(n_out, len(a))):
        a[-1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_out)
    return a


def remove_dc(a, rate):
    return highpass(a, rate, 20.0)


def normalise(a, peak_db=-3.0):
    peak = max((abs(v) for v in a), default=0.0)
    if peak == 0.0:
        return list(a)
    target = 10.0 ** (peak_db / 20.0)
    return [v * target / peak for v in a]


def overlap_peak(a, step):
    """The most that copies of `a` started every `step` samples can sum to, however their waves
    line up (the game's frames are not all alike, and the pitch shifts them): at each point of a
    step, the magnitudes of every copy playing there added up."""
    return max((sum(abs(v) for v in a[p::step]) for p in range(min(step, len(a)))), default=0.0)


def to_int16(a):
    return [max(-32768, min(32767, int(round(v * 32767.0)))) for v in a]


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)
