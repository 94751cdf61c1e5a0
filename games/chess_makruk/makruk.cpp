// The makruk position builder: the same frame and draws as chess, pair by pair,
// with the makruk tests of the kinds, MAKRUKCOUNT and MAKRUKFEN.
#include "games/chess_makruk/chess_makruk.h"
#include "games/chess_makruk/eight_by_eight.h"

namespace {

using chess_makruk::Int;
using chess_makruk::Piece;
using frame::among;
using frame::on_line;
using frame::Side;

enum Kind : Int { seed = 2, noble = 3, horse = 4, boat = 5, shell = 6 };

// Seed and Noble keep off the enemy Lord by this difference, 9 included.
constexpr int NEAR = 9;

// The Shell's ranks: 3..5 for white, 4..6 for black, mirror images.
bool outside_shell_ranks(const Piece& piece) {
    const Int rank = piece.rank();
    return piece.side == Side::white ? rank <= 2 || rank > 5 : rank <= 3 || rank > 6;
}

class Makruk final : public chess_makruk::EightByEight {
  public:
    bool refused(const Piece& piece) const override {
        const int d = piece.distance();
        switch (piece.kind()) {
            case seed:
            case noble:
                return d <= NEAR;
            case horse:
                return among(d, {6, 10, 15, 17});
            case boat:
                return on_line(piece);
            case shell:
                return outside_shell_ranks(piece) || among(d, {7, 9});
            default:
                return false;
        }
    }
    void paint() override { MAKRUKCOUNT(); }
    void write_notation() override { MAKRUKFEN(); }

  protected:
    bool records_line(Int kind) const override { return kind == boat; }
};

}  // namespace

void MAKRUK() {
    Makruk game;
    frame::run_setup(game);
}
