// Shogi: until its position builder lands, the game key "4" shows the board and
// waits for ESCAPE, so the menu stays usable.
#include "games/shogi/shogi.h"

#include "games/game_keys.h"
#include "main/shared.h"

void SHOGI() {
    wait_for_escape();
    shared::CF = 1;
}
