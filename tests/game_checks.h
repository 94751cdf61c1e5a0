// Checks shared by the game suites: the setup pictures thrown from given
// generator states, the pieces a case places, the notation a writer shows for
// them, and where its prompt stands.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "main/shared.h"
#include "screen/headless.h"
#include "screen/screen.h"
#include "tests/support.h"

namespace testing_support {

// From each generator state, four pairs thrown and then ESCAPE: the screen is
// the picture the test's own tables give for the pair records.
inline void expect_setup_pictures(Proc board, Proc builder, const DiceTables& tables,
                                  std::initializer_list<std::uint32_t> states) {
    for (const std::uint32_t state : states) {
        SCOPED_TRACE(testing::Message() << "state " << state);
        fresh_program();
        headless::set_random_state(state);
        ASSERT_TRUE(run_builder(board, builder, "   \x1b"));
        const std::string got = headless::rows(0, 0, 640, 480);
        EXPECT_EQ(first_difference(got, expected_setup_picture(board, tables, 4)), "");
    }
}

// One piece of a pair record as a case writes it: pair 1..4, side, kind and
// its square's name ("e1", "d10").
struct RecordedPiece {
    int pair;
    bool white;
    int kind;
    const char* square;
};

inline void set_records(const std::vector<RecordedPiece>& pieces) {
    for (const RecordedPiece& p : pieces) {
        set_record(p.pair, p.white, p.kind, file_of(p.square), rank_of(p.square));
    }
}

// Runs `writer` on the pair records with two keys waiting: the notation goes
// on the clipboard and stands in colour 12 on row 2 from `column`, FEN is
// empty again, no prompt colour is left and both keys are consumed.
inline void expect_notation_written(void (*writer)(), int column, const std::string& notation) {
    headless::script_keys("ab");
    writer();
    EXPECT_EQ(headless::clipboard(), notation);
    EXPECT_TRUE(shared::FEN.empty());
    EXPECT_EQ(lit_columns(12), lit_span(column, static_cast<int>(notation.size())));
    EXPECT_EQ(count_colour(10, 0, 16, 639, 47), 0);
    EXPECT_THROW(poll_key(), headless::script_ended);  // both keys consumed
}

// The prompt `writer` shows before its first key: its words in colour 10 from
// column `first` to column `last` of row 2, and nothing of it on row 3.
inline void expect_prompt_in_columns(void (*writer)(), int first, int last) {
    headless::script_keys("");
    EXPECT_THROW(writer(), headless::script_ended);
    const std::string lit = lit_columns(10);
    EXPECT_EQ(lit.substr(0, first - 1), std::string(first - 1, '.'));
    EXPECT_EQ(lit[first - 1], '#');
    EXPECT_EQ(lit[last - 1], '#');
    EXPECT_EQ(lit.substr(last), std::string(80 - last, '.'));
    EXPECT_EQ(lit_columns(10, 3), std::string(80, '.'));
}

}  // namespace testing_support
