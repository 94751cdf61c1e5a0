// Draughts position builder.
#pragma once

void DRAUGHTS();
