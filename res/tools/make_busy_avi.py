#!/usr/bin/env python3
"""Writes the busy animation: an uncompressed 8-bit AVI without sound, the
form the common animation control plays. Usage: make_busy_avi.py OUT.AVI"""
import math
import struct
import sys

WIDTH, HEIGHT, FRAMES, FRAME_US = 96, 32, 12, 100000
BACKGROUND, TRACK, PACKET, ARROW = 0, 1, 2, 3
PALETTE = [(0xC8, 0xC8, 0xC8), (0x80, 0x80, 0x80), (0x20, 0x60, 0xC0), (0xF0, 0xF0, 0xF0)]


def chunk(fourcc, data):
    pad = b"\0" if len(data) % 2 else b""
    return fourcc + struct.pack("<I", len(data)) + data + pad


def riff_list(kind, fourcc, body):
    return kind + struct.pack("<I", len(body) + 4) + fourcc + body


def frame_pixels(index):
    """A packet travelling from the PC (left) to the device (right)."""
    rows = [[BACKGROUND] * WIDTH for _ in range(HEIGHT)]
    for x in range(8, WIDTH - 8):
        rows[HEIGHT // 2][x] = TRACK
    for box_x in (2, WIDTH - 14):  # the two ends
        for y in range(8, HEIGHT - 8):
            for x in range(box_x, box_x + 12):
                rows[y][x] = TRACK
    travel = (WIDTH - 40) * index / (FRAMES - 1)
    left = int(16 + travel)
    bob = int(2 * math.sin(2 * math.pi * index / FRAMES))
    for y in range(HEIGHT // 2 - 4 + bob, HEIGHT // 2 + 4 + bob):
        for x in range(left, left + 8):
            rows[y][x] = PACKET
    for d in range(4):  # arrow head ahead of the packet
        rows[HEIGHT // 2 - d + bob][left + 8 + 3 - d] = ARROW
        rows[HEIGHT // 2 + d + bob][left + 8 + 3 - d] = ARROW
    stride = (WIDTH + 3) & ~3
    data = bytearray()
    for row in reversed(rows):  # bottom-up DIB
        data += bytes(row) + b"\0" * (stride - WIDTH)
    return bytes(data)


def build():
    frames = [frame_pixels(i) for i in range(FRAMES)]
    size = len(frames[0])
    avih = struct.pack("<IIIIIIIIII4I", FRAME_US, size * 10, 0, 0x10, FRAMES, 0, 1, size,
                       WIDTH, HEIGHT, 0, 0, 0, 0)
    strh = struct.pack("<4s4sIHHIIIIIIIIhhhh", b"vids", b"DIB ", 0, 0, 0, 0, 1, 10, 0, FRAMES,
                       size, 0xFFFFFFFF, 0, 0, 0, WIDTH, HEIGHT)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    palette += b"\0" * (256 * 4 - len(palette))
    bih = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 8, 0, size, 0, 0, 256, len(PALETTE))
    strl = riff_list(b"LIST", b"strl", chunk(b"strh", strh) + chunk(b"strf", bih + palette))
    hdrl = riff_list(b"LIST", b"hdrl", chunk(b"avih", avih) + strl)
    movi_body = b""
    index = b""
    for data in frames:
        offset = 4 + len(movi_body)  # from the 'movi' fourcc
        movi_body += chunk(b"00db", data)
        index += struct.pack("<4sIII", b"00db", 0x10, offset, len(data))
    movi = riff_list(b"LIST", b"movi", movi_body)
    return riff_list(b"RIFF", b"AVI ", hdrl + movi + chunk(b"idx1", index))


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as out:
        out.write(build())
