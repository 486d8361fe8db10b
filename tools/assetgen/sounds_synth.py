"""A small synthesis kit for velmora's sound effects.

Tones are additive or FM, shaped by envelopes; noise comes from a seeded
generator and is coloured by a state-variable filter. Everything is plain
numpy arithmetic with no randomness left unseeded, so the same recipe always
gives the same samples, and the WAV writer adds no timestamps or metadata.
"""

import struct

import numpy as np

RATE = 22050
# Partials above this are left out so no tone folds back below the Nyquist limit.
PARTIAL_CEILING = 0.45 * RATE

_STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def pitch(name):
    """Frequency in Hz of a note name such as "C5" or "F#4" (A4 = 440 Hz)."""
    step = _STEPS[name[0]]
    rest = name[1:]
    if rest[0] == "#":
        step += 1
        rest = rest[1:]
    elif rest[0] == "b":
        step -= 1
        rest = rest[1:]
    midi = 12 * (int(rest) + 1) + step
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def samples(seconds):
    """Whole samples in a span of seconds."""
    return int(round(seconds * RATE))


def clock(n):
    """Times in seconds of n samples from zero."""
    return np.arange(n) / RATE


def steady(freq, n):
    """A constant frequency curve."""
    return np.full(n, float(freq))


def glide(f0, f1, n, time=None):
    """A frequency curve moving exponentially from f0 to f1 over time seconds, then holding."""
    span = n / RATE if time is None else time
    u = np.minimum(clock(n) / span, 1.0)
    return f0 * (f1 / f0) ** u


def sag(n, start, semitones):
    """A pitch multiplier: 1 until start seconds, then easing down by semitones at the end."""
    t = clock(n)
    span = max(n / RATE - start, 1e-9)
    u = np.clip((t - start) / span, 0.0, 1.0)
    return 2.0 ** (-semitones * u * u / 12.0)


def vibrato(freq, rate, cents, onset=0.0):
    """Add a pitch wobble of +-cents at rate Hz, faded in over onset seconds."""
    t = clock(len(freq))
    depth = cents * (np.minimum(t / onset, 1.0) if onset > 0 else 1.0)
    return freq * 2.0 ** (depth * np.sin(2 * np.pi * rate * t) / 1200.0)


def _phase(freq):
    """Running phase in radians of a frequency curve, zero at the first sample."""
    return 2 * np.pi * (np.cumsum(freq) - freq[0]) / RATE


def perc(n, attack, decay, release=0.01):
    """Struck envelope: a raised-sine rise over attack seconds, exponential decay with time
    constant decay, and a raised-cosine damp over the last release seconds, so a note cut
    short still ends without a click."""
    t = clock(n)
    rise = np.minimum(t / attack, 1.0)
    tail = np.clip((n / RATE - t) / release, 0.0, 1.0)
    return (
        np.sin(0.5 * np.pi * rise) ** 2
        * np.exp(-np.maximum(t - attack, 0.0) / decay)
        * np.sin(0.5 * np.pi * tail) ** 2
    )


def held(n, attack, release, decay=None):
    """Blown envelope: rise over attack, an optional slow decay, a raised-cosine release."""
    t = clock(n)
    env = np.sin(0.5 * np.pi * np.minimum(t / attack, 1.0)) ** 2
    if decay is not None:
        env *= np.exp(-t / decay)
    tail = np.minimum((n / RATE - t) / release, 1.0)
    return env * np.sin(0.5 * np.pi * np.clip(tail, 0.0, 1.0)) ** 2


def partials(freq, parts):
    """Sum of sine partials over a frequency curve.

    parts is a list of (ratio, amplitude, decay), one per partial; decay is an
    exponential time constant in seconds or None for a steady partial.
    """
    n = len(freq)
    t = clock(n)
    phase = _phase(freq)
    top = float(np.max(freq))
    out = np.zeros(n)
    for ratio, amp, decay in parts:
        if ratio * top > PARTIAL_CEILING:
            continue
        wave = amp * np.sin(ratio * phase)
        if decay is not None:
            wave *= np.exp(-t / decay)
        out += wave
    return out


def soft_square(freq, bright):
    """A rounded square wave: odd harmonics at 1/k, rolled off as exp(-(k-1)/bright).

    bright is a number of harmonics, a scalar or a curve the length of freq, so
    a note can open and close like a muted horn.
    """
    n = len(freq)
    phase = _phase(freq)
    top = float(np.max(freq))
    bright = np.broadcast_to(np.asarray(bright, dtype=float), (n,))
    out = np.zeros(n)
    k = 1
    while k * top <= PARTIAL_CEILING:
        out += np.exp(-(k - 1) / bright) / k * np.sin(k * phase)
        k += 2
    return out


def triangle(freq):
    """A band-limited triangle wave: odd harmonics at 1/k^2 with alternating sign."""
    phase = _phase(freq)
    top = float(np.max(freq))
    out = np.zeros(len(freq))
    k = 1
    while k * top <= PARTIAL_CEILING:
        sign = 1.0 if (k // 2) % 2 == 0 else -1.0
        out += sign / (k * k) * np.sin(k * phase)
        k += 2
    return out * (8 / np.pi**2)


def fm(freq, ratio, index, index_decay):
    """Two-operator FM: a sine carrier whose phase is bent by a modulator at ratio x freq.

    The modulation index starts at index and fades with time constant
    index_decay, so the tone starts bright and mellows like a struck bar.
    """
    t = clock(len(freq))
    phase = _phase(freq)
    depth = index * np.exp(-t / index_decay)
    return np.sin(phase + depth * np.sin(ratio * phase))


def noise(n, seed):
    """White noise of unit variance from a generator seeded with seed."""
    return np.random.default_rng(seed).standard_normal(n)


def svf(x, cutoff, q=0.707, mode="low"):
    """Filter x with a trapezoidal state-variable filter.

    cutoff (Hz) may be a scalar or a curve the length of x, so a sweep is one
    call; mode is "low", "band" (unit peak gain) or "high". The trapezoidal
    form stays stable for any cutoff below the Nyquist limit.
    """
    n = len(x)
    fc = np.broadcast_to(np.asarray(cutoff, dtype=float), (n,))
    g = np.tan(np.pi * np.minimum(fc, 0.49 * RATE) / RATE)
    k = 1.0 / q
    a1 = 1.0 / (1.0 + g * (g + k))
    a2 = g * a1
    a3 = g * a2
    out = np.empty(n)
    s1 = 0.0
    s2 = 0.0
    for i in range(n):
        v3 = x[i] - s2
        v1 = a1[i] * s1 + a2[i] * v3
        v2 = s2 + a2[i] * s1 + a3[i] * v3
        s1 = 2.0 * v1 - s1
        s2 = 2.0 * v2 - s2
        if mode == "low":
            out[i] = v2
        elif mode == "band":
            out[i] = k * v1
        else:
            out[i] = x[i] - k * v1 - v2
    return out


def place(buffer, seconds, sound):
    """Add sound into buffer starting at a time in seconds; whatever overhangs the end is cut."""
    start = samples(seconds)
    room = len(buffer) - start
    buffer[start : start + min(room, len(sound))] += sound[:room]


def edge_window(n, fade_in, fade_out):
    """Raised-cosine fades over fade_in and fade_out seconds, exactly zero at both end samples."""
    w = np.ones(n)
    rise = max(samples(fade_in), 2)
    fall = max(samples(fade_out), 2)
    w[:rise] = np.sin(0.5 * np.pi * np.arange(rise) / (rise - 1)) ** 2
    w[n - fall :] = np.sin(0.5 * np.pi * np.arange(fall - 1, -1, -1) / (fall - 1)) ** 2
    return w


def finish(x, fade_in=0.003, fade_out=0.008):
    """Clean a rendered effect: strip rumble and DC, fade both ends, and null the mean.

    The mean is removed in the shape of the fade window, so the end samples
    stay exactly zero while the whole sound averages to zero.
    """
    x = svf(x, 30.0, mode="high")
    w = edge_window(len(x), fade_in, fade_out)
    x = x * w
    return x - w * (np.sum(x) / np.sum(w))


def _weighting(n):
    """Rough ear weighting on an rfft grid: 2nd-order high-pass at 120 Hz, +4 dB above 2 kHz."""
    f = np.fft.rfftfreq(n, 1.0 / RATE)
    high_pass = f**2 / np.sqrt((f**2 - 120.0**2) ** 2 + (f * 120.0 / 0.707) ** 2 + 1e-12)
    shelf = 1.0 + (10 ** (4 / 20) - 1.0) * f**2 / (f**2 + 2000.0**2)
    return high_pass * shelf


def loudness_db(x, window=0.1):
    """Loudness proxy in dB full scale: the loudest windowed RMS of the ear-weighted sound.

    Sounds shorter than the window are measured over their whole length.
    """
    n = len(x)
    weighted = np.fft.irfft(np.fft.rfft(x) * _weighting(n), n)
    w = min(samples(window), n)
    energy = np.concatenate(([0.0], np.cumsum(weighted**2)))
    rms = np.sqrt(np.max(energy[w:] - energy[:-w]) / w)
    return 20 * np.log10(rms)


def to_pcm16(x):
    """Full-scale floats to 16-bit integers, rounded to nearest."""
    return np.clip(np.round(x * 32767.0), -32768, 32767).astype("<i2")


def wav_bytes(pcm):
    """A mono 16-bit PCM RIFF/WAVE file: a 16-byte format chunk and the data chunk, nothing else."""
    data = pcm.astype("<i2").tobytes()
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE * 2, 2, 16)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt
    body += b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body
