// Every recorded run in tests/golden/ replayed headless: the same notations,
// the same number of random draws and the same final picture, pixel for pixel;
// a changed picture says where it changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/recorded_run.h"

namespace {

// Collects the .run files directly inside KOSTREL_GOLDEN_DIR and sorts them, since directory
// iteration order is unspecified; the sort keeps replay order and failure traces the same on every
// machine.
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

// Where the replayed picture differs from the recorded one, and a file
// holding the replayed one (rows of hex digits) to look at.
std::string where_it_differs(const std::string& name, const recorded_run::Run& want,
                             const recorded_run::Run& got) {
    // Equal pictures leave nothing to say. The stream after EXPECT_EQ is evaluated only when the
    // digests differ, so the file below is written only for a failing fixture.
    if (got.picture == want.picture) {
        return "";
    }
    // The file is named after the fixture's stem, so each failing fixture keeps its own replayed
    // picture.
    const std::string path = ::testing::TempDir() + name + ".rows";
    std::ofstream(path) << got.picture;
    return recorded_run::describe(recorded_run::compare(want.picture, got.picture)) +
           "\nreplayed picture: " + path + " (python3 scripts/rows_to_png.py " + path +
           " replayed.png)";
}

TEST(RecordedRuns, ReplayExactly) {
    const auto paths = fixtures();
    // An empty or misplaced fixture directory would otherwise let the loop pass without checking
    // anything.
    ASSERT_FALSE(paths.empty());
    for (const auto& path : paths) {
        SCOPED_TRACE(path.filename().string());
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        // parse throws std::runtime_error on a malformed or inconsistent fixture; gtest reports
        // that as a failure, and the remaining fixtures are not replayed.
        const recorded_run::Run want = recorded_run::parse(text.str());
        const recorded_run::Run got = recorded_run::replay(want.clock_ms, want.keys);
        EXPECT_EQ(got.notations, want.notations);
        EXPECT_EQ(got.draws, want.draws);
        // Comparing digests keeps the failure output short; the message adds where the pictures
        // part and where the replayed one was saved.
        EXPECT_EQ(got.digest, want.digest) << where_it_differs(path.stem().string(), want, got);
    }
}

TEST(RecordedRuns, FixtureTextRoundTrips) {
    // A fresh run from clock 43200000 with the game key 1 and Enter ('N' decodes to a carriage
    // return) should come back field by field through format and parse, its keys still in written
    // form.
    const recorded_run::Run run = recorded_run::replay(43200000, "1N");
    const recorded_run::Run back = recorded_run::parse(recorded_run::format(run, "a comment"));
    EXPECT_EQ(back.clock_ms, run.clock_ms);
    EXPECT_EQ(back.keys, "1N");
    EXPECT_EQ(back.notations, run.notations);
    EXPECT_EQ(back.draws, run.draws);
    EXPECT_EQ(back.digest, run.digest);
    EXPECT_EQ(back.picture, run.picture);
    // The first text lacks draws and a picture digest, so it is incomplete; the second names an
    // unknown field.
    EXPECT_THROW(recorded_run::parse("clock_ms 1\nkeys 1\n"), std::runtime_error);
    EXPECT_THROW(recorded_run::parse("colour 3\n"), std::runtime_error);
}

// A picture of one colour, and its last row in another.
std::string plain_picture(char colour, char last_row = 0) {
    // Each row is 640 colour digits plus a newline, 641 characters, the layout that parse rebuilds
    // and compare indexes.
    std::string picture;
    for (int y = 0; y < 480; ++y) {
        picture += std::string(640, y == 479 && last_row != 0 ? last_row : colour) + "\n";
    }
    return picture;
}

TEST(RecordedRuns, ParseRefusesAMissingOrGarbledPicture) {
    recorded_run::Run run;
    run.keys = "1N";
    run.picture = plain_picture('0', 'e');
    run.digest = recorded_run::digest(run.picture);
    const std::string head = "clock_ms 0\nkeys 1N\ndraws 0\npicture " + run.digest + "\n";
    // format folds the 479 identical rows into one rows line and gives the different last row its
    // own.
    ASSERT_EQ(recorded_run::format(run, "c"), "# c\n" + head + "rows 479 0640\nrows 1 e640\n");
    EXPECT_EQ(recorded_run::parse(head + "rows 479 0640\nrows 1 e640\n").picture, run.picture);
    // Each case breaks one check in parse; the last keeps every row well formed but turns the last
    // row to colour f, so only the digest check catches it.
    const struct {
        const char* what;
        const char* rows;
    } cases[] = {
        {"no picture", ""},
        {"a row a pixel short", "rows 479 0640\nrows 1 e639\n"},
        {"a run past the row", "rows 479 0640\nrows 1 e320 e321\n"},
        {"not a palette digit", "rows 479 0640\nrows 1 E640\n"},
        {"a run of no length", "rows 479 0640\nrows 1 e0 e640\n"},
        {"no count of rows", "rows 0640\nrows 1 e640\n"},
        {"a row too few", "rows 478 0640\nrows 1 e640\n"},
        {"a row too many", "rows 480 0640\nrows 1 e640\n"},
        {"a colour unlike the digest", "rows 479 0640\nrows 1 f640\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(recorded_run::parse(head + c.rows), std::runtime_error);
    }
}

TEST(RecordedRuns, DifferenceNamesFirstPixelBoxAndCount) {
    const std::string picture = plain_picture('0');
    struct Pixel {
        int x, y;
    };
    const struct {
        std::vector<Pixel> planted;
        recorded_run::Difference want;
        const char* said;
    } cases[] = {
        {{{5, 7}},
         {1, 5, 7, '0', 'e', 5, 7, 5, 7},
         "1 pixel differs, in x 5..5, y 7..7; the first at (5, 7): expected 0, got e"},
        // The first row by row is not the leftmost.
        {{{600, 10}, {639, 200}, {3, 479}},
         {3, 600, 10, '0', 'e', 3, 10, 639, 479},
         "3 pixels differ, in x 3..639, y 10..479; the first at (600, 10): expected 0, got e"},
        {{}, {}, "no pixel differs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        std::string planted = picture;
        for (const Pixel& p : c.planted) {
            // Row y starts at y * 641 because each 640-pixel row ends in a newline.
            planted[p.y * 641 + p.x] = 'e';
        }
        const recorded_run::Difference d = recorded_run::compare(picture, planted);
        EXPECT_EQ(recorded_run::describe(d), c.said);
        EXPECT_TRUE(d == c.want);
    }
}

}  // namespace
