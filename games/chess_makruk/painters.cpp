// CHESSCOUNT and MAKRUKCOUNT: the pair in the dice panel and its two figures on
// the 8x8 board; they differ only in the figure of kind 6.
#include "figures/figures.h"
#include "games/chess_makruk/chess_makruk.h"
#include "games/frame.h"
#include "main/shared.h"

namespace {

using frame::Int;
using frame::Proc;

constexpr Proc DIE_FACES[] = {DICE1, DICE2, DICE3, DICE4, DICE5, DICE6, DICE7, DICE8};
constexpr Proc FILE_GLYPHS[] = {LETTERA, LETTERB, LETTERC, LETTERD,
                                LETTERE, LETTERF, LETTERG, LETTERH};
constexpr Proc RANK_GLYPHS[] = {LETTER1, LETTER2, LETTER3, LETTER4,
                                LETTER5, LETTER6, LETTER7, LETTER8};
constexpr Proc CHESS_FIGURES[] = {KING, QUEEN, BISHOP, KNIGHT, ROOK, PAWN};
constexpr Proc MAKRUK_FIGURES[] = {KING, QUEEN, BISHOP, KNIGHT, ROOK, CHECKER};

// Top-left grid corner of a square of the board (160, 80)-(480, 400).
void square_origin(Int file, Int rank) {
    shared::X = static_cast<Int>(40 * file + 120);
    shared::Y = static_cast<Int>(400 - 40 * rank);
}

frame::Panel panel(std::span<const Proc> figures) {
    return {std::span(DIE_FACES).first(6),
            DIE_FACES,
            DIE_FACES,
            figures,
            FILE_GLYPHS,
            RANK_GLYPHS,
            square_origin};
}

}  // namespace

void CHESSCOUNT() { frame::paint_pair(panel(CHESS_FIGURES)); }
void MAKRUKCOUNT() { frame::paint_pair(panel(MAKRUK_FIGURES)); }
