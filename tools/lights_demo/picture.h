// An RGB canvas with the few drawing operations the demo's pictures need:
// single pixels, filled rectangles and text in a 3x5 pixel font.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace demo {

struct Color {
  uint8_t r, g, b;
};

class Picture {
 public:
  Picture(int width, int height, Color background);
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& rgb() const { return rgb_; }

  void Set(int x, int y, Color c);
  void Fill(int x, int y, int w, int h, Color c);
  // Upper-case letters, digits and " -./:()%,"; `scale` pixels per font pixel.
  void Text(int x, int y, const std::string& text, Color c, int scale = 2);
  static int TextWidth(const std::string& text, int scale = 2) { return static_cast<int>(text.size()) * 4 * scale; }

 private:
  int width_, height_;
  std::vector<uint8_t> rgb_;
};

// A ramp from dark blue through blue, teal, green, yellow and orange-red to
// white, t in [0, 1] (clamped).
Color HeatColor(double t);

}  // namespace demo
