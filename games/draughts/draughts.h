// Draughts on the 10x10 board: position builder, panel painter and notation writer.
#pragma once

void DRAUGHTS();
void DRAUGHTSCOUNT();
void DRAUGHTSFEN();
