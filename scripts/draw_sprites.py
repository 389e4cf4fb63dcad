#!/usr/bin/env python3
"""Draws the app's own icon sprites into assets/sprites as white-on-transparent PNGs.

Every icon is a few shapes given by signed distances (negative inside), sampled 4 x 4 times
per pixel, so edges stay smooth at any size the screens show them. Widgets tint the white.
Run it again after changing a drawing: python3 scripts/draw_sprites.py
Needs nothing but Python 3.
"""
import math
import os
import struct
import zlib

SIZE = 128
SAMPLES = 4
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sprites")


# ---- shapes: each maps a point (x, y), y downward, to a signed distance ----------------------

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def segment(ax, ay, bx, by, width):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * t, py - vy * t) - width / 2
    return d


def polyline(points, width):
    parts = [segment(*points[i], *points[i + 1], width) for i in range(len(points) - 1)]
    return union(*parts)


def arc(cx, cy, r, width, start_deg, end_deg):
    """A stroke along the circle from start to end (degrees, clockwise on screen), round caps."""
    a0, a1 = math.radians(start_deg), math.radians(end_deg)
    ends = [(cx + r * math.cos(a), cy + r * math.sin(a)) for a in (a0, a1)]

    def d(x, y):
        a = math.atan2(y - cy, x - cx)
        while a < a0:
            a += 2 * math.pi
        if a <= a1:
            return abs(math.hypot(x - cx, y - cy) - r) - width / 2
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - width / 2
    return d


def polygon(points):
    def d(x, y):
        best = float("inf")
        inside = False
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            vx, vy, px, py = bx - ax, by - ay, x - ax, y - ay
            t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
            best = min(best, math.hypot(px - vx * t, py - vy * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * vx / vy:
                inside = not inside
        return -best if inside else best
    return d


def rounded_rect(x0, y0, x1, y1, radius):
    cx, cy, hw, hh = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2

    def d(x, y):
        qx = abs(x - cx) - hw + radius
        qy = abs(y - cy) - hh + radius
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def minus(shape, cut):
    return lambda x, y: max(shape(x, y), -cut(x, y))


def outline(shape, width):
    return lambda x, y: abs(shape(x, y)) - width / 2


# ---- drawing ---------------------------------------------------------------------------------

def render(layers):
    """layers: (shape, alpha) pairs; a pixel takes the strongest layer over it."""
    rows = []
    step = 1.0 / SAMPLES
    for py in range(SIZE):
        row = bytearray()
        for px in range(SIZE):
            cover = 0.0
            for shape, alpha in layers:
                hits = 0
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        if shape(px + (sx + 0.5) * step, py + (sy + 0.5) * step) <= 0:
                            hits += 1
                cover = max(cover, alpha * hits / (SAMPLES * SAMPLES))
            row += bytes((255, 255, 255, round(cover * 255)))
        rows.append(bytes(row))
    return rows


def write_png(path, rows):
    raw = b"".join(b"\x00" + r for r in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# ---- the icons -------------------------------------------------------------------------------

def heart():
    # The classic heart curve, scaled into the icon.
    points = []
    for i in range(72):
        t = 2 * math.pi * i / 72
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        points.append((64 + 3.3 * x, 60 - 3.3 * y))
    return polygon(points)


def refresh_arrow(cx, cy, r, width):
    start, end = -40.0, 255.0
    a = math.radians(end)
    px, py = cx + r * math.cos(a), cy + r * math.sin(a)
    tx, ty = -math.sin(a), math.cos(a)  # clockwise along the arc
    nx, ny = math.cos(a), math.sin(a)
    head = polygon([(px + nx * 17, py + ny * 17), (px + tx * 22, py + ty * 22),
                    (px - nx * 17, py - ny * 17)])
    return union(arc(cx, cy, r, width, start, end), head)


def caption_box():
    return outline(rounded_rect(14, 28, 114, 100, 16), 9)


def letter_c(cx):
    return arc(cx, 64, 15, 8, 45, 315)


def slash_cut():
    return segment(20, 112, 108, 16, 22)


ICONS = {
    "appbar.refresh": [(refresh_arrow(64, 64, 38, 12), 1.0)],
    "appbar.refresh_small": [(refresh_arrow(64, 64, 30, 10), 1.0)],
    "appbar.control.play": [(polygon([(42, 28), (42, 100), (102, 64)]), 1.0)],
    "appbar.control.pause": [(union(rounded_rect(34, 28, 56, 100, 5),
                                    rounded_rect(72, 28, 94, 100, 5)), 1.0)],
    "playing": [(outline(circle(64, 64, 54), 8), 1.0),
                (polygon([(52, 40), (52, 88), (92, 64)]), 1.0)],
    "pause": [(outline(circle(64, 64, 54), 8), 1.0),
              (union(rounded_rect(44, 40, 58, 88, 4), rounded_rect(70, 40, 84, 88, 4)), 1.0)],
    "appbar.control.rewind.variant": [(union(polygon([(64, 32), (64, 96), (16, 64)]),
                                             polygon([(112, 32), (112, 96), (64, 64)])), 1.0)],
    "appbar.control.fastforward.variant": [(union(polygon([(64, 32), (64, 96), (112, 64)]),
                                                  polygon([(16, 32), (16, 96), (64, 64)])), 1.0)],
    "appbar.closedcaption": [(union(caption_box(), letter_c(48), letter_c(82)), 1.0)],
    "appbar.closedcaption.half": [(union(caption_box(), letter_c(48)), 1.0),
                                  (letter_c(82), 0.35)],
    "appbar.closedcaption.off": [(minus(union(caption_box(), letter_c(48), letter_c(82)),
                                        slash_cut()), 1.0),
                                 (segment(22, 110, 106, 18, 9), 1.0)],
    "appbar.heart": [(heart(), 1.0)],
    "appbar.heart.outline": [(outline(heart(), 10), 1.0)],
    "appbar.arrow.left": [(polyline([(78, 26), (40, 64), (78, 102)], 14), 1.0)],
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, layers in ICONS.items():
        write_png(os.path.join(OUT, name + ".png"), render(layers))
        print(name)


if __name__ == "__main__":
    main()
