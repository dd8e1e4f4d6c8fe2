// The screen that showed when the loop handed a command to the extended commands, kept so that it
// can be brought back as it was.
#pragma once

namespace shell {

void keepScreen();
// Back to the kept screen: the text screen with its cells and cursor, or the graphics screen with
// its pixels.
void restoreKeptScreen();

}  // namespace shell
