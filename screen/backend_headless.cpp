// The headless backend: the runtime's operations with no window, no clipboard
// owner and no real clock, for tests. Keys come from a script, the clock and
// the generator are set by hand, and what would be shown can be read back.
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <vector>

#include "screen/core.h"
#include "screen/headless.h"
#include "screen/screen.h"

namespace {

std::deque<std::string> g_script;
std::deque<std::uint32_t> g_units;
long long g_clock_ms = 0;
long g_draws = 0;
std::string g_clipboard;
std::vector<std::string> g_offered;
std::string g_title;
bool g_full_screen = false;

// The oldest key in the queue, else the next key of the script; none when both are used up.
std::optional<std::string> next_key() {
    std::string key = screen::take_key();
    if (!key.empty()) {
        return key;
    }
    if (g_script.empty()) {
        return std::nullopt;
    }
    key = std::move(g_script.front());
    g_script.pop_front();
    return key;
}

// No window to show the end prompt in.
void nothing_to_show() {}

// The key that answers the end prompt. With no key left the real program would wait
// for ever; a test ends there.
std::string end_prompt_key() {
    std::optional<std::string> key = next_key();
    if (!key) {
        throw headless::program_ended{};
    }
    return std::move(*key);
}

}  // namespace

namespace headless {

void reset() {
    screen::reset();
    g_script.clear();
    g_units.clear();
    g_clock_ms = 0;
    g_draws = 0;
    g_clipboard.clear();
    g_offered.clear();
    g_title.clear();
    g_full_screen = false;
}

void script_keys(std::string_view keys) {
    for (const char c : keys) {
        g_script.emplace_back(1, c);
    }
}

void script_key(const std::string& key) { g_script.push_back(key); }

std::size_t scripted_keys_left() { return g_script.size(); }

void press_keys(std::string_view keys) {
    for (const char c : keys) {
        screen::press_key(std::string(1, c));
    }
}

void set_clock_ms(long long ms) { g_clock_ms = ms; }

std::uint32_t random_state() { return screen::random_state(); }
void set_random_state(std::uint32_t s) { screen::set_random_state(s); }

void script_units(const std::vector<std::uint32_t>& states) {
    g_units.insert(g_units.end(), states.begin(), states.end());
}

long random_draws() { return g_draws; }

std::string rows(int x, int y, int w, int h) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(static_cast<std::size_t>((w + 1) * h));
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            out += HEX[screen::pixel(x + i, y + j)];
        }
        out += '\n';
    }
    return out;
}

int pixel(int x, int y) { return screen::pixel(x, y); }
std::string clipboard() { return g_clipboard; }
std::vector<std::string> clipboard_history() { return g_offered; }
std::string window_title() { return g_title; }
bool full_screen() { return g_full_screen; }

}  // namespace headless

std::string poll_key() {
    std::optional<std::string> key = next_key();
    if (!key) {
        throw headless::script_ended{};
    }
    return std::move(*key);
}

double random_unit() {
    ++g_draws;
    if (!g_units.empty()) {
        const std::uint32_t s = g_units.front() & 0xFFFFFFu;
        g_units.pop_front();
        return static_cast<double>(s) / 16777216.0;
    }
    return screen::next_random();
}

double clock_seconds() { return screen::clock_from_ms(g_clock_ms); }

void set_window_title(const std::string& title) { g_title = title; }
void set_default_icon() {}
void enter_full_screen() { g_full_screen = true; }
void set_clipboard_text(const std::string& text) {
    g_clipboard = text;
    g_offered.push_back(text);
}

void end_program() {
    screen::end_prompt(nothing_to_show, end_prompt_key);
    throw headless::program_ended{};
}

void run_program(void (*program)()) {
    program();
    std::fflush(stdout);
    std::exit(0);
}
