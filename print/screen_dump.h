// The graphic screen dump: whatever the graphics screen shows goes to the configured printer, in
// the raster commands of its family, or to a picture file.
#pragma once

namespace print {

// Dumps the graphics screen, which the caller makes sure is showing: to dumpNNN.pcx (and .png)
// with the next free number while dumpToFile or dumpToPdf is on, else to the printer once it is
// ready; a print that did not all arrive is reported at its end. The screen is unchanged
// afterwards; dumpBusy is set while the dump runs.
void printScreen();

}  // namespace print
