// Xiangqi: until its position builder lands, the game key "3" shows the board and
// waits for ESCAPE, so the menu stays usable.
#include "games/xiangqi/xiangqi.h"

#include "games/game_keys.h"
#include "main/shared.h"

void XIANGQI() {
    wait_for_escape();
    shared::CF = 1;
}
