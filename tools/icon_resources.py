#!/usr/bin/env python3
"""Splits an ICO file into the two resources that carry it in a program file.

Writes <out>/<name>.group (an RT_GROUP_ICON: the file's directory, each entry naming an icon
resource by number) and <out>/<name>.image<N> (the RT_ICON resources, the images byte for byte),
numbering the images from --first-id. resources.rc takes both as raw resources, so that the
image numbers are ours and not the resource compiler's.

Usage: icon_resources.py ICO OUT_DIR NAME [--first-id N]
"""
import argparse
import os
import struct
import sys


def split(ico, first_id):
    reserved, kind, count = struct.unpack_from("<HHH", ico, 0)
    if reserved != 0 or kind != 1 or count == 0:
        raise ValueError("not an icon file")
    group = struct.pack("<HHH", 0, 1, count)
    images = []
    for i in range(count):
        entry = ico[6 + 16 * i:6 + 16 * (i + 1)]
        if len(entry) != 16:
            raise ValueError("directory cut short")
        size, offset = struct.unpack_from("<II", entry, 8)
        image = ico[offset:offset + size]
        if len(image) != size:
            raise ValueError("image cut short")
        group += entry[:12] + struct.pack("<H", first_id + i)
        images.append(image)
    return group, images


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("ico")
    parser.add_argument("out_dir")
    parser.add_argument("name")
    parser.add_argument("--first-id", type=int, default=1)
    args = parser.parse_args()
    with open(args.ico, "rb") as f:
        ico = f.read()
    try:
        group, images = split(ico, args.first_id)
    except (ValueError, struct.error) as e:
        print(f"error: {args.ico}: {e}", file=sys.stderr)
        return 1
    os.makedirs(args.out_dir, exist_ok=True)
    with open(os.path.join(args.out_dir, args.name + ".group"), "wb") as f:
        f.write(group)
    for i, image in enumerate(images):
        with open(os.path.join(args.out_dir, f"{args.name}.image{args.first_id + i}"), "wb") as f:
            f.write(image)
    return 0


if __name__ == "__main__":
    sys.exit(main())
