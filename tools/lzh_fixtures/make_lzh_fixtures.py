#!/usr/bin/env python3
"""Writes the LZH test archives of tests/data/lzh/.

Plain archives come from the jlha archiver (jlha-utils). Archives with hostile member
names, link and folder entries, damage and truncation are made from jlha archives by
rewriting their headers (level-0 checksum and level-2 header CRC recomputed) or cutting
and flipping their bytes. Run from anywhere: python3 tools/lzh_fixtures/make_lzh_fixtures.py
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "tests", "data", "lzh")
MEMBERS = os.path.join(OUT, "members")

# Names with 表 (0x95 0x5C) and ソ (0x83 0x5C): their second byte is a backslash.
JP_FILE = "表ソ.txt"
JP_FOLDER, JP_IN_FOLDER = "表", "ソ.txt"


def crc16(data, crc=0):
    for b in data:
        crc ^= b
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def jlha(folder, archive, level, names):
    env = dict(os.environ, JAVA_TOOL_OPTIONS="-Dlha.encoding=MS932")
    subprocess.run(["jlha", f"a{level}o5q", archive] + names, cwd=folder, env=env,
                   check=True, stderr=subprocess.DEVNULL)
    with open(os.path.join(folder, archive), "rb") as f:
        return f.read()


def split_members(archive):
    """[(header bytes, data bytes)] of a level 0/1/2 archive, end marker dropped."""
    members, pos = [], 0
    while pos < len(archive) and archive[pos] != 0:
        level = archive[pos + 20]
        if level == 2:
            header_len = struct.unpack_from("<H", archive, pos)[0]
            data_len = struct.unpack_from("<I", archive, pos + 7)[0]
        else:
            header_len = archive[pos] + 2
            data_len = struct.unpack_from("<I", archive, pos + 7)[0]
            if level == 1:  # extended headers are counted in the data length
                ext = header_len
                while True:
                    size = struct.unpack_from("<H", archive, pos + ext - 2)[0]
                    if size == 0:
                        break
                    header_len += size
                    data_len -= size
                    ext += size
        members.append((archive[pos:pos + header_len],
                        archive[pos + header_len:pos + header_len + data_len]))
        pos += header_len + data_len
    return members


def level0_header(header, name):
    """A level-0 header like `header` whose name is `name` (bytes)."""
    old_len = header[21]
    rest = header[22 + old_len:]  # data CRC and any extended area
    body = header[2:21] + bytes([len(name)]) + name + rest
    return bytes([len(body), sum(body) & 0xFF]) + body


def level2_header(header, name=None, folder=None, perms=None):
    """A level-2 header like `header` with its file name, folder or Unix mode replaced."""
    exts, pos = [], 24
    while True:
        size = struct.unpack_from("<H", header, pos)[0]
        if size == 0:
            break
        exts.append((header[pos + 2], header[pos + 3:pos + size]))
        pos += size
    exts = [(t, d) for t, d in exts if t not in (0x01, 0x02, 0x50) or
            (t == 0x01 and name is None) or (t == 0x02 and folder is None)]
    if name is not None:
        exts.append((0x01, name))
    if folder is not None:
        exts.append((0x02, folder))
    if perms is not None:
        exts.append((0x50, struct.pack("<H", perms)))
    chain = b""
    for kind, data in exts:
        chain += struct.pack("<H", len(data) + 3) + bytes([kind]) + data
    chain += b"\0\0"
    out = bytearray(b"\0\0" + header[2:24] + chain)
    struct.pack_into("<H", out, 0, len(out))
    assert len(out) & 0xFF != 0, "a level-2 header size ending in 0 reads as the end"
    # The common header (type 0) holds the CRC of the whole header, itself counted as 0.
    pos = 24
    while True:
        size = struct.unpack_from("<H", out, pos)[0]
        if size == 0:
            break
        if out[pos + 2] == 0x00:
            struct.pack_into("<H", out, pos + 3, 0)
            struct.pack_into("<H", out, pos + 3, crc16(bytes(out)))
        pos += size
    return bytes(out)


def write(name, data):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


def main():
    if shutil.which("jlha") is None:
        sys.exit("jlha not found: install jlha-utils")
    os.makedirs(MEMBERS, exist_ok=True)
    # Member contents: a record-like file that compresses well and two small texts.
    den1 = b"".join(f"{i:05d} ".encode() + "東京競馬場　芝１６００ｍ".encode("cp932") +
                    b" " * 40 + b"\r\n" for i in range(300))
    contents = {"kol_den1.kd2": den1, "hyou_so.txt": "表ソ\r\n".encode("cp932"),
                "so.txt": "ソフト\r\n".encode("cp932")}
    for name, data in contents.items():
        with open(os.path.join(MEMBERS, name), "wb") as f:
            f.write(data)

    with tempfile.TemporaryDirectory() as tmp:
        with open(os.path.join(tmp, "kol_den1.kd2"), "wb") as f:
            f.write(den1)
        with open(os.path.join(tmp, JP_FILE), "wb") as f:
            f.write(contents["hyou_so.txt"])
        os.mkdir(os.path.join(tmp, JP_FOLDER))
        with open(os.path.join(tmp, JP_FOLDER, JP_IN_FOLDER), "wb") as f:
            f.write(contents["so.txt"])
        names = ["kol_den1.kd2", JP_FILE, f"{JP_FOLDER}/{JP_IN_FOLDER}"]
        plain = {level: jlha(tmp, f"l{level}.lzh", level, names) for level in (0, 1, 2)}
        for level, data in plain.items():
            write(f"level{level}.lzh", data)

        # Hostile names: one small stored member per name, content = its index.
        for i in range(10):
            with open(os.path.join(tmp, f"m{i}"), "wb") as f:
                f.write(f"member {i}\n".encode())
        small0 = split_members(jlha(tmp, "s0.lzh", 0, [f"m{i}" for i in range(10)]))
        small2 = split_members(jlha(tmp, "s2.lzh", 2, [f"m{i}" for i in range(10)]))

    hostile0 = [b"../up0.kd2", b"..\\up1.kd2", b"/abs.kd2", b"sub/kol_den1.kd2", b"..",
                b"dir\\", b"a:b.kd2", b"c|d.kd2", b"e\x01f.kd2", b"\x81\x20x.kd2"]
    write("hostile_level0.lzh", b"".join(level0_header(h, name) + d for (h, d), name
                                         in zip(small0, hostile0)) + b"\0")

    # Level 2: names in the file-name header, folders in the folder header (0xFF ends each).
    h2 = [(b"../up2.kd2", None), (b"up3.kd2", b"..\xff..\xff"), (b"..", None),
          (b"abs2.kd2", b"\xffetc\xff")]
    parts = [level2_header(h, name, folder) + d for (h, d), (name, folder) in zip(small2, h2)]
    # A folder entry and a link entry ("name|target", mode 0120777): no data of their own.
    dir_template = bytearray(small2[4][0])
    dir_template[2:7] = b"-lhd-"
    struct.pack_into("<II", dir_template, 7, 0, 0)
    parts.append(level2_header(bytes(dir_template), b"", b"newdir\xff"))
    parts.append(level2_header(bytes(dir_template), b"link|/tmp", None, 0o120777))
    # A last ordinary member shows that reading goes on after them.
    parts.append(level2_header(small2[5][0], b"after.kd2") + small2[5][1])
    write("hostile_level2.lzh", b"".join(parts) + b"\0")

    # Damage: a byte of kol_den1.kd2's compressed data flipped (level 2).
    damaged = bytearray(plain[2])
    first_header, first_data = split_members(plain[2])[0]
    damaged[len(first_header) + len(first_data) // 2] ^= 0x55
    write("crc_error.lzh", bytes(damaged))
    # Truncation inside kol_den1.kd2's data, and inside the second header (level 1).
    first_header, first_data = split_members(plain[1])[0]
    end_of_first = len(first_header) + len(first_data)
    write("truncated_data.lzh", plain[1][:len(first_header) + len(first_data) // 2])
    write("truncated_header.lzh", plain[1][:end_of_first + 10])
    write("not_lzh.lzh", "これはアーカイブではない\r\n".encode("cp932") * 4)


if __name__ == "__main__":
    main()
