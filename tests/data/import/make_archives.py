#!/usr/bin/env python3
"""Writes the LZH archives of the import tests (needs jlha from jlha-utils).

ok.lzh holds one record of every KOL file of one race; bad_record.LZH holds two jockeys,
the second of which names a path outside the store.
"""
import os
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def record(length, fields):
    data = bytearray(b" " * length)
    data[length - 2:] = b"\r\n"
    for offset, text in fields:
        data[offset:offset + len(text)] = text
    return bytes(data)


HEADER = [(0, b"05"), (2, b"2000"), (10, b"11"), (12, b"20000105")]
FILES = {
    "ok.lzh": {
        "kol_den1.kd2": record(779, HEADER + [(497, b"101" + b"1234567")]),
        "kol_uma.kd2": record(5166, [(0, b"1234567"), (632, b"001")]),
        "kol_den2.kd2": record(743, HEADER + [(25, b"1234567"), (151, b"01088")]),
        "kol_sei1.kd2": record(2756, HEADER + [(381, b"01000230")]),
        "kol_sei2.kd2": record(474, HEADER + [(27, b"1234567"), (269, b"00153")]),
        "kol_kis.kd2": record(1729, [(0, b"01088"), (207, b"00010")]),
    },
    "bad_record.LZH": {
        "kol_kis.kd2": record(1729, [(0, b"01089")]) + record(1729, [(0, b"../x")]),
    },
}

for archive, members in FILES.items():
    with tempfile.TemporaryDirectory() as work:
        for name, data in members.items():
            with open(os.path.join(work, name), "wb") as f:
                f.write(data)
        target = os.path.join(HERE, archive)
        if os.path.exists(target):
            os.remove(target)
        subprocess.run(["jlha", "a2o5q", target] + sorted(members), cwd=work, check=True,
                       env=dict(os.environ, JAVA_TOOL_OPTIONS="-Dlha.encoding=MS932"))
