// The window-free heart of the screen runtime, shared by the real window backend
// and the headless one: the picture, the text grid, the key queue, the clock
// arithmetic and the random generator. Procedures never include this file.
//
// The picture is written by the procedures' thread and read by the display
// thread. Each pixel is a relaxed atomic byte (a plain byte store on every
// target we build for), and `changed` tells the display thread a new frame is
// worth uploading; a frame read mid-drawing may show a partial picture, which
// is allowed, but never a torn value or a data race.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace screen {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 480;
constexpr int TEXT_COLUMNS = 80;
constexpr int TEXT_ROWS = 30;
constexpr std::size_t KEY_QUEUE_PLACES = 15;
constexpr std::uint32_t RANDOM_START = 327680;

// The default 16-colour palette, red, green, blue.
constexpr std::uint8_t PALETTE[16][3] = {
    {0, 0, 0},        // 0: black
    {0, 0, 170},      // 1: blue
    {0, 170, 0},      // 2: green
    {0, 170, 170},    // 3: cyan
    {170, 0, 0},      // 4: red
    {170, 0, 170},    // 5: magenta
    {170, 85, 0},     // 6: brown
    {170, 170, 170},  // 7: light grey
    {85, 85, 85},     // 8: dark grey
    {85, 85, 255},    // 9: light blue
    {85, 255, 85},    // 10: light green
    {85, 255, 255},   // 11: light cyan
    {255, 85, 85},    // 12: light red
    {255, 85, 255},   // 13: light magenta
    {255, 255, 85},   // 14: yellow
    {255, 255, 255},  // 15: white
};

// 8x16 glyphs of code page 437, one byte per pixel row, high bit leftmost.
extern const std::uint8_t FONT_8X16[256][16];

// Palette index of a pixel (0 outside the screen).
int pixel(int x, int y);
// Copies the whole picture, row by row, as palette indices.
void read_picture(std::array<std::uint8_t, WIDTH * HEIGHT>& out);
// True once since the last call if anything was drawn in between.
bool take_changed();
// True while something drawn has not been taken by take_changed.
bool picture_changed();
// Called on the drawing thread at the first drawing after a take_changed (or
// at start), so a display thread can sleep until there is something to show;
// at most once per picture taken, never per pixel. Set before drawing starts.
void set_change_listener(void (*listener)());

// Key queue: 15 places, a press arriving when it is full is lost.
void press_key(const std::string& key);
// Presses that arrived together, queued in order at once: whoever takes keys
// finds all of them waiting, or none.
void press_keys(const std::vector<std::string>& keys);
// The oldest waiting key, or "" at once when none waits.
std::string take_key();
// As take_key, but when none waits, waits up to `limit` for one to arrive.
std::string wait_key(std::chrono::milliseconds limit);
// The oldest waiting key, waiting as long as it takes for one to arrive.
std::string wait_key();
void discard_keys();

// Seconds since local midnight as clock_seconds reports them for `ms`
// milliseconds since midnight: rounded to whole ticks of 1/18.2 s, ties to even.
double clock_from_ms(long long ms);

// Advances the generator and returns s / 2^24.
double next_random();
std::uint32_t random_state();
void set_random_state(std::uint32_t s);

// The end prompt both backends run: row 30 cleared and "Press any key to continue" printed
// on it in the current text colours, every key already waiting let go, `shown` called once the
// prompt is drawn, then `look` called until it returns a key (any text but ""). Returns once
// one came. Keys typed before the prompt stood, say a burst that ran on past the Esc that
// ended the menu, never answer it.
void end_prompt(void (*shown)(), std::string (*look)());

// Everything back to process start: closed screen, all pixels 0, text 15 on 0,
// empty key queue, generator at its start state.
void reset();

}  // namespace screen
