/*
 * Blocks by polling keys until ESCAPE arrives, dropping every other key.
 */
#include "games/game_keys.h"

#include "screen/screen.h"

void wait_for_escape() {
    while (poll_key() != "\x1b") {
    }
}
