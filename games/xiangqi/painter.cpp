// XIANGQICOUNT: the pair in the dice panel and its two figures on the board of
// 9 files and 10 ranks; rank 10 shows ten pips and the digit 0.
#include "figures/figures.h"
#include "games/frame.h"
#include "games/xiangqi/xiangqi.h"
#include "main/shared.h"

namespace {

using frame::Int;
using frame::Proc;

constexpr Proc DIE_FACES[] = {DICE1, DICE2, DICE3, DICE4, DICE5,
                              DICE6, DICE7, DICE8, DICE9, DICE10};
constexpr Proc FILE_GLYPHS[] = {LETTERA, LETTERB, LETTERC, LETTERD, LETTERE,
                                LETTERF, LETTERG, LETTERH, LETTERI};
constexpr Proc RANK_GLYPHS[] = {LETTER1, LETTER2, LETTER3, LETTER4, LETTER5,
                                LETTER6, LETTER7, LETTER8, LETTER9, LETTER0};
// General, Advisor, Elephant, Horse, Chariot, Cannon, Soldier.
constexpr Proc FIGURES[] = {KING, QUEEN, BISHOP, KNIGHT, ROOK, CANNON, PAWN};

constexpr int KINDS = 7;
constexpr int FILES = 9;

// Top-left grid corner of a square of the board (140, 40)-(500, 440).
void square_origin(Int file, Int rank) {
    shared::X = static_cast<Int>(40 * file + 100);
    shared::Y = static_cast<Int>(440 - 40 * rank);
}

}  // namespace

void XIANGQICOUNT() {
    frame::paint_pair({std::span(DIE_FACES).first(KINDS), std::span(DIE_FACES).first(FILES),
                       DIE_FACES, FIGURES, FILE_GLYPHS, RANK_GLYPHS, square_origin});
}
