// Recorded runs: a start time and a key script, with what the program showed
// for them (every notation offered on the clipboard, the number of random
// draws, the final picture and its digest). Kept in tests/golden/ as text and
// replayed headless, so any change to a pixel or a draw shows at once, and a
// changed picture says where it changed.
#pragma once

#include <string>
#include <vector>

namespace recorded_run {

// Keys as a fixture writes them: "E" Esc, "N" Enter, "_" Space; any other
// character is that key.
std::string decode_keys(const std::string& written);

struct Run {
    long long clock_ms = 0;  // local time of day when the program starts
    std::string keys;        // in the fixture's key notation
    std::vector<std::string> notations;
    long draws = 0;
    std::string digest;   // of the final picture
    std::string picture;  // the final picture: 480 rows of 640 hex digits, '\n' after each
};

// The program from start-up, headless, with the clock at `clock_ms` and the
// keys; it runs until the script ends (or the program ends).
Run replay(long long clock_ms, const std::string& keys);

// 64-bit FNV-1a of a picture, in hex.
std::string digest(const std::string& picture);

// The fixture text of a run, and back; parse throws std::runtime_error on a
// malformed fixture, a picture that is missing, of the wrong size or not a
// picture, or one whose digest is not the one written beside it.
//
// The picture is kept as lines "rows <n> <runs>": the next n pixel rows, all
// alike, each a series of runs written as a palette hex digit and a length in
// decimal ("0640" is 640 pixels of colour 0, "e12 04" 12 of colour e then 4 of
// colour 0), the runs of a row adding up to 640 and the rows to 480.
std::string format(const Run& run, const std::string& comment);
Run parse(const std::string& text);

// Where two pictures of the same size differ: how many pixels, the first of
// them row by row with its palette index in each, and the box around them all.
struct Difference {
    long count = 0;
    int x = 0, y = 0;
    char want = 0, got = 0;              // hex digits
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // inclusive
    bool operator==(const Difference&) const = default;
};
Difference compare(const std::string& want, const std::string& got);
// "3 pixels differ, in x 10..12, y 7..7; the first at (10, 7): expected e, got 0"
std::string describe(const Difference& difference);

}  // namespace recorded_run
