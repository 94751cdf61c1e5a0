// Figures of the window-free core, headless: what drawing the title screen and
// placing the setups of each game cost the procedures' thread, with no window,
// no clock and no waiting for keys. Prints times; judges none of them.
//
//   build-bench/core_bench                       # all
//   build-bench/core_bench --benchmark_filter=Setups
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string_view>

#include "figures/figures.h"
#include "games/chess_makruk/chess_makruk.h"
#include "games/draughts/draughts.h"
#include "games/shogi/shogi.h"
#include "games/xiangqi/xiangqi.h"
#include "main/main_program.h"
#include "main/shared.h"
#include "screen/headless.h"
#include "screen/screen.h"
#include "tests/support.h"

namespace {

constexpr int SETUPS = 1000;
// SPACEBAR after pairs 1-3, then ESCAPE in pair 4's key loop: four pairs thrown.
constexpr std::string_view FOUR_PAIRS = "   \x1b";
constexpr long long NOON_MS = 12LL * 60 * 60 * 1000;

void TitleScreen(benchmark::State& state) {
    testing_support::fresh_program();
    for (auto _ : state) {
        clear_screen();
        draw_title_screen();
    }
    benchmark::DoNotOptimize(headless::pixel(2, 2));
}
BENCHMARK(TitleScreen)->Unit(benchmark::kMicrosecond);

// One pass places the same 1000 setups, one after another from a noon seed as
// the menu would reseed, each on the game screen the menu draws for it.
void Setups(benchmark::State& state, void (*board)(), void (*builder)()) {
    testing_support::fresh_program();
    headless::set_clock_ms(NOON_MS);
    seed_random(clock_seconds());
    const std::uint32_t seed = headless::random_state();
    clear_screen();
    MESSAGE();
    board();
    long draws = 0;
    bool ran_out = false;
    for (auto _ : state) {
        headless::set_random_state(seed);
        const long before = headless::random_draws();
        for (int i = 0; i < SETUPS && !ran_out; ++i) {
            DICES();
            headless::script_keys(FOUR_PAIRS);
            try {
                builder();
            } catch (const headless::script_ended&) {
                ran_out = true;
            }
        }
        if (ran_out) {
            state.SkipWithError("a setup wanted more keys than four pairs take");
            break;
        }
        draws += headless::random_draws() - before;
    }
    state.counters["per_setup"] = benchmark::Counter(
        SETUPS, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["draws_per_setup"] =
        static_cast<double>(draws) / static_cast<double>(state.iterations() * SETUPS);
}
BENCHMARK_CAPTURE(Setups, chess_x1000, CHESSBOARD, CHESS)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Setups, makruk_x1000, MAKRUKBOARD, MAKRUK)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Setups, xiangqi_x1000, XIANGQIBOARD, XIANGQI)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Setups, shogi_x1000, SHOGIBOARD, SHOGI)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Setups, draughts_x1000, DRAUGHTSBOARD, DRAUGHTS)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
