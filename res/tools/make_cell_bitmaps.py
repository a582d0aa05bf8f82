"""Draws the 16 x 16 edit and delete bitmaps of the Multi-SSID list (our own
artwork); magenta is the transparent colour."""
import struct
import sys

SIZE = 16
CLEAR = (255, 0, 255)


def edit_pixel(x, y):
    """A pencil from the bottom left to the top right."""
    d = x + y - (SIZE - 1)
    if 2 <= x <= 13 and -1 <= d <= 1:
        return (40, 90, 200) if x > 3 else (30, 30, 30)
    if x >= 12 and y <= 3 and abs(d) <= 2:
        return (200, 60, 60)
    return CLEAR


def delete_pixel(x, y):
    """A red cross."""
    if 2 <= x <= 13 and 2 <= y <= 13 and (abs(x - y) <= 1 or abs(x + y - (SIZE - 1)) <= 1):
        return (210, 30, 30)
    return CLEAR


def write(path, pixel):
    stride = SIZE * 3  # 48 bytes: a multiple of four
    rows = bytearray()
    for y in range(SIZE - 1, -1, -1):
        for x in range(SIZE):
            r, g, b = pixel(x, y)
            rows += bytes((b, g, r))
    header = struct.pack('<IiiHHIIiiII', 40, SIZE, SIZE, 1, 24, 0, stride * SIZE, 0, 0, 0, 0)
    offset = 14 + len(header)
    with open(path, 'wb') as out:
        out.write(struct.pack('<2sIHHI', b'BM', offset + len(rows), 0, 0, offset) + header + rows)


if __name__ == '__main__':
    folder = sys.argv[1]
    write(folder + '/ssidedit.bmp', edit_pixel)
    write(folder + '/ssiddelete.bmp', delete_pixel)
