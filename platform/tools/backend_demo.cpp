// Shows a known screen on the backend the environment chooses and reports the keys it receives,
// so that a test (or a person trying a backend) can compare what the real window or terminal
// shows with what the program drew.
//
//   backend_demo text                 the text screen; each key is listed on the screen
//   backend_demo graphics DIRECTORY   a picture on the graphics screen, its framebuffer written
//                                     to DIRECTORY/frame.png; "ready" and each key on stdout
// Esc ends either with exit code 0.

#include "platform/codepage.h"
#include "platform/platform.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

using platform::Platform;

void drawTextScreen(Platform& p) {
    auto& console = p.console();
    console.textBackground(1);
    console.textColor(14);
    console.clrScr();
    console.writeLine(platform::cp437("Orrery backend demo"));
    console.textColor(15);
    console.textBackground(4);
    console.writeLine(platform::cp437("Año ñandú: áéíóú ░▒▓█ ╔═╗ ±°"));
    console.normalVideo();
    console.writeLine(platform::cp437("Press keys; Esc ends."));
}

void drawPicture(Platform& p) {
    auto& graph = p.graph();
    int driver = platform::driver::detect, mode = 0;
    graph.initGraph(driver, mode, "");
    if (graph.graphResult() != platform::grapherror::ok) {
        std::fprintf(stderr, "no graphics screen\n");
        platform::terminate(1);
    }
    const int width = graph.getMaxX() + 1;
    for (int colour = 0; colour < 16; ++colour) {
        graph.setFillStyle(platform::fillstyle::solid, colour);
        graph.bar(colour * width / 16, 0, (colour + 1) * width / 16 - 1, 40);
    }
    graph.setColor(14);
    graph.circle(width / 2, 240, 150);
    graph.setColor(10);
    graph.line(0, 479, width - 1, 60);
    graph.setFillStyle(platform::fillstyle::hatch, 12);
    graph.fillEllipse(160, 300, 60, 40);
    graph.setColor(15);
    graph.outTextXY(250, 100, platform::cp437("ORRERY ñ"));
}

// Key codes as the program reads them: "13", or "0 59" for an extended key.
std::string nextKeyText(Platform& p, bool& escape) {
    const int k = p.keyboard().readKey();
    escape = k == 27;
    if (k != 0) return std::to_string(k);
    return "0 " + std::to_string(p.keyboard().readKey());
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view what = argc > 1 ? argv[1] : "text";
    if ((what != "text" && what != "graphics") || (what == "graphics" && argc < 3)) {
        std::fprintf(stderr, "usage: backend_demo text | backend_demo graphics DIRECTORY\n");
        return 1;
    }
    auto owned = platform::createFromEnvironment();
    Platform& p = *owned;
    platform::install(&p);
    drawTextScreen(p);
    if (what == "graphics") {
        drawPicture(p);
        platform::writeSnapshot(platform::Screens{&p.console(), &p.graph()}, argv[2], "frame");
        std::printf("ready\n");
        std::fflush(stdout);
    }
    for (bool escape = false; !escape;) {
        const std::string text = nextKeyText(p, escape);
        if (what == "graphics") {
            std::printf("key %s\n", text.c_str());
            std::fflush(stdout);
        } else {
            p.console().writeLine("key " + text);
        }
    }
    platform::terminate(0);
}
