// Shogi position builder.
#pragma once

void SHOGI();
