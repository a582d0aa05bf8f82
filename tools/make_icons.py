#!/usr/bin/env python3
"""Draws the module's icons (our own artwork) and writes them as .ico files.

    python3 tools/make_icons.py        # rewrites res/icons/*.ico

Each icon holds a 32 x 32 and a 16 x 16 image, 32 bits with an AND mask. The
shapes are rendered with 4 x 4 supersampling; a pixel is opaque when at least
half of it is covered, and then takes the mean colour of its covered samples,
so the edges blend only with the icon's own colours (no fringe on any
background, also in 16-bit image lists). Only the standard library is used.
"""
import math
import os
import struct

SS = 4  # samples per pixel and axis


class Canvas:
    def __init__(self, size):
        self.size = size
        n = size * SS
        self.n = n
        self.px = [None] * (n * n)  # (r, g, b) or None

    def paint(self, inside, colour):
        """inside(x, y) in pixel units (0..size); colour: (r,g,b) or f(x,y)."""
        n = self.n
        for j in range(n):
            y = (j + 0.5) / SS
            for i in range(n):
                x = (i + 0.5) / SS
                if inside(x, y):
                    self.px[j * n + i] = colour(x, y) if callable(colour) else colour

    def pixels(self):
        """Rows top-down of (r, g, b, a)."""
        rows = []
        for y in range(self.size):
            row = []
            for x in range(self.size):
                got = []
                for sj in range(SS):
                    for si in range(SS):
                        p = self.px[(y * SS + sj) * self.n + x * SS + si]
                        if p is not None:
                            got.append(p)
                if len(got) * 2 >= SS * SS:
                    r = sum(p[0] for p in got) // len(got)
                    g = sum(p[1] for p in got) // len(got)
                    b = sum(p[2] for p in got) // len(got)
                    row.append((r, g, b, 255))
                else:
                    row.append((0, 0, 0, 0))
            rows.append(row)
        return rows


# Shapes -------------------------------------------------------------------

def rounded_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        if x < x0 or x > x1 or y < y0 or y > y1:
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def ring_arc(cx, cy, radius, width, a0, a1):
    """Part of a ring; angles in degrees, 0 = right, 90 = up."""
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        if abs(d - radius) > width / 2:
            return False
        a = math.degrees(math.atan2(cy - y, x - cx))
        return a0 <= a <= a1
    return inside


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def polygon(points):
    def inside(x, y):
        hit = False
        for (xa, ya), (xb, yb) in zip(points, points[1:] + points[:1]):
            if (ya > y) != (yb > y) and x < (xb - xa) * (y - ya) / (yb - ya) + xa:
                hit = not hit
        return hit
    return inside


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


def vertical_gradient(top, bottom, y0, y1):
    def colour(x, y):
        t = min(max((y - y0) / (y1 - y0), 0.0), 1.0)
        return tuple(int(top[k] + (bottom[k] - top[k]) * t) for k in range(3))
    return colour


# The icons ----------------------------------------------------------------

WHITE = (255, 255, 255)
BORDER_BLUE = (20, 52, 96)


def app_icon(size):
    """Icon 128: a blue tile with an access point sending waves."""
    c = Canvas(size)
    s = size / 32.0
    c.paint(rounded_rect(0.5 * s, 0.5 * s, 31.5 * s, 31.5 * s, 6 * s), BORDER_BLUE)
    c.paint(rounded_rect(1.5 * s, 1.5 * s, 30.5 * s, 30.5 * s, 5 * s),
            vertical_gradient((86, 156, 222), (28, 84, 150), 1.5 * s, 30.5 * s))
    if size >= 32:
        # waves above the device
        for radius in (5.0, 9.0, 13.0):
            c.paint(ring_arc(16, 17, radius, 2.4, 40, 140), WHITE)
        c.paint(disc(16, 17, 2.0), WHITE)
        # the device: body, antennas, lights
        c.paint(rounded_rect(6, 21, 26, 27, 2), WHITE)
        c.paint(rect(15.2, 17, 16.8, 21), WHITE)
        for x, colour in ((10, (60, 200, 90)), (14, (60, 200, 90)), (18, (250, 190, 40))):
            c.paint(disc(x, 24, 1.1), colour)
    else:
        for radius in (3.5, 6.5):
            c.paint(ring_arc(8, 9, radius, 1.6, 40, 140), WHITE)
        c.paint(disc(8, 9, 1.4), WHITE)
        c.paint(rounded_rect(3, 11.5, 13, 14, 1), WHITE)
    return c


def page_icon(size):
    """Icon 130: a settings sheet with lines and a dial."""
    c = Canvas(size)
    s = size / 32.0
    fold = 7 * s
    x0, y0, x1, y1 = 5.5 * s, 2.5 * s, 26.5 * s, 29.5 * s
    sheet = polygon([(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)])
    inner = polygon([(x0 + s, y0 + s), (x1 - fold - 0.4 * s, y0 + s), (x1 - s, y0 + fold + 0.4 * s),
                     (x1 - s, y1 - s), (x0 + s, y1 - s)])
    c.paint(sheet, (70, 88, 112))
    c.paint(inner, vertical_gradient((255, 255, 255), (222, 232, 244), y0, y1))
    c.paint(polygon([(x1 - fold, y0), (x1 - fold, y0 + fold), (x1, y0 + fold)]), (70, 88, 112))
    c.paint(polygon([(x1 - fold + s, y0 + 2 * s), (x1 - fold + s, y0 + fold - s), (x1 - 2 * s, y0 + fold - s)]),
            (196, 210, 228))
    line = (52, 110, 178)
    if size >= 32:
        for y in (9, 13, 17):
            c.paint(rect(9, y, 19 if y == 9 else 22, y + 1.6), line)
        # a dial: orange ring with a white centre and a pointer
        c.paint(disc(18.5, 23.5, 4.6), (232, 120, 24))
        c.paint(disc(18.5, 23.5, 2.6), WHITE)
        c.paint(polygon([(18.0, 23.8), (19.0, 23.2), (21.6, 20.4), (21.0, 20.0)]), (232, 120, 24))
        c.paint(rect(9, 21, 12.5, 22.6), line)
        c.paint(rect(9, 25, 12.5, 26.6), line)
    else:
        for y in (5.5, 8.5):
            c.paint(rect(4.5, y, 11.5, y + 1.2), line)
        c.paint(disc(9.5, 12.3, 2.4), (232, 120, 24))
        c.paint(disc(9.5, 12.3, 1.0), WHITE)
    return c


# The file -------------------------------------------------------------------

def ico_image(canvas):
    size = canvas.size
    rows = canvas.pixels()
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    xor = bytearray()
    for row in reversed(rows):
        for r, g, b, a in row:
            xor += bytes((b, g, r, a))
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + bytes(xor) + bytes(mask)


def write_ico(path, canvases):
    images = [ico_image(c) for c in canvases]
    out = bytearray(struct.pack('<HHH', 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for c, data in zip(canvases, images):
        out += struct.pack('<BBBBHHII', c.size % 256, c.size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    for data in images:
        out += data
    with open(path, 'wb') as f:
        f.write(out)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = os.path.join(here, '..', 'res', 'icons')
    os.makedirs(folder, exist_ok=True)
    write_ico(os.path.join(folder, 'zrx4410.ico'), [app_icon(32), app_icon(16)])
    write_ico(os.path.join(folder, 'navpage.ico'), [page_icon(32), page_icon(16)])


if __name__ == '__main__':
    main()
