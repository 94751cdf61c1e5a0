// Xiangqi on the board of 9 files and 10 ranks: position builder, panel painter
// and notation writer.
#pragma once

void XIANGQI();
void XIANGQICOUNT();
void XIANGQIFEN();
