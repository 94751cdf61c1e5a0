// Helpers shared by the headless tests.
#pragma once

#include <set>
#include <string>
#include <utility>

namespace testing_support {

// Process start in a test: runtime reset, shared state zero, then the colour
// step and the board tables of start-up, and an open 640x480 screen of colour 0.
void fresh_program();

// Fills the whole screen with one colour, so a drawing's pixels stand out.
void paint_screen(int colour);

// Pixels of the rectangle x0..x1, y0..y1 (inclusive) that differ from `background`.
std::set<std::pair<int, int>> changed_pixels(int background, int x0 = 0, int y0 = 0,
                                             int x1 = 639, int y1 = 479);

// Count of pixels of colour `colour` in x0..x1, y0..y1 (inclusive).
int count_colour(int colour, int x0, int y0, int x1, int y1);

}  // namespace testing_support
