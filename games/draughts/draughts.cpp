// The draughts position builder: the frame of games/frame.h with pair 1 thrown
// like every other pair, Dames and Checkers placed alike on the playable
// squares, DRAUGHTSCOUNT and DRAUGHTSFEN.
#include "games/draughts/draughts.h"

#include "games/frame.h"
#include "main/shared.h"

namespace {

using frame::Int;
using frame::Piece;

// Files and ranks 1..10; kind 1 Dame, 2 Checker, in every pair.
constexpr frame::Die BOARD_DIE{10, 1};
constexpr frame::Die KIND_DIE{2, 1};

// The squares that the board leaves in its own colour: odd codes, file + rank even.
bool playable(Int code) { return code % 2 != 0; }

class Draughts final : public frame::Game {
  public:
    Int square(int rank, int file) const override { return shared::DRABO[rank][file]; }

    frame::PairDice dice(int /*pair*/) const override {
        return {{BOARD_DIE, BOARD_DIE, KIND_DIE}, {BOARD_DIE, BOARD_DIE, KIND_DIE}};
    }

    // No kings' pair: pair 1 goes through the placement loops, kind dice and all.
    bool kings_pair() const override { return false; }
    bool kings_refused() const override { return false; }

    // Only COUNT starts afresh with each pair.
    bool resets_index() const override { return false; }

    // The inner loop: throws again, each pass counted, until the square is
    // playable or the count passes the limit. The frame counts the outer step
    // after it and then makes the occupancy test.
    void throw_candidate(const Piece& piece) override {
        do {
            ++shared::COUNT;
            Game::throw_candidate(piece);
        } while (shared::COUNT <= frame::ATTEMPT_LIMIT &&
                 !playable(square(piece.rank(), piece.file())));
    }
    bool counts_after_candidate() const override { return true; }

    // The kind changes nothing: only a square left unplayable by the attempt
    // limit is refused here, besides the frame's occupancy test.
    bool refused(const Piece& piece) const override { return !playable(piece.code()); }

    bool records_before_painter() const override { return true; }
    void paint() override { DRAUGHTSCOUNT(); }
    void write_notation() override { DRAUGHTSFEN(); }
};

}  // namespace

void DRAUGHTS() {
    Draughts game;
    frame::run_setup(game);
}
