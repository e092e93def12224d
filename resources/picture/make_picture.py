#!/usr/bin/env python3
"""Draws the progress window's picture: a 96 x 96 RGBA PNG of a blue box with
an arrow into a tray, anti-aliased by 4 x 4 supersampling, on a transparent
ground with a soft shadow. Usage: make_picture.py OUT.png"""
import struct
import sys
import zlib

SIZE = 96
SUB = 4  # subsamples per pixel and axis


def rounded_rect_distance(x, y, left, top, right, bottom, radius):
    """Signed distance from (x, y) to a rounded rectangle; negative inside."""
    cx, cy = (left + right) / 2, (top + bottom) / 2
    hx, hy = (right - left) / 2 - radius, (bottom - top) / 2 - radius
    dx, dy = abs(x - cx) - hx, abs(y - cy) - hy
    outside = (max(dx, 0) ** 2 + max(dy, 0) ** 2) ** 0.5
    return outside + min(max(dx, dy), 0) - radius


def inside_polygon(x, y, points):
    inside = False
    j = len(points) - 1
    for i, (xi, yi) in enumerate(points):
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


ARROW = [(42, 18), (54, 18), (54, 44), (66, 44), (48, 63), (30, 44), (42, 44)]
TRAY = [(22, 56), (29, 56), (29, 69), (67, 69), (67, 56), (74, 56), (74, 76), (22, 76)]


def over(dst, rgb, alpha):
    """Composites a straight colour with the given alpha over a premultiplied one."""
    r, g, b, a = dst
    return (rgb[0] * alpha + r * (1 - alpha), rgb[1] * alpha + g * (1 - alpha),
            rgb[2] * alpha + b * (1 - alpha), alpha + a * (1 - alpha))


def sample(x, y):
    px = (0.0, 0.0, 0.0, 0.0)
    shadow = rounded_rect_distance(x, y, 10, 11, 90, 91, 15)
    if shadow < 4:
        px = over(px, (0, 0, 0), 0.30 * min(1.0, (4 - shadow) / 8))
    body = rounded_rect_distance(x, y, 6, 6, 88, 88, 14)
    if body < 0:
        t = (y - 6) / 82
        base = (58 + (24 - 58) * t, 146 + (92 - 146) * t, 232 + (178 - 232) * t)
        edge = body > -1.5
        px = over(px, (18, 66, 140) if edge else base, 1.0)
        if not edge and y < 40 and body < -3:
            px = over(px, (255, 255, 255), 0.12)
        if inside_polygon(x, y, ARROW) or inside_polygon(x, y, TRAY):
            px = over(px, (255, 255, 255), 1.0)
    return px


def render():
    rows = []
    for py in range(SIZE):
        row = bytearray([0])  # filter: none
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SUB):
                for sx in range(SUB):
                    s = sample(px + (sx + 0.5) / SUB, py + (sy + 0.5) / SUB)
                    for k in range(4):
                        acc[k] += s[k]
            a = acc[3] / SUB ** 2
            rgb = [acc[k] / SUB ** 2 / a if a > 0 else 0 for k in range(3)]
            row += bytes(round(min(255, max(0, v))) for v in rgb) + bytes([round(a * 255)])
        rows.append(bytes(row))
    return b"".join(rows)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def main():
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8 bits, RGBA
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
           chunk(b"IDAT", zlib.compress(render(), 9)) + chunk(b"IEND", b""))
    with open(sys.argv[1], "wb") as out:
        out.write(png)


if __name__ == "__main__":
    main()
