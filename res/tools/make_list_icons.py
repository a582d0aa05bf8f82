"""Draws the list cell icons and the cell cursor (our own artwork)."""
import struct
import sys


def image(size, colour, inset):
    """A 32-bit image: a filled square of colour with a transparent margin."""
    r, g, b = colour
    pixels = bytearray()
    mask = bytearray()
    stride = ((size + 31) // 32) * 4
    for y in range(size - 1, -1, -1):
        row_mask = bytearray(stride)
        for x in range(size):
            inside = inset <= x < size - inset and inset <= y < size - inset
            pixels += bytes((b, g, r, 255)) if inside else bytes((0, 0, 0, 0))
            if not inside:
                row_mask[x // 8] |= 0x80 >> (x % 8)
        mask += row_mask
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    return header + pixels + mask


def write(path, kind, size, colour, inset, hotspot=(0, 0)):
    body = image(size, colour, inset)
    planes_or_x, bits_or_y = (1, 32) if kind == 1 else hotspot
    entry = struct.pack('<BBBBHHII', size, size, 0, 0, planes_or_x, bits_or_y, len(body), 6 + 16)
    with open(path, 'wb') as out:
        out.write(struct.pack('<HHH', 0, kind, 1) + entry + body)


if __name__ == '__main__':
    folder = sys.argv[1]
    write(folder + '/listcella.ico', 1, 32, (200, 30, 30), 4)
    write(folder + '/listcellb.ico', 1, 32, (30, 30, 200), 4)
    write(folder + '/listcell.cur', 2, 32, (30, 130, 30), 10, (16, 16))
