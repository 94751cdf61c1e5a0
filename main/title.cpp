// The title screen: five game panels (yellow frame, divider, dark grey header
// strip with the menu title), the prompt naming the menu keys, and the piece
// gallery: a cell, a figure and a name for every piece kind of every game.
#include <span>

#include "figures/figures.h"
#include "main/main_program.h"
#include "main/shared.h"
#include "screen/screen.h"

using namespace shared;

namespace {

constexpr int FRAME = 14;  // yellow: bars and dividers
constexpr int HEADER = 8;  // dark grey: the header strips

// One game panel: the top bar, the three further corners that fill_box_to
// chains from it (right, bottom and left bar, clockwise), the divider below the
// top bar and the seed of the header strip's flood fill.
struct Panel {
    int top_bar[4];
    int to[3][2];
    int divider[4];
    int seed[2];
};

constexpr Panel PANELS[] = {
    // 1 Chess
    {{2, 2, 122, 4}, {{120, 338}, {2, 336}, {4, 2}}, {4, 42, 120, 44}, {20, 20}},
    // 2 Makruk
    {{128, 2, 248, 4}, {{246, 338}, {128, 336}, {130, 2}}, {130, 42, 246, 44}, {160, 20}},
    // 3 Xiangqi
    {{254, 2, 394, 4}, {{392, 386}, {254, 384}, {256, 2}}, {256, 42, 392, 44}, {300, 20}},
    // 4 Shogi
    {{400, 2, 637, 4}, {{635, 338}, {400, 336}, {402, 2}}, {402, 42, 635, 44}, {440, 20}},
    // 5 Draughts; its divider's corners come bottom row first.
    {{2, 344, 248, 346}, {{246, 432}, {2, 430}, {4, 344}}, {4, 378, 246, 376}, {20, 360}},
};

struct Text {
    int row, column;
    const char* text;
};

// Yellow on dark grey, inside the header strips.
constexpr Text TITLES[] = {
    {2, 4, "1 - Chess"},  {2, 19, "2 - Makruk"},    {2, 36, "3 - Xiangqi"},
    {2, 61, "4 - Shogi"}, {23, 10, "5 - Draughts"},
};
// Light red on black, in the free area at the lower right.
constexpr Text PROMPT[] = {
    {23, 52, "Press number to select game"},
    {24, 59, "or Esc to exit"},
};

// One gallery column: cells with their tops 48 pixels apart from `top`, the
// figures of the game's kinds in kind order (kind 1 at the top), and the names,
// each on the text row across the middle of its cell.
using Figure = void (*)();
struct Column {
    int x, top;
    std::span<const Figure> figures;
    std::span<const Text> names;
};

constexpr Figure CHESS_FIGURES[] = {KING, QUEEN, BISHOP, KNIGHT, ROOK, PAWN};
constexpr Text CHESS_NAMES[] = {{5, 9, "King"},    {8, 9, "Queen"}, {11, 9, "Bishop"},
                                {14, 9, "Knight"}, {17, 9, "Rook"}, {20, 9, "Pawn"}};

constexpr Figure MAKRUK_FIGURES[] = {KING, QUEEN, BISHOP, KNIGHT, ROOK, CHECKER};
constexpr Text MAKRUK_NAMES[] = {{5, 25, "Lord"},   {8, 25, "Seed"},  {11, 25, "Noble"},
                                 {14, 25, "Horse"}, {17, 25, "Boat"}, {20, 25, "Shell"}};

constexpr Figure XIANGQI_FIGURES[] = {KING, QUEEN, BISHOP, KNIGHT, ROOK, CANNON, PAWN};
constexpr Text XIANGQI_NAMES[] = {{5, 41, "General"}, {8, 41, "Advisor"},  {11, 41, "Elephant"},
                                  {14, 41, "Horse"},  {17, 41, "Chariot"}, {20, 41, "Cannon"},
                                  {23, 41, "Soldier"}};

constexpr Figure SHOGI_LEFT_FIGURES[] = {KING, QUEEN, GENERAL, BISHOP, KNIGHT, ROOK};
constexpr Text SHOGI_LEFT_NAMES[] = {{5, 59, "King"},    {8, 59, "Gold"},    {11, 59, "Silver"},
                                     {14, 59, "Bishop"}, {17, 59, "Knight"}, {20, 59, "Rook"}};

constexpr Figure SHOGI_RIGHT_FIGURES[] = {LANCE, PAWN, HORSE, DRAGON, TOKIN};
constexpr Text SHOGI_RIGHT_NAMES[] = {
    {5, 74, "Lance"}, {8, 74, "Pawn"}, {11, 74, "Horse"}, {14, 74, "Dragon"}, {17, 74, "Tokin"}};

// The Draughts row shows Checker (kind 2) left of Dame (kind 1).
constexpr Figure CHECKER_FIGURE[] = {CHECKER};
constexpr Text CHECKER_NAME[] = {{26, 9, "Checker"}};
constexpr Figure DAME_FIGURE[] = {DAME};
constexpr Text DAME_NAME[] = {{26, 25, "Dame"}};

constexpr Column CHESS{10, 50, CHESS_FIGURES, CHESS_NAMES};
constexpr Column MAKRUK{136, 50, MAKRUK_FIGURES, MAKRUK_NAMES};
constexpr Column XIANGQI{262, 50, XIANGQI_FIGURES, XIANGQI_NAMES};
constexpr Column SHOGI_LEFT{408, 50, SHOGI_LEFT_FIGURES, SHOGI_LEFT_NAMES};
constexpr Column SHOGI_RIGHT{528, 50, SHOGI_RIGHT_FIGURES, SHOGI_RIGHT_NAMES};
constexpr Column DRAUGHTS_CHECKER{10, 384, CHECKER_FIGURE, CHECKER_NAME};
constexpr Column DRAUGHTS_DAME{136, 384, DAME_FIGURE, DAME_NAME};

// Frame clockwise from the top bar, divider, then the flood fill of the header
// strip, which at that moment is bounded by this panel's yellow bars alone.
void draw_panel(const Panel& p) {
    fill_box(p.top_bar[0], p.top_bar[1], p.top_bar[2], p.top_bar[3], FRAME);
    for (const auto& corner : p.to) {
        fill_box_to(corner[0], corner[1], FRAME);
    }
    fill_box(p.divider[0], p.divider[1], p.divider[2], p.divider[3], FRAME);
    flood_fill(p.seed[0], p.seed[1], HEADER, FRAME);
}

void print_texts(std::span<const Text> texts) {
    for (const Text& t : texts) {
        set_text_position(t.row, t.column);
        print_line(t.text);
    }
}

// The shared Y is the loop counter: 50 to 300 in steps of 48.
void draw_cells(const Column& c) {
    X = static_cast<Int>(c.x);
    const int last = c.top + 48 * static_cast<int>(c.figures.size() - 1);
    for (Y = static_cast<Int>(c.top); Y <= last; Y += 48) {
        CELLS();
    }
}

// Drawn over the cells without a background, in CF (1 here: every position
// builder sets it back before it returns).
void draw_figures(const Column& c) {
    for (std::size_t i = 0; i < c.figures.size(); ++i) {
        X = static_cast<Int>(c.x);
        Y = static_cast<Int>(i == 0 ? c.top : Y + 48);
        c.figures[i]();
    }
}

}  // namespace

// In exactly this order: each flood fill must run before anything else stands
// in its panel, and the titles after all fills.
void draw_title_screen() {
    for (const Panel& p : PANELS) {
        draw_panel(p);
    }
    set_text_colour(14, 8);
    print_texts(TITLES);
    set_text_colour(12, 0);
    print_texts(PROMPT);
    set_text_colour(11, 0);

    for (const Column* c : {&CHESS, &MAKRUK, &XIANGQI}) {
        draw_cells(*c);
        draw_figures(*c);
        print_texts(c->names);
    }

    draw_cells(SHOGI_LEFT);
    draw_cells(SHOGI_RIGHT);
    draw_figures(SHOGI_LEFT);
    draw_figures(SHOGI_RIGHT);
    print_texts(SHOGI_LEFT.names);
    print_texts(SHOGI_RIGHT.names);

    draw_cells(DRAUGHTS_CHECKER);
    draw_figures(DRAUGHTS_CHECKER);
    draw_cells(DRAUGHTS_DAME);
    draw_figures(DRAUGHTS_DAME);
    print_texts(DRAUGHTS_CHECKER.names);
    print_texts(DRAUGHTS_DAME.names);
    // Leaves text 11 on 0, the cursor at row 27, column 1, X = 136, Y = 384.
}
