// Every recorded run in tests/golden/ replayed headless: the same notations,
// the same number of random draws and the same final picture, pixel for pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/recorded_run.h"

namespace {

std::vector<std::filesystem::path> fixtures() {
    std::vector<std::filesystem::path> out;
    for (const auto& entry : std::filesystem::directory_iterator(KOSTREL_GOLDEN_DIR)) {
        if (entry.path().extension() == ".run") {
            out.push_back(entry.path());
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(RecordedRuns, ReplayExactly) {
    const auto paths = fixtures();
    ASSERT_FALSE(paths.empty());
    for (const auto& path : paths) {
        SCOPED_TRACE(path.filename().string());
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        const recorded_run::Run want = recorded_run::parse(text.str());
        const recorded_run::Run got = recorded_run::replay(want.clock_ms, want.keys);
        EXPECT_EQ(got.notations, want.notations);
        EXPECT_EQ(got.draws, want.draws);
        EXPECT_EQ(got.digest, want.digest);
    }
}

TEST(RecordedRuns, FixtureTextRoundTrips) {
    const recorded_run::Run run = recorded_run::replay(43200000, "1N");
    const recorded_run::Run back = recorded_run::parse(recorded_run::format(run, "a comment"));
    EXPECT_EQ(back.clock_ms, run.clock_ms);
    EXPECT_EQ(back.keys, "1N");
    EXPECT_EQ(back.notations, run.notations);
    EXPECT_EQ(back.draws, run.draws);
    EXPECT_EQ(back.digest, run.digest);
    EXPECT_THROW(recorded_run::parse("clock_ms 1\nkeys 1\n"), std::runtime_error);
    EXPECT_THROW(recorded_run::parse("colour 3\n"), std::runtime_error);
}

}  // namespace
