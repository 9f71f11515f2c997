#!/usr/bin/env python3
"""Writes the three factory bank images (programs, setups, FX chains) in the
tagged bank image format into resources/data/.

The content is our own: names and values come from the word lists and a seeded
random generator below, so every run gives the same bytes.

    python3 tools/factorybanks/make_factory_banks.py [output folder]
"""
import os
import random
import struct
import sys

SLOTS = 8192

TAGS = {
    "programs": (b"Prog*Bank>", b"Prog*Dat*>", b"Prog_Dat*>", b"<Prog_Dat*", b"<Prog*Dat*", b"<Prog*Bank"),
    "setups": (b"Set**Bank>", b"Set**Dat*>", b"Set*-Dat*>", b"<Set*-Dat*", b"<Set**Dat*", b"<Set**Bank"),
    "fxchains": (b"FX***Bank>", b"FX***Data>", b"FX*-*Data>", b"<FX*-*Data", b"<FX***Data", b"<FX***Bank"),
}


def bank_image(kind, records):
    """records: dict id -> payload bytes. Every slot 1..8192 is written."""
    bank_open, outer_open, inner_open, inner_close, outer_close, bank_close = TAGS[kind]
    out = bytearray(bank_open)
    for i in range(1, SLOTS + 1):
        digits = b"%04d" % i
        out += outer_open + digits + inner_open
        out += records.get(i, b"")
        out += inner_close + outer_close + digits
    out += bank_close
    return bytes(out)


def name20(text):
    raw = text.encode("ascii")[:20]
    return raw + b" " * (20 - len(raw))


def u16(v):
    return struct.pack(">H", v & 0xFFFF)


def u32(v):
    return struct.pack(">I", v & 0xFFFFFFFF)


def info_section(entries):
    """entries: list of (parameter id, controller or None, name, format byte or None)."""
    out = bytearray(u16(0x0102) + u16(len(entries)))
    for pid, cc, name, fmt in entries:
        text = (bytes([fmt]) if fmt is not None else b"") + name.encode("ascii")
        out += u16(0) + u16(pid) + u16(0xFFFF if cc is None else cc) + u16(len(text)) + text
    return bytes(out)


def vp_section(entries):
    out = bytearray(u16(3) + u16(len(entries)))
    for sub, pid, value, cc in entries:
        out += bytes([sub & 0xFF, pid & 0xFF, value & 0xFF, cc & 0xFF])
    return bytes(out)


# ---------------------------------------------------------------- programs

CATEGORY_NAMES = {
    1: ["Concert Grand", "Warm Upright", "Bright Studio", "Felt Keys", "Ballad Grand", "Honky Saloon",
        "Stage Grand", "Dark Parlour", "Jazz Trio Pno", "Soft Lid Grand", "Rock Piano", "Attic Upright",
        "Hall Grand Wide", "Pop Piano", "Mellow Baby", "Tack Piano", "Classic Grand", "Layered Grand",
        "Room Upright", "Glass Grand"],
    2: ["Tine Classic", "Reed Suitcase", "Bell Tines", "Dyno Tines", "Mellow Tine", "Funk Reed",
        "Chorus Tines", "Phaser Keys", "Vintage Stage", "Soft Reed", "Driven Reed", "Tremolo Tine",
        "Soul Tines", "Smooth EP", "Lofi Keys", "Wurly Bark", "Crystal EP", "Velvet Tine"],
    3: ["Funky Clav", "Wah Clav", "Muted Clav", "Bright Clav", "Phased Clav", "Clav Pluck",
        "Dirty Clav", "Soft Clav", "Clav Stab", "Auto Wah Clav", "Clav Chorus", "Dry Clav", "Clav Drive",
        "Harpsi Clav", "Clav Pop", "Clav Snap"],
    4: ["Full Drawbars", "Gospel Swell", "Jazz 888", "Perc Organ", "Rock Organ", "Church Principal",
        "Soft Flute Org", "Dirty Leslie", "Slow Rotor", "Fast Rotor", "Ballad Organ", "Click Organ",
        "Mellow 8ft", "Cathedral Full", "Reed Organ", "Theatre Organ", "Blues Bars", "Combo Organ"],
    5: ["Lush Strings", "Chamber Section", "Pizzicato", "Slow Strings", "Octave Strings", "Film Strings",
        "Solo Cello", "Solo Violin", "Tremolo Str", "Warm Ensemble", "Bright Strings", "Marcato Str",
        "Analog Strings", "Synth Strings", "Legato Violas", "Dark Basses", "Spiccato Str", "Soft Cellos"],
    6: ["Warm Pad", "Glass Pad", "Choir Pad", "Evolving Air", "Dark Space", "Silk Pad", "Sweep Pad",
        "Halo Pad", "Frozen Lake", "Soft Cloud", "Motion Pad", "Vox Pad", "Drift Pad", "Shimmer Pad",
        "Polar Night", "Soft Dawn", "Nebula Pad", "Breath Pad"],
    7: ["Fat Saw Lead", "Square Lead", "Poly Brass Syn", "Sync Lead", "Pluck Syn", "Hoover Syn",
        "Acid Bass Syn", "Wobble Syn", "Super Saw", "Soft Lead", "Chip Lead", "Bright Poly",
        "Mono Squelch", "Arp Pulse", "Detuned Poly", "Retro Keys", "Bell Syn", "Gated Syn", "Laser Lead",
        "Stab Syn"],
    8: ["Brass Section", "Solo Trumpet", "Mute Trumpet", "French Horns", "Trombones", "Tenor Sax",
        "Alto Sax", "Flute Solo", "Clarinet", "Oboe", "Pan Flute", "Brass Swell", "Sax Section",
        "Big Band", "Soft Horns", "Bassoon", "Piccolo", "Tuba Low"],
    9: ["Full Orchestra", "Strings+Horns", "Pop Ensemble", "Choir+Strings", "Epic Stack", "Winds Ensemble",
        "Chamber Mix", "Cinema Stack", "Pno+Strings", "Brass+Winds", "Hymn Ensemble", "Tutti Hit",
        "Soft Ensemble", "Fanfare Stack", "Grand Finale", "Pastorale"],
    10: ["Piano Pad", "EP Bell Pad", "Organ Strings", "Pluck Pad", "Choir Keys", "Glass Keys",
         "Split Bass Pno", "Pad Lead", "Bell Strings", "Harp Pad", "Vox Keys", "Arp Pad", "Syn Orchestra",
         "Keys+Air", "Motion Keys", "Crystal Stack"],
    11: ["Clean Strat", "Jazz Guitar", "Nylon Guitar", "Steel Acoustic", "Muted Gtr", "Crunch Gtr",
         "Lead Gtr", "12 String", "Finger Bass", "Pick Bass", "Fretless", "Slap Bass", "Upright Bass",
         "Syn Bass Deep", "Sub Bass", "Funk Bass", "Acoustic Bass", "Picked Nylon"],
    12: ["Studio Kit", "Rock Kit", "Jazz Brushes", "Dance Kit", "Hip Hop Kit", "Percussion Mix",
         "Timpani", "Orch Perc", "Latin Perc", "Marimba", "Vibraphone", "Glockenspiel", "Steel Drums",
         "Tubular Bells", "Xylophone", "Electro Kit"],
    13: ["Music Box", "Kalimba", "Harp", "Accordion", "Harmonica", "Bagpipe Drone", "Sitar", "Koto",
         "Banjo", "Mandolin", "Celesta", "Whistle", "Ocarina", "Ghost Voice", "Sci Fi FX", "Wind Chimes"],
    14: ["FM Rhodes", "FM Bass", "FM Bells", "FM Brass", "FM Marimba", "FM Lead", "FM Pad", "FM Clav",
         "FM Organ", "FM Harp", "FM Tines", "FM Pluck", "FM Glass", "FM Vibes", "FM Choir", "FM Strings"],
}

PARAM_NAMES = ["Cutoff", "Resonance", "Attack", "Release", "Brightness", "Vibrato", "Drive", "Detune",
               "Chorus Mix", "Rotor Speed", "Tremolo", "Reverb Send", "Env Amount", "Layer Mix", "Swell",
               "Tone", "Decay", "Sustain", "Wah Depth", "Octave Mix"]

FX_NAMES = ["Hall Reverb", "Plate Verb", "Room Ambience", "Stereo Delay", "Tape Echo", "Chorus Wide",
            "Phaser Slow", "Flanger Jet", "Rotary Spkr", "Amp Crunch", "Compressor", "EQ Bright",
            "Tremolo Pan", "Auto Wah", "Ping Pong Dly", "Spring Tank", "Shimmer Verb", "Lo Fi Crush",
            "Vocal Plate", "Drum Room", "Chorus Verb", "Delay Verb", "Wah Amp", "Octave Dly"]

FX_PARAM_NAMES = ["Mix", "Time", "Feedback", "Depth", "Rate", "Tone", "Decay", "Drive", "Level", "Width"]


def program(rng, name, category, layers, info_count, vp_count, organ=False, fx=(1, 2, 3)):
    if layers == 32:
        body = bytearray(10425)  # a 32-layer program keeps its info section one byte early
    else:
        body = bytearray(250 + 318 * layers)
    body[0:20] = name20(name)
    body[20:23] = b"RL6"
    body[23] = 1
    body[30] = category
    body[31] = rng.randrange(0, 8)
    for i in range(32, 60):
        body[i] = rng.randrange(0, 128)
    body[60] = layers
    for i in range(61, 250):
        body[i] = rng.randrange(0, 128)
    body[80] = rng.choice([0, 0, 0xFD, 0xFA, 2]) & 0xFF  # level
    body[83] = rng.choice([0, 0, 0xF6, 10, 0xEC]) & 0xFF  # pan
    body[108] = rng.choice([0, 1])
    body[109:111] = u16(fx[0])
    body[111] = rng.randrange(0, 128) | (0x80 if rng.random() < 0.6 else 0)
    body[112] = rng.randrange(0, 128) | (0x80 if rng.random() < 0.4 else 0)
    body[121:123] = u16(fx[1])
    body[133:135] = u16(fx[2])
    body[157] = ord("x") if organ else ord("p")
    for layer in range(layers):
        base = 250 + 318 * layer
        for i in range(318):
            if base + i < len(body):
                body[base + i] = rng.randrange(0, 128)
        if base < len(body):
            body[base] = layer
    entries = []
    for i in range(info_count):
        fmt = 0x01 if i % 3 == 0 else None
        cc = None if i % 4 == 3 else [16, 17, 18, 19, 74, 71, 73, 72, 64, 66][i % 10]
        entries.append((10 + i, cc, PARAM_NAMES[(i + category) % len(PARAM_NAMES)], fmt))
    body += info_section(entries)
    vps = []
    for i in range(vp_count):
        sub = [1, 1, 4, 2, 3, 1, 5, 6][i % 8]
        pid = entries[i % len(entries)][0] if entries else 10 + i
        cc = entries[i % len(entries)][1] if entries and entries[i % len(entries)][1] is not None else 0xFF
        vps.append((sub, pid, rng.choice([0xFF, 64, 100, 0]), cc))
    body += vp_section(vps)
    return bytes(body)


def make_programs(rng, fx_ids):
    records = {}
    pid = 1
    # Program 1: a 4-layer piano with three named controls.
    records[pid] = program(rng, "Concert Grand RL", 1, 4, 3, 4, fx=(1, 2, 3))
    pid += 1
    # A 32-layer ensemble.
    records[pid] = program(rng, "Orchestra 32", 9, 32, 6, 6, fx=(4, 1, 2))
    pid += 1
    # A program without named controls or virtual parameters.
    records[pid] = program(rng, "Plain Sine", 7, 1, 0, 0, fx=(5, 1, 2))
    pid += 1
    names = []
    for cat in range(1, 15):
        for n in CATEGORY_NAMES[cat]:
            names.append((cat, n))
    rng.shuffle(names)
    i = 0
    while pid <= 320:
        cat, n = names[i % len(names)]
        if i >= len(names):
            n = (n[:16] + " " + str(i // len(names) + 1))[:20]
        layers = rng.choice([1, 1, 2, 2, 2, 3, 4, 4, 6, 8]) if pid % 97 else 32
        organ = cat == 4 and rng.random() < 0.7
        records[pid] = program(rng, n, cat, layers, rng.randrange(0, 9), rng.randrange(0, 10), organ,
                               fx=(rng.choice(fx_ids), rng.choice(fx_ids), rng.choice(fx_ids)))
        pid += 1
        i += 1
    # A few user programs in the upper half of the bank.
    for k, pid in enumerate([4097, 4098, 4200]):
        cat, n = names[k]
        records[pid] = program(rng, "User " + n[:15], cat, 2, 2, 3)
    return records


# ---------------------------------------------------------------- setups

def zone(rng, target, controls, switches, first_cc, program_no):
    """A zone whose walk ends exactly at `target` bytes. controls/switches: lists of
    True (full entry) / False (empty entry). The controller entries: first_cc names
    the controller of the first entry."""
    z = bytearray(43)
    z[0:2] = u16(program_no)
    z[2] = rng.randrange(0, 40)  # low key
    z[3] = rng.randrange(60, 128)  # high key
    for i in range(4, 40):
        z[i] = rng.randrange(0, 128)
    z[40:44] = u32(len(controls))
    z = z[:43]
    z += u32(len(controls))[3:]  # byte 43 is the count's low byte
    # Controls: the position before a control is its last byte (the count's low byte
    # for the first), so each entry is written as the bytes e+1 .. e+step.
    for full in controls:
        if full:
            entry = bytearray(rng.randrange(0, 128) for _ in range(53))
            entry[2] = rng.randrange(0, 100)  # control type, never 255
            entry[3:5] = u16(rng.randrange(0, 128))
            z += entry
        else:
            z += bytes([0, 0, 255])
    # q is the last control's end; c2 at q+5..q+8.
    z += bytes([0, 0, 0, 0])
    z += u32(len(switches))
    z = z[:-1]
    z += u32(len(switches))[3:]
    for full in switches:
        if full:
            entry = bytearray(rng.randrange(0, 128) for _ in range(157))
            entry[3] = rng.randrange(0, 100)  # switch type, never 255
            z += entry
        else:
            z += bytes([0, 0, 0, 255])
    # Eight typed blocks; a block's kind is at t+3..t+6 with t its position.
    steps = {0: 10, 1: 12, 2: 21, 3: 39, 4: 9}
    for kind in [0, 1, 2, 3, 4, 0, 1, 2]:
        t = len(z) - 1
        block = bytearray(steps[kind])
        # block covers positions t+1 .. t+step; the kind lies at t+3 .. t+6
        block[2:6] = u32(kind)
        for i in range(6, len(block)):
            block[i] = rng.randrange(0, 128)
        z += block
    u = len(z) - 1
    # u+1 .. u+56: the part before the tagged blocks; byte u+46 is not 1, u+53 is 0.
    pre = bytearray(rng.randrange(2, 128) for _ in range(56))
    pre[45] = 0  # u+46
    pre[52] = 0  # u+53
    z += pre
    fixed_tail = 56 + 4 * 3
    remaining = target - (len(z) + 18 + fixed_tail - 1)
    if remaining < 0:
        raise ValueError("zone target too small")
    lengths = [remaining // 3, remaining // 3, remaining - 2 * (remaining // 3)]
    for ln in lengths:
        x = len(z) - 1
        blk = bytearray(6 + ln)
        blk[2] = 1  # x+3 > 0: the block has a body
        blk[3:5] = u16(ln)  # x+4 .. x+5; the length is read at x+5 .. x+6
        blk[3] = 0
        blk[4:6] = u16(ln)
        for i in range(6, len(blk)):
            blk[i] = rng.randrange(0, 128)
        z += blk
    a = len(z) - 1
    # a+1 .. a+56+4m: m at a+52..a+53, entries from a+54.
    tail = bytearray(rng.randrange(0, 128) for _ in range(51))
    tail += u16(3)  # a+52, a+53
    entries = [(0xB0, first_cc, 0, 127), (0xB0, 12, 0, 127), (0xB0, 74, 10, 110)]
    for e in entries:
        tail += bytes(e)
    tail += bytes([0, 0])
    z += tail
    # The walk's end is a + 56 + 4m; keep the zone exactly that long.
    end = a + 56 + 12
    z = z[:end]
    assert len(z) == target, (len(z), target)
    return bytes(z)


def setup(rng, name, zones, category=0):
    common = bytearray(462)
    common[0:20] = name20(name)
    common[20:23] = b"RL6"
    common[26] = category
    for i in range(27, 462):
        common[i] = rng.randrange(0, 128)
    common[67] = len(zones)
    for k in range(16):
        common[70 + k] = (k + 1) if k < len(zones) else 0
        common[86 + k] = rng.randrange(0, 8)
        common[102 + 2 * k:104 + 2 * k] = u16(rng.randrange(-64, 64))
        common[134 + 2 * k:136 + 2 * k] = u16(rng.randrange(-12, 13))
    body = bytes(common) + b"".join(zones)
    body += bytes(rng.randrange(0, 128) for _ in range(16))  # further data, carried unchanged
    return body


SETUP_WORDS = ["Stage", "Studio", "Split", "Layer", "Live", "Jazz", "Rock", "Pop", "Soul", "Film",
               "Gospel", "Ballad", "Funk", "Club", "Ambient", "Worship", "Church", "Cinema", "Dance", "Duo"]
SETUP_NOUNS = ["Piano", "Organ", "Strings", "Pads", "Keys", "Band", "Combo", "Trio", "Stack", "Split",
               "Layers", "Show", "Set", "Session", "Mix"]


def make_setups(rng):
    records = {}

    def small_zone(first_cc=16, program_no=1):
        controls = [rng.random() < 0.6 for _ in range(rng.randrange(2, 9))]
        switches = [rng.random() < 0.5 for _ in range(rng.randrange(1, 5))]
        fixed = 43 + sum(53 if c else 3 for c in controls) + 8 + sum(157 if s else 4 for s in switches) \
            + 134 + 56 + 18 + 56 + 12
        return zone(rng, fixed + rng.randrange(30, 200), controls, switches, first_cc, program_no)

    def big_zone(target, first_cc):
        controls = [True] * 12 + [False] * 4
        switches = [True] * 12 + [False] * 4
        return zone(rng, target, controls, switches, first_cc, rng.randrange(1, 321))

    # Setup 1: four zones; the fourth begins its controller entries with controller 1.
    records[1] = setup(rng, "Stage Piano Split", [big_zone(3642, 16), big_zone(3632, 17),
                                                    big_zone(3632, 18), big_zone(3624, 1)], 1)
    # Setup 2: all sixteen zones.
    records[2] = setup(rng, "Full 16 Zones", [small_zone(20 + z, z + 1) for z in range(16)], 2)
    sid = 3
    for i in range(126):
        name = "%s %s" % (SETUP_WORDS[i % len(SETUP_WORDS)], SETUP_NOUNS[(i * 7) % len(SETUP_NOUNS)])
        if i >= len(SETUP_WORDS):
            name = (name + " " + str(i // len(SETUP_WORDS) + 1))[:20]
        zones = [small_zone(rng.choice([16, 17, 7, 11, 1]), rng.randrange(1, 321))
                 for _ in range(rng.choice([1, 2, 2, 3, 4, 6, 8]))]
        records[sid] = setup(rng, name, zones, rng.randrange(0, 8))
        sid += 1
    return records


# ---------------------------------------------------------------- FX chains

def fx_chain(rng, name, k, boxes, info_names):
    body = bytearray(k + 1)
    body[0:20] = name20(name)
    for i in range(20, k - 2):
        body[i] = rng.randrange(1, 128)
    body[k - 2] = 0
    body[k - 1] = 0
    body[k] = 0x14
    body += bytes(rng.randrange(0, 128) for _ in range(348))
    body += bytes([len(boxes)])
    for box_id, words in boxes:
        body += u16(box_id) + bytes(rng.randrange(0, 128) for _ in range(4)) + u16(len(words))
        for w in words:
            body += u16(w)
    entries = [(20 + i, None if i % 2 else 16 + i, n, None) for i, n in enumerate(info_names)]
    body += info_section(entries)
    return bytes(body)


def make_fx_chains(rng):
    records = {}
    # Chain 1: marker at 30, one box of 13 words, one named parameter of 8 letters.
    records[1] = fx_chain(rng, "Hall Reverb", 30, [(4, [rng.randrange(0, 1000) for _ in range(13)])], ["Room Mix"])
    for cid in range(2, 129):
        name = FX_NAMES[(cid - 2) % len(FX_NAMES)]
        if cid - 2 >= len(FX_NAMES):
            name = (name[:16] + " " + str((cid - 2) // len(FX_NAMES) + 1))[:20]
        k = rng.choice([30, 34, 38, 42, 46, 50, 54, 58])
        nboxes = rng.choice([0, 1, 1, 2, 2, 3, 3, 4, 5])
        boxes = [(rng.randrange(0, 1500), [rng.randrange(0, 1000) for _ in range(rng.randrange(4, 24))])
                 for _ in range(nboxes)]
        info = [FX_PARAM_NAMES[(cid + j) % len(FX_PARAM_NAMES)] for j in range(rng.randrange(0, 5))]
        records[cid] = fx_chain(rng, name, k, boxes, info)
    return records


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "resources", "data")
    os.makedirs(out_dir, exist_ok=True)
    rng = random.Random(5730)
    fx = make_fx_chains(rng)
    programs = make_programs(rng, sorted(fx))
    setups = make_setups(rng)
    for kind, records, file_name in [("programs", programs, "R5730_Factory_Programs.bin"),
                                     ("setups", setups, "R5730_Factory_Setups.bin"),
                                     ("fxchains", fx, "R5730_Factory_FX_Chains.bin")]:
        data = bank_image(kind, records)
        with open(os.path.join(out_dir, file_name), "wb") as f:
            f.write(data)
        print("%s: %d records, %d bytes" % (file_name, len(records), len(data)))


if __name__ == "__main__":
    main()
