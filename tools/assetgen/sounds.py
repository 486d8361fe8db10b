"""The ten sound effects of velmora, synthesised from scratch.

Every effect is in C major (the failure phrase leans on its relative minor),
played on a small toy band: marimba plucks, FM bells, a rounded-square toy
horn and filtered-noise swooshes and pops. Each recipe renders floats; build()
levels them to one loudness, checks them and writes 16-bit WAV files, raising
instead if a sound would run too long or short, carry DC, click at its ends,
peak too high, or clip the mixer together with the sounds it plays beside.

Run this file directly to print the measurements without writing anything.
"""

import itertools
import wave
from pathlib import Path

import numpy as np

from sounds_synth import (
    RATE,
    clock,
    finish,
    fm,
    glide,
    held,
    loudness_db,
    noise,
    partials,
    perc,
    pitch,
    place,
    sag,
    samples,
    soft_square,
    steady,
    svf,
    to_pcm16,
    triangle,
    vibrato,
    wav_bytes,
)

# ---------------------------------------------------------------------------
# The toy band


def marimba(note, length, decay=0.12):
    """A wooden bar: fundamental, a fast-dying double-octave overtone, and a soft mallet knock."""
    n = samples(length)
    f = steady(pitch(note), n)
    bar = partials(f, [(1.0, 1.0, decay), (4.0, 0.28, decay / 4), (10.0, 0.06, decay / 12)])
    knock = svf(noise(n, 11), 2500.0, q=1.2, mode="band") * perc(n, 0.0005, 0.003) * 0.25
    return (bar + knock) * perc(n, 0.002, 60.0, release=0.004)


def bell(note, length, decay=0.25, ratio=2.0, index=1.6):
    """A bright FM bell whose shimmer fades faster than its body."""
    n = samples(length)
    f = steady(pitch(note), n)
    return fm(f, ratio, index, decay * 0.4) * perc(n, 0.002, decay)


def horn(note, length, bright=2.5, attack=0.012, release=0.035, decay=None, freq=None):
    """The rounded-square toy horn; freq overrides the note with a ready frequency curve."""
    n = samples(length)
    f = steady(pitch(note), n) if freq is None else freq
    return soft_square(f, bright) * held(n, attack, release, decay)


def blip(f0, f1, length, glide_time, decay):
    """A short sine chirp with a little second harmonic, gliding from f0 to f1."""
    n = samples(length)
    f = glide(f0, f1, n, glide_time)
    return partials(f, [(1.0, 1.0, None), (2.0, 0.18, None)]) * perc(n, 0.002, decay)


def shaker(length, seed, level):
    """A tiny high hiss for off-beats."""
    n = samples(length)
    return svf(noise(n, seed), 6000.0, q=0.9, mode="high") * perc(n, 0.001, 0.012) * level


# ---------------------------------------------------------------------------
# The effects


def make_start():
    """Bright rising arpeggio C5 E5 G5 C6, capped with a ringing E6 over C6."""
    out = np.zeros(samples(0.72))
    step = 0.075
    for i, note in enumerate(["C5", "E5", "G5", "C6"]):
        place(out, i * step, 0.8 * bell(note, 0.65, decay=0.13))
        place(out, i * step, 0.35 * horn(note, 0.07, bright=3.0))
    place(out, 4 * step, 0.7 * bell("C6", 0.42, decay=0.2))
    place(out, 4 * step, 0.55 * bell("E6", 0.42, decay=0.22))
    place(out, 4 * step, 0.25 * marimba("C5", 0.42, decay=0.16))
    return finish(out, fade_out=0.05)


def make_byebye():
    """A falling fifth G5 to C5 sung by the horn, each note sagging a little as it ends."""
    out = np.zeros(samples(0.96))
    first = samples(0.34)
    f1 = vibrato(steady(pitch("G5"), first), 5.5, 12, onset=0.15)
    f1 *= sag(first, 0.24, 0.6)
    place(out, 0.0, horn("G5", 0.34, 1.8, attack=0.02, release=0.06, decay=0.8, freq=f1))
    second = samples(0.56)
    f2 = vibrato(steady(pitch("C5"), second), 5.0, 18, onset=0.2)
    f2 *= sag(second, 0.2, 1.0)
    place(out, 0.38, horn("C5", 0.56, 1.8, attack=0.025, release=0.2, decay=0.5, freq=f2))
    place(out, 0.0, 0.3 * marimba("G4", 0.34, decay=0.1))
    place(out, 0.38, 0.3 * marimba("C4", 0.5, decay=0.14))
    return finish(out, fade_out=0.03)


def make_flip():
    """A swoosh of band-passed noise sweeping upward, topped by rising blips as the tiles turn."""
    n = samples(0.56)
    out = np.zeros(n)
    t = clock(n)
    sweep = 400.0 * (2800.0 / 400.0) ** np.minimum(t / 0.46, 1.0)
    hump = np.sin(np.pi * np.clip(t / 0.48, 0.0, 1.0)) ** 2
    air = svf(svf(noise(n, 202), sweep, q=1.6, mode="band"), sweep, q=1.6, mode="band")
    out += 1.4 * air * hump
    place(out, 0.26, 0.6 * blip(pitch("G5"), pitch("C6"), 0.22, 0.07, 0.07))
    place(out, 0.33, 0.35 * blip(pitch("C6"), pitch("G6"), 0.16, 0.05, 0.05))
    return finish(out, fade_out=0.04)


def make_explo1():
    """A soft pop: a falling thump and a puff of darkening noise, with three tiny sparkles."""
    n = samples(0.42)
    out = np.zeros(n)
    thump = partials(glide(700.0, 140.0, n, 0.07), [(1.0, 1.0, None), (2.0, 0.2, None)])
    out += 0.6 * thump * perc(n, 0.002, 0.045)
    cutoff = 300.0 + 3200.0 * np.exp(-clock(n) / 0.05)
    out += 0.9 * svf(noise(n, 303), cutoff, q=0.8) * perc(n, 0.002, 0.06)
    for at, note in [(0.03, "G6"), (0.07, "C7"), (0.12, "E6")]:
        place(out, at, 0.22 * bell(note, 0.25, decay=0.06, index=0.8))
    return finish(out, fade_out=0.04)


def make_levcomplete():
    """A little fanfare: C5 E5 G5 then a held C6 on the horn over a ringing C chord."""
    out = np.zeros(samples(0.83))
    step = 0.085
    for i, note in enumerate(["C5", "E5", "G5"]):
        place(out, i * step, horn(note, 0.075, bright=3.0, attack=0.006, release=0.02))
        place(out, i * step, 0.3 * marimba(note, 0.4, decay=0.08))
    top_at = 3 * step
    top_len = 0.83 - top_at
    top = vibrato(steady(pitch("C6"), samples(top_len)), 6.0, 14, onset=0.2)
    bright = 1.5 + 2.0 * np.exp(-clock(samples(top_len)) / 0.12)
    place(out, top_at, horn("C6", top_len, bright, 0.008, release=0.15, decay=0.45, freq=top))
    for note, level in [("C5", 0.4), ("E5", 0.3), ("G5", 0.3)]:
        place(out, top_at, level * marimba(note, top_len, decay=0.2))
    place(out, top_at, 0.35 * bell("E6", top_len, decay=0.25))
    place(out, top_at + 0.1, 0.25 * bell("G6", top_len - 0.1, decay=0.2))
    return finish(out, fade_out=0.04)


def make_firstclick():
    """A soft marimba pluck on G5."""
    return finish(marimba("G5", 0.23, decay=0.05), fade_out=0.03)


def make_secondclick():
    """A tiny woody tick on C6."""
    n = samples(0.05)
    tick = marimba("C6", 0.05, decay=0.012)
    tick += 0.4 * svf(noise(n, 606), 4000.0, q=1.0, mode="band") * perc(n, 0.0005, 0.003)
    return finish(tick, fade_in=0.001, fade_out=0.006)


def make_select():
    """A tiny higher blip on G6 nudging up to A6."""
    chirp = blip(pitch("G6"), pitch("A6"), 0.04, 0.02, 0.012)
    return finish(chirp, fade_in=0.001, fade_out=0.006)


def make_failed():
    """A sad falling phrase on a muted horn: E5 D5 C5, then a long A4 that wobbles and sinks."""
    out = np.zeros(samples(1.32))
    step = 0.27
    for i, note in enumerate(["E5", "D5", "C5"]):
        m = samples(0.24)
        wah = 1.0 + 2.2 * np.sin(np.pi * np.minimum(clock(m) / 0.24, 1.0)) ** 1.5
        f = vibrato(steady(pitch(note), m), 5.5, 15, onset=0.1) * sag(m, 0.12, 0.5)
        place(out, i * step, horn(note, 0.24, bright=wah, attack=0.02, release=0.05, freq=f))
        place(out, i * step, 0.25 * triangle(steady(pitch(note) / 2, m)) * held(m, 0.02, 0.05))
    last_at = 3 * step
    last_len = 1.32 - last_at
    m = samples(last_len)
    t = clock(m)
    sink = glide(1.0, 2 ** (-1.5 / 12), m)
    f = vibrato(steady(pitch("A4"), m), 6.0, 45, onset=0.25) * sink
    wah = 1.0 + 1.6 * (0.5 + 0.5 * np.cos(2 * np.pi * 3.0 * t)) * np.exp(-t / 0.35)
    place(out, last_at, 1.1 * horn("A4", last_len, wah, 0.03, release=0.25, decay=0.6, freq=f))
    under = triangle(steady(pitch("A3"), m) * sink) * held(m, 0.03, 0.25, 0.6)
    place(out, last_at, 0.3 * under)
    return finish(out, fade_out=0.03)


# The intro jingle in eighth-note steps, a C - F - G bar each, landing on C:
# (step, length in steps, note) for the tune, (step, note) for the bass.
INTRO_STEP = 0.125
INTRO_TUNE = [
    (0, 1, "C5"), (1, 1, "E5"), (2, 1, "G5"), (3, 1, "C6"),
    (4, 1, "A5"), (5, 1, "C6"), (6, 1, "A5"), (7, 1, "F5"),
    (8, 1, "G5"), (9, 1, "B5"), (10, 1, "D6"), (11, 1, "B5"),
]
INTRO_BASS = [(0, "C4"), (2, "G3"), (4, "F3"), (6, "C4"), (8, "G3"), (10, "D4")]


def make_intro():
    """A cheerful two-second jingle: horn tune over marimba bass and shaker off-beats."""
    out = np.zeros(samples(2.03))
    for at, steps, note in INTRO_TUNE:
        length = steps * INTRO_STEP * 0.85
        place(out, at * INTRO_STEP, 0.8 * horn(note, length, 2.6, 0.008, release=0.03))
        place(out, at * INTRO_STEP, 0.22 * bell(note, 0.4, decay=0.08))
    for at, note in INTRO_BASS:
        place(out, at * INTRO_STEP, 0.6 * marimba(note, 0.6, decay=0.12))
    for at in range(1, 12, 2):
        place(out, at * INTRO_STEP, shaker(0.06, 900 + at, 0.3))
    end_at = 12 * INTRO_STEP
    end_len = 2.03 - end_at
    m = samples(end_len)
    top = vibrato(steady(pitch("C6"), m), 6.0, 12, onset=0.15)
    place(out, end_at, 0.8 * horn("C6", end_len, 2.2, 0.008, release=0.2, decay=0.4, freq=top))
    place(out, end_at, 0.6 * marimba("C4", end_len, decay=0.25))
    place(out, end_at, 0.35 * marimba("G4", end_len, decay=0.2))
    place(out, end_at, 0.4 * bell("E6", end_len, decay=0.3))
    place(out, end_at + 0.06, 0.3 * bell("G6", end_len - 0.06, decay=0.25))
    return finish(out, fade_out=0.05)


# ---------------------------------------------------------------------------
# The set, its levels and its checks

# (file name, recipe, length in seconds, loudness offset in dB). Short ticks sit a little lower;
# the pop sits 1 dB down because it lands on the tail of the flip swoosh.
SOUNDS = [
    ("start", make_start, 0.72, 0.0),
    ("byebye", make_byebye, 0.96, 0.0),
    ("flip", make_flip, 0.56, 0.0),
    ("explo1", make_explo1, 0.42, -1.0),
    ("levcomplete", make_levcomplete, 0.83, 0.0),
    ("firstclick", make_firstclick, 0.23, -1.0),
    ("secondclick", make_secondclick, 0.05, -3.0),
    ("select", make_select, 0.04, -3.0),
    ("failed", make_failed, 1.32, 0.0),
    ("intro", make_intro, 2.03, 0.0),
]

# Every effect is levelled to this loudness (see loudness_db) plus its offset; no offset
# may stray further than this band from it, so the set stays even.
LOUDNESS = -18.0
LOUDNESS_BAND = (-4.0, 1.0)
# A single file may peak at most here.
PEAK_LIMIT_DB = -1.0
# Sounds that can start together or close together in play; their sum must not clip.
# flip, explo1 and the verdict sound of one move; start and intro when a level begins;
# a failed phrase still ringing when Replay starts the next intro.
OVERLAPS = [
    ("flip", "explo1", "levcomplete"),
    ("flip", "explo1", "failed"),
    ("start", "intro"),
    ("failed", "intro"),
]
# Frame offsets (16 ms each) tried between consecutive sounds of an overlap group.
FRAME = samples(0.016)
OVERLAP_FRAMES = range(48)


def _db(x):
    return 20 * np.log10(max(x, 1e-12))


def render_all():
    """Render and level every effect; returns {name: 16-bit samples}."""
    pcm = {}
    for name, recipe, _length, offset in SOUNDS:
        x = recipe()
        x *= 10 ** ((LOUDNESS + offset - loudness_db(x)) / 20)
        pcm[name] = to_pcm16(x)
    return pcm


def _sum_peak(parts, offsets):
    """Peak of several 16-bit sounds summed as the mixer sums them, each starting at its offset."""
    end = max(o + len(p) for p, o in zip(parts, offsets))
    acc = np.zeros(end, dtype=np.int64)
    for p, o in zip(parts, offsets):
        acc[o : o + len(p)] += p
    return int(np.max(np.abs(acc)))


def worst_overlap(pcm, group):
    """The highest summed peak of a group over all frame gaps between its members, and where."""
    parts = [pcm[name].astype(np.int64) for name in group]
    best = (-1, None)
    for gaps in itertools.product(OVERLAP_FRAMES, repeat=len(parts) - 1):
        offsets = [0]
        for gap in gaps:
            offsets.append(offsets[-1] + gap * FRAME)
        peak = _sum_peak(parts, offsets)
        if peak > best[0]:
            best = (peak, offsets)
    return best


def measure(pcm):
    """A report line per effect and overlap group, and a list of every rule broken."""
    problems = []
    report = []
    limit = 32767 * 10 ** (PEAK_LIMIT_DB / 20)
    for name, _recipe, length, offset in SOUNDS:
        x = pcm[name]
        seconds = len(x) / RATE
        peak = int(np.max(np.abs(x.astype(np.int64))))
        mean = float(np.mean(x)) / 32767
        loud = loudness_db(x / 32767.0)
        report.append(
            f"{name:12s} {seconds:5.3f} s  peak {_db(peak / 32767):6.1f} dBFS"
            f"  loudness {loud:6.1f}  mean {mean:+.1e}"
        )
        if abs(seconds - length) > 0.1 * length:
            problems.append(f"{name}: {seconds:.3f} s is not within 10% of {length} s")
        if peak > limit:
            problems.append(f"{name}: peak {_db(peak / 32767):.2f} dBFS is over {PEAK_LIMIT_DB}")
        if abs(mean) > 2e-4:
            problems.append(f"{name}: DC offset {mean:.1e} of full scale")
        if abs(int(x[0])) > 16 or abs(int(x[-1])) > 16:
            problems.append(f"{name}: ends at {int(x[0])} and {int(x[-1])}, would click")
        low, high = LOUDNESS_BAND
        if not low <= loud - LOUDNESS <= high:
            problems.append(f"{name}: loudness {loud:.1f} is out of step with the set")
    for group in OVERLAPS:
        parts = [pcm[name].astype(np.int64) for name in group]
        together = _sum_peak(parts, [0] * len(parts))
        peak, offsets = worst_overlap(pcm, group)
        report.append(
            f"{' + '.join(group):28s} together {_db(together / 32767):6.1f} dBFS,"
            f" worst {_db(peak / 32767):6.1f} dBFS at samples {offsets}"
        )
        if max(together, peak) >= 32767:
            problems.append(f"{' + '.join(group)} clips when started at samples {offsets}")
    return report, problems


def check(pcm):
    """Raise ValueError naming every effect that breaks a rule."""
    _report, problems = measure(pcm)
    if problems:
        raise ValueError("sound checks failed:\n  " + "\n  ".join(problems))


def _read_back(path, pcm):
    """Raise unless the file at path parses as mono 22050 Hz 16-bit PCM holding exactly pcm."""
    with wave.open(str(path), "rb") as w:
        shape = (w.getnchannels(), w.getframerate(), w.getsampwidth(), w.getcomptype())
        frames = w.readframes(w.getnframes())
    if shape != (1, RATE, 2, "NONE") or frames != pcm.tobytes():
        raise ValueError(f"{path}: does not read back as the mono 16-bit sound written")


def build(assets_dir):
    """Check all ten effects, then write assets_dir/sounds/<name>.wav (raises on a failure)."""
    pcm = render_all()
    check(pcm)
    folder = Path(assets_dir) / "sounds"
    folder.mkdir(parents=True, exist_ok=True)
    for name, _recipe, _length, _offset in SOUNDS:
        path = folder / f"{name}.wav"
        path.write_bytes(wav_bytes(pcm[name]))
        _read_back(path, pcm[name])


if __name__ == "__main__":
    lines, broken = measure(render_all())
    print("\n".join(lines + broken))
