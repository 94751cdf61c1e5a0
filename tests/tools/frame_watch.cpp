// Watches the screen from before the program starts until it shows a settled
// picture, and sorts every frame it grabs into three kinds:
//
//   blank      nothing drawn yet: every pixel black, or every pixel as it was
//              when the watch began (a desktop the window manager drew)
//   stretched  the whole picture stretched nearest-neighbour over the area,
//              every pixel outside it blank (pixels whose centre lies on a
//              texel border are not compared)
//   wrong      anything else: a cut, mis-scaled, partial or foreign frame, the
//              picture at 1:1, or a colour showing through the window
//
//   frame_watch <picture file> <timeout ms> [<area>] [--inside] [<wrong frame file>.ppm]
//
// The area is where the picture is to stand: the whole screen by default,
// <width>x<height> for the top-left corner of that size, <width>x<height>+<x>+<y>
// for one placed anywhere. With --inside only the pixels of the area are
// compared, for a window set in a window manager's frame: a frame is blank
// when the area is, stretched when the area holds the stretched picture.
//
// The picture file holds 480 rows of 640 hex digits (palette indices), as
// screen_dump prints. The tool prints "ready" once it has grabbed the screen
// and can watch, then runs until the stretched picture has stood unchanged for
// half a second or the timeout passes. It prints one line of counts, each
// counting runs of identical grabs (a frame shown for a while counts once):
//
//   blank 1 stretched 1 wrong 0 grabs 95 stretched_ms 182
//
// stretched_ms is the time from "ready" to the first stretched grab, -1 if
// none came. With a file name ending in .ppm, the first wrong frame is
// written there as a binary PPM. Exit status 0 when the watch ended on a
// settled stretched picture, 1 otherwise.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "screen/core.h"

namespace {

using screen::HEIGHT;
using screen::WIDTH;
constexpr auto SETTLED = std::chrono::milliseconds(500);

enum class Kind { blank, stretched, wrong };
constexpr int KINDS = 3;
constexpr const char* KIND_NAMES[KINDS] = {"blank", "stretched", "wrong"};

// A rectangle of the screen.
struct Area {
    int x, y, width, height;
    bool holds(int px, int py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
};

using Clock = std::chrono::steady_clock;

std::vector<std::uint32_t> read_picture(const char* path) {
    std::ifstream in(path);
    std::vector<std::uint32_t> rgb;
    std::string row;
    while (std::getline(in, row) && rgb.size() < std::size_t{WIDTH} * HEIGHT) {
        if (row.size() < WIDTH) {
            break;
        }
        for (int x = 0; x < WIDTH; ++x) {
            const std::uint8_t* colour = screen::PALETTE[std::stoi(row.substr(x, 1), nullptr, 16)];
            rgb.push_back(std::uint32_t{colour[0]} << 16 | std::uint32_t{colour[1]} << 8 |
                          colour[2]);
        }
    }
    if (rgb.size() != std::size_t{WIDTH} * HEIGHT) {
        std::fprintf(stderr, "frame_watch: %s does not hold 480 rows of 640 hex digits\n", path);
        std::exit(2);
    }
    return rgb;
}

// Texel of each screen column (or row) under a nearest-neighbour stretch of
// `texels` over `pixels`, -1 where the pixel's centre lies exactly on a texel
// border: (p + 1/2) * texels / pixels is a whole number there, and which
// neighbour a rasteriser picks is its own affair.
std::vector<int> texel_of(int pixels, int texels) {
    std::vector<int> out(pixels);
    for (int p = 0; p < pixels; ++p) {
        const long long scaled = (2LL * p + 1) * texels;  // twice the centre, in texels
        out[p] = scaled % (2LL * pixels) == 0 ? -1 : static_cast<int>(scaled / (2LL * pixels));
    }
    return out;
}

// A channel of `bits` bits widened to 8, its top bits repeated below it.
std::uint32_t widen(std::uint32_t value, int bits) {
    return bits >= 8 ? value >> (bits - 8) : (value << (8 - bits)) | (value >> (2 * bits - 8));
}

bool g_x_error = false;
int on_x_error(Display*, XErrorEvent*) {
    g_x_error = true;
    return 0;
}

class RootGrabber {
  public:
    explicit RootGrabber(Display* dpy) : dpy_(dpy), root_(DefaultRootWindow(dpy)) {
        XWindowAttributes attributes;
        XGetWindowAttributes(dpy, root_, &attributes);
        width_ = attributes.width;
        height_ = attributes.height;
        // Shared memory makes a grab of the whole screen a few milliseconds;
        // where the server cannot share it, every grab goes over the wire.
        if (XShmQueryExtension(dpy)) {
            image_ = XShmCreateImage(dpy, attributes.visual, attributes.depth, ZPixmap, nullptr,
                                     &shm_, width_, height_);
            shm_.shmid =
                shmget(IPC_PRIVATE, image_->bytes_per_line * image_->height, IPC_CREAT | 0600);
            void* memory = shm_.shmid < 0 ? nullptr : shmat(shm_.shmid, nullptr, 0);
            bool attached = false;
            if (memory != nullptr && memory != reinterpret_cast<void*>(-1)) {
                shm_.shmaddr = image_->data = static_cast<char*>(memory);
                shm_.readOnly = False;
                g_x_error = false;
                XErrorHandler before = XSetErrorHandler(on_x_error);
                XShmAttach(dpy, &shm_);
                XSync(dpy, False);
                XSetErrorHandler(before);
                attached = !g_x_error;
                if (!attached) {
                    shmdt(memory);
                }
            }
            if (shm_.shmid >= 0) {
                shmctl(shm_.shmid, IPC_RMID, nullptr);  // freed once both sides detach
            }
            if (!attached) {
                image_->data = nullptr;
                XDestroyImage(image_);
                image_ = nullptr;
            }
        }
    }

    ~RootGrabber() {
        if (image_ != nullptr) {
            XShmDetach(dpy_, &shm_);
            XDestroyImage(image_);
            shmdt(shm_.shmaddr);
        }
    }
    RootGrabber(const RootGrabber&) = delete;
    RootGrabber& operator=(const RootGrabber&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

    // Grabs the whole root window; the pixels as 0xRRGGBB, row by row.
    const std::vector<std::uint32_t>& grab() {
        XImage* image = image_;
        if (image_ != nullptr) {
            XShmGetImage(dpy_, root_, image_, 0, 0, AllPlanes);
        } else {
            image = XGetImage(dpy_, root_, 0, 0, width_, height_, AllPlanes, ZPixmap);
        }
        pixels_.resize(std::size_t(width_) * height_);
        // The common 24-bit screen is read straight; any other through Xlib.
        const bool direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst &&
                            image->red_mask == 0xff0000 && image->green_mask == 0xff00 &&
                            image->blue_mask == 0xff;
        for (int y = 0; y < height_; ++y) {
            std::uint32_t* out = &pixels_[std::size_t(y) * width_];
            if (direct) {
                std::memcpy(out, image->data + std::size_t(y) * image->bytes_per_line,
                            std::size_t(width_) * 4);
                for (int x = 0; x < width_; ++x) {
                    out[x] &= 0xffffff;
                }
                continue;
            }
            for (int x = 0; x < width_; ++x) {
                out[x] = rgb(image, XGetPixel(image, x, y));
            }
        }
        if (image != image_) {
            XDestroyImage(image);
        }
        return pixels_;
    }

  private:
    // 0xRRGGBB of a pixel value under the image's masks.
    static std::uint32_t rgb(const XImage* image, unsigned long pixel) {
        std::uint32_t out = 0;
        for (const unsigned long mask : {image->red_mask, image->green_mask, image->blue_mask}) {
            const unsigned long value = (pixel & mask) >> __builtin_ctzl(mask);
            out = out << 8 | widen(static_cast<std::uint32_t>(value), __builtin_popcountl(mask));
        }
        return out;
    }

    Display* dpy_;
    Window root_;
    int width_ = 0, height_ = 0;
    XImage* image_ = nullptr;
    XShmSegmentInfo shm_{};
    std::vector<std::uint32_t> pixels_;
};

// A palette colour as a screen with these channel masks shows it.
std::uint32_t shown(std::uint32_t rgb, const Visual* visual) {
    std::uint32_t out = 0;
    int shift = 16;
    for (const unsigned long mask : {visual->red_mask, visual->green_mask, visual->blue_mask}) {
        const int bits = __builtin_popcountl(mask);
        out = out << 8 | widen((rgb >> shift & 0xff) >> (8 - bits), bits);
        shift -= 8;
    }
    return out;
}

// Sorts the frames of a screen `width` by `height` on which the picture is
// to stand stretched over `area`; with `inside_only`, pixels outside the area
// are not looked at.
class Sorter {
  public:
    Sorter(std::vector<std::uint32_t> picture, int width, int height, Area area, bool inside_only,
           const Visual* visual)
        : picture_(std::move(picture)),
          width_(width),
          height_(height),
          area_(area),
          inside_only_(inside_only),
          columns_(texel_of(area.width, WIDTH)),
          rows_(texel_of(area.height, HEIGHT)) {
        for (std::uint32_t& p : picture_) {
            p = shown(p, visual);
        }
    }

    // The screen as it was before the program started.
    void set_initial(const std::vector<std::uint32_t>& frame) { initial_ = frame; }

    Kind sort(const std::vector<std::uint32_t>& frame) const {
        const Area screen{0, 0, width_, height_};
        if (blank(frame, inside_only_ ? area_ : screen, Area{0, 0, 0, 0})) {
            return Kind::blank;
        }
        if (stretched(frame) && (inside_only_ || blank(frame, screen, area_))) {
            return Kind::stretched;
        }
        return Kind::wrong;
    }

  private:
    // Every pixel of `within` but those of `hole` black, or every one of them
    // as it was before the program started.
    bool blank(const std::vector<std::uint32_t>& frame, Area within, Area hole) const {
        bool black = true, initial = true;
        for (int y = within.y; y < within.y + within.height && (black || initial); ++y) {
            for (int x = within.x; x < within.x + within.width; ++x) {
                if (hole.holds(x, y)) {
                    continue;
                }
                const std::size_t i = std::size_t(y) * width_ + x;
                black = black && frame[i] == 0;
                initial = initial && frame[i] == initial_[i];
            }
        }
        return black || initial;
    }

    // The area holds the picture stretched over it.
    bool stretched(const std::vector<std::uint32_t>& frame) const {
        for (int y = 0; y < area_.height; ++y) {
            if (rows_[y] < 0) {
                continue;
            }
            const std::uint32_t* want = &picture_[std::size_t(rows_[y]) * WIDTH];
            const std::uint32_t* got = &frame[std::size_t(area_.y + y) * width_ + area_.x];
            for (int x = 0; x < area_.width; ++x) {
                if (columns_[x] >= 0 && got[x] != want[columns_[x]]) {
                    return false;
                }
            }
        }
        return true;
    }

    std::vector<std::uint32_t> picture_, initial_;
    int width_, height_;
    Area area_;
    bool inside_only_;
    std::vector<int> columns_, rows_;
};

// `text` as <width>x<height> or <width>x<height>+<x>+<y>, an area that lies
// whole on a screen `width` by `height`.
bool read_area(const std::string& text, int width, int height, Area& area) {
    Area read{0, 0, 0, 0};
    int end = 0;
    if (std::sscanf(text.c_str(), "%dx%d%n+%d+%d%n", &read.width, &read.height, &end, &read.x,
                    &read.y, &end) < 2 ||
        std::size_t(end) != text.size()) {
        return false;
    }
    if (read.width <= 0 || read.height <= 0 || read.x < 0 || read.y < 0 ||
        read.x + read.width > width || read.y + read.height > height) {
        return false;
    }
    area = read;
    return true;
}

void write_ppm(const char* path, const std::vector<std::uint32_t>& frame, int width, int height) {
    std::FILE* out = std::fopen(path, "wb");
    if (out == nullptr) {
        return;
    }
    std::fprintf(out, "P6\n%d %d\n255\n", width, height);
    for (const std::uint32_t p : frame) {
        const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16),
                                      static_cast<unsigned char>(p >> 8),
                                      static_cast<unsigned char>(p)};
        std::fwrite(rgb, 1, 3, out);
    }
    std::fclose(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: frame_watch <picture file> <timeout ms> "
                     "[<width>x<height>[+<x>+<y>]] [--inside] [<wrong frame>.ppm]\n");
        return 2;
    }
    Display* dpy = XOpenDisplay(nullptr);
    if (dpy == nullptr) {
        std::fprintf(stderr, "frame_watch: cannot open the display\n");
        return 2;
    }
    const auto timeout = std::chrono::milliseconds(std::atoi(argv[2]));
    // The grabber lets go of its shared memory before the display closes.
    auto screen = std::make_unique<RootGrabber>(dpy);
    Area area{0, 0, screen->width(), screen->height()};
    bool inside_only = false;
    const char* wrong_path = nullptr;
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.size() > 4 && arg.substr(arg.size() - 4) == ".ppm") {
            wrong_path = argv[i];
        } else if (arg == "--inside") {
            inside_only = true;
        } else if (!read_area(arg, screen->width(), screen->height(), area)) {
            std::fprintf(stderr, "frame_watch: not an area of the screen: %s\n", argv[i]);
            return 2;
        }
    }
    Sorter sorter(read_picture(argv[1]), screen->width(), screen->height(), area, inside_only,
                  DefaultVisual(dpy, DefaultScreen(dpy)));

    sorter.set_initial(screen->grab());
    std::printf("ready\n");
    std::fflush(stdout);
    const auto start = Clock::now();

    int counts[KINDS] = {};
    int grabs = 0;
    long long stretched_ms = -1;
    bool wrote_wrong = false;
    std::vector<std::uint32_t> last;
    Kind kind = Kind::blank;
    auto since = start;
    for (;;) {
        const std::vector<std::uint32_t>& frame = screen->grab();
        const auto now = Clock::now();
        ++grabs;
        if (frame != last) {
            last = frame;
            since = now;
            kind = sorter.sort(frame);
            ++counts[static_cast<int>(kind)];
            if (kind == Kind::stretched && stretched_ms < 0) {
                stretched_ms =
                    std::chrono::duration_cast<std::chrono::milliseconds>(now - start).count();
            }
            if (kind == Kind::wrong && !wrote_wrong && wrong_path != nullptr) {
                write_ppm(wrong_path, frame, screen->width(), screen->height());
                wrote_wrong = true;
            }
        }
        if ((kind == Kind::stretched && now - since >= SETTLED) || now - start >= timeout) {
            break;
        }
    }
    for (int k = 0; k < KINDS; ++k) {
        std::printf("%s %d ", KIND_NAMES[k], counts[k]);
    }
    std::printf("grabs %d stretched_ms %lld\n", grabs, stretched_ms);
    std::fflush(stdout);
    screen.reset();
    XCloseDisplay(dpy);
    return kind == Kind::stretched ? 0 : 1;
}
