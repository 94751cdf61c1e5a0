/*
 * Puts every shared variable back to its process-start value: each listed Int to zero, the
 * notation emptied and all four board tables zeroed, for tests.
 */
#include "main/shared.h"

#include <cstring>

namespace shared {

void reset_all() {
    for (Int* v : {&X,    &Y,    &CD1,  &CD2,  &CN,   &CK,   &CF,   &CB1,  &CB2,   &CB3,  &CB4,
                   &CB5,  &DC1,  &DC2,  &DC3,  &DC4,  &DC5,  &DC6,  &W1,   &B1,    &W2,   &B2,
                   &W3,   &B3,   &W4,   &B4,   &FW1,  &FB1,  &FW2,  &FB2,  &FW3,   &FB3,  &FW4,
                   &FB4,  &FW1X, &FW1Y, &FB1X, &FB1Y, &FW2X, &FW2Y, &FB2X, &FB2Y,  &FW3X, &FW3Y,
                   &FB3X, &FB3Y, &FW4X, &FW4Y, &FB4X, &FB4Y, &ROW,  &COL,  &INDEX, &COUNT}) {
        *v = 0;
    }
    FEN.clear();
    // Zeroed tables hold no square codes, so fill_board_tables must run again before any builder
    // reads them.
    std::memset(CHEBO, 0, sizeof CHEBO);
    std::memset(XIABO, 0, sizeof XIABO);
    std::memset(SHOBO, 0, sizeof SHOBO);
    std::memset(DRABO, 0, sizeof DRABO);
}

}  // namespace shared
