// DRAUGHTSCOUNT: the pair in the dice panel and its two figures on the 10x10 board.
#include "figures/figures.h"
#include "games/draughts/draughts.h"
#include "games/frame.h"
#include "main/shared.h"

namespace {

using frame::Int;
using frame::Proc;

constexpr Proc FIGURES[] = {DAME, CHECKER};

// Top-left grid corner of a square of the board (120, 40)-(520, 440).
void square_origin(Int file, Int rank) {
    shared::X = static_cast<Int>(40 * file + 80);
    shared::Y = static_cast<Int>(440 - 40 * rank);
}

}  // namespace

void DRAUGHTSCOUNT() {
    frame::paint_pair({frame::die_faces(2), frame::die_faces(10), frame::die_faces(10), FIGURES,
                       frame::file_glyphs(10), frame::rank_glyphs(10), square_origin});
}
