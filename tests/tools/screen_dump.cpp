// Prints the picture the headless core draws after a start-up, a reseed at a
// given time of day and a key script, as 480 rows of 640 hex digits (palette
// indices). The end-to-end tests compare real screenshots with it.
//
//   screen_dump <ms since midnight> <keys>     keys: one character each, "E" = Esc
#include <cstdio>
#include <cstdlib>
#include <string>

#include "main/main_program.h"
#include "main/shared.h"
#include "screen/headless.h"
#include "screen/screen.h"

int main(int argc, char** argv) {
    const long long ms = argc > 1 ? std::atoll(argv[1]) : 0;
    std::string keys = argc > 2 ? argv[2] : "";
    for (char& c : keys) {
        if (c == 'E') {
            c = '\x1b';
        } else if (c == 'N') {
            c = '\r';
        }
    }
    headless::reset();
    shared::reset_all();
    headless::set_clock_ms(ms);
    headless::script_keys(keys);
    try {
        main_module();
    } catch (const headless::script_ended&) {
    } catch (const headless::program_ended&) {
    }
    std::fputs(headless::rows(0, 0, 640, 480).c_str(), stdout);
    return 0;
}
