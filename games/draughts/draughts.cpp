// Draughts: until its position builder lands, the game key "5" shows the board and
// waits for ESCAPE, so the menu stays usable.
#include "games/draughts/draughts.h"

#include "games/game_keys.h"
#include "main/shared.h"

void DRAUGHTS() {
    wait_for_escape();
    shared::CF = 1;
}
