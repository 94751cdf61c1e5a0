// SHOGICOUNT: the pair in the dice panel and its two figures on the shogi board.
#include "figures/figures.h"
#include "games/frame.h"
#include "games/shogi/shogi.h"
#include "main/shared.h"

namespace {

using frame::Int;
using frame::Proc;

constexpr Proc DIE_FACES[] = {DICE1, DICE2, DICE3, DICE4,  DICE5, DICE6,
                              DICE7, DICE8, DICE9, DICE10, DICE11};
constexpr Proc FILE_GLYPHS[] = {LETTERA, LETTERB, LETTERC, LETTERD, LETTERE,
                                LETTERF, LETTERG, LETTERH, LETTERI};
constexpr Proc RANK_GLYPHS[] = {LETTER1, LETTER2, LETTER3, LETTER4, LETTER5,
                                LETTER6, LETTER7, LETTER8, LETTER9};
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
    frame::paint_pair({DIE_FACES, std::span(DIE_FACES).first(9), std::span(DIE_FACES).first(9),
                       FIGURES, FILE_GLYPHS, RANK_GLYPHS, square_origin});
}
