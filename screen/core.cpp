// The window-free core of the screen runtime: every pixel, text cell, key,
// clock tick and random number the program sees is decided here, identically
// under the real window and in tests.
#include "screen/core.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <vector>

#include "screen/screen.h"

namespace screen {
namespace {

// Text cells are 8 by 16 pixels, so the 80 columns and 30 rows of the text grid fill the 640x480
// picture exactly.
constexpr int CELL_W = 8;
constexpr int CELL_H = 16;
constexpr int SCROLL_ROWS = 29;  // rows 1..29 scroll, row 30 never does

// Written only by the procedures' thread; the display thread reads the pixels
// and the `changed` flag.
std::array<std::atomic<std::uint8_t>, WIDTH * HEIGHT> g_pixels{};
// Starts true so that the first take_changed after start reports a picture worth showing.
std::atomic<bool> g_changed{true};
std::atomic<bool> g_open{false};
// Called from mark_changed on the drawing thread; while it is null nobody is told.
void (*g_change_listener)() = nullptr;

// Procedures' thread only.
int g_last_x = 320, g_last_y = 240;
// The text cursor counts from 1; g_pending_wrap means a character landed in column 80 and the
// break waits for the next character, so a row of exactly 80 characters followed by print_line
// breaks once, not twice.
int g_row = 1, g_column = 1;
bool g_pending_wrap = false;
int g_foreground = 15, g_background = 0;
// The generator state; every path that sets it keeps it below 2^24.
std::uint32_t g_random = RANDOM_START;

std::mutex g_key_mutex;
std::condition_variable g_key_arrived;
// Guarded by g_key_mutex and never longer than KEY_QUEUE_PLACES, which press_keys enforces.
std::deque<std::string> g_keys;

// The oldest waiting key, removed, or "" when none waits; g_key_mutex held.
std::string oldest_key() {
    if (g_keys.empty()) {
        return {};
    }
    std::string key = std::move(g_keys.front());
    g_keys.pop_front();
    return key;
}

// Coordinates off the screen are dropped without a word, and only the low four bits of the colour
// are kept, so colour 17 draws as 1.
void set_pixel(int x, int y, int colour) {
    if (x >= 0 && x < WIDTH && y >= 0 && y < HEIGHT) {
        g_pixels[static_cast<std::size_t>(y * WIDTH + x)].store(
            static_cast<std::uint8_t>(colour & 15), std::memory_order_relaxed);
    }
}

// Unchecked: callers pass coordinates already on the screen; pixel() is the checked form.
int get_pixel(int x, int y) {
    return g_pixels[static_cast<std::size_t>(y * WIDTH + x)].load(std::memory_order_relaxed);
}

void mark_changed() {
    // The exchange both publishes the pixels just set and tells whether the
    // display thread had taken the picture since: only then is it told.
    if (!g_changed.exchange(true, std::memory_order_acq_rel) && g_change_listener != nullptr) {
        g_change_listener();
    }
}

void fill_rect(int x1, int y1, int x2, int y2, int colour) {
    // The corners may come in either order and are clamped to the screen; a rectangle wholly off
    // it draws nothing, since for x1 = 700, x2 = 650 left is 650 and right is 639.
    const int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), WIDTH - 1);
    const int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), HEIGHT - 1);
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            set_pixel(x, y, colour);
        }
    }
}

void line_pixels(int x1, int y1, int x2, int y2, int colour) {
    // Bresenham; for the horizontal, vertical and 45-degree lines the program
    // draws it sets exactly (x1 + k*sx, y1 + k*sy), k = 0..max(|dx|, |dy|).
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    // A step of 0 on an axis with no extent means a single point sets one pixel and stops; points
    // off the screen are still walked but clipped by set_pixel, so the visible part of a line is
    // drawn.
    const int sx = x1 < x2 ? 1 : (x1 > x2 ? -1 : 0), sy = y1 < y2 ? 1 : (y1 > y2 ? -1 : 0);
    int err = dx + dy;
    for (;;) {
        set_pixel(x1, y1, colour);
        if (x1 == x2 && y1 == y2) {
            break;
        }
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

void scroll_text_rows() {
    // Copies pixel rows 16..463 up one cell into rows 0..447; working top-down reads each source
    // row before it is overwritten, then rows 448..463 are cleared. Row 30 (pixels 464..479) is
    // never touched.
    for (int y = 0; y < (SCROLL_ROWS - 1) * CELL_H; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            set_pixel(x, y, get_pixel(x, y + CELL_H));
        }
    }
    fill_rect(0, (SCROLL_ROWS - 1) * CELL_H, WIDTH - 1, SCROLL_ROWS * CELL_H - 1, g_background);
}

void line_break() {
    g_pending_wrap = false;
    g_column = 1;
    // On row 30, reached only through set_text_position, a break neither advances nor scrolls: the
    // cursor returns to column 1 of row 30 and later text overwrites it.
    if (g_row < SCROLL_ROWS) {
        ++g_row;
    } else if (g_row == SCROLL_ROWS) {
        scroll_text_rows();
    }
}

void put_char(unsigned char c) {
    if (g_pending_wrap) {
        line_break();
    }
    const int left = (g_column - 1) * CELL_W, top = (g_row - 1) * CELL_H;
    for (int dy = 0; dy < CELL_H; ++dy) {
        // Every pixel of the cell is written in foreground or background, so the glyph fully
        // replaces whatever the cell held.
        const unsigned bits = FONT_8X16[c][dy];
        for (int dx = 0; dx < CELL_W; ++dx) {
            set_pixel(left + dx, top + dy,
                      (bits & (0x80u >> dx)) != 0 ? g_foreground : g_background);
        }
    }
    if (g_column == TEXT_COLUMNS) {
        g_pending_wrap = true;
    } else {
        ++g_column;
    }
}

void reset_cursor() {
    // The last graphics point returns to the screen centre, which fill_box_to starts from until
    // something is drawn.
    g_row = 1;
    g_column = 1;
    g_pending_wrap = false;
    g_last_x = 320;
    g_last_y = 240;
}

}  // namespace

int pixel(int x, int y) {
    return (x >= 0 && x < WIDTH && y >= 0 && y < HEIGHT) ? get_pixel(x, y) : 0;
}

void read_picture(std::array<std::uint8_t, WIDTH * HEIGHT>& out) {
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = g_pixels[i].load(std::memory_order_relaxed);
    }
}

// Clears the flag, so the next mark_changed sees false and calls the listener again; the acquire
// pairs with the exchange in mark_changed so the pixels stored before it are seen.
bool take_changed() { return g_changed.exchange(false, std::memory_order_acquire); }

bool picture_changed() { return g_changed.load(std::memory_order_acquire); }

void set_change_listener(void (*listener)()) { g_change_listener = listener; }

void press_key(const std::string& key) { press_keys({key}); }

void press_keys(const std::vector<std::string>& keys) {
    {
        std::lock_guard<std::mutex> lock(g_key_mutex);
        for (const std::string& key : keys) {
            // A press past the fifteenth place is lost, including the tail of a batch: 20 keys
            // pressed on an empty queue keep the first 15.
            if (g_keys.size() < KEY_QUEUE_PLACES) {
                g_keys.push_back(key);
            }
        }
    }
    // All keys of a batch are pushed under one lock before any waiter is woken, so a taker sees
    // the whole batch or none of it.
    g_key_arrived.notify_one();
}

std::string take_key() {
    std::lock_guard<std::mutex> lock(g_key_mutex);
    return oldest_key();
}

std::string wait_key(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(g_key_mutex);
    // The predicate guards against spurious wake-ups; on timeout with nothing queued, oldest_key
    // returns "".
    g_key_arrived.wait_for(lock, limit, [] { return !g_keys.empty(); });
    return oldest_key();
}

std::string wait_key() {
    std::unique_lock<std::mutex> lock(g_key_mutex);
    g_key_arrived.wait(lock, [] { return !g_keys.empty(); });
    return oldest_key();
}

void discard_keys() {
    std::lock_guard<std::mutex> lock(g_key_mutex);
    g_keys.clear();
}

double clock_from_ms(long long ms) {
    double t = static_cast<double>(ms) / 1000.0;
    // Whole ticks at 18.2 per second: for 1000 ms, t is 18.2, k is 18, and the result is 18 /
    // 18.2, about 0.98901.
    t = t * 18.2;
    const double k = std::nearbyint(t);  // default rounding: ties to the even neighbour
    // The value passes through single precision on the way out, so callers see float-precision
    // seconds.
    return static_cast<double>(static_cast<float>(k / 18.2));
}

double next_random() {
    // A linear congruential step modulo 2^24; the product is formed in 64 bits, since a state
    // below 2^24 times a multiplier below 2^25 would overflow 32.
    g_random =
        static_cast<std::uint32_t>((std::uint64_t{g_random} * 16598013u + 12820163u) & 0xFFFFFFu);
    // The state stays below 2^24, so the result lies in [0, 1) and never reaches 1.
    return static_cast<double>(g_random) / 16777216.0;
}

std::uint32_t random_state() { return g_random; }
// Masking keeps the below-2^24 rule for next_random.
void set_random_state(std::uint32_t s) { g_random = s & 0xFFFFFFu; }

void end_prompt(void (*shown)(), std::string (*look)()) {
    fill_rect(0, (TEXT_ROWS - 1) * CELL_H, WIDTH - 1, TEXT_ROWS * CELL_H - 1, g_background);
    set_text_position(TEXT_ROWS, 1);
    print_text("Press any key to continue");
    // Keys are dropped only after the prompt is drawn and before `shown`, so nothing typed before
    // the prompt can answer it.
    discard_keys();
    shown();
    // Spins on look with no sleep of its own; any waiting is up to look.
    while (look().empty()) {
    }
}

void reset() {
    for (auto& p : g_pixels) {
        p.store(0, std::memory_order_relaxed);
    }
    mark_changed();
    // A closed screen makes the next open_screen clear and set things up again.
    g_open.store(false, std::memory_order_release);
    reset_cursor();
    g_foreground = 15;
    g_background = 0;
    g_random = RANDOM_START;
    discard_keys();
}

}  // namespace screen

using namespace screen;

void open_screen() {
    // Opening again keeps the picture, the cursor and the colours; only the first opening clears.
    if (g_open.load(std::memory_order_acquire)) {
        return;
    }
    // Clears to colour 0 rather than the current background, since the colours go back to 15 on 0
    // here.
    fill_rect(0, 0, WIDTH - 1, HEIGHT - 1, 0);
    g_foreground = 15;
    g_background = 0;
    reset_cursor();
    g_open.store(true, std::memory_order_release);
    mark_changed();
}

void clear_screen() {
    fill_rect(0, 0, WIDTH - 1, HEIGHT - 1, g_background);
    reset_cursor();
    mark_changed();
}

void draw_line(int x1, int y1, int x2, int y2, int colour) {
    line_pixels(x1, y1, x2, y2, colour);
    // The second corner becomes the last point, which fill_box_to continues from.
    g_last_x = x2;
    g_last_y = y2;
    mark_changed();
}

void draw_box(int x1, int y1, int x2, int y2, int colour) {
    line_pixels(x1, y1, x2, y1, colour);
    line_pixels(x2, y1, x2, y2, colour);
    line_pixels(x2, y2, x1, y2, colour);
    line_pixels(x1, y2, x1, y1, colour);
    g_last_x = x2;
    g_last_y = y2;
    mark_changed();
}

void fill_box(int x1, int y1, int x2, int y2, int colour) {
    fill_rect(x1, y1, x2, y2, colour);
    g_last_x = x2;
    g_last_y = y2;
    mark_changed();
}

void fill_box_to(int x2, int y2, int colour) { fill_box(g_last_x, g_last_y, x2, y2, colour); }

void plot_point(int x, int y, int colour) {
    set_pixel(x, y, colour);
    g_last_x = x;
    g_last_y = y;
    mark_changed();
}

void flood_fill(int x, int y, int fill, int border) {
    // The last point moves even when the fill starts on the border or off the screen and draws
    // nothing.
    g_last_x = x;
    g_last_y = y;
    // Masked the same way set_pixel stores colours, so a border of 31 stops at pixels of colour
    // 15.
    border &= 15;
    if (x < 0 || x >= WIDTH || y < 0 || y >= HEIGHT || get_pixel(x, y) == border) {
        return;
    }
    // Pixels already of the fill colour do not stop the fill, so visits are
    // tracked apart from the colours.
    std::vector<bool> seen(static_cast<std::size_t>(WIDTH * HEIGHT), false);
    // An explicit stack stands in for recursion, whose depth could reach the 307200 pixels of a
    // full-screen fill.
    std::vector<std::pair<int, int>> todo{{x, y}};
    seen[static_cast<std::size_t>(y * WIDTH + x)] = true;
    while (!todo.empty()) {
        const auto [px, py] = todo.back();
        todo.pop_back();
        set_pixel(px, py, fill);
        const std::pair<int, int> next[] = {{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}};
        for (const auto& [nx, ny] : next) {
            if (nx < 0 || nx >= WIDTH || ny < 0 || ny >= HEIGHT) {
                continue;
            }
            const auto i = static_cast<std::size_t>(ny * WIDTH + nx);
            if (!seen[i] && get_pixel(nx, ny) != border) {
                seen[i] = true;
                todo.emplace_back(nx, ny);
            }
        }
    }
    mark_changed();
}

void set_text_colour(int foreground) { g_foreground = foreground & 15; }

void set_text_colour(int foreground, int background) {
    g_foreground = foreground & 15;
    g_background = background & 15;
}

void set_text_position(int row, int column) {
    // Clamped into the grid, so row 0 becomes 1 and row 99 becomes 30; a pending wrap is dropped.
    g_row = std::clamp(row, 1, TEXT_ROWS);
    g_column = std::clamp(column, 1, TEXT_COLUMNS);
    g_pending_wrap = false;
}

void print_text(const std::string& text) {
    // A text that does not fit in what is left of a begun row starts on the next.
    const int used = g_pending_wrap ? TEXT_COLUMNS : g_column - 1;
    // With 70 columns used, a 15-character text makes 85 > 80 and starts on the next row; at
    // column 1 nothing breaks, so a text longer than 80 starts in place and wraps character by
    // character.
    if (used > 0 && used + static_cast<int>(text.size()) > TEXT_COLUMNS) {
        line_break();
    }
    for (const char c : text) {
        put_char(static_cast<unsigned char>(c));
    }
    // One change mark per call rather than per character.
    mark_changed();
}

void print_line(const std::string& text) {
    print_text(text);
    line_break();
}

void seed_random(double t) {
    // The upper half of the double of the single-precision time, folded.
    const double widened = static_cast<double>(static_cast<float>(t));
    // Takes the sign, exponent and top mantissa bits of the widened double and folds the upper 16
    // bits onto the lower 16.
    std::uint32_t h = static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(widened) >> 32);
    h ^= h >> 16;
    // Only bits 8..23 of the state are replaced; the low 8 bits carry over from before.
    g_random = ((h & 0xFFFFu) << 8) | (g_random & 0xFFu);
}

int roll_die(int faces, int first) {
    // random_unit is s / 2^24 exactly, so s comes back without loss.
    const auto s = static_cast<std::uint64_t>(random_unit() * 16777216.0);
    // floor(s * faces / 2^24) lies in 0..faces-1 for any s below 2^24: with six faces and s =
    // 8388608 (one half) it gives 3, then first is added.
    return first + static_cast<int>((s * static_cast<std::uint64_t>(faces)) >> 24);
}
