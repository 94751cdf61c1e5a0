// The headless backend: the screen runtime without a window, for tests.
// Link `screen_headless` instead of `screen_glut`; the procedures cannot tell.
// Keys come from a script, the clock is set by hand, the generator can be set
// and scripted, and the picture and clipboard can be read back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace headless {

// Closed screen, no keys, empty clipboard, clock at midnight, generator at its
// start state, no scripted units, draw counter 0, empty window title.
void reset();

// Keys that poll_key hands out once the 15-place queue is empty, one key per
// character; unlimited, so a long script is never cut short.
void script_keys(std::string_view keys);
// One key of any text (for example a scan code key "\0" "H"), appended to the script.
void script_key(const std::string& key);
// Presses into the real 15-place queue, as a keyboard would (a 16th is lost).
void press_keys(std::string_view keys);
// Keys of the script not yet handed out (by poll_key or the end prompt), so a test
// can tell how many of them a run read.
std::size_t scripted_keys_left();

// Thrown by poll_key when both the queue and the script are empty, so a test
// that runs out of keys ends instead of hanging.
struct script_ended {};
// Thrown by end_program in place of ending the process: once the end prompt has
// read its key (from the queue, else the script), or when neither holds one left
// for it, where the real program would wait for ever.
struct program_ended {};

// What clock_seconds reads: milliseconds since local midnight.
void set_clock_ms(long long ms);

std::uint32_t random_state();
void set_random_state(std::uint32_t s);
// States s (0 .. 2^24-1) that random_unit returns as s / 2^24, in order,
// before it goes back to the generator (which they leave untouched).
void script_units(const std::vector<std::uint32_t>& states);
// Calls of random_unit since reset().
long random_draws();

// The picture: one hex digit (palette index) per pixel, '\n' after each row.
std::string rows(int x, int y, int w, int h);
int pixel(int x, int y);

std::string clipboard();
// Every text offered on the clipboard since reset(), oldest first.
std::vector<std::string> clipboard_history();
std::string window_title();
bool full_screen();

}  // namespace headless
