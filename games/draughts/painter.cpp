// DRAUGHTSCOUNT: the pair in the dice panel and its two figures on the 10x10 board.
#include "figures/figures.h"
#include "games/draughts/draughts.h"
#include "games/frame.h"
#include "main/shared.h"

namespace {

using frame::Int;
using frame::Proc;

constexpr Proc DIE_FACES[] = {DICE1, DICE2, DICE3, DICE4, DICE5,
                              DICE6, DICE7, DICE8, DICE9, DICE10};
constexpr Proc FILE_GLYPHS[] = {LETTERA, LETTERB, LETTERC, LETTERD, LETTERE,
                                LETTERF, LETTERG, LETTERH, LETTERI, LETTERJ};
// Rank 10 is shown as the digit 0.
constexpr Proc RANK_GLYPHS[] = {LETTER1, LETTER2, LETTER3, LETTER4, LETTER5,
                                LETTER6, LETTER7, LETTER8, LETTER9, LETTER0};
constexpr Proc FIGURES[] = {DAME, CHECKER};

// Top-left grid corner of a square of the board (120, 40)-(520, 440).
void square_origin(Int file, Int rank) {
    shared::X = static_cast<Int>(40 * file + 80);
    shared::Y = static_cast<Int>(440 - 40 * rank);
}

}  // namespace

void DRAUGHTSCOUNT() {
    frame::paint_pair({std::span(DIE_FACES).first(2), DIE_FACES, DIE_FACES, FIGURES, FILE_GLYPHS,
                       RANK_GLYPHS, square_origin});
}
