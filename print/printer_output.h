// What the printing commands say to the printer and to the user: the readiness check with its
// question, the key prompt of the printing commands with the half-page and print-to-file
// questions, the end of a print job, and the control strings sent around a dump. All output goes
// to "LPT1", the platform's printer port, flushed byte by byte; a write that fails leaves the
// port faulted, and the job's end reports it.
#pragma once

#include <string_view>

namespace print {

// True when the printer reports ready (status 90h), or when the user answers "s" to the
// not-ready question; false when the user answers "n".
bool printerReady();

// Ends a print job begun with printerReady: the printer is closed (a printing command then does
// its work). When anything sent since did not reach the printer (a write fault, a command that
// failed or stopped reading), says so over the screen and waits for a key. True when all of the
// job was printed.
bool finishPrinting();

// Shows the prompt (code page 437) in a light bar near the top of the screen, with a short
// tone, and reads keys until one of keyList arrives; the screen is restored afterwards. Answers
// the key's 1-based position in keyList, or 0 for Esc; an empty keyList takes any key and answers
// 0. Works over the graphics screen and over the text screen.
int askKey(std::string_view prompt, std::string_view keyList);

// Which half of the sheet a page-printer dump goes to: 1 or 2, or up to 20 for the keys after
// them (the printer decides what a place beyond the sheet does); 0 when left with Esc.
int askHalf();

// Whether to write the dump to the named file (a code page 437 name).
bool askFile(std::string_view fileName);

// The dump's set-up string for the current rotatePrint; false when it could not be written.
bool sendInit();
// The printer back to its text defaults; errors are ignored.
void sendReset();
// As sendReset, answering whether the write succeeded.
bool sendResetChecked();
// The string that ends a turned 9-pin dump; errors are ignored.
void sendDumpEnd();

}  // namespace print
