// The resident's screens, keyboard, prompts and text pager, as the extended commands use them.
#include "shell/resident_interface.h"

#include "chartdata/settings.h"
#include "graphics/bitmap_glyphs.h"
#include "graphics/drawing.h"
#include "graphics/glyph_fonts.h"
#include "graphics/graphics_layer.h"
#include "platform/codepage.h"
#include "platform/platform.h"
#include "print/colour_sets.h"
#include "print/pager.h"
#include "print/printer_output.h"
#include "print/printer_state.h"
#include "shell/command_loop.h"
#include "shell/resident_parts.h"
#include "shell/screen_keeper.h"
#include "ui/console_io.h"
#include "ui/line_editor.h"
#include "ui/prompts.h"

#include <algorithm>

namespace shell {

// Forwards what the extended commands ask of the program to its ui, print, graphics, platform and
// shell functions, converting the few types that the two sides declare separately. The methods
// keep no state of their own: they work on the session, or on what the libraries hold, such as the
// cancelled flag of the prompts and the text of the pager. Both sides therefore see the same
// values. The assertion stops the build when the pager widths of the two sides come apart.
static_assert(extended::pagerLineWidth == print::pagerLineWidth);

int Resident::version() const { return extended::residentInterfaceVersion; }

std::string Resident::cp437(std::string_view utf8) const { return platform::cp437(utf8); }

// The qualified name is needed: inside the class a plain textMode finds this member, which takes
// no session.
void Resident::textMode() { shell::textMode(session_); }

void Resident::graphicsMode() { shell::graphicsMode(session_); }

bool Resident::textScreenShowing() const { return session_.loop.textScreen; }

// Depends on an earlier keepScreen, whose record in the session says which mode to go back to.
void Resident::restoreScreen() { restoreKeptScreen(session_); }

void Resident::showStatus(std::string_view cp437Text) { sayUntilNextCommand(session_, cp437Text); }

// An extended key takes two calls: the first returns 0 and the second its scan code.
std::uint8_t Resident::readKey() { return platform::host().keyboard().readKey(); }

bool Resident::keyPressed() { return platform::host().keyboard().keyPressed(); }

bool Resident::cancelled() const { return ui::promptState().cancelled; }

// Writes the flag that cancelled() reads and that the prompts share, so a caller can clear an old
// cancellation before it asks again.
void Resident::setCancelled(bool cancelled) { ui::promptState().cancelled = cancelled; }

void Resident::clearTextScreen() { platform::host().console().clrScr(); }

void Resident::writeText(int column, int row, std::string_view cp437Text, bool inverse) {
    platform::Console& console = platform::host().console();
    console.gotoXY(column, row);
    if (inverse) ui::inverseVideo();
    console.write(cp437Text);
    // Ends the inverse video here, so that later writes do not inherit it.
    if (inverse) ui::normalVideo();
}

// Each call starts with the cursor position at 0, and the final position is not handed back. The
// result is copied field by field because the two EditEnd types are distinct.
extended::EditEnd Resident::editLine(int column, int row, int fieldLength, std::string& text) {
    platform::host().console().gotoXY(column, row);
    int position = 0;
    ui::EditEnd end;
    ui::editLine(ui::LineField{fieldLength}, text, position, end);
    return {end.key, end.code, end.typed};
}

char Resident::optionMenu(int column, int row, int width, std::string_view title,
                          std::string_view options) {
    return ui::optionMenu(column, row, width, title, options);
}

double Resident::numericChooser(int column, int row, int width, std::string_view title,
                                double initial, double step, double largestStep,
                                double smallestStep, extended::ValueRange range) {
    return ui::numericChooser(column, row, width, title, initial, step, largestStep, smallestStep,
                              {range.least, range.most});
}

std::string Resident::colourSetMenu() const { return session_.printer.colourSetMenu; }

// Passing false applies the normal palette again, so a caller that showed the inks can return from
// them.
void Resident::showInks(bool inks) {
    if (inks)
        print::showInksOnPalette();
    else
        graphics::applyPalette();
}

void Resident::clearText() { print::clearText(); }

bool Resident::appendLine(std::string_view cp437Text) { return print::appendLine(cp437Text); }

void Resident::showText(std::string_view cp437Title) { print::showText(cp437Title); }

int Resident::maxPagerLines() const { return print::maxLines(); }

std::vector<std::string> Resident::helpPage(int page) const { return shell::helpPage(page); }

char Resident::listMenu(int column, int row, int width, std::string_view title,
                        const std::vector<std::string>& entries) {
    return ui::listMenu(column, row, width, title, entries);
}

std::string Resident::askText(int column, int row, std::string_view prompt,
                              std::string_view initial) {
    return ui::askText(column, row, prompt, initial);
}

std::string Resident::choosePoint(int column, int row, std::string_view title,
                                  std::string_view initial, std::string_view morePoints) {
    return ui::choosePoint(column, row, title, initial, morePoints);
}

double Resident::askAngle(int column, int row, std::string_view prompt) {
    return ui::askAngle(column, row, prompt);
}

extended::GraphicsScreen Resident::graphicsScreen() const {
    return {graphics::screen().lowRes, graphics::screen().mono};
}

void Resident::clearGraphics() { graphics::clearGraphics(); }

void Resident::drawLine(double x0, double y0, double x1, double y1, int colour) {
    graphics::drawLine(x0, y0, x1, y1, colour);
}

void Resident::drawText(double x, double y, std::string_view cp437Text, int colour) {
    // The text call takes no colour, so it has to be set beforehand.
    graphics::setDrawColour(colour);
    graphics::drawText(cp437Text, x, y);
}

// Glyph numbers of the table set run 13 above the body numbers: body 0 draws glyph 13 and body 11
// draws glyph 24.
void Resident::drawPointGlyph(int body, double x, double y, int colour) {
    graphics::setDrawColour(colour);
    graphics::drawGlyph(graphics::layer().tableGlyphSet, x, y, body + 13);
}

// A record is one byte of width, one of height, then the bitmap's bits.
void Resident::drawGlyphRecord(double x, double y, std::span<const std::uint8_t> record,
                               int colour) {
    graphics::BitmapGlyph glyph;
    // A record of another length draws nothing. The test comes before the first byte is read, so
    // an empty or short record is not read past its end.
    if (record.size() != graphics::bitmapRecordSize) return;
    glyph.width = record[0];
    glyph.height = record[1];
    std::copy(record.begin() + 2, record.end(), glyph.bits.begin());
    graphics::drawBitmap(x, y, glyph, colour);
}

// Bodies 11 and 12 share the angle colour, and the others index planetColour by their own number,
// so body 3 takes entry 3. The index is checked: -1 becomes a huge unsigned number, which at()
// refuses with an exception.
int Resident::pointColour(int body) const {
    const chartdata::Settings& s = session_.settings;
    return body >= 11 && body <= 12 ? s.angleColour
                                    : s.planetColour.at(static_cast<std::size_t>(body));
}

int Resident::inkColour() const { return graphics::layer().slots.ink; }

std::string Resident::chooseSeveral(int column, int row, int width, std::string_view title,
                                    std::string_view options, std::string_view preselected) {
    return ui::chooseSeveral(column, row, width, title, options, preselected);
}

void Resident::printScreen() {
    // Prints only while graphics is showing; on the text screen the call does nothing.
    if (!session_.loop.textScreen) shell::printScreen();
}

void Resident::printText() { print::printText(); }

}  // namespace shell
