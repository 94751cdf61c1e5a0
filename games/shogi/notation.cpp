// SHOGIFEN: the notation of the pairs placed so far, on text row 2 from column
// 25 and on the clipboard.
#include "games/frame.h"
#include "games/shogi/shogi.h"

namespace {

constexpr int PROMPT_LEAD = 11;
constexpr int COLUMN = 25;

}  // namespace

// King, Gold, Silver, Bishop, Knight, Rook, Lance, Pawn, Horse, Dragon, Tokin.
void SHOGIFEN() { frame::write_notation({9, 9, "KGSBNRLPHDT", PROMPT_LEAD, COLUMN}); }
