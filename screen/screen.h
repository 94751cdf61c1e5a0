// The screen runtime: the only layer the program's procedures draw, read keys,
// tell the time and throw dice through. A 640x480 picture of 16 palette colours
// with an 80x30 text grid over it, a key queue, the clock, one random
// generator, the window and the clipboard.
//
//   open_screen();                       // 640x480, all colour 0, text 15 on 0
//   fill_box(10, 10, 50, 50, 2);         // closed rectangle, corners in any order
//   set_text_position(2, 1);
//   print_line("hello");                 // cursor moves to row 3, column 1
//   std::string key = poll_key();        // the oldest key press
//
// Coordinates are whole pixels (x 0..639 from the left, y 0..479 from the top),
// colours palette indices 0..15. Every operation returns at once except
// set_default_icon, end_program, run_program and poll_key, which waits for a
// key when none waits (see there).
#pragma once

#include <string>

// Picture.
void open_screen();   // once: all pixels 0, text 15 on 0, cursor (1,1), last point (320,240)
void clear_screen();  // all pixels to the text background, cursor (1,1), last point (320,240)
void draw_line(int x1, int y1, int x2, int y2, int colour);  // both end points drawn
void draw_box(int x1, int y1, int x2, int y2, int colour);   // one-pixel outline
void fill_box(int x1, int y1, int x2, int y2, int colour);   // closed rectangle
void fill_box_to(int x2, int y2, int colour);                // fill_box from the last point
void plot_point(int x, int y, int colour);                   // only when on screen
void flood_fill(int x, int y, int fill, int border);         // 4-connected, stops at border

// Text grid: 80 columns x 30 rows of 8x16 cells, counted from 1.
void set_text_colour(int foreground);
void set_text_colour(int foreground, int background);
void set_text_position(int row, int column);  // cancels a pending wrap
void print_text(const std::string& text);
void print_line(const std::string& text);  // print_text, then a line break

// Keyboard: the oldest waiting press, taken from the queue: one character for
// keys with a character (Esc 27, Enter 13, Space 32), else "\0" + scan code.
// When none waits, the window backend waits until one arrives (the procedures
// poll until they get a key, so to them this is the same as polling, and a
// program waiting for a key costs no CPU); the headless backend hands out the
// next scripted key instead, and ends the test when the script has run out
// (screen/headless.h). Callers treat "" as "no key yet" and poll again.
std::string poll_key();

// Clock and dice.
double random_unit();        // s := (s * 16598013 + 12820163) mod 2^24; s / 2^24
void seed_random(double t);  // t as clock_seconds gives it
double clock_seconds();      // seconds since local midnight, in steps of 1/18.2 s

// A die of `faces` faces numbered from `first`: one random_unit, computed in
// integers (first + floor(s * faces / 2^24)) so no rounding can push a throw
// past its last face.
int roll_die(int faces, int first);

// Window and clipboard.
void set_window_title(const std::string& title);
void set_default_icon();  // returns once the program window exists
void enter_full_screen();
void set_clipboard_text(const std::string& text);
[[noreturn]] void end_program();  // "Press any key to continue" on row 30, then exit 0

// Runs `program` (the main module) on the procedures' thread beside the window;
// never returns: the process ends in end_program or when the window closes.
[[noreturn]] void run_program(void (*program)());
