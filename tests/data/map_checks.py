#!/usr/bin/env python3
# A plain transcription of the map's arithmetic, for the map tests to compare against.
#   map_checks.py blends              the three shallows blends of the map palette, "r g b a" each
#   map_checks.py project m0 .. m15 x y z [x y z ...]
#                                     each point through the column-major matrix, "x y" as floats
import struct
import sys


def f32(value):
    return struct.unpack('<f', struct.pack('<f', value))[0]


def blends():
    ocean = (0x28, 0x64, 0x6E, 0xFF)
    shallows = (0x53, 0xB9, 0xD1, 0xFF)
    for f in (0.75, 0.5, 0.25):
        # The product is truncated toward zero before it is added.
        print(' '.join(str(o + int((s - o) * f)) for o, s in zip(ocean, shallows)))


def project(args):
    m = [float(v) for v in args[:16]]
    values = [float(v) for v in args[16:]]
    for i in range(0, len(values) - 2, 3):
        x, y, z = values[i:i + 3]
        w = m[3] * x + m[7] * y + m[11] * z + m[15]
        sx = (m[0] * x + m[4] * y + m[8] * z + m[12]) / w
        sy = (m[1] * x + m[5] * y + m[9] * z + m[13]) / w
        print('%.9g %.9g' % (f32(sx), f32(sy)))


if __name__ == '__main__':
    if len(sys.argv) >= 2 and sys.argv[1] == 'blends':
        blends()
    elif len(sys.argv) >= 18 and sys.argv[1] == 'project':
        project(sys.argv[2:])
    else:
        sys.exit('usage: map_checks.py blends | project m0 .. m15 x y z ...')
