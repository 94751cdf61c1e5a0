// The chess position builder: the frame of games/frame.h with the chess tests
// of the kinds, CHESSCOUNT and CHESSFEN.
#include "games/chess_makruk/chess_makruk.h"
#include "games/chess_makruk/eight_by_eight.h"

namespace {

using chess_makruk::Int;
using chess_makruk::Piece;
using frame::among;
using frame::on_line;

enum Kind : Int { queen = 2, bishop = 3, knight = 4, rook = 5, pawn = 6 };

// Proximity limit of queen and bishop: 8. A difference of 9 (one rank and one
// file from the king) lies above the near test and below the diagonal list,
// which starts at 18, so such a square stands.
constexpr int NEAR = 8;

bool near_or_diagonal(int d) { return d <= NEAR || among(d, {18, 27, 36, 45, 54, 63}); }

class Chess final : public chess_makruk::EightByEight {
  public:
    bool refused(const Piece& piece) const override {
        const int d = piece.distance();
        switch (piece.kind()) {
            case queen:
                return near_or_diagonal(d) || on_line(piece);
            case bishop:
                return near_or_diagonal(d);
            case knight:
                return among(d, {6, 10, 15, 17});
            case rook:
                return on_line(piece);
            case pawn:
                return piece.rank() == 1 || piece.rank() == 8 || among(d, {7, 9});
            default:
                return false;
        }
    }
    void paint() override { CHESSCOUNT(); }
    void write_notation() override { CHESSFEN(); }

  protected:
    bool records_line(Int kind) const override { return kind == queen || kind == rook; }
};

}  // namespace

void CHESS() {
    Chess game;
    frame::run_setup(game);
}
