// The runtime's threads: keys arrive from the window thread while the
// procedures poll, and the display thread reads the picture while it is drawn.
// Run under ThreadSanitizer these show any data race.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "screen/core.h"
#include "screen/headless.h"
#include "screen/screen.h"

TEST(Threads, KeysFromAnotherThreadArriveInOrderAndNoneTwice) {
    headless::reset();
    constexpr int PRESSES = 5000;
    std::atomic<bool> done{false};
    std::thread window([&] {
        for (int i = 0; i < PRESSES; ++i) {
            screen::press_key(std::to_string(i));
            if (i % 7 == 0) {
                std::this_thread::yield();
            }
        }
        done = true;
    });
    int last = -1, received = 0;
    for (;;) {
        const std::string key = screen::wait_key(std::chrono::milliseconds(10));
        if (key.empty()) {
            if (done) {
                break;
            }
            continue;
        }
        const int n = std::stoi(key);
        ASSERT_GT(n, last);  // first in, first out; a lost press leaves a gap
        last = n;
        ++received;
    }
    window.join();
    EXPECT_GT(received, 0);
    EXPECT_LE(received, PRESSES);
    EXPECT_EQ(screen::take_key(), "");
}

TEST(Threads, PictureCanBeReadWhileItIsDrawn) {
    headless::reset();
    open_screen();
    std::atomic<bool> done{false};
    std::thread display([&] {
        static std::array<std::uint8_t, screen::WIDTH * screen::HEIGHT> frame;
        int frames = 0;
        while (!done || screen::take_changed()) {
            screen::take_changed();
            screen::read_picture(frame);
            for (const std::uint8_t p : frame) {
                ASSERT_LT(p, 16);
            }
            ++frames;
        }
        EXPECT_GT(frames, 0);
    });
    for (int i = 0; i < 200; ++i) {
        fill_box(0, 0, 639, 479, i % 16);
        set_text_position(2, 1);
        print_line("drawn while shown");
    }
    done = true;
    display.join();
    screen::take_changed();
    std::array<std::uint8_t, screen::WIDTH * screen::HEIGHT> last{};
    screen::read_picture(last);
    EXPECT_EQ(last[0], 199 % 16);
}

// The display thread sleeps until told that a picture has begun to change, and
// is told once for each picture it takes, however much is drawn in between.
TEST(Threads, DisplayIsToldOnceForEachPictureItTakes) {
    headless::reset();
    open_screen();
    screen::take_changed();
    static std::atomic<int> told{0};
    told = 0;
    screen::set_change_listener([] { told.fetch_add(1, std::memory_order_relaxed); });

    fill_box(0, 0, 639, 479, 3);
    print_line("many drawings, one picture");
    plot_point(5, 5, 9);
    EXPECT_EQ(told, 1);
    set_text_position(4, 4);  // moves the cursor, draws nothing
    EXPECT_TRUE(screen::take_changed());
    EXPECT_FALSE(screen::picture_changed());
    EXPECT_EQ(told, 1);
    draw_line(0, 0, 10, 10, 4);
    EXPECT_EQ(told, 2);
    EXPECT_TRUE(screen::picture_changed());

    // The same with the display thread taking pictures while they are drawn:
    // every picture taken was told, and at most the last is told and not yet taken.
    screen::take_changed();
    told = 0;
    std::atomic<bool> done{false};
    std::atomic<int> taken{0};
    std::thread display([&] {
        while (!done) {
            if (screen::take_changed()) {
                ++taken;
            }
        }
    });
    for (int i = 0; i < 2000 || taken < 100; ++i) {
        fill_box(i % 640, 0, i % 640, 479, i % 16);
    }
    done = true;
    display.join();
    const int still_changed = screen::picture_changed() ? 1 : 0;
    EXPECT_EQ(told, taken + still_changed);
    screen::set_change_listener(nullptr);
}
