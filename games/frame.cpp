// The position-builder frame, the panel painter and the notation writer that
// the five games share; each game supplies its tables and tests (frame.h).
#include "games/frame.h"

#include <cctype>
#include <cstdlib>
#include <vector>

#include "figures/figures.h"
#include "screen/screen.h"

using namespace shared;

namespace frame {

namespace {

// Side index for every table below: white 0, black 1, also the stride of the per-pair letter slots
// in build_notation.
constexpr int SIDES = 2;
constexpr int index_of(Side side) { return side == Side::white ? 0 : 1; }

// Entry 0 of each pair table is a null placeholder so pair numbers 1..PAIRS index directly;
// callers must pass pair 1..PAIRS.
Int* const CODES[SIDES][PAIRS + 1] = {{nullptr, &W1, &W2, &W3, &W4}, {nullptr, &B1, &B2, &B3, &B4}};
Int* const KINDS[SIDES][PAIRS + 1] = {{nullptr, &FW1, &FW2, &FW3, &FW4},
                                      {nullptr, &FB1, &FB2, &FB3, &FB4}};
Int* const FILES[SIDES][PAIRS + 1] = {{nullptr, &FW1X, &FW2X, &FW3X, &FW4X},
                                      {nullptr, &FB1X, &FB2X, &FB3X, &FB4X}};
Int* const RANKS[SIDES][PAIRS + 1] = {{nullptr, &FW1Y, &FW2Y, &FW3Y, &FW4Y},
                                      {nullptr, &FB1Y, &FB2Y, &FB3Y, &FB4Y}};
// White's file, rank and kind dice are DC1..DC3 and black's DC4..DC6, in the column order 0, 1, 2
// that file_die, rank_die and kind_die read.
Int* const DICE[SIDES][3] = {{&DC1, &DC2, &DC3}, {&DC4, &DC5, &DC6}};

// Width of the prompt line, padded to it and later blanked with as many spaces; with the
// 60-character text and a lead of 11 the trail is 87 - 11 - 60 = 16 spaces.
constexpr int PROMPT_LENGTH = 87;
constexpr std::string_view PROMPT_TEXT =
    "Press any key to display the Forsyth-Edwards-Hodges notation";
constexpr int PROMPT_COLOUR = 10;
constexpr int NOTATION_COLOUR = 12;
constexpr int NOTATION_ROW = 2;

// Only the kind, file and rank records are cleared; the square codes need no clearing, because
// opening_roll sets both codes of a pair before any test of that pair reads them.
void clear_records() {
    for (Side side : {Side::white, Side::black}) {
        for (int pair = 1; pair <= PAIRS; ++pair) {
            kind_record(side, pair) = 0;
            file_record(side, pair) = 0;
            rank_record(side, pair) = 0;
        }
    }
}

// File, rank and kind dice in this order, white then black.
void opening_roll(const Game& game, int pair) {
    // Six draws in a fixed order, white's file, rank, kind and then black's, so every game's
    // random sequence starts each pair the same way.
    const PairDice dice = game.dice(pair);
    for (Side side : {Side::white, Side::black}) {
        file_die(side) = roll(dice.of(side).file);
        rank_die(side) = roll(dice.of(side).rank);
        kind_die(side) = roll(dice.of(side).kind);
    }
    // The opening throws of file and rank are never kept, but their draws count,
    // and black's opening square stays in Bn for white's occupancy test.
    for (Side side : {Side::white, Side::black}) {
        code(side, pair) = game.square(rank_die(side), file_die(side));
    }
}

// Zeroing the dice makes write_record store file, rank and kind 0, which the painter and the
// notation skip, and recomputes the code as square(0, 0), that is 0.
void not_placed(Side side, int pair) {
    file_die(side) = 0;
    rank_die(side) = 0;
    kind_die(side) = 0;
    code(side, pair) = 0;
}

// Occupancy is tested first and short-circuits, so the kind's own test runs only on a free square.
bool refused(const Game& game, const Piece& piece) {
    return occupied(piece) || game.refused(piece);
}

// The kings' kind dice are not thrown again: they keep their opening values, and each pass draws
// four dice, white file, white rank, black file, black rank.
void kings_loop(Game& game) {
    const PairDice dice = game.dice(1);
    for (;;) {
        ++COUNT;
        DC1 = roll(dice.white.file);
        DC2 = roll(dice.white.rank);
        DC4 = roll(dice.black.file);
        DC5 = roll(dice.black.rank);
        W1 = game.square(DC2, DC1);
        B1 = game.square(DC5, DC4);
        // COUNT starts at 0 for each pair, so the limit branch is reached on pass 8001 at the
        // latest, after that pass's squares are set.
        if (COUNT > ATTEMPT_LIMIT) {
            // Kings that the limit left refused must not both stand (they could
            // share a square); the black king, thrown after the white one, is
            // left off.
            if (game.kings_refused()) {
                not_placed(Side::black, 1);
            }
            return;
        }
        if (!game.kings_refused()) {
            return;
        }
    }
}

// Each pass is counted once, before the candidate or, for a game with its own counted inner loop,
// after it; before_loop runs only once per piece.
void placement_loop(Game& game, const Piece& piece) {
    game.before_loop(piece);
    for (;;) {
        if (!game.counts_after_candidate()) {
            ++COUNT;
        }
        game.throw_candidate(piece);
        if (game.counts_after_candidate()) {
            ++COUNT;
        }
        // The record fields receive the candidate's file for LineRecord::file and file_and_rank,
        // and also its rank for file_and_rank, so on_file and on_line see the current candidate.
        const LineRecord line = game.line_record(piece);
        if (line != LineRecord::none) {
            piece.record_file() = piece.file();
        }
        if (line == LineRecord::file_and_rank) {
            piece.record_rank() = piece.rank();
        }
        // The code is looked up after every candidate, so occupied and the kind tests compare the
        // candidate's own square.
        piece.code() = game.square(piece.rank(), piece.file());
        // The limit is checked before the ordinary exit; in a game that counts inside its
        // candidate, COUNT may already have passed the limit when this line is reached.
        if (COUNT > ATTEMPT_LIMIT) {
            // The last candidate is tested once more, so no
            // piece stands on a taken or refused square; a refused one is not
            // placed at all (its dice 0: blank panel cells, no figure, no letter).
            if (refused(game, piece)) {
                not_placed(piece.side, piece.pair);
            }
            return;
        }
        if (!refused(game, piece)) {
            return;
        }
    }
}

// Codes are recomputed from the final dice, which for a piece left unplaced gives square(0, 0);
// the records take the dice as they stand after the loops.
void write_record(const Game& game, int pair) {
    for (Side side : {Side::white, Side::black}) {
        code(side, pair) = game.square(rank_die(side), file_die(side));
    }
    file_record(Side::white, pair) = DC1;
    rank_record(Side::white, pair) = DC2;
    file_record(Side::black, pair) = DC4;
    rank_record(Side::black, pair) = DC5;
    kind_record(Side::white, pair) = DC3;
    kind_record(Side::black, pair) = DC6;
}

// True on SPACEBAR (only after pairs 1-3), false on ESCAPE.
bool key_loop(Game& game, int pair) {
    for (;;) {
        const std::string key = poll_key();
        if (key == SPACEBAR && pair < PAIRS) {
            return true;
        }
        if (key == ENTER) {
            game.write_notation();
        }
        if (key == ESCAPE) {
            return false;
        }
    }
}

// A die of 0, as not_placed leaves it, or above the table's length draws nothing.
void draw_choice(std::span<const Proc> pictures, Int value) {
    if (value >= 1 && static_cast<std::size_t>(value) <= pictures.size()) {
        pictures[value - 1]();
    }
}

void wait_for_key() {
    while (poll_key().empty()) {
    }
}

}  // namespace

// A die of 0 faces makes no draw and returns first, so the kings' kind dice {0, 1} give 1 without
// touching the sequence.
Int roll(const Die& die) {
    return static_cast<Int>(die.faces == 0 ? die.first : roll_die(die.faces, die.first));
}

// Each accessor returns a reference into the shared variables, so assigning through it writes the
// shared value itself.
Int& code(Side side, int pair) { return *CODES[index_of(side)][pair]; }
Int& kind_record(Side side, int pair) { return *KINDS[index_of(side)][pair]; }
Int& file_record(Side side, int pair) { return *FILES[index_of(side)][pair]; }
Int& rank_record(Side side, int pair) { return *RANKS[index_of(side)][pair]; }
Int& file_die(Side side) { return *DICE[index_of(side)][0]; }
Int& rank_die(Side side) { return *DICE[index_of(side)][1]; }
Int& kind_die(Side side) { return *DICE[index_of(side)][2]; }

int Piece::distance() const { return std::abs(code() - enemy_code()); }

// White of pair 2 is checked against W1, B1 and B2, B2 still black's opening square; black of pair
// 2 against B1, W1 and W2, W2 white's final square.
bool occupied(const Piece& piece) {
    const Int candidate = piece.code();
    for (int pair = 1; pair < piece.pair; ++pair) {
        if (candidate == code(piece.side, pair)) {
            return true;
        }
    }
    for (int pair = 1; pair <= piece.pair; ++pair) {
        if (candidate == code(other(piece.side), pair)) {
            return true;
        }
    }
    return false;
}

// Only the file and rank dice are rethrown, file first; the kind die keeps its opening value.
void Game::throw_candidate(const Piece& piece) {
    const SideDice dice = this->dice(piece.pair).of(piece.side);
    piece.file() = roll(dice.file);
    piece.rank() = roll(dice.rank);
}

// COUNT restarts at 0 for every pair, INDEX only when the game asks; DICES() runs before every
// pair after the first.
void run_setup(Game& game) {
    clear_records();
    for (int pair = 1; pair <= PAIRS; ++pair) {
        if (pair >= 2) {
            DICES();
        }
        COUNT = 0;
        if (game.resets_index()) {
            INDEX = 0;
        }
        opening_roll(game, pair);
        game.after_opening_roll(pair);
        if (pair == 1 && game.kings_pair()) {
            kings_loop(game);
        } else {
            placement_loop(game, {Side::white, pair});
            placement_loop(game, {Side::black, pair});
        }
        // The game chooses whether codes and records are rewritten before or after its painter
        // runs.
        if (game.records_before_painter()) {
            write_record(game, pair);
            game.paint();
        } else {
            game.paint();
            write_record(game, pair);
        }
        // Since key_loop never returns true after pair 4, the loop always ends through this break,
        // on ESCAPE.
        if (!key_loop(game, pair)) {
            break;
        }
    }
    CF = 1;
}

namespace {

constexpr Proc DIE_FACES[] = {DICE1, DICE2, DICE3, DICE4,  DICE5, DICE6,
                              DICE7, DICE8, DICE9, DICE10, DICE11};
constexpr Proc FILE_GLYPHS[] = {LETTERA, LETTERB, LETTERC, LETTERD, LETTERE,
                                LETTERF, LETTERG, LETTERH, LETTERI, LETTERJ};
constexpr Proc RANK_GLYPHS[] = {LETTER1, LETTER2, LETTER3, LETTER4, LETTER5,
                                LETTER6, LETTER7, LETTER8, LETTER9, LETTER0};

}  // namespace

// count must not exceed the table's length: 11 faces, 10 file letters, 10 rank digits.
std::span<const Proc> die_faces(int count) { return std::span(DIE_FACES).first(count); }
std::span<const Proc> file_glyphs(int count) { return std::span(FILE_GLYPHS).first(count); }
std::span<const Proc> rank_glyphs(int count) { return std::span(RANK_GLYPHS).first(count); }

// Twelve panel steps each set X and Y and choose a table through a member pointer; only the two
// figure steps change CF, to 15 for DC3 and 0 for DC6.
void paint_pair(const Panel& panel) {
    constexpr Int KEEP = -1;  // the step leaves CF as it is
    struct Step {
        Int x, y, cf;
        Int* die;
        std::span<const Proc> Panel::*pictures;
    };
    const Step steps[] = {
        {20, 60, KEEP, &DC3, &Panel::kind_faces},   {580, 60, KEEP, &DC6, &Panel::kind_faces},
        {20, 120, KEEP, &DC1, &Panel::file_faces},  {580, 120, KEEP, &DC4, &Panel::file_faces},
        {20, 180, KEEP, &DC2, &Panel::rank_faces},  {580, 180, KEEP, &DC5, &Panel::rank_faces},
        {20, 260, 15, &DC3, &Panel::figures},       {580, 260, 0, &DC6, &Panel::figures},
        {20, 320, KEEP, &DC1, &Panel::file_glyphs}, {580, 320, KEEP, &DC4, &Panel::file_glyphs},
        {20, 380, KEEP, &DC2, &Panel::rank_glyphs}, {580, 380, KEEP, &DC5, &Panel::rank_glyphs},
    };
    for (const Step& step : steps) {
        X = step.x;
        Y = step.y;
        if (step.cf != KEEP) {
            CF = step.cf;
        }
        draw_choice(panel.*step.pictures, *step.die);
    }
    // The two figures on the board, white then black.
    panel.origin(DC1, DC2);
    CF = 15;
    draw_choice(panel.figures, DC3);
    panel.origin(DC4, DC5);
    CF = 0;
    draw_choice(panel.figures, DC6);
}

// A letter slot stays empty for a kind outside 1..letters length, such as the 0 left by clearing
// or by not_placed.
void build_notation(const Notation& notation) {
    std::string letters[PAIRS * SIDES];
    for (int pair = 1; pair <= PAIRS; ++pair) {
        for (Side side : {Side::white, Side::black}) {
            const Int kind = kind_record(side, pair);
            std::string& letter = letters[(pair - 1) * SIDES + index_of(side)];
            if (kind >= 1 && static_cast<std::size_t>(kind) <= notation.white_letters.size()) {
                const char c = notation.white_letters[kind - 1];
                letter = side == Side::white
                             ? c
                             : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
        }
    }
    // The grid is one larger in each direction so indices run from 1; row 0 and column 0 take the
    // records of pairs never placed, and the rank walk never reads them.
    std::vector<std::vector<std::string>> grid(notation.ranks + 1,
                                               std::vector<std::string>(notation.files + 1));
    for (int pair = 1; pair <= PAIRS; ++pair) {
        for (Side side : {Side::white, Side::black}) {
            grid[rank_record(side, pair)][file_record(side, pair)] =
                letters[(pair - 1) * SIDES + index_of(side)];
        }
    }
    // ROW and COL, shared variables, serve as the loop counters, which is why the hook table lists
    // them as written by the notation writer.
    for (ROW = 1; ROW <= notation.ranks; ++ROW) {
        for (COL = 1; COL <= notation.files; ++COL) {
            if (grid[ROW][COL].empty()) {
                grid[ROW][COL].push_back('+');
            }
        }
    }
    // Ranks go from the highest down, files from 1 up, and each cell is one character, a letter or
    // '+', so cells[INDEX - 1] is file INDEX.
    for (Int rank = static_cast<Int>(notation.ranks); rank >= 1; --rank) {
        std::string cells;
        for (int file = 1; file <= notation.files; ++file) {
            cells += grid[rank][file];
        }
        std::string text;
        COUNT = 0;
        // Empty cells are counted and written before the next letter or at the row's end: with 8
        // files, "++K+++++" becomes "2K5", and an empty row of 10 becomes "10".
        for (INDEX = 1; INDEX <= notation.files; ++INDEX) {
            const char c = cells[INDEX - 1];
            if (c == '+' && INDEX == notation.files) {
                ++COUNT;
                text += std::to_string(COUNT);
            }
            if (c == '+' && INDEX < notation.files) {
                ++COUNT;
            }
            if (COUNT == 0 && c != '+') {
                text += c;
            }
            if (COUNT > 0 && c != '+') {
                text += std::to_string(COUNT) + c;
                COUNT = 0;
            }
        }
        // FEN is appended to, never cleared here; ranks are joined by '/', with none after rank 1.
        FEN += rank == 1 ? text : text + "/";
    }
}

// Prompt, a key wait, the prompt line blanked, the notation printed and copied, FEN emptied for
// the next call, then one more key wait.
void write_notation(const Notation& notation) {
    build_notation(notation);
    const int trail = PROMPT_LENGTH - notation.prompt_lead - static_cast<int>(PROMPT_TEXT.size());
    set_text_colour(PROMPT_COLOUR);
    set_text_position(NOTATION_ROW, 1);
    print_line(std::string(notation.prompt_lead, ' ') + std::string(PROMPT_TEXT) +
               std::string(trail, ' '));
    wait_for_key();
    set_text_position(NOTATION_ROW, 1);
    print_line(std::string(PROMPT_LENGTH, ' '));
    set_text_colour(NOTATION_COLOUR);
    set_text_position(NOTATION_ROW, notation.column);
    print_line(FEN);
    set_clipboard_text(FEN);
    FEN.clear();
    wait_for_key();
}

}  // namespace frame
