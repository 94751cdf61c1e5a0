// XIANGQICOUNT: the pair in the dice panel and its two figures on the board of
// 9 files and 10 ranks; rank 10 shows ten pips and the digit 0.
#include "figures/figures.h"
#include "games/frame.h"
#include "games/xiangqi/xiangqi.h"
#include "main/shared.h"

namespace {

using frame::Int;
using frame::Proc;

// General, Advisor, Elephant, Horse, Chariot, Cannon, Soldier.
constexpr Proc FIGURES[] = {KING, QUEEN, BISHOP, KNIGHT, ROOK, CANNON, PAWN};

// Top-left grid corner of a square of the board (140, 40)-(500, 440).
void square_origin(Int file, Int rank) {
    shared::X = static_cast<Int>(40 * file + 100);
    shared::Y = static_cast<Int>(440 - 40 * rank);
}

}  // namespace

void XIANGQICOUNT() {
    // Kinds 1..7, files 1..9, ranks 1..10.
    frame::paint_pair({frame::die_faces(7), frame::die_faces(9), frame::die_faces(10), FIGURES,
                       frame::file_glyphs(9), frame::rank_glyphs(10), square_origin});
}
