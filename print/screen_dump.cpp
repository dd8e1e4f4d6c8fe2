#include "print/screen_dump.h"

#include "chartdata/settings.h"
#include "print/dump_paths.h"
#include "print/dump_screen.h"
#include "print/pcx_file.h"
#include "print/printer_output.h"
#include "print/printer_state.h"

namespace print {

namespace {

void dumpToPrinter() {
    const PrinterState& state = printerState();
    const chartdata::Settings& settings = chartdata::settings();
    switch (state.printerFamily) {
    case family::ibm24:
    case family::epson24: dumpTwentyFourPin(); return;
    case family::pagePrinter:
        // Colour printing is tested first, whatever rotatePrint says. Grey needs a turned print
        // with noColour off; an upright one in grey mode falls through to dumpPageHalf.
        if (state.colourMode == colour::colourPrinting)
            dumpDeskJetColour();
        else if (state.colourMode == colour::greyDither && settings.rotatePrint && !settings.noColour)
            dumpPageGrey();
        else if (!settings.rotatePrint)
            dumpPageHalf();
        else
            dumpPageTurned();
        // A dump that used the lower half of the sheet sends it out.
        if (printerState().ejectPage) {
            sendToPrinter("\f");
            printerState().ejectPage = false;
        }
        return;
    default: settings.rotatePrint ? dumpNinePinTurned() : dumpNinePinUpright();
    }
}

}  // namespace

void printScreen() {
    PrinterState& state = printerState();
    // While the chart screens print to a PDF, the other screens' dumps go to picture files, not
    // to the printer the user turned away from.
    if (state.dumpToFile || state.dumpToPdf) {
        const int number = nextDumpNumber(state.dumpCounter);
        state.dumpCounter = std::int16_t(number);
        if (!dumpToPcx(dumpFileName(number, ".pcx"))) --state.dumpCounter;
        return;
    }
    if (!printerReady()) return;
    const bool wasBusy = state.dumpBusy;
    state.dumpBusy = true;
    dumpToPrinter();
    finishPrinting();
    state.dumpBusy = wasBusy;
}

}  // namespace print
