// SPDX-License-Identifier: MIT
// The colouring-in pictures: each is a list of closed shapes in a 100 x 100 box, drawn in
// order so that a later shape covers the lines of the earlier ones beneath it.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace artgen::outline {

/// c: circle x y r; e: ellipse x y rx ry [deg]; r: rounded box x y w h radius (x, y the
/// centre); p: polygon x1 y1 x2 y2 ...; q: polygon with rounded corners, radius first;
/// s: star x y rOut rIn points; h: heart x y size; l: open line x1 y1 x2 y2 ... (line art
/// only); d: ink dot x y r (eyes, noses).
struct Shape {
  char kind;
  std::vector<double> v;
};

struct Drawing {
  std::string name;
  std::vector<Shape> shapes;
};

/// Outlines 1..64 of the generic set, then 1..16 of the christmas set.
const std::vector<Drawing>& genericDrawings();
const std::vector<Drawing>& christmasDrawings();

}  // namespace artgen::outline
