// What Chess and Makruk share within the position-builder frame: the 8x8 board
// table, the dice, the kings' rule, and the kinds whose line test reads the
// candidate's file and rank from the pair record.
#pragma once

#include <cstdlib>

#include "games/frame.h"
#include "main/shared.h"

namespace chess_makruk {

using frame::Int;
using frame::Piece;

// Dice: files and ranks 1..8; kinds 2..6 from pair 2 on, both set to 1 in pair 1.
constexpr frame::Die BOARD_DIE{8, 1};
constexpr frame::Die KIND_DIE{5, 2};
constexpr frame::Die KING{0, 1};

// Kings closer than this difference of square codes are thrown again.
constexpr int KINGS_APART = 9;

class EightByEight : public frame::Game {
  public:
    Int square(int rank, int file) const override { return shared::CHEBO[rank][file]; }

    frame::PairDice dice(int pair) const override {
        const frame::Die kind = pair == 1 ? KING : KIND_DIE;
        return {{BOARD_DIE, BOARD_DIE, kind}, {BOARD_DIE, BOARD_DIE, kind}};
    }

    bool kings_refused() const override { return std::abs(shared::W1 - shared::B1) <= KINGS_APART; }

    bool resets_index() const override { return true; }

    frame::LineRecord line_record(const Piece& piece) const override {
        return records_line(piece.kind()) ? frame::LineRecord::file_and_rank
                                          : frame::LineRecord::none;
    }

  protected:
    // The kinds with a line test keep the candidate's file and rank in each pass.
    virtual bool records_line(Int kind) const = 0;
};

}  // namespace chess_makruk
