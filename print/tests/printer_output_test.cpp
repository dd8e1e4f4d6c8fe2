/*
 * Drives the printer prompts and the sending of control strings with scripted keys on a headless
 * platform, then reads back the screen, the snapshots and the file the printer writes to. Every
 * start of the platform points the printer at lpt1.prn again, so a test that wants another
 * destination sets it afterwards. A z at the end of a script marks what the prompts must leave
 * alone: reading it back shows that they took their own keys and no more.
 */
#include "print/printer_output.h"

#include "platform/codepage.h"
#include "print/printer_config.h"
#include "print_fixture.h"

#include <string>

namespace print {
namespace {

class PrinterOutput : public PrintFixture {
protected:
    // A destination that can never be opened for writing.
    void unplugPrinter() { platform_->printer().setDestination((directory_ / "no/such/dir/lpt1.prn").string()); }
    // On the text screen a {snap name} key leaves name.txt; on the graphics screen the picture is
    // name.png instead.
    std::string snapshot(const std::string& name) { return readFile(name + ".txt"); }
};

TEST_F(PrinterOutput, ReadyPrinterAsksNothing) {
    startPlatform("z");
    EXPECT_TRUE(printerReady());
    EXPECT_EQ(platform_->keyboard().readKey(), 'z');  // the script's key is still waiting
}

TEST_F(PrinterOutput, NotReadyPrinterAsksOnTheTextScreen) {
    struct Case {
        const char* keys;
        bool ready;
    };
    // Keys that are no answer are passed over, so x, q and F1 keep the question open; either case
    // of s and n counts, and Esc means no.
    const Case cases[] = {{"x{snap asked}s", true}, {"{F1}S", true}, {"n", false}, {"qN", false},
                          {"{Esc}", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // The order matters: starting the platform resets the destination and would plug the
        // printer in again.
        startPlatform(c.keys);
        unplugPrinter();
        platform_->console().write("listado");
        platform::TextScreen before = platform_->console().cells();
        EXPECT_EQ(printerReady(), c.ready);
        EXPECT_EQ(platform_->console().cells(), before);  // the prompt's row is restored
    }
    EXPECT_NE(snapshot("asked").find(" Impresora no preparada (s:seguir/n:cancelar)"),
              std::string::npos);
}

TEST_F(PrinterOutput, KeyPromptOnTheGraphicsScreenRestoresItsStrip) {
    startPlatform("{snap bar}{Right}j");
    platform::Graph& graph = platform_->graph();
    int driver = platform::driver::vga, mode = 2;
    graph.initGraph(driver, mode, "");
    ASSERT_TRUE(graph.showing());
    graph.setColor(3);
    // Without a drawing, a strip that was merely cleared would compare equal to one that was
    // restored.
    graph.line(0, 18, 639, 18);
    std::vector<std::uint8_t> before = graph.pixels();
    EXPECT_EQ(askHalf(), 20);  // the extended key's second code is not taken for a key
    EXPECT_EQ(graph.pixels(), before);
    EXPECT_EQ(graph.getColor(), 3);
    EXPECT_TRUE(std::filesystem::exists(directory_ / "bar.png"));
}

TEST_F(PrinterOutput, HalfAndFileQuestions) {
    // Esc leaves either question: no half, no file.
    startPlatform("1a{Esc}z");
    // Letters go on from a = 11, so the j of the graphics test gives 11 + 9 = 20.
    EXPECT_EQ(askHalf(), 1);
    EXPECT_EQ(askHalf(), 11);
    EXPECT_EQ(askHalf(), 0);
    EXPECT_EQ(platform_->keyboard().readKey(), 'z');
    // Three questions share this script: x is ignored and s accepts, n declines the second after
    // its snapshot, Esc the third.
    startPlatform("xs{snap file}n{Esc}");
    EXPECT_TRUE(askFile("dump001.pcx"));
    EXPECT_FALSE(askFile("dump001.pcx"));
    EXPECT_FALSE(askFile("dump001.pcx"));
    EXPECT_NE(snapshot("file").find(" Imprimir en Archivo <dump001.pcx> (s:Sí,n:Cancelar)"),
              std::string::npos);
}

TEST_F(PrinterOutput, APrintThatDidNotAllArriveIsReportedAndTheProgramGoesOn) {
    struct Case {
        std::string destination;
        const char* keys;
    };
    // The failures differ: a device that is always full, a command that fails, one that ends with
    // success after 1 of the 21 bytes, and a path that cannot be opened.
    const Case cases[] = {
        {"/dev/full", "{snap fault}x"},
        {"|false", "{snap fault}{F1}"},
        {"|head -c 1 >/dev/null", "{snap fault}x"},
        {(directory_ / "no/such/dir/lpt1.prn").string(), "s{snap fault}x"},  // "go on" when not ready
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destination);
        startPlatform(std::string(c.keys) + "z");
        platform_->printer().setDestination(c.destination);
        platform_->console().write("carta");
        const platform::TextScreen before = platform_->console().cells();
        // Only the last case asks here and uses up its s; the others leave the whole script to
        // finishPrinting.
        ASSERT_TRUE(printerReady());
        platform_->printer().write("Longitud  Pos. dom.\r\n");
        EXPECT_FALSE(finishPrinting());
        EXPECT_NE(snapshot("fault").find(" Error de impresora: la impresión no se completó (pulse una tecla)"),
                  std::string::npos);
        EXPECT_EQ(platform_->console().cells(), before);
        EXPECT_EQ(platform_->keyboard().readKey(), 'z');  // one key took the message away
        // All cases use the same snapshot name, so a stale file could let the next one pass
        // without a message.
        std::filesystem::remove(directory_ / "fault.txt");
    }
    // A print that arrived says nothing.
    startPlatform("z");
    ASSERT_TRUE(printerReady());
    platform_->printer().write("listado");
    EXPECT_TRUE(finishPrinting());
    EXPECT_EQ(platform_->keyboard().readKey(), 'z');
    EXPECT_EQ(readFile(printerFile()), "listado");
}

TEST_F(PrinterOutput, ControlStringsArriveInThePrinterFile) {
    printerState().control = controlStringsOf(family::chito);
    const ControlStrings& control = printerState().control;
    EXPECT_TRUE(sendInit());
    chartdata::settings().rotatePrint = true;
    EXPECT_TRUE(sendInit());
    sendDumpEnd();
    sendReset();
    EXPECT_TRUE(sendResetChecked());
    // One file collects every string in call order; the reset stands twice, once for each way of
    // sending it.
    EXPECT_EQ(readFile(printerFile()), control.ctlDumpInitUpright + control.ctlDumpInitRotated +
                                           control.ctlDumpEnd + control.ctlReset + control.ctlReset);
}

TEST_F(PrinterOutput, UnwritablePrinterFailsQuietly) {
    printerState().control = controlStringsOf(family::ibmGraphics);
    unplugPrinter();
    EXPECT_FALSE(sendInit());
    EXPECT_FALSE(sendResetChecked());
    // These two only have to return; an exception would fail the test.
    sendReset();
    sendDumpEnd();
    // Page printers have no set-up string: nothing to send is no failure.
    printerState().control = controlStringsOf(family::pagePrinter);
    EXPECT_TRUE(sendInit());
}

}  // namespace
}  // namespace print
