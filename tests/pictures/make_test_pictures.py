#!/usr/bin/env python3
"""Writes the small PNG and BMP files of the picture tests into files/, and picture_windows.qvw,
one test window for each, and one whose button shows the 32-bit PNG.

Every picture is 24 x 16 pixels in four quadrants of 12 x 8, each of one colour, so that a test
can tell the picture's orientation and its colours apart on the screen. Run it again after a
change; its output is committed.
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
W, H = 24, 16

# Quadrants: top-left, top-right, bottom-left, bottom-right, as (r, g, b).
RICH = [(200, 32, 16), (16, 176, 48), (32, 64, 224), (240, 224, 16)]
# Colours that 5 and 6 bits hold exactly.
PURE = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 0)]
GREYS = [0x20, 0x60, 0xA0, 0xE0]


def quadrant(x, y):
    return (1 if x >= W // 2 else 0) + (2 if y >= H // 2 else 0)


# PNG ----------------------------------------------------------------------------------------
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(color_type, depth, rows, palette=None, trns=None):
    """rows: one bytes object a row, already packed for the depth."""
    out = b"\x89PNG\r\n\x1a\n"
    out += chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, depth, color_type, 0, 0, 0))
    if palette:
        out += chunk(b"PLTE", b"".join(bytes(c) for c in palette))
    if trns is not None:
        out += chunk(b"tRNS", trns)
    raw = b"".join(b"\x00" + r for r in rows)
    out += chunk(b"IDAT", zlib.compress(raw, 9))
    return out + chunk(b"IEND", b"")


def png_rgb24():
    return png(2, 8, [b"".join(bytes(RICH[quadrant(x, y)]) for x in range(W)) for y in range(H)])


def png_rgba32():
    alphas = [255, 0, 128, 255]
    return png(6, 8, [b"".join(bytes(RICH[quadrant(x, y)]) + bytes([alphas[quadrant(x, y)]])
                               for x in range(W)) for y in range(H)])


def png_palette2():
    # Two bits a pixel, four entries; the second is transparent through tRNS.
    rows = []
    for y in range(H):
        row = bytearray()
        for x in range(0, W, 4):
            b = 0
            for k in range(4):
                b |= quadrant(x + k, y) << (6 - 2 * k)
            row.append(b)
        rows.append(bytes(row))
    return png(3, 2, rows, palette=RICH, trns=bytes([255, 0, 255, 255]))


def png_grey8():
    return png(0, 8, [bytes(GREYS[quadrant(x, y)] for x in range(W)) for y in range(H)])


def png_grey_alpha16():
    alphas = [0xFFFF, 0xFFFF, 0xFFFF, 0]
    return png(4, 16, [b"".join(struct.pack(">HH", GREYS[quadrant(x, y)] * 0x101,
                                            alphas[quadrant(x, y)]) for x in range(W))
                       for y in range(H)])


# BMP ----------------------------------------------------------------------------------------
def bmp(bits, pixel_rows, bit_count, top_down=False, palette=b"", compression=0, masks=b"",
        header_size=40, colors_used=0, v5_masks=None):
    """pixel_rows: top-down rows of packed pixel bytes, padded here."""
    stride = (W * bit_count + 31) // 32 * 4
    rows = [r + b"\x00" * (stride - len(r)) for r in pixel_rows]
    if not top_down:
        rows.reverse()
    data = b"".join(rows)
    if header_size == 12:
        header = struct.pack("<IHHHH", 12, W, H, 1, bit_count)
    else:
        header = struct.pack("<IiiHHIIiiII", header_size, W, -H if top_down else H, 1, bit_count,
                             compression, len(data), 2835, 2835, colors_used, 0)
        if header_size > 40:
            extra = struct.pack("<IIII", *(v5_masks or (0, 0, 0, 0)))
            header += extra + b"\x00" * (header_size - 40 - len(extra))
    offset = 14 + len(header) + len(masks) + len(palette)
    file_header = b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset)
    return file_header + header + masks + palette + data


def rows_of(pixel):
    return [b"".join(pixel(x, y) for x in range(W)) for y in range(H)]


def bgr(c):
    return bytes([c[2], c[1], c[0]])


def bmp24(top_down):
    return bmp(24, rows_of(lambda x, y: bgr(RICH[quadrant(x, y)])), 24, top_down)


def bmp32(top_down):
    # The fourth byte is no alpha in a BI_RGB DIB: odd values here must not show.
    return bmp(32, rows_of(lambda x, y: bgr(RICH[quadrant(x, y)]) + bytes([x * 7 & 0xFF])), 32,
               top_down)


def indexed_rows(bit_count, index_of):
    rows = []
    for y in range(H):
        bits = "".join(format(index_of(x, y), f"0{bit_count}b") for x in range(W))
        rows.append(bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8)))
    return rows


def quad_palette(entries, size=4):
    return b"".join(bgr(c) + b"\x00" for c in entries) + b"\x00\x00\x00\x00" * (size - len(entries))


def bmp8():
    # A colour table of four entries only (biClrUsed 4).
    return bmp(8, indexed_rows(8, quadrant), 8, palette=quad_palette(RICH), colors_used=4)


def bmp4():
    # Sixteen entries; the quadrants use the last four.
    pal = quad_palette([(0, 0, 0)] * 12 + RICH, 16)
    return bmp(4, indexed_rows(4, lambda x, y: 12 + quadrant(x, y)), 4, palette=pal)


def bmp1():
    # Two colours in a checkerboard of quadrants: first, second, second, first.
    return bmp(1, indexed_rows(1, lambda x, y: quadrant(x, y) in (1, 2)), 1,
               palette=quad_palette([RICH[0], RICH[2]], 2), top_down=True)


def pack565(c):
    return struct.pack("<H", (c[0] >> 3) << 11 | (c[1] >> 2) << 5 | c[2] >> 3)


def pack555(c):
    return struct.pack("<H", (c[0] >> 3) << 10 | (c[1] >> 3) << 5 | c[2] >> 3)


def bmp565():
    masks = struct.pack("<III", 0xF800, 0x07E0, 0x001F)
    return bmp(16, rows_of(lambda x, y: pack565(PURE[quadrant(x, y)])), 16, compression=3,
               masks=masks)


def bmp555():
    return bmp(16, rows_of(lambda x, y: pack555(PURE[quadrant(x, y)])), 16)


def bmp_core8():
    pal = b"".join(bgr(c) for c in RICH) + b"\x00\x00\x00" * 252
    return bmp(8, indexed_rows(8, quadrant), 8, palette=pal, header_size=12)


def bmp_v5_rgbx():
    # A 124-byte header whose masks put red in the lowest byte.
    def pixel(x, y):
        r, g, b = RICH[quadrant(x, y)]
        return bytes([r, g, b, 0xFF])
    return bmp(32, rows_of(pixel), 32, compression=3, header_size=124,
               v5_masks=(0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000))


def rle(bit_count):
    """Each row, from the bottom: the left half one run, the right half an absolute run of five
    pixels (padded to two bytes) and a run of seven; end of line, and end of picture at last."""
    data = b""
    for y in reversed(range(H)):
        left, right = quadrant(0, y), quadrant(W - 1, y)
        if bit_count == 8:
            data += bytes([12, left]) + bytes([0, 5] + [right] * 5 + [0]) + bytes([7, right])
        else:
            pair = right << 4 | right
            data += bytes([12, left << 4 | left]) + bytes([0, 5, pair, pair, right << 4, 0])
            data += bytes([7, pair])
        data += b"\x00\x00" if y else b"\x00\x01"
    pal = quad_palette(RICH, 1 << bit_count)
    header = struct.pack("<IiiHHIIiiII", 40, W, H, 1, bit_count, 1 if bit_count == 8 else 2,
                         len(data), 2835, 2835, 0, 0)
    offset = 14 + len(header) + len(pal)
    return b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset) + header + pal + data


PICTURES = [
    # name, bytes, window id
    ("png_rgb24.png", png_rgb24()),
    ("png_rgba32.png", png_rgba32()),
    ("png_palette2.png", png_palette2()),
    ("png_grey8.png", png_grey8()),
    ("png_grey_alpha16.png", png_grey_alpha16()),
    ("bmp24_bottom_up.bmp", bmp24(False)),
    ("bmp24_top_down.bmp", bmp24(True)),
    ("bmp32_bottom_up.bmp", bmp32(False)),
    ("bmp32_top_down.bmp", bmp32(True)),
    ("bmp8.bmp", bmp8()),
    ("bmp4.bmp", bmp4()),
    ("bmp1_top_down.bmp", bmp1()),
    ("bmp16_565.bmp", bmp565()),
    ("bmp16_555.bmp", bmp555()),
    ("bmp_core8.bmp", bmp_core8()),
    ("bmp_v5_rgbx.bmp", bmp_v5_rgbx()),
    ("bmp_rle8.bmp", rle(8)),
    ("bmp_rle4.bmp", rle(4)),
    # No pictures: cut short, or kinds that are recognised and not drawn.
    ("png_cut.png", png_rgb24()[:70]),
    ("bmp_cut.bmp", bmp24(False)[:-10]),
    ("gif89a.gif", b"GIF89a" + struct.pack("<HH", W, H) + b"\x00\x00\x00\x3b"),
    ("pcx.pcx", bytes([0x0A, 5, 1, 8]) + struct.pack("<HHHH", 0, 0, W - 1, H - 1)
     + b"\x00" * 116),
]

WINDOW = """window {name} 0x{id:08X}

unit {name}
  id        0x06010000
  kind      window
  rect      40 40 200 140
  flags     visible
  settings  6
    int   BorderStyle        2
    int   PictureMode        0
    int   BackgroundColor    0x00FF00FF
    int   MaximizeBox        0
    int   MinimizeBox        1
    int   ControlBox         1
    int   PositionMode       0
    int   Movable            1
    int   MusicPlayMode      0
    int   EnterMovesFocus    0
    int   EscCloses          1
    int   F1Help             0
    int   HelpContext        0
    int   ShowInTaskbar      1
    int   DragAnywhere       0
    int   WindowShape        0
    int   AlwaysOnTop        0
    int   KeepCaptionActive  0
    text  WindowClassName    ""
    file  BackgroundPicture  files/{file}
    empty WindowIcon
    empty BackgroundMusic
    text  Caption            "{file}"
    text  HelpFile           ""
end
"""


# A window without a picture whose button shows the 32-bit PNG, over the button face.
BUTTON_WINDOW = WINDOW.replace("file  BackgroundPicture  files/{file}", "empty BackgroundPicture")
BUTTON_WINDOW = BUTTON_WINDOW[:BUTTON_WINDOW.rindex("end")] + """end

unit {name}Button
  id        0x16010001
  kind      Button
  name      "button"
  rect      20 20 60 40
  pointer   0
  tag       ""
  flags     visible
  taborder  0
  settings  1
    int   DefaultButton      0
    int   HorizontalAlign    1
    int   VerticalAlign      1
    file  ButtonPicture      files/{file}
    nofont Font
    text  Caption            "button"
end
"""


def main():
    os.makedirs(os.path.join(HERE, "files"), exist_ok=True)
    windows = ["# Generated by make_test_pictures.py: one window for each test picture, the picture",
               "# drawn once at the top-left corner over a magenta background colour.", ""]
    for i, (file, data) in enumerate(PICTURES):
        with open(os.path.join(HERE, "files", file), "wb") as f:
            f.write(data)
        name = "Picture" + "".join(p.capitalize() for p in os.path.splitext(file)[0].split("_"))
        windows.append(WINDOW.format(name=name, id=0x52020101 + i, file=file))
    windows.append(BUTTON_WINDOW.format(name="ButtonPngRgba32", id=0x52020101 + len(PICTURES),
                                        file="png_rgba32.png"))
    with open(os.path.join(HERE, "picture_windows.qvw"), "w", encoding="utf-8") as f:
        f.write("\n".join(windows))


if __name__ == "__main__":
    main()
