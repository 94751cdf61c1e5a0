// CHESSFEN and MAKRUKFEN: the notation of the pairs placed so far, on text row 2
// from column 28 and on the clipboard; they differ only in their letters.
#include "games/chess_makruk/chess_makruk.h"
#include "games/frame.h"

namespace {

constexpr int PROMPT_LEAD = 11;
constexpr int COLUMN = 28;

}  // namespace

void CHESSFEN() { frame::write_notation({8, 8, "KQBNRP", PROMPT_LEAD, COLUMN}); }
void MAKRUKFEN() { frame::write_notation({8, 8, "LSNHBC", PROMPT_LEAD, COLUMN}); }
