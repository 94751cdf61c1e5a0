// XIANGQIFEN: the notation of the pairs placed so far, on text row 2 from
// column 24 and on the clipboard.
#include "games/frame.h"
#include "games/xiangqi/xiangqi.h"

namespace {

constexpr int PROMPT_LEAD = 11;
constexpr int COLUMN = 24;

}  // namespace

// General, Advisor, Elephant, Horse, Chariot, Cannon, Soldier.
void XIANGQIFEN() { frame::write_notation({9, 10, "KAEHRCP", PROMPT_LEAD, COLUMN}); }
