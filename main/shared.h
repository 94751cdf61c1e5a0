// Every variable the procedures share. Procedures take no arguments and return
// nothing; they talk only through these. All are zero (FEN empty) when the
// process starts; nothing resets them as a group but reset_all(), which tests use.
#pragma once

#include <cstdint>
#include <string>

namespace shared {

using Int = std::int16_t;

// Drawing origin: top-left corner of the cell, square or glyph box drawn next.
// The boards use them as loop counters and leave them changed.
inline Int X, Y;

// Palette colours, set once at start-up; only CF changes afterwards
// (15 before a white figure, 0 before a black one, back to 1 on leaving a game).
inline Int CD1, CD2, CN, CK, CF, CB1, CB2, CB3, CB4, CB5;

// Dice of the current pair: file, rank, kind of the white piece, then of the black.
inline Int DC1, DC2, DC3, DC4, DC5, DC6;

// Pair record, pairs 1..4: square codes (also the candidate while a piece is
// placed), piece kinds, files (..X) and ranks (..Y). Written by the position
// builders, read by later rejection tests and the notation writers.
inline Int W1, B1, W2, B2, W3, B3, W4, B4;
inline Int FW1, FB1, FW2, FB2, FW3, FB3, FW4, FB4;
inline Int FW1X, FW1Y, FB1X, FB1Y, FW2X, FW2Y, FB2X, FB2Y;
inline Int FW3X, FW3Y, FB3X, FB3Y, FW4X, FW4Y, FB4X, FB4Y;

// Scratch: table fill and notation loop counters; INDEX is also a small random
// choice of some builders; COUNT the attempt counter of the current pair, or the
// run of empty squares while a notation is written.
inline Int ROW, COL, INDEX, COUNT;

// The notation being written; empty between notation writers.
inline std::string FEN;

// Board tables, indexed (rank, file) from 0; rank 0 and file 0 stay 0.
// Square code of (r, f): 100 + stride * (r - 1) + f.
inline Int CHEBO[9][9];    // Chess and Makruk, stride 8: 101..164
inline Int XIABO[11][10];  // Xiangqi, stride 9: 101..190
inline Int SHOBO[10][10];  // Shogi, stride 9: 101..181
inline Int DRABO[11][11];  // Draughts, stride 11: 101..209, one code skipped per rank

// For tests: every variable back to its start value.
void reset_all();

}  // namespace shared
