// Every drawing the screens are made of: die faces, board label glyphs, panel
// glyphs, piece figures, the cell, the dice panel and the boards. Each reads the
// drawing origin X, Y and its colour variables from the shared state.
#pragma once

// Die faces: a green 41x41 face at X, Y with n blue pips.
void DICE1();
void DICE2();
void DICE3();
void DICE4();
void DICE5();
void DICE6();
void DICE7();
void DICE8();
void DICE9();
void DICE10();
void DICE11();
void DICE12();

// Board label glyphs: small characters in the 10x10 box X+1..X+10, Y+1..Y+10.
void NUMBER0();
void NUMBER1();
void NUMBER2();
void NUMBER3();
void NUMBER4();
void NUMBER5();
void NUMBER6();
void NUMBER7();
void NUMBER8();
void NUMBER9();
void NUMBERA();
void NUMBERB();
void NUMBERC();
void NUMBERD();
void NUMBERE();
void NUMBERF();
void NUMBERG();
void NUMBERH();
void NUMBERI();
void NUMBERJ();

// Panel glyphs: large characters in the box X+4..X+36, Y+4..Y+36 of a cell.
void LETTER0();
void LETTER1();
void LETTER2();
void LETTER3();
void LETTER4();
void LETTER5();
void LETTER6();
void LETTER7();
void LETTER8();
void LETTER9();
void LETTERA();
void LETTERB();
void LETTERC();
void LETTERD();
void LETTERE();
void LETTERF();
void LETTERG();
void LETTERH();
void LETTERI();
void LETTERJ();

// Piece figures: one-colour silhouettes in CF within offsets 4..36 of X, Y.
void KING();
void QUEEN();
void BISHOP();
void KNIGHT();
void ROOK();
void PAWN();
void CANNON();
void GENERAL();
void TOKIN();
void LANCE();
void DRAGON();
void HORSE();
void DAME();
void CHECKER();

// One framed cell at X, Y, and the empty dice panel at both screen edges.
void CELLS();
void DICES();

// The boards with their labels; they use X, Y as loop counters.
void CHESSBOARD();
void MAKRUKBOARD();
void XIANGQIBOARD();
void SHOGIBOARD();
void DRAUGHTSBOARD();
