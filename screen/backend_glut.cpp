// The window backend: freeglut owns the process's main thread and shows the
// picture; the program's procedures run on a thread of their own and reach the
// window only through flags this file hands across.
//
// The picture is a 640x480 texture, nearest filtering and no mipmaps (averaged
// texels would show colours outside the palette), stretched over the whole
// window. It is uploaded only when something was drawn since the last frame,
// checked about 30 times a second, so an idle program costs next to nothing.
#include <GL/glew.h>
// glew.h must come before the GL headers freeglut pulls in.
#include <GL/freeglut.h>
#include <GL/glu.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <thread>

#include "screen/clipboard_x11.h"
#include "screen/core.h"
#include "screen/screen.h"

namespace {

constexpr int FRAME_MS = 33;

// Requests from the procedures' thread, carried out on the freeglut thread.
std::mutex g_mutex;
std::condition_variable g_window_ready;
bool g_window_exists = false;
std::string g_title;
bool g_title_pending = false;
bool g_full_screen_pending = false;

// Freeglut thread only.
void (*g_program)() = nullptr;
GLuint g_texture = 0;
std::array<std::uint8_t, screen::WIDTH * screen::HEIGHT> g_indices;
std::array<std::uint8_t, screen::WIDTH * screen::HEIGHT * 3> g_rgb;

// The local time of day is read once; a monotonic clock carries it on, so the
// clock never jumps when the wall clock is set.
struct DayClock {
    long long start_ms;
    std::chrono::steady_clock::time_point start;
};
const DayClock& day_clock() {
    static const DayClock clock = [] {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        tm local{};
        localtime_r(&now.tv_sec, &local);
        const long long ms = ((local.tm_hour * 60LL + local.tm_min) * 60 + local.tm_sec) * 1000 +
                             now.tv_nsec / 1000000;
        return DayClock{ms, std::chrono::steady_clock::now()};
    }();
    return clock;
}

[[noreturn]] void end_process(int status) {
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(status);
}

void upload_picture() {
    screen::read_picture(g_indices);
    for (std::size_t i = 0; i < g_indices.size(); ++i) {
        const std::uint8_t* rgb = screen::PALETTE[g_indices[i] & 15];
        g_rgb[i * 3] = rgb[0];
        g_rgb[i * 3 + 1] = rgb[1];
        g_rgb[i * 3 + 2] = rgb[2];
    }
    glBindTexture(GL_TEXTURE_2D, g_texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, screen::WIDTH, screen::HEIGHT, GL_RGB, GL_UNSIGNED_BYTE,
                    g_rgb.data());
}

void on_display() {
    glClear(GL_COLOR_BUFFER_BIT);
    glBindTexture(GL_TEXTURE_2D, g_texture);
    glEnable(GL_TEXTURE_2D);
    // Row 0 of the picture is its top: texture row 0 goes to the window's top.
    glBegin(GL_QUADS);
    glTexCoord2f(0, 1);
    glVertex2f(0, 0);
    glTexCoord2f(1, 1);
    glVertex2f(1, 0);
    glTexCoord2f(1, 0);
    glVertex2f(1, 1);
    glTexCoord2f(0, 0);
    glVertex2f(0, 1);
    glEnd();
    glutSwapBuffers();
}

void on_reshape(int width, int height) {
    glViewport(0, 0, width, height);
    glutPostRedisplay();
}

// Uploads and shows the picture if anything was drawn since it was last shown.
void show_if_changed(int) {
    if (screen::take_changed()) {
        upload_picture();
        glutPostRedisplay();
    }
}

void on_timer(int) {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (g_title_pending) {
            glutSetWindowTitle(g_title.c_str());
            g_title_pending = false;
        }
        if (g_full_screen_pending) {
            glutFullScreen();
            g_full_screen_pending = false;
        }
    }
    show_if_changed(0);
    glutTimerFunc(FRAME_MS, on_timer, 0);
}

// One extra look at the picture shortly after a key: the procedures answer a key
// within a millisecond or two, and the picture should follow within a frame
// rather than wait for the next regular check.
// At most one such look waits at a time, so a burst of keys queues no pile of timers.
constexpr int AFTER_KEY_MS = 4;
bool g_look_pending = false;

void look_after_key(int) {
    g_look_pending = false;
    show_if_changed(0);
}

void press(const std::string& key) {
    screen::press_key(key);
    if (!g_look_pending) {
        g_look_pending = true;
        glutTimerFunc(AFTER_KEY_MS, look_after_key, 0);
    }
}

void on_key(unsigned char key, int, int) { press(std::string(1, static_cast<char>(key))); }

// Keys without a character arrive as code 0 and their PC scan code; modifier
// keys alone add nothing.
void on_special(int key, int, int) {
    int scan = 0;
    switch (key) {
        case GLUT_KEY_F1: scan = 59; break;
        case GLUT_KEY_F2: scan = 60; break;
        case GLUT_KEY_F3: scan = 61; break;
        case GLUT_KEY_F4: scan = 62; break;
        case GLUT_KEY_F5: scan = 63; break;
        case GLUT_KEY_F6: scan = 64; break;
        case GLUT_KEY_F7: scan = 65; break;
        case GLUT_KEY_F8: scan = 66; break;
        case GLUT_KEY_F9: scan = 67; break;
        case GLUT_KEY_F10: scan = 68; break;
        case GLUT_KEY_F11: scan = 133; break;
        case GLUT_KEY_F12: scan = 134; break;
        case GLUT_KEY_HOME: scan = 71; break;
        case GLUT_KEY_UP: scan = 72; break;
        case GLUT_KEY_PAGE_UP: scan = 73; break;
        case GLUT_KEY_LEFT: scan = 75; break;
        case GLUT_KEY_RIGHT: scan = 77; break;
        case GLUT_KEY_END: scan = 79; break;
        case GLUT_KEY_DOWN: scan = 80; break;
        case GLUT_KEY_PAGE_DOWN: scan = 81; break;
        case GLUT_KEY_INSERT: scan = 82; break;
        default: return;
    }
    press(std::string{'\0', static_cast<char>(scan)});
}

void on_close() { end_process(0); }

// A lost X server connection ends the process rather than leaving it hung.
int on_io_error(Display*) { end_process(1); }

void create_window() {
    int argc = 1;
    char name[] = "kostrel";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    glutInitWindowSize(screen::WIDTH, screen::HEIGHT);
    // Without a window manager full screen would otherwise land at (1, 1).
    glutInitWindowPosition(0, 0);
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
    glutCreateWindow("");
    glewInit();

    glGenTextures(1, &g_texture);
    glBindTexture(GL_TEXTURE_2D, g_texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, screen::WIDTH, screen::HEIGHT, 0, GL_RGB, GL_UNSIGNED_BYTE,
                 nullptr);
    upload_picture();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, 1, 0, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 1);

    glutDisplayFunc(on_display);
    glutReshapeFunc(on_reshape);
    glutKeyboardFunc(on_key);
    glutSpecialFunc(on_special);
    glutCloseFunc(on_close);
    glutTimerFunc(FRAME_MS, on_timer, 0);
}

}  // namespace

void run_program(void (*program)()) {
    XSetIOErrorHandler(on_io_error);
    day_clock();
    g_program = program;
    create_window();
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_window_exists = true;
    }
    g_window_ready.notify_all();
    std::thread([] {
        g_program();
        end_process(0);
    }).detach();
    glutMainLoop();
    end_process(0);
}

std::string poll_key() {
    std::string key = screen::take_key();
    if (!key.empty()) {
        return key;
    }
    // The procedures poll without pause; a short wait here keeps that from
    // costing a whole core, and a key arriving ends it at once.
    return screen::wait_key(std::chrono::milliseconds(10));
}

double random_unit() { return screen::next_random(); }

double clock_seconds() {
    const DayClock& clock = day_clock();
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - clock.start);
    return screen::clock_from_ms((clock.start_ms + elapsed.count()) % 86400000LL);
}

void set_window_title(const std::string& title) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_title = title;
    g_title_pending = true;
}

void set_default_icon() {
    std::unique_lock<std::mutex> lock(g_mutex);
    while (!g_window_ready.wait_for(lock, std::chrono::milliseconds(100), [] { return g_window_exists; })) {
    }
}

void enter_full_screen() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_full_screen_pending = true;
}

void set_clipboard_text(const std::string& text) { screen::offer_clipboard(text); }

void end_program() {
    screen::show_end_prompt();
    screen::discard_keys();
    while (screen::wait_key(std::chrono::milliseconds(100)).empty()) {
    }
    end_process(0);
}
