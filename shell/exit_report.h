// Text for the user's terminal when the program ends early (the usage text, the overlay error):
// written once the platform has given the terminal back, so that no screen of the program hides it.
#pragma once

#include <string>

namespace shell {

enum class ExitStream { output, errors };

// Queues the text (UTF-8) for the given stream; it is written as the program exits.
void reportAtExit(ExitStream stream, std::string text);

}  // namespace shell
