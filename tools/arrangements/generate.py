#!/usr/bin/env python3
"""Builds the arrangement data compiled into the plug-in.

Writes into resources/data/:
  arr_empty_record.bin        the empty 300-byte arrangement record
  arr_factory_edm.fxp         the factory arrangements, 389 bytes each,
  arr_factory_hiphop.fxp      the record at offset 89
  arr_factory_rock.fxp
  vst_bank_template.fxb       the bank container template (19,387 bytes)
  vst_program_template.fxp    the program container template (389 bytes)
  arr_factory_library.r5730arrlib  the arrangement library shown while the user has
                              none of their own (1,927 bytes)

Arrangement record (300 bytes, big-endian):
  0-23   name, character codes padded with spaces
  24-55  16 channel programs, 16 bits each (bank * 128 + program, 1-based)
  56-57  multi, 58 playing mode, 59-66 the two AUX overrides
  67-299 carried bytes (those of the empty record)

Factory arrangement file header (89 bytes): a program container holding this
plug-in's own preset chunk, so the file is also a valid program file:
  0   "CcnK"             chunk magic
  4   381                bytes that follow
  8   "FPCh"             program stored as an opaque chunk
  12  1                  format version
  16  "R576"             fx id: the plug-in code
  20  65536              fx version (1.0.0)
  24  2314               number of parameters
  28  name               the arrangement name padded with spaces to 24, then 4 zero bytes
  56  329                chunk size
  60  "R5730PluginSettings" "Version100"   preset chunk head
  89  the 300-byte record
All integers are big-endian 32-bit values.

Channel programs: the factory program bank holds two banks of 128 programs;
the choice below assumes its first bank follows the General MIDI family order
(program p of bank 1 is number p) and its second bank holds the drum kits at
the General MIDI 2 kit positions (number 128 + kit). Channel 10 always gets a
kit; the other channels carry the parts typical of the style.

Arrangement library file: every number is a 10-byte seven-bit length (the value
in 7-bit groups, lowest first, in bytes 0-4; bytes 5-9 zero). The item count, then
for each item its size and its bytes. An item is a 256-byte name (one byte per
character, zero-padded), 44 zero bytes, then a preset chunk (the 29-byte head and
the record). The factory library holds the three factory arrangements with the
preset head of another model, "R6910PluginSettings", so applying them changes
nothing; they show what a library looks like.

The two container templates carry another model's fx id "R691" and chunk
markers "R6910_Plugin_Bank" / "R6910PluginSettings"; the plug-in writes those
bytes unchanged and only fills in the records.

Run from the repository root:  python3 tools/arrangements/generate.py
"""
import os
import struct
import sys

RECORD = 300

# (offset, value) of the empty record beside its name and programs.
EMPTY_FIXED = [(63, 127), (66, 64), (69, 64), (78, 111), (79, 34), (80, 101), (82, 31),
               (84, 20), (191, 127), (194, 64), (207, 2), (210, 45), (212, 49)]

FACTORY = [
    ("EDM", "arr_factory_edm.fxp", [
        82,   # saw lead
        91,   # polysynth pad
        39,   # synth bass
        81,   # square lead
        96,   # sweep pad
        98,   # soundtrack fx
        51,   # synth strings
        6,    # electric piano
        88,   # bass and lead
        153,  # electronic kit
        92,   # choir pad
        63,   # synth brass
        100,  # atmosphere fx
        85,   # charang lead
        52,   # synth strings 2
        90,   # warm pad
    ]),
    ("Hip Hop", "arr_factory_hiphop.fxp", [
        5,    # electric piano
        40,   # synth bass 2
        49,   # string ensemble
        1,    # grand piano
        12,   # vibraphone
        64,   # synth brass 2
        90,   # warm pad
        28,   # clean electric guitar
        81,   # square lead
        154,  # analog kit
        34,   # finger bass
        53,   # choir
        56,   # orchestra hit
        74,   # flute
        17,   # drawbar organ
        11,   # music box
    ]),
    ("Rock", "arr_factory_rock.fxp", [
        30,   # overdriven guitar
        31,   # distortion guitar
        34,   # finger bass
        19,   # rock organ
        1,    # grand piano
        26,   # steel guitar
        49,   # string ensemble
        62,   # brass section
        8,    # clavinet
        145,  # power kit
        35,   # picked bass
        90,   # warm pad
        28,   # clean electric guitar
        18,   # percussive organ
        23,   # harmonica
        50,   # slow strings
    ]),
]


def name_bytes(name):
    codes = [ord(c) if 20 <= ord(c) <= 159 else 32 for c in name[:24]]
    return bytes(codes + [32] * (24 - len(codes)))


def empty_record():
    r = bytearray(RECORD)
    r[0:24] = b"-" * 24
    for k in range(16):
        r[24 + 2 * k:26 + 2 * k] = struct.pack(">H", 1)
    for at, value in EMPTY_FIXED:
        r[at] = value
    return bytes(r)


def factory_record(name, programs):
    assert len(programs) == 16 and all(1 <= p <= 256 for p in programs)
    r = bytearray(empty_record())
    r[0:24] = name_bytes(name)
    for k, p in enumerate(programs):
        r[24 + 2 * k:26 + 2 * k] = struct.pack(">H", p)
    r[56:58] = struct.pack(">H", 1)  # multi 1
    r[58] = 1                        # program mode
    r[59:67] = bytes(8)              # no AUX overrides
    return bytes(r)


def program_container(fx_id, name_field, chunk_head, record):
    chunk = chunk_head + record
    body = (b"FPCh" + struct.pack(">I", 1) + fx_id + struct.pack(">I", 65536)
            + struct.pack(">I", 2314) + name_field + struct.pack(">I", len(chunk)) + chunk)
    out = b"CcnK" + struct.pack(">I", len(body)) + body
    assert len(out) == 389 and out[89:] == record
    return out


def bank_template():
    chunk = b"R6910_Plugin_Bank" + b"Version100" + empty_record() * 64
    body = (b"FBCh" + struct.pack(">I", 1) + b"R691" + struct.pack(">I", 65536)
            + struct.pack(">I", 64) + bytes(128) + struct.pack(">I", len(chunk)) + chunk)
    out = b"CcnK" + struct.pack(">I", len(body)) + body
    assert len(out) == 19387 and out[160:177] == b"R6910_Plugin_Bank"
    return out


def seven_bit_length(value):
    assert 0 <= value < 2 ** 31
    return bytes([(value >> shift) & 0x7F for shift in (0, 7, 14, 21)] + [value >> 28]) + bytes(5)


def library_item(name, chunk):
    header = bytearray(300)
    codes = [ord(c) & 0xFF for c in name[:256]]
    header[0:len(codes)] = bytes(codes)
    return bytes(header) + chunk


def factory_library():
    out = seven_bit_length(len(FACTORY))
    for name, _, programs in FACTORY:
        item = library_item(name, b"R6910PluginSettings" + b"Version100" + factory_record(name, programs))
        out += seven_bit_length(len(item)) + item
    assert len(out) == 1927
    return out


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "resources", "data")
    os.makedirs(out_dir, exist_ok=True)

    files = {"arr_empty_record.bin": empty_record()}
    for name, file_name, programs in FACTORY:
        files[file_name] = program_container(b"R576", name_bytes(name) + bytes(4),
                                             b"R5730PluginSettings" + b"Version100",
                                             factory_record(name, programs))
    files["vst_bank_template.fxb"] = bank_template()
    files["vst_program_template.fxp"] = program_container(
        b"R691", b"-" * 24 + bytes(4), b"R6910PluginSettings" + b"Version100", empty_record())

    files["arr_factory_library.r5730arrlib"] = factory_library()

    for file_name, data in files.items():
        with open(os.path.join(out_dir, file_name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
