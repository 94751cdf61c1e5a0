// The shogi position builder: the frame of games/frame.h with the kings kept
// more than 10 codes apart, the tests of the ten kinds of pairs 2..4, the rule
// that turns a repeated major piece of pairs 3 and 4 into a Pawn, and the
// Lance, which a coin puts on an edge file before its loop.
#include "games/shogi/shogi.h"

#include <cstdlib>
#include <iterator>

#include "games/frame.h"
#include "main/shared.h"

namespace {

using frame::among;
using frame::Int;
using frame::on_file;
using frame::on_line;
using frame::Piece;
using frame::Side;

enum Kind : Int {
    gold = 2,
    silver = 3,
    bishop = 4,
    knight = 5,
    rook = 6,
    lance = 7,
    pawn = 8,
    horse = 9,
    dragon = 10,
    tokin = 11,
};

// Dice: files and ranks 1..9; kinds 2..11 from pair 2 on, both 1 in pair 1;
// the lance coin 1 (file 1) or 2 (file 9).
constexpr frame::Die BOARD_DIE{9, 1};
constexpr frame::Die KIND_DIE{10, 2};
constexpr frame::Die KING{0, 1};
constexpr frame::Die LANCE_COIN{2, 1};
constexpr Int FIRST_FILE = 1;
constexpr Int LAST_FILE = 9;

// Codes this close to the enemy king are refused (10 refused, 11 kept); the
// kings keep the same distance from each other.
constexpr int NEAR = 10;

// The codes 10 apart: the diagonal through the king that rises to the right,
// and the squares the stride of 9 folds onto it.
bool on_rising_diagonal(int d) { return among(d, {10, 20, 30, 40, 50, 60, 70, 80}); }

// The major pieces that may not repeat on one side in pairs 3 and 4, in the
// order their counters are checked.
constexpr Int MAJORS[] = {bishop, rook, horse, dragon};

class Shogi final : public frame::Game {
  public:
    Int square(int rank, int file) const override { return shared::SHOBO[rank][file]; }

    frame::PairDice dice(int pair) const override {
        const frame::Die kind = pair == 1 ? KING : KIND_DIE;
        return {{BOARD_DIE, BOARD_DIE, kind}, {BOARD_DIE, BOARD_DIE, kind}};
    }

    bool kings_refused() const override { return std::abs(shared::W1 - shared::B1) <= NEAR; }

    bool resets_index() const override { return true; }

    // A side that throws the same Bishop, Rook, Horse or Dragon in pairs 3 and 4
    // gets a Pawn in pair 4; pair 2 is not counted.
    void after_opening_roll(int pair) override {
        if (pair < 3) {
            return;
        }
        for (Side side : {Side::white, Side::black}) {
            Int& kind = frame::kind_die(side);
            Counters& counters = side == Side::white ? white_ : black_;
            for (std::size_t major = 0; major < std::size(MAJORS); ++major) {
                if (kind == MAJORS[major]) {
                    ++counters[major];
                }
            }
            for (const Int counter : counters) {
                if (counter > 1) {
                    kind = pawn;
                }
            }
        }
    }

    // The lance coin chooses an edge file once; a coin that names the enemy
    // king's file, where every rank would be refused, gives the other edge
    // file instead, with no further draw. INDEX keeps the coin.
    void before_loop(const Piece& piece) override {
        if (piece.kind() != lance) {
            return;
        }
        shared::INDEX = frame::roll(LANCE_COIN);
        Int file = shared::INDEX == 1 ? FIRST_FILE : LAST_FILE;
        if (file == piece.enemy_file()) {
            file = static_cast<Int>(FIRST_FILE + LAST_FILE - file);
        }
        piece.file() = file;
    }

    // A Lance keeps its file and throws only its rank.
    void throw_candidate(const Piece& piece) override {
        if (piece.kind() == lance) {
            piece.rank() = frame::roll(BOARD_DIE);
        } else {
            frame::Game::throw_candidate(piece);
        }
    }

    frame::LineRecord line_record(const Piece& piece) const override {
        switch (piece.kind()) {
            case rook:
            case dragon:
                return frame::LineRecord::file_and_rank;
            case lance:
                return frame::LineRecord::file;
            default:
                return frame::LineRecord::none;
        }
    }

    bool refused(const Piece& piece) const override {
        const int d = piece.distance();
        switch (piece.kind()) {
            case gold:
            case silver:
            case pawn:
            case tokin:
                return d <= NEAR;
            case bishop:
                return on_rising_diagonal(d);
            case knight:
                return among(d, {7, 11, 17, 19});
            case horse:
                return d <= NEAR || on_rising_diagonal(d);
            case rook:
                return on_line(piece);
            case dragon:
                return on_line(piece) || d <= NEAR;
            case lance:
                // Never holds once before_loop has kept the Lance off the
                // enemy king's file; kept as the Lance's rule.
                return on_file(piece);
            default:
                return false;
        }
    }

    void paint() override { SHOGICOUNT(); }
    void write_notation() override { SHOGIFEN(); }

  private:
    // One counter per major piece and side; they live as long as the setup.
    using Counters = Int[std::size(MAJORS)];
    Counters white_{};
    Counters black_{};
};

}  // namespace

void SHOGI() {
    Shogi game;
    frame::run_setup(game);
}
