// The floor the window figures are measured against: the least a freeglut
// program does to show one 640x480 picture stretched over the whole screen.
// One texture, nearest filtering, full screen from the start, drawn when the
// window system asks (expose, resize) and never otherwise; no picture of its
// own to keep, no keys, no clipboard, no second thread. The texture is all
// palette yellow, so the benchmark sees its first picture where it looks for
// the program's.
#include <GL/freeglut.h>

#include <array>
#include <cstdint>

namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 480;
std::array<std::uint8_t, WIDTH * HEIGHT * 3> g_rgb;

void on_display() {
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 1);
    glVertex2f(-1, -1);
    glTexCoord2f(1, 1);
    glVertex2f(1, -1);
    glTexCoord2f(1, 0);
    glVertex2f(1, 1);
    glTexCoord2f(0, 0);
    glVertex2f(-1, 1);
    glEnd();
    glutSwapBuffers();
}

void on_reshape(int width, int height) { glViewport(0, 0, width, height); }

}  // namespace

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    glutInitWindowSize(WIDTH, HEIGHT);
    glutInitWindowPosition(0, 0);
    glutCreateWindow("bare window");
    glutFullScreen();
    for (std::size_t i = 0; i < g_rgb.size(); i += 3) {
        g_rgb[i] = 255;
        g_rgb[i + 1] = 255;
        g_rgb[i + 2] = 85;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, WIDTH, HEIGHT, 0, GL_RGB, GL_UNSIGNED_BYTE,
                 g_rgb.data());
    glutDisplayFunc(on_display);
    glutReshapeFunc(on_reshape);
    glutMainLoop();
    return 0;
}
