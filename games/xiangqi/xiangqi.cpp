// The xiangqi position builder: the frame of games/frame.h with the generals
// kept in their palaces and off one file, Advisors and Elephants on their
// points, and the tests of Horse, Chariot, Cannon and Soldier.
#include "games/xiangqi/xiangqi.h"

#include "games/frame.h"
#include "main/shared.h"

namespace {

using frame::among;
using frame::Die;
using frame::Int;
using frame::Piece;
using frame::Side;

enum Kind : Int {
    general = 1,
    advisor = 2,
    elephant = 3,
    horse = 4,
    chariot = 5,
    cannon = 6,
    soldier = 7
};

constexpr int RANKS = 10;

// The generals' palaces: files 4..6 of ranks 1..3 (white) and 8..10 (black).
constexpr Die PALACE_FILE{3, 4};
constexpr Die WHITE_PALACE_RANK{3, 1};
constexpr Die BLACK_PALACE_RANK{3, 8};
constexpr Die GENERAL_KIND{0, 1};
// From pair 2 on: any square, kinds 2..7.
constexpr Die BOARD_FILE{9, 1};
constexpr Die BOARD_RANK{10, 1};
constexpr Die KIND_DIE{6, 2};

// The points an Advisor or an Elephant may stand on, white's side; black's are
// the same files on rank 11 - r.
struct Point {
    Int file, rank;
};
constexpr Point ADVISOR_POINTS[] = {{4, 1}, {6, 1}, {5, 2}, {4, 3}, {6, 3}};
constexpr Point ELEPHANT_POINTS[] = {{3, 1}, {7, 1}, {1, 3}, {5, 3}, {9, 3}, {3, 5}, {7, 5}};

// Throws before an Advisor's or Elephant's loop, white's ranks then black's:
// they set the dice that every pass then sets again from a point.
constexpr Die ADVISOR_RANK[] = {WHITE_PALACE_RANK, BLACK_PALACE_RANK};
constexpr Die ELEPHANT_FILE{9, 1};
constexpr Die ELEPHANT_RANK[] = {{5, 1}, {5, 6}};

// A Soldier stands on ranks 4..7 only, and keeps more than this difference of
// square codes away from the enemy general.
constexpr Int SOLDIER_LOWEST = 4;
constexpr Int SOLDIER_HIGHEST = 7;
constexpr int SOLDIER_NEAR = 10;

bool on_points(Int kind) { return kind == advisor || kind == elephant; }

class Xiangqi final : public frame::Game {
  public:
    Int square(int rank, int file) const override { return shared::XIABO[rank][file]; }

    frame::PairDice dice(int pair) const override {
        if (pair == 1) {
            return {{PALACE_FILE, WHITE_PALACE_RANK, GENERAL_KIND},
                    {PALACE_FILE, BLACK_PALACE_RANK, GENERAL_KIND}};
        }
        return {{BOARD_FILE, BOARD_RANK, KIND_DIE}, {BOARD_FILE, BOARD_RANK, KIND_DIE}};
    }

    // The generals' palaces share no square; they are only kept off one file.
    bool kings_refused() const override { return shared::DC1 == shared::DC4; }

    bool resets_index() const override { return true; }

    void before_loop(const Piece& piece) override {
        const int side = piece.side == Side::white ? 0 : 1;
        if (piece.kind() == advisor) {
            piece.file() = frame::roll(PALACE_FILE);
            piece.rank() = frame::roll(ADVISOR_RANK[side]);
        } else if (piece.kind() == elephant) {
            piece.file() = frame::roll(ELEPHANT_FILE);
            piece.rank() = frame::roll(ELEPHANT_RANK[side]);
        }
    }

    void throw_candidate(const Piece& piece) override {
        if (!on_points(piece.kind())) {
            Game::throw_candidate(piece);
            return;
        }
        const bool is_advisor = piece.kind() == advisor;
        const std::span<const Point> points = is_advisor ? std::span<const Point>(ADVISOR_POINTS)
                                                         : std::span<const Point>(ELEPHANT_POINTS);
        shared::INDEX = frame::roll({static_cast<int>(points.size()), 1});
        const Point& point = points[shared::INDEX - 1];
        piece.file() = point.file;
        piece.rank() =
            piece.side == Side::white ? point.rank : static_cast<Int>(RANKS + 1 - point.rank);
    }

    frame::LineRecord line_record(const Piece& piece) const override {
        const Int kind = piece.kind();
        return kind == chariot || kind == cannon ? frame::LineRecord::file_and_rank
                                                 : frame::LineRecord::none;
    }

    bool refused(const Piece& piece) const override {
        const int d = piece.distance();
        switch (piece.kind()) {
            case horse:
                return among(d, {7, 11, 17, 19});
            case chariot:
            case cannon:
                return frame::on_line(piece);
            case soldier:
                return piece.rank() < SOLDIER_LOWEST || piece.rank() > SOLDIER_HIGHEST ||
                       d <= SOLDIER_NEAR;
            default:
                // Advisor and Elephant: their points are their only rule.
                return false;
        }
    }

    void paint() override { XIANGQICOUNT(); }
    void write_notation() override { XIANGQIFEN(); }
};

}  // namespace

void XIANGQI() {
    Xiangqi game;
    frame::run_setup(game);
}
