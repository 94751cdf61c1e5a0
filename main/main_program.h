// The main module: start-up, the main loop with its game menu, the key help
// line and the title screen.
#pragma once

// Start-up, then the main loop for the rest of the process; never returns.
[[noreturn]] void main_module();

// The colour step and the board table fill of start-up.
void set_colours();
void fill_board_tables();

// One pass of the main loop: clear, reseed, open, title screen, game menu.
// Returns when a setup has ended (Esc in the menu ends the program instead).
void main_loop_pass();

// The key help line on text row 2.
void MESSAGE();

// The title screen with its five game panels and piece gallery.
void draw_title_screen();
