// CHESSCOUNT and MAKRUKCOUNT: the pair in the dice panel and its two figures on
// the 8x8 board; they differ only in the figure of kind 6.
#include "figures/figures.h"
#include "games/chess_makruk/chess_makruk.h"
#include "games/frame.h"
#include "main/shared.h"

namespace {

using frame::Int;
using frame::Proc;

constexpr Proc CHESS_FIGURES[] = {KING, QUEEN, BISHOP, KNIGHT, ROOK, PAWN};
constexpr Proc MAKRUK_FIGURES[] = {KING, QUEEN, BISHOP, KNIGHT, ROOK, CHECKER};

// Top-left grid corner of a square of the board (160, 80)-(480, 400).
void square_origin(Int file, Int rank) {
    shared::X = static_cast<Int>(40 * file + 120);
    shared::Y = static_cast<Int>(400 - 40 * rank);
}

frame::Panel panel(std::span<const Proc> figures) {
    return {frame::die_faces(6),   frame::die_faces(8),   frame::die_faces(8), figures,
            frame::file_glyphs(8), frame::rank_glyphs(8), square_origin};
}

}  // namespace

void CHESSCOUNT() { frame::paint_pair(panel(CHESS_FIGURES)); }
void MAKRUKCOUNT() { frame::paint_pair(panel(MAKRUK_FIGURES)); }
