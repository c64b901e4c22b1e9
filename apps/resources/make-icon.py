#!/usr/bin/env python3
"""Draws tolvane.ico, our icon: a disc with a blue label, 32x32 and 16x16,
32-bit with alpha. Run it from this folder to make the icon again."""
import math
import struct


def image(n):
    pixels = []
    c = (n - 1) / 2
    outer, hole, label = n / 2 - 0.5, n * 0.09, n * 0.30
    for y in range(n - 1, -1, -1):  # icon bitmaps are stored bottom-up
        for x in range(n):
            d = math.hypot(x - c, y - c)
            if d > outer or d < hole:
                pixels.append((0, 0, 0, 0))
                continue
            if d < label:
                b, g, r = 0xC0, 0x60, 0x20
            else:
                v = int(200 + 45 * (x + y) / (2 * n))
                b, g, r = v, v - 10, v - 25
            if d > outer - 1:
                b, g, r = 0x50, 0x50, 0x50
            pixels.append((b, g, r, 255))
    data = b''.join(struct.pack('BBBB', *p) for p in pixels)
    mask_row = ((n + 31) // 32) * 4
    header = struct.pack('<IiiHHIIiiII', 40, n, 2 * n, 1, 32, 0, len(data) + mask_row * n, 0, 0, 0, 0)
    return header + data + b'\0' * (mask_row * n)


sizes = (32, 16)
images = [image(n) for n in sizes]
out = struct.pack('<HHH', 0, 1, len(images))
offset = 6 + 16 * len(images)
for n, img in zip(sizes, images):
    out += struct.pack('<BBBBHHII', n, n, 0, 0, 1, 32, len(img), offset)
    offset += len(img)
out += b''.join(images)
with open('tolvane.ico', 'wb') as f:
    f.write(out)
