// Shogi on the 9x9 board: the position builder, the panel painter and the
// notation writer.
#pragma once

void SHOGI();
void SHOGICOUNT();
void SHOGIFEN();
