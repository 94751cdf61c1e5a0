// SHOGICOUNT: the pair in the dice panel and its two figures on the shogi board.
#include "figures/figures.h"
#include "games/frame.h"
#include "games/shogi/shogi.h"
#include "main/shared.h"

namespace {

using frame::Int;
using frame::Proc;

// By kind: King, Gold, Silver, Bishop, Knight, Rook, Lance, Pawn, Horse, Dragon, Tokin.
constexpr Proc FIGURES[] = {KING,  QUEEN, GENERAL, BISHOP, KNIGHT, ROOK,
                            LANCE, PAWN,  HORSE,   DRAGON, TOKIN};

// Top-left grid corner of a square of the board (140, 60)-(500, 420).
void square_origin(Int file, Int rank) {
    shared::X = static_cast<Int>(40 * file + 100);
    shared::Y = static_cast<Int>(420 - 40 * rank);
}

}  // namespace

void SHOGICOUNT() {
    frame::paint_pair({frame::die_faces(11), frame::die_faces(9), frame::die_faces(9), FIGURES,
                       frame::file_glyphs(9), frame::rank_glyphs(9), square_origin});
}
