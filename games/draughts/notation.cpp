// DRAUGHTSFEN: the notation of the pairs placed so far, on text row 2 from
// column 23 and on the clipboard; runs of empty squares up to "10".
#include "games/draughts/draughts.h"
#include "games/frame.h"

namespace {

constexpr int FILES = 10;
constexpr int RANKS = 10;
constexpr int PROMPT_LEAD = 8;
constexpr int COLUMN = 23;

}  // namespace

void DRAUGHTSFEN() { frame::write_notation({FILES, RANKS, "DC", PROMPT_LEAD, COLUMN}); }
