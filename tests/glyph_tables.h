// The die faces, board label glyphs and panel glyphs by name, with the number
// of pixels each sets, and the fixture they are drawn in: one background
// colour none of them uses, a fresh program for every test.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>

#include "figures/figures.h"
#include "main/shared.h"
#include "tests/support.h"

namespace glyph_tables {

// None of the colours the drawings use.
inline constexpr int BACKGROUND = 5;

// A drawing procedure, its name and the number of pixels it sets.
struct Figure {
    const char* name;
    void (*draw)();
    std::size_t pixels;
};

// A die face and its number of pips; each pip is a 9x9 square.
struct Face {
    const char* name;
    void (*draw)();
    int n;
};

inline const Face DIE_FACES[] = {
    {"DICE1", DICE1, 1}, {"DICE2", DICE2, 2},    {"DICE3", DICE3, 3},    {"DICE4", DICE4, 4},
    {"DICE5", DICE5, 5}, {"DICE6", DICE6, 6},    {"DICE7", DICE7, 7},    {"DICE8", DICE8, 8},
    {"DICE9", DICE9, 9}, {"DICE10", DICE10, 10}, {"DICE11", DICE11, 11}, {"DICE12", DICE12, 12},
};

inline const Figure LABEL_GLYPHS[] = {
    {"NUMBER1", NUMBER1, 44}, {"NUMBER2", NUMBER2, 68}, {"NUMBER3", NUMBER3, 52},
    {"NUMBER4", NUMBER4, 44}, {"NUMBER5", NUMBER5, 68}, {"NUMBER6", NUMBER6, 72},
    {"NUMBER7", NUMBER7, 44}, {"NUMBER8", NUMBER8, 68}, {"NUMBER9", NUMBER9, 72},
    {"NUMBER0", NUMBER0, 60}, {"NUMBERA", NUMBERA, 62}, {"NUMBERB", NUMBERB, 72},
    {"NUMBERC", NUMBERC, 50}, {"NUMBERD", NUMBERD, 62}, {"NUMBERE", NUMBERE, 60},
    {"NUMBERF", NUMBERF, 44}, {"NUMBERG", NUMBERG, 66}, {"NUMBERH", NUMBERH, 52},
    {"NUMBERI", NUMBERI, 36}, {"NUMBERJ", NUMBERJ, 40},
};

inline const Figure PANEL_GLYPHS[] = {
    {"LETTER1", LETTER1, 355}, {"LETTER2", LETTER2, 585}, {"LETTER3", LETTER3, 513},
    {"LETTER4", LETTER4, 375}, {"LETTER5", LETTER5, 585}, {"LETTER6", LETTER6, 630},
    {"LETTER7", LETTER7, 277}, {"LETTER8", LETTER8, 671}, {"LETTER9", LETTER9, 630},
    {"LETTER0", LETTER0, 560}, {"LETTERA", LETTERA, 560}, {"LETTERB", LETTERB, 673},
    {"LETTERC", LETTERC, 445}, {"LETTERD", LETTERD, 560}, {"LETTERE", LETTERE, 515},
    {"LETTERF", LETTERF, 375}, {"LETTERG", LETTERG, 575}, {"LETTERH", LETTERH, 445},
    {"LETTERI", LETTERI, 390}, {"LETTERJ", LETTERJ, 375},
};

class DrawingTest : public ::testing::Test {
  protected:
    void SetUp() override { testing_support::fresh_program(); }

    // Draws `draw` with its origin at (x, y) on a screen of the background.
    static void draw_on_background(void (*draw)(), int x, int y) {
        testing_support::paint_screen(BACKGROUND);
        shared::X = static_cast<shared::Int>(x);
        shared::Y = static_cast<shared::Int>(y);
        draw();
    }
};

}  // namespace glyph_tables
