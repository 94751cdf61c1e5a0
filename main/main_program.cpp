// Start-up, the main loop and its game menu, and the key help line.
#include "main/main_program.h"

#include "figures/figures.h"
#include "games/chess_makruk/chess_makruk.h"
#include "games/draughts/draughts.h"
#include "games/shogi/shogi.h"
#include "games/xiangqi/xiangqi.h"
#include "main/shared.h"
#include "screen/screen.h"

using namespace shared;

namespace {

const std::string ESC = "\x1b";

struct Game {
    const char* key;
    void (*board)();
    void (*builder)();
};

constexpr Game GAMES[] = {
    {"1", CHESSBOARD, CHESS}, {"2", MAKRUKBOARD, MAKRUK},     {"3", XIANGQIBOARD, XIANGQI},
    {"4", SHOGIBOARD, SHOGI}, {"5", DRAUGHTSBOARD, DRAUGHTS},
};

// Fills one board table in rank order; Draughts skips one code after every rank.
template <std::size_t RANKS, std::size_t FILES>
void fill_table(Int (&table)[RANKS][FILES], bool skip_after_rank) {
    INDEX = 100;
    for (ROW = 1; ROW <= static_cast<Int>(RANKS - 1); ++ROW) {
        for (COL = 1; COL <= static_cast<Int>(FILES - 1); ++COL) {
            table[ROW][COL] = static_cast<Int>(INDEX + 1);
            ++INDEX;
        }
        if (skip_after_rank) {
            ++INDEX;
        }
    }
}

// Polls without pause until a game key has run its setup or Esc ends the program.
void game_menu() {
    for (;;) {
        const std::string key = poll_key();
        for (const Game& game : GAMES) {
            if (key == game.key) {
                clear_screen();
                MESSAGE();
                game.board();
                DICES();
                game.builder();
                return;
            }
        }
        if (key == ESC) {
            end_program();
        }
    }
}

}  // namespace

void set_colours() {
    CD1 = 2;
    CD2 = 1;
    CN = 7;
    CK = 1;
    CF = 1;
    CB1 = 7;
    CB2 = 6;
    CB3 = 3;
    CB4 = 13;
    CB5 = 9;
}

void fill_board_tables() {
    fill_table(CHEBO, false);
    fill_table(XIABO, false);
    fill_table(SHOBO, false);
    fill_table(DRABO, true);
}

void MESSAGE() {
    set_text_position(2, 1);
    set_text_colour(9);
    print_text("    SPACEBAR - next pair");
    print_text("       ENTER - display notation       ");
    print_line("ESCAPE - exit    ");
    // The key names again in magenta, exactly over the same words.
    set_text_position(2, 5);
    set_text_colour(5);
    print_line("SPACEBAR");
    set_text_position(2, 32);
    set_text_colour(5);
    print_line("ENTER");
    set_text_position(2, 63);
    set_text_colour(5);
    print_line("ESCAPE");
}

void main_loop_pass() {
    clear_screen();
    // The only reseed: a setup's dice continue the sequence seeded here, however
    // long the menu waits.
    seed_random(clock_seconds());
    open_screen();
    draw_title_screen();
    game_menu();
}

void main_module() {
    set_default_icon();
    set_window_title("Kostrel");
    enter_full_screen();
    set_colours();
    fill_board_tables();
    for (;;) {
        main_loop_pass();
    }
}
