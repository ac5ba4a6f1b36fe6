// Draws Quorvel's pictures and writes them as the files the window definition embeds:
//   background.jpg  463 x 236 baseline JPEG of a bright reception hall, no chroma subsampling
//   button.jpg      65 x 65 baseline JPEG, a glossy green square with curved corners
//   quorvel.ico     one 32 x 32 image, 32 bits per pixel with alpha: a blue head and shoulders
// Both JPEG files carry Exif, XMP, ICC profile and Adobe segments ahead of the image data.
//
// Run it with one command from the repository root: bash tools/make_assets/make_assets.sh
// (it builds this file with the MinGW compiler and the cross-built libjpeg in .deps, and runs
// it under Wine with the assets/ directory as its argument). Everything is drawn here from
// shapes and a fixed pseudo-random sequence, so every run writes the same bytes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

extern "C" {
#include <jpeglib.h>
}

namespace {

// Components run from 0 for dark to 1 for full strength, but nothing clamps them here. Blends and
// grain may push them slightly outside that range, and Byte brings them back when a file is
// written.
struct Color {
  double r, g, b;
};

// Linear blend: t = 0 gives a and t = 1 gives b. t is not clamped, so a larger value extrapolates;
// the hall's wall shade reaches about 1.06 near the floor and goes a little past its second color.
Color Mix(Color a, Color b, double t) {
  return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Color Scale(Color c, double k) {
  return Color{c.r * k, c.g * k, c.b * k};
}

// A fixed pseudo-random sequence (a 32-bit LCG), so the noise is the same on every run.
class Random {
 public:
  // The seed alone fixes the sequence, so both the seed and the order of the Next calls decide
  // which pixel gets which grain.
  explicit Random(uint32_t seed) : state_(seed) {}
  double Next() {  // in [0, 1)
    // Unsigned arithmetic wraps modulo 2^32, which is the modulus this generator relies on; a
    // signed type would make the overflow undefined.
    state_ = state_ * 1664525u + 1013904223u;
    // Dropping the low 8 bits discards the part of such a generator that repeats soonest. The 24
    // bits left are divided by 2^24, so the largest result is 16777215 / 16777216, just below 1.
    return (state_ >> 8) / 16777216.0;
  }

 private:
  uint32_t state_;
};

// A row-by-row grid of colors with y growing downward. Shapes are blended straight into the
// pixels, so drawing order is stacking order: what is painted later covers what is there already.
class Canvas {
 public:
  Canvas(int width, int height, Color fill)
      : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}
  int width() const { return width_; }
  int height() const { return height_; }
  // The index is not checked, so callers must keep x in [0, width) and y in [0, height). Paint
  // clips its box for this reason, and WashOut clamps its neighbour coordinates.
  Color& at(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  const Color& at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

  // Paints a shape given by an inside test, with its coverage from 4 x 4 samples per pixel
  // (soft edges), inside the bounding box [x0, x1) x [y0, y1).
  void Paint(double x0, double y0, double x1, double y1,
             const std::function<bool(double, double)>& inside,
             const std::function<Color(double, double)>& shade, double opacity = 1.0) {
    // The box is widened to whole pixels and clipped to the canvas, so shapes may start or end
    // outside the picture. As the widened box can be larger than the one asked for, the inside
    // test must still enforce the exact edges.
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
    const int ix1 = std::min(width_, static_cast<int>(std::ceil(x1)));
    const int iy1 = std::min(height_, static_cast<int>(std::ceil(y1)));
    for (int y = iy0; y < iy1; ++y) {
      for (int x = ix0; x < ix1; ++x) {
        // The samples sit at offsets 0.125, 0.375, 0.625 and 0.875 in each direction. A full-width
        // line from y = 185 to 185.8 catches three of the four sample rows, so hits = 12; at
        // opacity 0.7 the blend weight is 0.75 * 0.7 = 0.525.
        int hits = 0;
        for (int sy = 0; sy < 4; ++sy)
          for (int sx = 0; sx < 4; ++sx)
            if (inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4)) ++hits;
        if (hits == 0) continue;
        const double cover = hits / 16.0 * opacity;
        // The shade is asked once, at the pixel centre, and only for pixels that were hit. A
        // gradient is therefore constant within a pixel, and only the coverage softens the edge.
        at(x, y) = Mix(at(x, y), shade(x + 0.5, y + 0.5), cover);
      }
    }
  }

  void Rect(double x0, double y0, double x1, double y1,
            const std::function<Color(double, double)>& shade, double opacity = 1.0) {
    // The test is half-open, so two rectangles sharing an edge neither overlap nor leave a gap
    // between them: a sample on the shared edge belongs to the second one.
    Paint(
        x0, y0, x1, y1, [=](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; },
        shade, opacity);
  }

  void Ellipse(double cx, double cy, double rx, double ry,
               const std::function<Color(double, double)>& shade, double opacity = 1.0) {
    Paint(
        cx - rx, cy - ry, cx + rx, cy + ry,
        [=](double x, double y) {
          // Distances are measured in radii, which turns the ellipse into a unit circle. Both
          // radii must be non-zero because they are divisors.
          const double dx = (x - cx) / rx, dy = (y - cy) / ry;
          return dx * dx + dy * dy <= 1.0;
        },
        shade, opacity);
  }

  void RoundRect(double x0, double y0, double x1, double y1, double radius,
                 const std::function<Color(double, double)>& shade, double opacity = 1.0) {
    Paint(
        x0, y0, x1, y1,
        [=](double x, double y) { return InRoundRect(x, y, x0, y0, x1, y1, radius); }, shade,
        opacity);
  }

  // A quadrilateral given corner by corner (convex, either winding).
  void Quad(const double (&p)[4][2], const std::function<Color(double, double)>& shade,
            double opacity = 1.0) {
    // Find the smallest upright box around the four corners, so that Paint visits no more pixels
    // than needed and the corners may come in either winding.
    double x0 = p[0][0], x1 = p[0][0], y0 = p[0][1], y1 = p[0][1];
    for (const auto& q : p) {
      x0 = std::min(x0, q[0]);
      x1 = std::max(x1, q[0]);
      y0 = std::min(y0, q[1]);
      y1 = std::max(y1, q[1]);
    }
    // Capturing the corner array by reference works because Paint calls the test only before it
    // returns; a test kept for later would need its own copy.
    Paint(
        x0, y0, x1, y1,
        [&p](double x, double y) {
          int sign = 0;
          for (int i = 0; i < 4; ++i) {
            const double* a = p[i];
            const double* b = p[(i + 1) % 4];
            // The sign of the cross product tells on which side of the edge from a to b the sample
            // lies. Inside a convex shape the sample is on the same side of all four edges,
            // whichever way the corners wind.
            const double cross = (b[0] - a[0]) * (y - a[1]) - (b[1] - a[1]) * (x - a[0]);
            const int s = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
            // A zero means the sample lies on the edge's line, or the edge has no length. Skipping
            // it counts border points as inside and lets two corners coincide, which the staff
            // collar uses to draw a triangle.
            if (s == 0) continue;
            if (sign == 0)
              sign = s;
            else if (s != sign)
              return false;
          }
          return true;
        },
        shade, opacity);
  }

  static bool InRoundRect(double x, double y, double x0, double y0, double x1, double y1,
                          double r) {
    if (x < x0 || x >= x1 || y < y0 || y >= y1) return false;
    // Clamp the point to the inner rectangle that holds the corner circles' centres, then measure
    // the distance to the result. Along the straight sides one difference is zero; in a corner
    // both count. With the button's box 1..64 and radius 13 the centres span 14..51, so the point
    // (2, 2) gives 12² + 12² = 288 > 169 and is outside. The radius must not exceed half of either
    // side.
    const double cx = std::min(std::max(x, x0 + r), x1 - r);
    const double cy = std::min(std::max(y, y0 + r), y1 - r);
    const double dx = x - cx, dy = y - cy;
    return dx * dx + dy * dy <= r * r;
  }

 private:
  int width_, height_;
  std::vector<Color> pixels_;
};

std::function<Color(double, double)> Solid(Color c) {
  // The color is captured by value, so the returned function stays valid after the argument is
  // gone.
  return [c](double, double) { return c; };
}

// --- the reception hall ---------------------------------------------------------------------

void DrawStaffFigure(Canvas& c, double x, double footY, double height, Color skin, Color hair,
                     bool behindCounter) {
  // The proportions derive from height, so one routine serves near and far figures. For footY =
  // 200 and height = 108, headR is 8.1, headY is 100.1, the shoulders sit near 113.1 and a
  // standing figure's coat ends near 169.8.
  const double headR = height * 0.075;
  const double headY = footY - height + headR;
  const double shoulderY = headY + headR * 1.6;
  // A figure behind the counter gets a coat down to footY and no legs. The caller must draw the
  // counter afterwards and choose footY below the counter top, so that the cut-off hem is covered.
  const double coatBottom = behindCounter ? footY : footY - height * 0.28;
  const double shoulderHalf = height * 0.13, hemHalf = height * 0.16;
  const Color coat{0.97, 0.97, 0.96}, coatShade{0.80, 0.82, 0.85};
  // Trousers and shoes below the coat.
  if (!behindCounter) {
    // The legs start 2 pixels above the hem. The coat is painted after them and hides the overlap,
    // so no background shows through at the joint.
    c.Rect(x - hemHalf * 0.65, coatBottom - 2, x - 1, footY - 3, Solid({0.25, 0.28, 0.36}));
    c.Rect(x + 1, coatBottom - 2, x + hemHalf * 0.65, footY - 3, Solid({0.25, 0.28, 0.36}));
    c.Ellipse(x - hemHalf * 0.45, footY - 2, hemHalf * 0.45, 2.5, Solid({0.12, 0.12, 0.14}));
    c.Ellipse(x + hemHalf * 0.45, footY - 2, hemHalf * 0.45, 2.5, Solid({0.12, 0.12, 0.14}));
  }
  // The white coat, shaded toward its right side as if lit from the windows on the left.
  const double coatQuad[4][2] = {{x - shoulderHalf, shoulderY},
                                 {x + shoulderHalf, shoulderY},
                                 {x + hemHalf, coatBottom},
                                 {x - hemHalf, coatBottom}};
  c.Quad(coatQuad, [=](double px, double) {
    // t runs from 0 at the left end of the hem to 1 at the right end and is clamped for pixels
    // beyond it. Squaring it keeps the left part bright: halfway across, only 0.25 * 0.8 = 0.2 of
    // the shade color is mixed in.
    const double t = std::min(1.0, std::max(0.0, (px - (x - hemHalf)) / (2 * hemHalf)));
    return Mix(coat, coatShade, t * t * 0.8);
  });
  // Sleeves, collar and the line of buttons.
  const double armL[4][2] = {{x - shoulderHalf, shoulderY + 1},
                             {x - shoulderHalf + 3, shoulderY + 1},
                             {x - hemHalf + 2, coatBottom - height * 0.12},
                             {x - hemHalf - 2, coatBottom - height * 0.12}};
  c.Quad(armL, Solid({0.90, 0.91, 0.92}));
  const double armR[4][2] = {{x + shoulderHalf - 3, shoulderY + 1},
                             {x + shoulderHalf, shoulderY + 1},
                             {x + hemHalf + 2, coatBottom - height * 0.12},
                             {x + hemHalf - 2, coatBottom - height * 0.12}};
  c.Quad(armR, Solid({0.82, 0.84, 0.87}));
  // The last two corners are the same point, so this quad is a triangle pointing down; Quad
  // ignores the zero-length edge between them.
  const double collar[4][2] = {{x - headR * 0.7, shoulderY},
                               {x + headR * 0.7, shoulderY},
                               {x, shoulderY + headR * 1.4},
                               {x, shoulderY + headR * 1.4}};
  c.Quad(collar, Solid({0.55, 0.70, 0.86}));
  c.Rect(x - 0.5, shoulderY + headR * 1.4, x + 0.5, coatBottom, Solid({0.78, 0.79, 0.80}));
  // Neck, head and hair.
  c.Rect(x - headR * 0.4, headY + headR * 0.6, x + headR * 0.4, shoulderY + 1, Solid(skin));
  c.Ellipse(x, headY, headR * 0.85, headR, Solid(skin));
  // The hair is a slightly larger ellipse over the head, cut off a quarter of a head radius above
  // the head's centre so that the face stays visible. It has to follow the skin ellipse or it
  // would be painted over.
  c.Paint(
      x - headR, headY - headR * 1.1, x + headR, headY,
      [=](double px, double py) {
        const double dx = (px - x) / (headR * 0.9), dy = (py - headY) / (headR * 1.08);
        return dx * dx + dy * dy <= 1.0 && py < headY - headR * 0.25;
      },
      Solid(hair));
}

void DrawBench(Canvas& c, double x0, double x1, double seatY) {
  const Color red{0.86, 0.16, 0.17}, darkRed{0.62, 0.09, 0.11}, metal{0.62, 0.64, 0.67};
  // Legs first, then the back rest and the seat over them.
  for (double lx : {x0 + 6, x1 - 8}) c.Rect(lx, seatY + 5, lx + 2, seatY + 19, Solid(metal));
  // The gradient spans the 14 pixels of the back rest and stops at 0.6 of the way to dark red. The
  // seat below runs the full way over its 7 pixels, from a lighter red.
  c.RoundRect(x0, seatY - 16, x1, seatY - 2, 3,
              [=](double, double py) { return Mix(red, darkRed, (py - (seatY - 16)) / 14 * 0.6); });
  c.RoundRect(x0 - 2, seatY - 1, x1 + 2, seatY + 6, 2.5, [=](double, double py) {
    return Mix(Color{0.95, 0.30, 0.30}, darkRed, (py - seatY + 1) / 7);
  });
}

void DrawCounter(Canvas& c, double x0, double x1, double topY, double floorY) {
  // The counter body, its top, and its glass front with reflections.
  c.Rect(x0, topY, x1, floorY, Solid({0.80, 0.78, 0.74}));
  c.Rect(x0 - 3, topY - 4, x1 + 3, topY + 1, Solid({0.93, 0.91, 0.87}));
  // The glass lies inside the body's edges, leaving a rim. The sine term shifts the vertical
  // gradient by at most 0.05 along the width, so the pane does not look perfectly even.
  c.Rect(x0 + 3, topY + 4, x1 - 3, floorY - 4, [=](double px, double py) {
    const double t = (py - topY) / (floorY - topY);
    return Mix(Color{0.80, 0.92, 0.96}, Color{0.62, 0.78, 0.84}, t + 0.05 * std::sin(px * 0.2));
  });
  // Each reflection leans right by 18 pixels from bottom to top. For the hall's counter, x0 = 262
  // and x1 = 463, the streaks start at 274, 311, 348, 385 and 422, and the last one ends at 448,
  // still on the glass.
  for (double sx = x0 + 12; sx < x1 - 20; sx += 37) {
    const double streak[4][2] = {
        {sx, floorY - 6}, {sx + 8, floorY - 6}, {sx + 26, topY + 6}, {sx + 18, topY + 6}};
    c.Quad(streak, Solid({1.0, 1.0, 1.0}), 0.55);
  }
  // The uprights are painted after the streaks and so interrupt them, as bars in front of the
  // glass would.
  for (double fx = x0 + 3; fx < x1; fx += 47)
    c.Rect(fx, topY + 1, fx + 2, floorY, Solid({0.7, 0.7, 0.72}));
  // A monitor and papers on the counter.
  c.Rect(x0 + 30, topY - 20, x0 + 52, topY - 6, Solid({0.20, 0.22, 0.26}));
  c.Rect(x0 + 32, topY - 18, x0 + 50, topY - 8, Solid({0.55, 0.75, 0.90}));
  c.Rect(x0 + 39, topY - 6, x0 + 43, topY - 3, Solid({0.3, 0.3, 0.3}));
  c.Rect(x1 - 50, topY - 7, x1 - 34, topY - 4, Solid({0.99, 0.99, 0.97}));
}

void DrawPillar(Canvas& c, double x0, double x1, double topY, double bottomY) {
  c.Rect(x0, topY, x1, bottomY, [=](double px, double) {
    // Lit from the left: a rounded column's light falls off toward its right edge.
    const double t = (px - x0) / (x1 - x0);
    // The light peaks at t = 0.3, left of the middle. There the cosine is 1 and the color is
    // scaled by 0.75 + 0.35 = 1.10; at the right edge the cosine is about -0.11, the light 0.50
    // and the scale about 0.93.
    const double light = 0.55 + 0.45 * std::cos((t - 0.3) * 2.4);
    return Scale(Color{0.58, 0.30, 0.72}, 0.75 + 0.35 * light);
  });
  // The base and cap overhang the shaft by 3 pixels on each side and are painted last to cover its
  // ends. In the hall the right overhang ends at 259, exactly where the counter top begins.
  c.Rect(x0 - 3, bottomY - 6, x1 + 3, bottomY, Solid({0.45, 0.22, 0.55}));
  c.Rect(x0 - 3, topY, x1 + 3, topY + 5, Solid({0.66, 0.42, 0.78}));
}

// Paints from back to front: walls and floor first, then the counter group, the pillar, the
// benches and the standing staff. Coordinates are fixed for a 463 x 236 canvas, so changing the
// size means revisiting the numbers and the order together.
Canvas DrawReceptionHall() {
  const int W = 463, H = 236;
  const double floorY = 168;
  Canvas c(W, H, Color{0.9, 0.9, 0.9});
  // Back wall with a soft vertical light, ceiling with light panels, floor with tiles.
  c.Rect(0, 0, W, floorY, [](double px, double py) {
    return Mix(Color{0.94, 0.93, 0.90}, Color{0.86, 0.85, 0.82},
               py / 168 + 0.06 * std::sin(px * 0.013));
  });
  c.Rect(0, 0, W, 26, Solid({0.97, 0.97, 0.96}));
  for (double x = 14; x < W; x += 74) c.Rect(x, 6, x + 46, 14, Solid({1.0, 1.0, 0.98}));
  c.Rect(0, 26, W, 29, Solid({0.80, 0.80, 0.79}));
  // Tall windows on the left with pale daylight and their mullions.
  for (double x = 8; x < 200; x += 62) {
    c.Rect(x, 40, x + 48, 132, [](double, double py) {
      return Mix(Color{0.99, 1.0, 1.0}, Color{0.82, 0.90, 0.96}, (py - 40) / 92);
    });
    c.Rect(x + 23, 40, x + 25, 132, Solid({0.74, 0.76, 0.78}));
    c.Rect(x, 84, x + 48, 86, Solid({0.74, 0.76, 0.78}));
  }
  // A notice board and a clock on the right-hand wall.
  c.Rect(300, 44, 372, 86, Solid({0.35, 0.55, 0.75}));
  c.Rect(304, 48, 368, 60, Solid({0.95, 0.97, 1.0}));
  // Each text line is 9 pixels shorter than the one above, because y advances by 6 and the right
  // end moves in by 1.5 per pixel: the four widths are 60, 51, 42 and 33.
  for (double y = 64; y < 84; y += 6)
    c.Rect(306, y, 366 - (y - 64) * 1.5, y + 2, Solid({0.85, 0.9, 0.96}));
  c.Ellipse(410, 58, 12, 12, Solid({0.30, 0.30, 0.32}));
  c.Ellipse(410, 58, 10, 10, Solid({0.98, 0.98, 0.98}));
  c.Rect(409.5, 50, 410.5, 58, Solid({0.1, 0.1, 0.1}));
  c.Rect(410, 57.5, 416, 58.5, Solid({0.1, 0.1, 0.1}));
  c.Rect(0, floorY, W, H, [=](double, double py) {
    const double t = (py - floorY) / (H - floorY);
    return Mix(Color{0.88, 0.85, 0.79}, Color{0.80, 0.76, 0.70}, t);
  });
  // Tile joints: horizontal lines closer together toward the back, and lines that fan out.
  for (double k = 1; k < 8; ++k) {
    // Squaring k gives the perspective. The first joint lies about 1 pixel below the wall and the
    // seventh at about 220; k = 8 would land exactly on the bottom edge, so the loop stops before
    // it.
    const double y = floorY + (H - floorY) * (k * k) / 64.0;
    c.Rect(0, y, W, y + 0.8, Solid({0.74, 0.71, 0.66}), 0.7);
  }
  for (double k = -8; k <= 8; ++k) {
    // The joints are 30 pixels apart at the wall and 80 at the bottom edge, spreading from the
    // middle. The outer ones leave the canvas, at k = -8 running from -8.5 to -408.5, and Paint
    // clips them.
    const double xTop = W / 2.0 + k * 30, xBottom = W / 2.0 + k * 80;
    const double line[4][2] = {
        {xTop, floorY}, {xTop + 0.8, floorY}, {xBottom + 1.2, H}, {xBottom, H}};
    c.Quad(line, Solid({0.74, 0.71, 0.66}), 0.6);
  }
  // Staff behind the glass-fronted counter, then the counter itself.
  DrawStaffFigure(c, 300, 130, 70, {0.93, 0.78, 0.66}, {0.15, 0.12, 0.10}, true);
  DrawStaffFigure(c, 372, 130, 66, {0.90, 0.74, 0.62}, {0.30, 0.20, 0.14}, true);
  DrawStaffFigure(c, 428, 130, 72, {0.94, 0.80, 0.70}, {0.10, 0.10, 0.10}, true);
  // The counter top starts at y = 114 and the figures behind it end at 130, so painting the
  // counter after them hides their lower edge.
  DrawCounter(c, 262, 463, 118, 184);
  // The purple pillar between the waiting area and the counter.
  DrawPillar(c, 232, 256, 29, 196);
  // A row of red benches in the waiting area.
  for (double x = 12; x < 220; x += 54) DrawBench(c, x, x + 46, 170);
  // Staff in white coats standing in the hall, nearer ones larger.
  DrawStaffFigure(c, 46, 200, 108, {0.93, 0.78, 0.66}, {0.12, 0.10, 0.09}, false);
  DrawStaffFigure(c, 128, 188, 96, {0.90, 0.75, 0.63}, {0.35, 0.24, 0.16}, false);
  DrawStaffFigure(c, 196, 194, 100, {0.95, 0.81, 0.71}, {0.08, 0.08, 0.08}, false);
  DrawStaffFigure(c, 284, 226, 110, {0.92, 0.77, 0.65}, {0.20, 0.15, 0.12}, false);
  // A plant beside the pillar.
  c.Rect(214, 186, 226, 200, Solid({0.70, 0.55, 0.40}));
  c.Ellipse(220, 176, 10, 14, Solid({0.35, 0.62, 0.35}));
  return c;
}

// A photograph's look: softened, with grain, and washed out by bright light.
void WashOut(Canvas& c, uint32_t seed) {
  // The blur writes into a copy and reads only the untouched original. Blurring in place would
  // feed already softened pixels into the sums of their right and lower neighbours.
  Canvas soft = c;
  for (int y = 0; y < c.height(); ++y) {
    for (int x = 0; x < c.width(); ++x) {
      Color sum{0, 0, 0};
      int n = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          // Coordinates past the border are clamped, which repeats the edge pixels. n is therefore
          // 9 everywhere, and the borders do not darken.
          const int sx = std::min(std::max(x + dx, 0), c.width() - 1);
          const int sy = std::min(std::max(y + dy, 0), c.height() - 1);
          const Color& p = c.at(sx, sy);
          sum = Color{sum.r + p.r, sum.g + p.g, sum.b + p.b};
          ++n;
        }
      }
      // Mixing 0.6 of the average into the pixel leaves the centre a weight of 0.4 + 0.6 / 9,
      // about 0.47, while each neighbour gets about 0.07: a mild softening, not a full box blur.
      soft.at(x, y) = Mix(c.at(x, y), Scale(sum, 1.0 / n), 0.6);
    }
  }
  Random random(seed);
  for (int y = 0; y < c.height(); ++y) {
    for (int x = 0; x < c.width(); ++x) {
      // The grain lies between -0.0175 and 0.0175, roughly 4 steps of 255 either way. One value is
      // added to all three channels, so it changes brightness and not hue.
      const double grain = (random.Next() - 0.5) * 0.035;
      // Moving 30 percent toward a warm white lifts the shadows most: black becomes about 0.30,
      // while white hardly changes. Grain is added afterwards so that the wash does not weaken it.
      const Color washed = Mix(soft.at(x, y), Color{1.0, 0.99, 0.97}, 0.30);
      c.at(x, y) = Color{washed.r + grain, washed.g + grain, washed.b + grain};
    }
  }
}

Canvas DrawButton() {
  const int S = 65;
  // The JPEG carries no transparency, so the area outside the rounded corners keeps this light
  // grey fill.
  Canvas c(S, S, Color{0.94, 0.94, 0.94});
  const Color top{0.45, 0.86, 0.40}, bottom{0.08, 0.50, 0.12};
  // The dark shape is painted first and covered by one inset by 1.5 pixels with a radius smaller
  // by the same 1.5. The corners stay concentric and the rim has an even width all round.
  c.RoundRect(1, 1, S - 1, S - 1, 13, Solid({0.05, 0.35, 0.08}));
  c.RoundRect(2.5, 2.5, S - 2.5, S - 2.5, 11.5,
              [=](double, double py) { return Mix(top, bottom, py / S); });
  // The lighter upper half: a gloss that fades toward the middle.
  c.Paint(
      4, 4, S - 4, S / 2.0,
      [=](double x, double y) {
        // The test uses the full-height rounded box and cuts it at y = 32.5, so only the upper
        // corners are round and the lower edge is straight. Row 32 has half its samples inside,
        // which halves the 0.55 opacity there.
        return Canvas::InRoundRect(x, y, 4, 4, S - 4, S - 4, 10) && y < S / 2.0;
      },
      [=](double, double py) {
        return Mix(Color{0.96, 1.0, 0.94}, Color{0.70, 0.94, 0.66}, (py - 4) / (S / 2.0 - 4));
      },
      0.55);
  c.Ellipse(S * 0.32, S * 0.18, S * 0.16, S * 0.06, Solid({1, 1, 1}), 0.6);
  return c;
}

// --- JPEG with metadata ---------------------------------------------------------------------

void Put16(std::vector<uint8_t>& v, uint16_t x, bool big) {
  // The byte order is chosen per call because the formats differ: the TIFF data inside Exif and
  // the icon are written little-endian, the ICC profile and the Adobe segment big-endian.
  if (big) {
    v.push_back(x >> 8);
    v.push_back(x & 0xFF);
  } else {
    v.push_back(x & 0xFF);
    v.push_back(x >> 8);
  }
}
void Put32(std::vector<uint8_t>& v, uint32_t x, bool big) {
  // Built from two Put16 calls, with the order of the halves following the byte order. 0x01020304
  // becomes 01 02 03 04 when big and 04 03 02 01 otherwise.
  if (big) {
    Put16(v, x >> 16, true);
    Put16(v, x & 0xFFFF, true);
  } else {
    Put16(v, x & 0xFFFF, false);
    Put16(v, x >> 16, false);
  }
}
void PutText(std::vector<uint8_t>& v, const std::string& s) {
  v.insert(v.end(), s.begin(), s.end());
}

// Exif: a little-endian TIFF structure with IFD0 and an Exif IFD.
std::vector<uint8_t> ExifSegment(int width, int height, const std::string& description) {
  // One directory entry. value holds the already encoded bytes, and count is the number of
  // elements of the given type, not bytes: a rational has count 1 but 8 bytes, and a text counts
  // its closing zero.
  struct Entry {
    uint16_t tag, type;
    uint32_t count;
    std::vector<uint8_t> value;
  };
  auto shortValue = [](uint16_t x) {
    std::vector<uint8_t> v;
    Put16(v, x, false);
    return v;
  };
  auto longValue = [](uint32_t x) {
    std::vector<uint8_t> v;
    Put32(v, x, false);
    return v;
  };
  auto rational = [](uint32_t n, uint32_t d) {
    std::vector<uint8_t> v;
    Put32(v, n, false);
    Put32(v, d, false);
    return v;
  };
  auto ascii = [](const std::string& s) {
    std::vector<uint8_t> v(s.begin(), s.end());
    v.push_back(0);
    return v;
  };
  const std::string software = "Quorvel make_assets";
  // TIFF wants the entries in ascending tag order. The pointer to the Exif directory must also
  // stay last, because its value is patched through back() below.
  std::vector<Entry> ifd0 = {
      {0x010E, 2, static_cast<uint32_t>(description.size() + 1), ascii(description)},
      {0x0112, 3, 1, shortValue(1)},
      {0x011A, 5, 1, rational(72, 1)},
      {0x011B, 5, 1, rational(72, 1)},
      {0x0128, 3, 1, shortValue(2)},
      {0x0131, 2, static_cast<uint32_t>(software.size() + 1), ascii(software)},
      {0x8769, 4, 1, longValue(0)},  // offset of the Exif IFD, filled in below
  };
  std::vector<Entry> exif = {
      {0x9000, 7, 4, {'0', '2', '3', '0'}},
      {0xA001, 3, 1, shortValue(1)},
      {0xA002, 4, 1, longValue(static_cast<uint32_t>(width))},
      {0xA003, 4, 1, longValue(static_cast<uint32_t>(height))},
  };
  // Size of a directory with its out-of-line values: a 2-byte count, 12 bytes per entry, a 4-byte
  // link, then each value longer than 4 bytes rounded up to an even length. It must agree with
  // what writeIfd emits, or the Exif offset would point to the wrong place.
  auto ifdSize = [](const std::vector<Entry>& ifd) {
    size_t extra = 0;
    for (const Entry& e : ifd)
      if (e.value.size() > 4) extra += (e.value.size() + 1) & ~size_t(1);
    return 2 + ifd.size() * 12 + 4 + extra;
  };
  const uint32_t ifd0Offset = 8;
  // For the title "Reception hall" the values take 16 + 8 + 8 + 20 = 52 bytes, so IFD0 is 2 + 84 +
  // 4 + 52 = 142 bytes long and the Exif directory starts at 150.
  const uint32_t exifOffset = static_cast<uint32_t>(ifd0Offset + ifdSize(ifd0));
  // The placeholder and the real offset are both 4 bytes, so patching the value does not alter the
  // size just computed.
  ifd0.back().value = longValue(exifOffset);
  std::vector<uint8_t> tiff = {'I', 'I', 42, 0};
  Put32(tiff, ifd0Offset, false);
  // Appends one directory at the end of tiff. The argument at must equal the current size of tiff,
  // since the value offsets are worked out from it; this is why IFD0 is written before the Exif
  // directory.
  auto writeIfd = [&](const std::vector<Entry>& ifd, uint32_t at) {
    // Long values are gathered in tail and land right after the entries and the link, so the first
    // of them starts at this offset.
    uint32_t data = static_cast<uint32_t>(at + 2 + ifd.size() * 12 + 4);
    std::vector<uint8_t> tail;
    Put16(tiff, static_cast<uint16_t>(ifd.size()), false);
    for (const Entry& e : ifd) {
      Put16(tiff, e.tag, false);
      Put16(tiff, e.type, false);
      Put32(tiff, e.count, false);
      // Up to 4 bytes are stored in the entry itself, left-aligned and padded with zeros: the
      // short value 1 becomes 01 00 00 00. Anything longer is replaced by its offset.
      if (e.value.size() <= 4) {
        std::vector<uint8_t> v = e.value;
        v.resize(4, 0);
        tiff.insert(tiff.end(), v.begin(), v.end());
      } else {
        Put32(tiff, data + static_cast<uint32_t>(tail.size()), false);
        tail.insert(tail.end(), e.value.begin(), e.value.end());
        // Padding keeps each value on an even offset, matching the rounding in ifdSize.
        if (tail.size() % 2) tail.push_back(0);
      }
    }
    Put32(tiff, 0, false);  // no next IFD
    tiff.insert(tiff.end(), tail.begin(), tail.end());
  };
  writeIfd(ifd0, ifd0Offset);
  writeIfd(exif, exifOffset);
  std::vector<uint8_t> segment = {'E', 'x', 'i', 'f', 0, 0};
  segment.insert(segment.end(), tiff.begin(), tiff.end());
  return segment;
}

std::vector<uint8_t> XmpSegment(const std::string& title) {
  std::vector<uint8_t> v;
  PutText(v, "http://ns.adobe.com/xap/1.0/");
  // The zero byte ends the namespace name that identifies the segment. XMP and Exif share the APP1
  // marker, so readers tell them apart by these leading bytes.
  v.push_back(0);
  // The title goes into the XML as it stands, so it has to be valid XML text already; the two
  // titles passed by main contain no markup characters. The three escaped bytes are the UTF-8 byte
  // order mark.
  PutText(v,
          "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
          "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
          " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
          "  <rdf:Description rdf:about=\"\"\n"
          "    xmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n"
          "    xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n"
          "   <xmp:CreatorTool>Quorvel make_assets</xmp:CreatorTool>\n"
          "   <dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">" +
              title +
              "</rdf:li></rdf:Alt></dc:title>\n"
              "  </rdf:Description>\n"
              " </rdf:RDF>\n"
              "</x:xmpmeta>\n"
              "<?xpacket end=\"w\"?>");
  return v;
}

// A small ICC v2 display profile: sRGB primaries adapted to D50 and a gamma 2.2 curve.
std::vector<uint8_t> IccSegment() {
  // Converts to signed 16.16 fixed point: 0.9642 * 65536 rounds to 63190, or 0xF6D6. Going through
  // int32_t gives a negative input its two's complement form.
  auto s15 = [](double x) {
    return static_cast<uint32_t>(static_cast<int32_t>(std::lround(x * 65536)));
  };
  auto xyz = [&](double x, double y, double z) {
    std::vector<uint8_t> v;
    PutText(v, "XYZ ");
    Put32(v, 0, true);
    Put32(v, s15(x), true);
    Put32(v, s15(y), true);
    Put32(v, s15(z), true);
    return v;
  };
  std::vector<uint8_t> desc;
  {
    const std::string name = "Quorvel sRGB";
    PutText(desc, "desc");
    Put32(desc, 0, true);
    Put32(desc, static_cast<uint32_t>(name.size() + 1), true);
    PutText(desc, name);
    desc.push_back(0);
    Put32(desc, 0, true);  // Unicode language
    Put32(desc, 0, true);  // Unicode count
    Put16(desc, 0, true);  // ScriptCode code
    desc.push_back(0);     // ScriptCode count
    // The ScriptCode name field has a fixed length of 67 bytes and must be present even when its
    // count is zero.
    desc.insert(desc.end(), 67, 0);
  }
  std::vector<uint8_t> cprt;
  PutText(cprt, "text");
  Put32(cprt, 0, true);
  PutText(cprt, "No copyright, use freely");
  cprt.push_back(0);
  std::vector<uint8_t> curve;
  PutText(curve, "curv");
  Put32(curve, 0, true);
  Put32(curve, 1, true);
  // The high byte is the whole part and the low byte counts 256ths: 2 + 51 / 256 is about 2.199.
  Put16(curve, 0x0233, true);  // gamma 2.2 as u8Fixed8
  Put16(curve, 0, true);       // padding to 4 bytes
  struct Tag {
    const char* signature;
    std::vector<uint8_t> data;
  };
  // The three colorants must add up to the white point, so that full red, green and blue give
  // white: in Y, 0.2225 + 0.7169 + 0.0606 = 1.0. The three curve tags each store a copy of the
  // same curve, so a change to it reaches all channels.
  const std::vector<Tag> tags = {
      {"desc", desc},
      {"cprt", cprt},
      {"wtpt", xyz(0.9642, 1.0, 0.8249)},
      {"rXYZ", xyz(0.4361, 0.2225, 0.0139)},
      {"gXYZ", xyz(0.3851, 0.7169, 0.0971)},
      {"bXYZ", xyz(0.1431, 0.0606, 0.7141)},
      {"rTRC", curve},
      {"gTRC", curve},
      {"bTRC", curve},
  };
  std::vector<uint8_t> table, data;
  // Offsets count from the start of the profile, so the data begins after the 128-byte header, the
  // 4-byte tag count and 12 bytes per tag: 128 + 4 + 9 * 12 = 240.
  uint32_t offset = static_cast<uint32_t>(128 + 4 + tags.size() * 12);
  Put32(table, static_cast<uint32_t>(tags.size()), true);
  for (const Tag& t : tags) {
    PutText(table, t.signature);
    Put32(table, offset + static_cast<uint32_t>(data.size()), true);
    // The table records the length without padding, while the next offset includes it. The desc
    // tag has 103 bytes and is padded to 104, so cprt starts at 240 + 104 = 344.
    Put32(table, static_cast<uint32_t>(t.data.size()), true);
    data.insert(data.end(), t.data.begin(), t.data.end());
    while (data.size() % 4) data.push_back(0);
  }
  // The profile's first field is its whole length, so the header can be built only after the table
  // and data are complete. Here it is 128 + 112 + 268 = 508 bytes.
  const uint32_t total = static_cast<uint32_t>(128 + table.size() + data.size());
  std::vector<uint8_t> header;
  Put32(header, total, true);
  Put32(header, 0, true);           // preferred CMM
  Put32(header, 0x02100000, true);  // version 2.1
  PutText(header, "mntrRGB XYZ ");
  // A constant creation time, not the clock, keeps the output identical from run to run.
  for (uint16_t d : {2026, 1, 1, 0, 0, 0}) Put16(header, d, true);
  PutText(header, "acsp");
  Put32(header, 0, true);  // platform
  Put32(header, 0, true);  // flags
  Put32(header, 0, true);  // device manufacturer
  Put32(header, 0, true);  // device model
  Put32(header, 0, true);  // attributes
  Put32(header, 0, true);
  Put32(header, 0, true);  // rendering intent: perceptual
  Put32(header, s15(0.9642), true);
  Put32(header, s15(1.0), true);
  Put32(header, s15(0.8249), true);
  Put32(header, 0, true);  // creator
  // The fields above fill 84 bytes; the rest of the fixed-size header is reserved and zero. Adding
  // or dropping a field above would shift the later ones from their required positions.
  header.resize(128, 0);
  std::vector<uint8_t> v;
  PutText(v, "ICC_PROFILE");
  v.push_back(0);
  // A profile may be split over several APP2 segments, numbered from 1. This one fits easily in a
  // single segment, so it is chunk 1 of 1; a profile above the 64 KB segment limit would need real
  // numbering.
  v.push_back(1);  // this chunk
  v.push_back(1);  // of one
  v.insert(v.end(), header.begin(), header.end());
  v.insert(v.end(), table.begin(), table.end());
  v.insert(v.end(), data.begin(), data.end());
  return v;
}

std::vector<uint8_t> AdobeSegment() {
  std::vector<uint8_t> v;
  PutText(v, "Adobe");
  Put16(v, 100, true);  // version
  Put16(v, 0, true);    // flags 0
  Put16(v, 0, true);    // flags 1
  // This value must match the color space libjpeg encodes in. For RGB input jpeg_set_defaults
  // picks YCbCr; a decoder told otherwise would show wrong colors.
  v.push_back(1);       // transform: YCbCr
  return v;
}

uint8_t Byte(double x) {
  // Rounds to the nearest step and then clamps, so 0.5 becomes 128, and a bright pixel lifted
  // above 1 by grain becomes 255 instead of wrapping round to a dark value.
  const long v = std::lround(x * 255.0);
  return static_cast<uint8_t>(std::min(255L, std::max(0L, v)));
}

bool WriteJpeg(const Canvas& c, const std::string& path, int quality, const std::string& title) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  // The error handler must be in place before jpeg_create_compress, which can already report
  // errors. The standard handler ends the process on a fatal libjpeg error, so the return value
  // covers only opening and closing the file.
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, out);
  info.image_width = static_cast<JDIMENSION>(c.width());
  info.image_height = static_cast<JDIMENSION>(c.height());
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so it is set first. Quality, header flags and sampling
  // factors must come after this call, because it would overwrite them.
  jpeg_set_defaults(&info);
  // TRUE limits the quantization values to 8 bits, which keeps the file baseline at any quality.
  jpeg_set_quality(&info, quality, TRUE);
  info.dct_method = JDCT_ISLOW;
  info.write_JFIF_header = FALSE;
  info.write_Adobe_marker = FALSE;  // written below, after the other segments
  for (int i = 0; i < 3; ++i) {
    // The defaults would store chroma at half resolution. Equal factors for all three components
    // keep it full, so colored edges such as the red benches stay sharp.
    info.comp_info[i].h_samp_factor = 1;
    info.comp_info[i].v_samp_factor = 1;
  }
  jpeg_start_compress(&info, TRUE);
  const std::vector<uint8_t> exif = ExifSegment(c.width(), c.height(), title);
  const std::vector<uint8_t> xmp = XmpSegment(title);
  const std::vector<uint8_t> icc = IccSegment();
  const std::vector<uint8_t> adobe = AdobeSegment();
  // Extra markers may be written only between jpeg_start_compress and the first scanline. With
  // both automatic headers off, these calls alone decide the order of the segments. Each payload
  // must fit in one segment, at most 65533 bytes.
  jpeg_write_marker(&info, JPEG_APP0 + 1, exif.data(), static_cast<unsigned>(exif.size()));
  jpeg_write_marker(&info, JPEG_APP0 + 1, xmp.data(), static_cast<unsigned>(xmp.size()));
  jpeg_write_marker(&info, JPEG_APP0 + 2, icc.data(), static_cast<unsigned>(icc.size()));
  jpeg_write_marker(&info, JPEG_APP0 + 14, adobe.data(), static_cast<unsigned>(adobe.size()));
  std::vector<JSAMPLE> row(static_cast<size_t>(c.width()) * 3);
  for (int y = 0; y < c.height(); ++y) {
    for (int x = 0; x < c.width(); ++x) {
      const Color& p = c.at(x, y);
      row[x * 3] = Byte(p.r);
      row[x * 3 + 1] = Byte(p.g);
      row[x * 3 + 2] = Byte(p.b);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // Buffered data may reach the disk only on closing, so a failure such as a full disk can first
  // show up here.
  return std::fclose(out) == 0;
}

// --- the icon -------------------------------------------------------------------------------

bool WriteIcon(const std::string& path) {
  const int S = 32, samples = 8;
  // Starts as all zeros, so a pixel the shapes do not touch stays fully transparent, which the
  // mask below relies on.
  std::vector<uint8_t> bgra(static_cast<size_t>(S) * S * 4, 0);
  auto inHead = [](double x, double y) {
    const double dx = (x - 16) / 6.6, dy = (y - 10.5) / 7.4;
    return dx * dx + dy * dy <= 1.0;
  };
  auto inShoulders = [](double x, double y) {
    const double dx = (x - 16) / 14.0, dy = (y - 32.5) / 13.0;
    // The cut at 31.5 gives the shoulders a flat lower edge: of the 8 sample rows in the last
    // pixel row, 4 lie above it, so that row is at most half opaque.
    return y <= 31.5 && dx * dx + dy * dy <= 1.0;
  };
  for (int y = 0; y < S; ++y) {
    for (int x = 0; x < S; ++x) {
      int hits = 0;
      for (int sy = 0; sy < samples; ++sy)
        for (int sx = 0; sx < samples; ++sx) {
          const double px = x + (sx + 0.5) / samples, py = y + (sy + 0.5) / samples;
          if (inHead(px, py) || inShoulders(px, py)) ++hits;
        }
      if (hits == 0) continue;
      const double cx = x + 0.5, cy = y + 0.5;
      // Blue, darker toward the bottom right, with a gloss on the upper left of each part.
      Color c = Mix(Color{0.35, 0.65, 1.0}, Color{0.05, 0.22, 0.62}, (cx + cy) / 64.0 + 0.1);
      // The head ends at 17.9 and the shoulders begin at 19.5, so this limit falls in the empty
      // gap and each part gets its own highlight.
      const bool head = cy < 18.5;
      const double gx = head ? (cx - 14) / 4.5 : (cx - 12) / 9.0;
      const double gy = head ? (cy - 7) / 3.2 : (cy - 22.5) / 3.5;
      // The highlight is strongest at its centre, falls to zero at the edge of its ellipse and is
      // held at zero beyond it, where the expression would turn negative and darken the color.
      const double gloss = std::max(0.0, 1.0 - (gx * gx + gy * gy));
      c = Mix(c, Color{1, 1, 1}, 0.75 * gloss);
      // The coverage goes only into alpha and the color is left at full strength, since icons use
      // straight alpha. 16 hits of 64 give 0.25, stored as 64.
      const double alpha = static_cast<double>(hits) / (samples * samples);
      // Rows bottom-up in the file.
      uint8_t* p = &bgra[(static_cast<size_t>(S - 1 - y) * S + x) * 4];
      p[0] = Byte(c.b);
      p[1] = Byte(c.g);
      p[2] = Byte(c.r);
      p[3] = Byte(alpha);
    }
  }
  // The AND mask: a bit set where the image is fully transparent; rows of 4 bytes, bottom-up.
  std::vector<uint8_t> mask(static_cast<size_t>(S) * 4, 0);
  // row counts in file order, as bgra already does, so no second flip is needed. The leftmost
  // pixel is the highest bit: x = 10 sets 0x20 in byte 1. A single hit already gives alpha 4, so
  // only untouched pixels are marked.
  for (int row = 0; row < S; ++row)
    for (int x = 0; x < S; ++x)
      if (bgra[(static_cast<size_t>(row) * S + x) * 4 + 3] == 0)
        mask[row * 4 + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
  std::vector<uint8_t> image;
  Put32(image, 40, false);     // biSize
  Put32(image, S, false);      // biWidth
  // The icon format counts the color rows and the mask rows together, so a 32-pixel image states
  // 64 here while the directory entry below says 32.
  Put32(image, 2 * S, false);  // biHeight: colour and mask
  Put16(image, 1, false);      // biPlanes
  Put16(image, 32, false);     // biBitCount
  Put32(image, 0, false);      // BI_RGB
  Put32(image, static_cast<uint32_t>(bgra.size() + mask.size()), false);
  // Horizontal and vertical resolution, colors used and important colors; zero leaves them
  // unspecified.
  for (int i = 0; i < 4; ++i) Put32(image, 0, false);
  image.insert(image.end(), bgra.begin(), bgra.end());
  image.insert(image.end(), mask.begin(), mask.end());
  std::vector<uint8_t> file;
  Put16(file, 0, false);
  Put16(file, 1, false);  // an icon
  Put16(file, 1, false);  // one image
  file.push_back(S);
  file.push_back(S);
  file.push_back(0);  // colour count
  file.push_back(0);
  Put16(file, 1, false);   // planes
  Put16(file, 32, false);  // bits per pixel
  // The image block is 40 + 4096 + 128 = 4264 bytes: header, pixels and mask.
  Put32(file, static_cast<uint32_t>(image.size()), false);
  // Offset of the image data: the 6-byte file header plus one 16-byte directory entry. A second
  // image would add another entry and move this.
  Put32(file, 22, false);
  file.insert(file.end(), image.begin(), image.end());
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  const bool ok = std::fwrite(file.data(), 1, file.size(), out) == file.size();
  // fclose stands first so that the file is closed even when the write came up short.
  return std::fclose(out) == 0 && ok;
}

}  // namespace

// Returns 0 when all three files were written, 1 when one failed and 2 for a wrong argument count.
// The output directory must already exist, because fopen does not create it.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_assets OUTPUT_DIR\n");
    return 2;
  }
  const std::string dir = std::string(argv[1]) + "/";
  Canvas hall = DrawReceptionHall();
  // Softening comes after all drawing, since it works on the finished picture; the button skips it
  // and keeps its crisp edges.
  WashOut(hall, 0x51564C31u);
  Canvas button = DrawButton();
  bool ok = WriteJpeg(hall, dir + "background.jpg", 90, "Reception hall");
  // The write stands to the left of &&, so it runs even after an earlier failure; with ok first,
  // one failed file would keep the remaining ones from being attempted.
  ok = WriteJpeg(button, dir + "button.jpg", 92, "Calculate button") && ok;
  ok = WriteIcon(dir + "quorvel.ico") && ok;
  if (!ok) std::fprintf(stderr, "make_assets: could not write into %s\n", argv[1]);
  return ok ? 0 : 1;
}
