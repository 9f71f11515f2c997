#!/usr/bin/env python3
"""Builds the FX algorithm category table compiled into the plug-in.

Writes resources/data/FXAlg_Class_fxalg_categories.bin (6006 bytes): 1501 entries of
four ASCII characters, entry n (bytes 4n to 4n + 3) naming the effect type of FX
algorithm n; four blanks mean no type, shorter codes are blank-padded on the right.
Two zero bytes close the file; they are not part of the table.

Run from the repository root:  python3 tools/fxcategories/make_fx_categories.py
"""
import os
import sys

ENTRIES = 1501
BLANK = b"    "

# Effect-type code and the algorithm numbers (single numbers or inclusive ranges) that carry it.
CODES = [
    ("Rvrb", [(1, 2), (4, 15)]),
    ("GRvb", [3]),
    ("RvCm", [(50, 52), 56]),
    ("Vocl", [(53, 55)]),
    ("Lvrb", [(100, 103)]),
    ("GLvb", [104]),
    ("DlyR", [(105, 106)]),
    ("Dly", [(150, 156), (170, 174), (190, 192)]),
    ("Chor", [(200, 203)]),
    ("Flng", [(225, 227)]),
    ("Phsr", [(250, 251), (253, 259)]),
    ("Trem", [(270, 272)]),
    ("Pan", [(275, 278)]),
    ("Ster", [(280, 282)]),
    ("Filt", [284, (360, 368)]),
    ("Guit", [285, (310, 316), 327]),
    ("HM5", [(290, 296)]),
    ("Roto", [297]),
    ("HM5a", [298, 580]),
    ("HM5b", [299]),
    ("Dist", [(300, 305), 323]),
    ("Shpr", [(306, 307)]),
    ("QntA", [308]),
    ("QntF", [309]),
    ("DstC", [317, 319]),
    ("DstF", [318, 320]),
    ("FShp", [321]),
    ("ShpR", [322]),
    ("Cmpr", [(330, 337), 345, (347, 348)]),
    ("Expd", [340, (374, 375)]),
    ("CmpX", [(341, 342)]),
    ("Gate", [(343, 344)]),
    ("EQ", [(350, 354)]),
    ("Enhc", [(370, 371)]),
    ("Stim", [(372, 373)]),
    ("RMod", [380]),
    ("Pchr", [(381, 382)]),
    ("PchR", [383]),
    ("FPch", [384]),
    ("Freq", [(385, 386)]),
    ("PLFO", [387]),
    ("Mod", [(388, 389)]),
    ("Kaos", [390]),
    ("Snth", [(392, 396)]),
    ("CDly", [(400, 402), (405, 407), (420, 422), (425, 427)]),
    ("CDRv", [403, 408, 423, 428]),
    ("CRvb", [404]),
    ("PchC", [(409, 412), (429, 430)]),
    ("FDly", [(450, 452), (455, 457), (470, 472), (475, 477)]),
    ("FDRv", [453, 458, 473, 478]),
    ("FRvb", [454]),
    ("PchF", [(459, 461), (479, 480)]),
    ("Util", [(498, 499)]),
    ("TDst", [(500, 502)]),
    ("Reso", [600]),
]


def numbers(spans):
    for s in spans:
        if isinstance(s, tuple):
            yield from range(s[0], s[1] + 1)
        else:
            yield s


def build():
    table = [BLANK] * ENTRIES
    for code, spans in CODES:
        entry = code.ljust(4).encode("ascii")
        assert len(entry) == 4, code
        for n in numbers(spans):
            assert table[n] == BLANK, "algorithm %d has two codes" % n
            table[n] = entry
    return b"".join(table) + b"\0\0"


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "resources", "data")
    data = build()
    assert len(data) == 6006
    with open(os.path.join(out_dir, "FXAlg_Class_fxalg_categories.bin"), "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
