// Chess and Makruk on the 8x8 board: position builders, panel painters and
// notation writers.
#pragma once

void CHESS();
void MAKRUK();
void CHESSCOUNT();
void MAKRUKCOUNT();
void CHESSFEN();
void MAKRUKFEN();
