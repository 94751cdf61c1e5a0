/*
 * Replays the main module headless and turns a run into checkable text and back. replay resets
 * shared state, scripts a clock and keys, runs the program and captures its clipboard notations,
 * random-draw count, screen picture and that picture's digest. format writes one field per line,
 * folding repeated rows and same-colour runs; parse reads it back and throws std::runtime_error
 * unless the required fields are present, the rows make exactly 480 rows of 640 lowercase hex
 * digits, and the picture matches its digest.
 */
#include "tests/recorded_run.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "main/main_program.h"
#include "main/shared.h"
#include "screen/headless.h"

namespace recorded_run {

namespace {

constexpr int WIDTH = 640, HEIGHT = 480;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_hex(char c) { return is_digit(c) || (c >= 'a' && c <= 'f'); }

// A decimal number of at most 3 digits (no row or run is longer than 640), or -1.
int small_number(std::string_view text) {
    if (text.empty() || text.size() > 3 || !std::all_of(text.begin(), text.end(), is_digit)) {
        return -1;
    }
    return std::stoi(std::string(text));
}

// One pixel row as runs: "e12 04" for 12 pixels of colour e and 4 of colour 0.
std::string runs_of(std::string_view row) {
    // For example the row 000e gives "03 e1"; an empty row gives an empty string.
    std::string out;
    for (std::size_t i = 0; i < row.size();) {
        std::size_t end = i;
        while (end < row.size() && row[end] == row[i]) {
            ++end;
        }
        if (!out.empty()) {
            out += ' ';
        }
        out += row[i];
        out += std::to_string(end - i);
        i = end;
    }
    return out;
}

// The pixel row that `runs` writes; throws unless it is one whole row.
std::string row_of(const std::string& runs) {
    std::string row;
    std::istringstream in(runs);
    std::string run;
    // Whitespace splits the runs; the first character is the colour and the rest the length, so a
    // bare "e" has no length and is refused.
    while (in >> run) {
        const int length = small_number(std::string_view(run).substr(1));
        if (!is_hex(run[0]) || length < 1 || row.size() + length > WIDTH) {
            throw std::runtime_error("bad picture run: " + run);
        }
        row.append(length, run[0]);
    }
    if (row.size() != WIDTH) {
        throw std::runtime_error("picture row of " + std::to_string(row.size()) + " pixels");
    }
    return row;
}

}  // namespace

// Fixture keys stay printable on one line: E becomes Escape, N becomes Enter (carriage return) and
// _ a space, so "1N" becomes '1' then '\r'.
std::string decode_keys(const std::string& written) {
    std::string keys = written;
    for (char& c : keys) {
        c = c == 'E' ? '\x1b' : c == 'N' ? '\r' : c == '_' ? ' ' : c;
    }
    return keys;
}

Run replay(long long clock_ms, const std::string& keys) {
    headless::reset();
    shared::reset_all();
    headless::set_clock_ms(clock_ms);
    headless::script_keys(decode_keys(keys));
    // Running out of scripted keys and the program ending both end a run normally; any other
    // exception passes to the caller.
    try {
        main_module();
    } catch (const headless::script_ended&) {
    } catch (const headless::program_ended&) {
    }
    Run run;
    run.clock_ms = clock_ms;
    run.keys = keys;
    run.notations = headless::clipboard_history();
    run.draws = headless::random_draws();
    run.picture = headless::rows(0, 0, 640, 480);
    run.digest = digest(run.picture);
    return run;
}

std::string digest(const std::string& picture) {
    // Each byte is XORed in and then multiplied, wrapping modulo 2^64; the result prints as
    // exactly 16 lowercase hex digits, the length parse requires.
    std::uint64_t h = 14695981039346656037ULL;
    for (const char c : picture) {
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

std::string format(const Run& run, const std::string& comment) {
    std::ostringstream out;
    out << "# " << comment << "\n";
    out << "clock_ms " << run.clock_ms << "\n";
    out << "keys " << run.keys << "\n";
    for (const std::string& notation : run.notations) {
        out << "notation " << notation << "\n";
    }
    out << "draws " << run.draws << "\n";
    out << "picture " << run.digest << "\n";
    // Rows alike one after another are written once, with their number.
    std::string_view rows = run.picture;
    // Each pass takes the next line with its newline and counts its repeats in a row, so 479 rows
    // of 0 followed by one of e give "rows 479 0640" and "rows 1 e640".
    while (!rows.empty()) {
        const std::size_t newline = rows.find('\n');
        const std::string_view line =
            rows.substr(0, newline == std::string_view::npos ? newline : newline + 1);
        int same = 0;
        while (rows.starts_with(line)) {
            rows.remove_prefix(line.size());
            ++same;
        }
        out << "rows " << same << " " << runs_of(line.substr(0, newline)) << "\n";
    }
    return out.str();
}

Run parse(const std::string& text) {
    Run run;
    bool clock = false, keys = false, draws = false;
    int picture_rows = 0;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        // Fields may come in any order; notation lines are kept in order, and rows lines append to
        // the picture in order.
        const std::size_t space = line.find(' ');
        const std::string field = line.substr(0, space);
        const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
        if (field == "clock_ms") {
            run.clock_ms = std::stoll(value);
            clock = true;
        } else if (field == "keys") {
            run.keys = value;
            keys = true;
        } else if (field == "notation") {
            run.notations.push_back(value);
        } else if (field == "draws") {
            run.draws = std::stol(value);
            draws = true;
        } else if (field == "picture") {
            run.digest = value;
        } else if (field == "rows") {
            const std::size_t gap = value.find(' ');
            const int same = small_number(std::string_view(value).substr(0, gap));
            // A count outside 1..480, one that would push the picture past 480 rows, or a count
            // with no runs after it is refused.
            if (same < 1 || picture_rows + same > HEIGHT || gap == std::string::npos) {
                throw std::runtime_error("bad picture rows: " + line.substr(0, 40));
            }
            const std::string row = row_of(value.substr(gap + 1)) + "\n";
            for (int i = 0; i < same; ++i) {
                run.picture += row;
            }
            picture_rows += same;
        } else {
            throw std::runtime_error("unknown field: " + field);
        }
    }
    if (!clock || !keys || !draws || run.digest.size() != 16) {
        throw std::runtime_error("incomplete recorded run");
    }
    if (picture_rows != HEIGHT) {
        throw std::runtime_error("picture of " + std::to_string(picture_rows) + " rows");
    }
    if (digest(run.picture) != run.digest) {
        throw std::runtime_error("picture does not match its digest " + run.digest);
    }
    return run;
}

Difference compare(const std::string& want, const std::string& got) {
    Difference d;
    const std::size_t newline = want.find('\n');
    // The first newline in want gives the row stride, 641 for a 640-pixel row; a picture with no
    // newline counts as one row.
    const std::size_t stride = newline == std::string::npos ? want.size() + 1 : newline + 1;
    const std::size_t size = std::min(want.size(), got.size());
    for (std::size_t i = 0; i < size; ++i) {
        if (want[i] == got[i]) {
            continue;
        }
        const int x = static_cast<int>(i % stride), y = static_cast<int>(i / stride);
        // The scan runs row by row, so the first difference found is the first in reading order
        // and y0 never needs lowering, while y1 only grows. Pixels at (600, 10), (639, 200) and
        // (3, 479) give first (600, 10) and box x 3..639, y 10..479.
        if (d.count++ == 0) {
            d.x = d.x0 = d.x1 = x;
            d.y = d.y0 = d.y1 = y;
            d.want = want[i];
            d.got = got[i];
        }
        d.x0 = std::min(d.x0, x);
        d.x1 = std::max(d.x1, x);
        d.y1 = y;
    }
    return d;
}

// A single pixel reads "1 pixel differs"; more take the plural, followed by the box and the first
// pixel.
std::string describe(const Difference& d) {
    if (d.count == 0) {
        return "no pixel differs";
    }
    std::ostringstream out;
    out << d.count << (d.count == 1 ? " pixel differs" : " pixels differ") << ", in x " << d.x0
        << ".." << d.x1 << ", y " << d.y0 << ".." << d.y1 << "; the first at (" << d.x << ", "
        << d.y << "): expected " << d.want << ", got " << d.got;
    return out.str();
}

}  // namespace recorded_run
