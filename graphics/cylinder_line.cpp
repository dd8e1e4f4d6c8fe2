/*
 * Draws a line on a wrapping surface by unrolling it past the right edge and cutting it there. The
 * surface limits live in the shared layer, so setCylinder must come before cylinderLine, and
 * traceCylinder after setCylinder if steps are to be shown.
 */
#include "graphics/cylinder_line.h"

#include "chartdata/number_texts.h"
#include "graphics/drawing.h"
#include "graphics/graphics_layer.h"
#include "platform/platform.h"

#include <cmath>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace graphics {

namespace {

void showStep(std::string_view title, std::initializer_list<double> values) {
    if (!layer().cylinderTrace) return;
    auto& console = platform::host().console();
    console.write(title);
    for (double v : values) console.write(chartdata::realText(v, 10, 3));
    console.writeLine();
}

}  // namespace

void setCylinder(double xmin, double xmax, double threshold, double p, double q) {
    Layer& l = layer();
    if (xmin > xmax) std::swap(xmin, xmax);
    l.cylinderMin = xmin, l.cylinderMax = xmax;
    l.cylinderThreshold = std::fabs(threshold);
    l.cylinderP = p, l.cylinderQ = q;
    l.cylinderTrace = false;
}

void traceCylinder(bool on) { layer().cylinderTrace = on; }

void cylinderLine(double x0, double y0, double x1, double y1, int colour, LineWeight weight) {
    const Layer& l = layer();
    const double period = l.cylinderMax - l.cylinderMin, threshold = l.cylinderThreshold;
    if (l.cylinderTrace) enterText();
    showStep("Cilindro ", {l.cylinderMin, l.cylinderMax, threshold});
    showStep("Antes    ", {x0, y0, x1, y1});
    bool wraps = false;
    // On -180 to 180 with threshold 180, a line from 170 to -170 becomes 170 to 190.
    if (x1 - x0 < -threshold) {
        x1 += period;
        wraps = true;
    }
    // The opposite case, -170 to 170, swaps the ends and also gives 170 to 190, so the cut below
    // needs to handle only the right edge.
    if (x1 - x0 > threshold) {
        wraps = true;
        const double startX = x1, startY = y1;
        x1 = x0 + period, y1 = y0;
        x0 = startX, y0 = startY;
    }
    showStep("Despues  ", {x0, y0, x1, y1});
    struct Piece {
        double x0, y0, x1, y1;
    };
    Piece pieces[2] = {{x0, y0, x1, y1}, {}};
    int count = 1;
    // Here t = (180 - 170) / 20 = 0.5, giving pieces 170 to 180 and -180 to -170. Ends that
    // coincide after unrolling would divide by zero and are drawn as one piece.
    if (x0 != x1 && wraps) {
        const double t = (l.cylinderMax - x0) / (x1 - x0);
        const double yc = y0 + (y1 - y0) * t;
        showStep("Corte    ", {t, yc});
        pieces[0] = {x0, y0, l.cylinderMax, yc};
        pieces[1] = {l.cylinderMin, yc, x1 - period, y1};
        count = 2;
    }
    // The trace switched to the text screen, so graphics must be back before the pieces are drawn.
    if (l.cylinderTrace) {
        waitForSpace();
        enterGraphics();
    }
    for (int k = 0; k < count; ++k) 
        drawLine(pieces[k].x0, pieces[k].y0, pieces[k].x1, pieces[k].y1, colour, weight);
}

}  // namespace graphics
