// The position-builder frame that every game follows: pair records cleared, for
// each pair the opening roll, the kings' loop or the two placement loops with
// their shared attempt counter and occupancy test, the panel painter, the pair
// record and the game key loop; plus the panel painter and the notation writer
// that all five games build the same way from tables of their own.
//
// A game plugs in as a `frame::Game`: its board table, its dice, the tests of
// its kinds and the hooks it needs (a rule after the opening roll, throws before
// a loop, a candidate of its own), its painter and its writer:
//
//   struct Chess final : frame::Game { ... };
//   void CHESS() { Chess game; frame::run_setup(game); }
//
// What each hook may write. The frame owns everything else: COUNT (raised once
// per pass, or by the game inside a counted candidate), the square codes Wn and
// Bn (looked up after every candidate), the pair record (written from the final
// dice) and CF. Every random draw a hook makes is part of the game's sequence.
//
//   hook                 may write
//   -------------------  ----------------------------------------------------
//   kings_refused        nothing (pure test of pair 1's squares or dice)
//   after_opening_roll   the pair's dice DC1..DC6 (a rule on the kind dice)
//   before_loop          the side's file and rank dice, INDEX
//   throw_candidate      the side's file and rank dice, INDEX, and COUNT when
//                        counts_after_candidate() holds (an inner loop)
//   line_record          nothing: the frame copies the candidate's file (and
//                        rank) into the piece's own record fields after each
//                        candidate, where on_file / on_line read them
//   refused              nothing (pure test)
//   paint, write_notation  X, Y, CF; the notation writer also FEN, ROW, COL,
//                        COUNT and INDEX, which the next pair sets afresh
#pragma once

#include <algorithm>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "main/shared.h"

namespace frame {

using shared::Int;
using Proc = void (*)();

constexpr Int ATTEMPT_LIMIT = 8000;
constexpr int PAIRS = 4;

inline const std::string SPACEBAR = " ";
inline const std::string ENTER = "\r";
inline const std::string ESCAPE = "\x1b";

enum class Side { white, black };
constexpr Side other(Side side) { return side == Side::white ? Side::black : Side::white; }

// A die of `faces` faces numbered from `first`; faces 0: not thrown, set to `first`.
struct Die {
    int faces;
    int first;
};
struct SideDice {
    Die file, rank, kind;
};
struct PairDice {
    SideDice white, black;
    const SideDice& of(Side side) const { return side == Side::white ? white : black; }
};

// One throw: one random_unit.
Int roll(const Die& die);

// The shared variables of pair 1..4 of one side.
Int& code(Side side, int pair);         // Wn, Bn
Int& kind_record(Side side, int pair);  // FWn, FBn
Int& file_record(Side side, int pair);  // FWnX, FBnX
Int& rank_record(Side side, int pair);  // FWnY, FBnY
// The dice of the current pair of one side.
Int& file_die(Side side);  // DC1, DC4
Int& rank_die(Side side);  // DC2, DC5
Int& kind_die(Side side);  // DC3, DC6

// The piece in hand: one side of pair `pair`, its dice, its candidate code,
// its record and its enemy king (the other side's piece of pair 1).
struct Piece {
    Side side;
    int pair;

    Int& file() const { return file_die(side); }
    Int& rank() const { return rank_die(side); }
    Int kind() const { return kind_die(side); }
    Int& code() const { return frame::code(side, pair); }
    Int& record_file() const { return file_record(side, pair); }
    Int& record_rank() const { return rank_record(side, pair); }
    Int enemy_code() const { return frame::code(other(side), 1); }
    Int enemy_file() const { return file_record(other(side), 1); }
    Int enemy_rank() const { return rank_record(other(side), 1); }
    // |candidate code - enemy king's code|: no direction, blind to the board's edges.
    int distance() const;
};

// True when `value` is one of `values`: the difference tests of the kinds.
inline bool among(int value, std::initializer_list<int> values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The line tests: the candidate's file (and rank), as the frame keeps them in
// the piece's own record fields, against the enemy king's.
inline bool on_file(const Piece& piece) { return piece.record_file() == piece.enemy_file(); }
inline bool on_line(const Piece& piece) {
    return on_file(piece) || piece.record_rank() == piece.enemy_rank();
}

// Which of the candidate's coordinates a kind keeps in its record fields while
// it is placed, for its line test.
enum class LineRecord { none, file, file_and_rank };

// The occupancy test: the white piece of pair n is refused on W1..W(n-1) and
// B1..Bn (Bn still black's opening square), the black one on B1..B(n-1) and W1..Wn.
bool occupied(const Piece& piece);

class Game {
  public:
    virtual ~Game() = default;

    // The board table: square code of (rank, file); (0, 0) gives 0.
    virtual Int square(int rank, int file) const = 0;
    // Dice of the opening roll of a pair; the placement loops throw the same file
    // and rank dice unless a kind makes its candidate its own way.
    virtual PairDice dice(int pair) const = 0;

    // Pair 1 is a kings' pair: one loop throws both kings until kings_refused()
    // no longer holds. Otherwise pair 1 is placed like the others. Every game
    // states its kings' rule, so that none can forget it and let both kings
    // stand on one square; a game without a kings' pair says so in both.
    virtual bool kings_pair() const { return true; }
    virtual bool kings_refused() const = 0;

    // True when INDEX is set to 0 at the start of every pair, beside COUNT.
    virtual bool resets_index() const = 0;

    // Between the opening roll and the white piece's loop.
    virtual void after_opening_roll(int /*pair*/) {}
    // Once before a piece's placement loop.
    virtual void before_loop(const Piece& /*piece*/) {}
    // The candidate of one pass: sets the side's file and rank dice (default: the
    // file die, then the rank die of the pair's dice). The frame then looks up
    // its square code.
    virtual void throw_candidate(const Piece& piece);
    // True when a pass counts its attempt after its candidate rather than
    // before it (a candidate that runs a counted loop of its own).
    virtual bool counts_after_candidate() const { return false; }
    // What the piece's record fields keep of each candidate for its line test.
    virtual LineRecord line_record(const Piece& /*piece*/) const { return LineRecord::none; }
    // The tests of the piece's kind, besides the occupancy test.
    virtual bool refused(const Piece& piece) const = 0;

    // True when the pair record is written before the panel painter is called.
    virtual bool records_before_painter() const { return false; }
    virtual void paint() = 0;           // the panel painter
    virtual void write_notation() = 0;  // the notation writer, on ENTER
};

// One setup from its pair-record clearing to ESCAPE; returns with CF = 1.
void run_setup(Game& game);

// The panel painter's fourteen steps: for each die the picture it selects from
// a table (value v draws table[v - 1]; a value without a picture draws nothing).
struct Panel {
    std::span<const Proc> kind_faces, file_faces, rank_faces;
    std::span<const Proc> figures;  // by kind, in the panel and on the board
    std::span<const Proc> file_glyphs, rank_glyphs;
    // Square origin of (file, rank): sets X and Y.
    void (*origin)(Int file, Int rank);
};
void paint_pair(const Panel& panel);

// The pictures every game's dice select, the same in every game: a die showing
// v draws the face of v pips, a file die the letter of file v, a rank die the
// digit of rank v (rank 10 the digit 0). Each gives the first `count` of them,
// as many as the game's die has values.
std::span<const Proc> die_faces(int count);    // up to 11
std::span<const Proc> file_glyphs(int count);  // up to 10
std::span<const Proc> rank_glyphs(int count);  // up to 10

// The notation writer: pair records into a grid, the rank walk into FEN, the
// 87-character prompt, two key waits, the notation at row 2 and the clipboard.
struct Notation {
    int files, ranks;
    std::string_view white_letters;  // kind 1 first; black's are these in lower case
    int prompt_lead;                 // spaces before the prompt text
    int column;                      // where the notation starts on row 2
};
// Builds the notation of the pair records into FEN (the rank walk alone).
void build_notation(const Notation& notation);
void write_notation(const Notation& notation);

}  // namespace frame
