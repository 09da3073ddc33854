/*
 * Draws into a packed RGB byte buffer and maps a number to a colour. Every drawing operation ends
 * in Set, which does the clipping: Text turns the lit bits of a glyph into squares for Fill, and
 * Fill visits its pixels one by one. Shapes may therefore hang over an edge of the canvas or lie
 * outside it. HeatColor is independent of the canvas and supplies colours to draw with.
 */
#include "picture.h"

#include <cctype>

namespace demo {

namespace {

// Five rows of three bits per glyph, top row first, bit 2 the left pixel.
struct Glyph {
  char c;
  uint8_t rows[5];
};
constexpr Glyph kFont[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 1, 1}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}},
    {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}}, {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}},
    {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}}, {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}},
    {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}}, {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}},
    {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}}, {'Q', {2, 5, 5, 6, 3}}, {'R', {6, 5, 6, 5, 5}},
    {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}}, {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}},
    {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}}, {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}},
    {'-', {0, 0, 7, 0, 0}}, {'.', {0, 0, 0, 0, 2}}, {'/', {1, 1, 2, 4, 4}}, {':', {0, 2, 0, 2, 0}},
    {'(', {2, 4, 4, 4, 2}}, {')', {2, 1, 1, 1, 2}}, {'%', {5, 1, 2, 4, 5}}, {',', {0, 0, 0, 2, 4}}, {' ', {0, 0, 0, 0, 0}},
};

const Glyph* Find(char c) {
  // toupper is undefined for negative values other than EOF, so a plain char goes through unsigned
  // char first.
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const Glyph& g : kFont)
    if (g.c == upper) return &g;
  return nullptr;
}

}  // namespace

Picture::Picture(int width, int height, Color background)
    : width_(width), height_(height), rgb_(static_cast<size_t>(width) * static_cast<size_t>(height) * 3) {
  Fill(0, 0, width, height, background);
}

void Picture::Set(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &rgb_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 3];
  p[0] = c.r, p[1] = c.g, p[2] = c.b;
}

void Picture::Fill(int x, int y, int w, int h, Color c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) Set(i, j, c);
}

void Picture::Text(int x, int y, const std::string& text, Color c, int scale) {
  for (size_t k = 0; k < text.size(); ++k) {
    const Glyph* g = Find(text[k]);
    // A character without a glyph leaves a blank cell, because the position comes from k and not
    // from the glyphs drawn. Cells are four font pixels wide, the fourth being the gap: at scale 2
    // the second character starts at x + 8.
    if (!g) continue;
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 3; ++col)
        if (g->rows[row] >> (2 - col) & 1)
          Fill(x + (static_cast<int>(k) * 4 + col) * scale, y + row * scale, scale, scale, c);
  }
}

Color HeatColor(double t) {
  t = t < 0 ? 0 : t > 1 ? 1 : t;
  // Control points of the ramp.
  constexpr Color kStops[] = {{10, 10, 40}, {30, 60, 170}, {20, 160, 140}, {140, 210, 50}, {250, 220, 40},
                              {240, 80, 30}, {255, 255, 255}};
  constexpr int kSegments = static_cast<int>(sizeof kStops / sizeof kStops[0]) - 1;
  const double position = t * kSegments;
  int i = static_cast<int>(position);
  // t = 1 gives position 6, which has no stop after it; using segment 5 with f = 1 yields the last
  // stop exactly.
  if (i >= kSegments) i = kSegments - 1;
  const double f = position - i;
  // Adding 0.5 before truncation rounds to nearest. For t = 0.25 the position is 1.5, so red is
  // halfway from 30 to 20: 25.5 truncates to 25.
  auto mix = [f](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a + (b - a) * f + 0.5); };
  return {mix(kStops[i].r, kStops[i + 1].r), mix(kStops[i].g, kStops[i + 1].g), mix(kStops[i].b, kStops[i + 1].b)};
}

}  // namespace demo
