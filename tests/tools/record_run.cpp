// Records a run for tests/golden/: prints its fixture text, the final picture
// included, and with a third argument writes that picture there as 480 rows of
// 640 hex digits, so it can be turned into a PNG and looked at before the run
// is kept.
//
//   record_run <ms since midnight> <keys> [picture file]
//   keys: "E" Esc, "N" Enter, "_" Space, any other character that key
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/recorded_run.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: record_run <ms since midnight> <keys> [picture file]\n", stderr);
        return 2;
    }
    const long long ms = std::atoll(argv[1]);
    const recorded_run::Run run = recorded_run::replay(ms, argv[2]);
    const long long s = ms / 1000;
    char when[32];
    std::snprintf(when, sizeof when, "%02lld:%02lld:%02lld.%03lld", s / 3600, s / 60 % 60, s % 60,
                  ms % 1000);
    std::fputs(
        recorded_run::format(run, std::string("start at ") + when + ", keys " + argv[2]).c_str(),
        stdout);
    if (argc > 3) {
        FILE* out = std::fopen(argv[3], "w");
        if (out == nullptr) {
            std::perror(argv[3]);
            return 1;
        }
        std::fputs(run.picture.c_str(), out);
        std::fclose(out);
    }
    return 0;
}
