/*
 * Runs openRecordFile on scripted keys and compares the prompts it leaves on the screen, the
 * shared record file state in chartFileState() and the bytes on disk. play() hands over the keys
 * before the call that reads them, and one script may feed two calls. The file stays open from one
 * call to the next, so the test closes it before reading it back.
 */
#include "ui/chart_file_dialogs.h"

#include "chartdata/settings.h"
#include "testsupport/headless_fixture.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

using chartdata::chartFileState;
using chartdata::closeRecordFile;
using chartdata::settings;

class ChartFileDialogTest : public testsupport::HeadlessTest {
protected:
    void TearDown() override {
        // The open record file lives in shared state that outlasts the test object, so it is
        // closed here even when an ASSERT ends a test early.
        closeRecordFile();
        HeadlessTest::TearDown();
    }
};

TEST_F(ChartFileDialogTest, RecordFileDialogEscapeLeavesItClosed) {
    play("{Esc}");
    EXPECT_FALSE(openRecordFile(false, 1, 2, 70, 10, 1, 3));
    EXPECT_FALSE(chartFileState().recordFile.isOpen);
    // Esc at the name must not leave an empty file behind.
    EXPECT_FALSE(std::filesystem::exists(directory_ / "registro.orr"));
}

TEST_F(ChartFileDialogTest, RecordFileDialogCreatesAppendsAndRewrites) {
    play("{Enter}");  // the proposed name, which does not exist yet
    ASSERT_TRUE(openRecordFile(false, 1, 0, 70, 10, 1, 3));
    EXPECT_TRUE(chartFileState().recordFile.isOpen);
    EXPECT_EQ(screenRow(10).substr(0, 36), "Grabar en el Archivo = registro.orr");
    chartFileState().recordFile.file.writeLine("uno");

    play("a");  // already open: go on appending
    ASSERT_TRUE(openRecordFile(false, 1, 0, 70, 10, 1, 3));
    EXPECT_EQ(screenRow(10), "Está abierto el archivo <registro.orr> :");
    EXPECT_EQ(screenRow(11), "Desea añadir, escribir encima, usar otro (a/e/o) a");
    chartFileState().recordFile.file.writeLine("dos");
    closeRecordFile();
    EXPECT_EQ(readFile("registro.orr"), "uno\r\ndos\r\n");

    play("{Enter}se");  // exists: use it ("s"), then rewrite it ("e")
    ASSERT_TRUE(openRecordFile(false, 1, 0, 70, 10, 1, 3));
    EXPECT_EQ(screenRow(11), "Este Archivo ya existe. Desea usarlo (s/n) s");
    EXPECT_EQ(screenRow(12), "En <registro.orr> : añadir o escribir encima (a/e) e");
    chartFileState().recordFile.file.writeLine("tres");
    closeRecordFile();
    EXPECT_EQ(readFile("registro.orr"), "tres\r\n");

    // The first call reads {Enter}sa; the second finds the file still open and reads o and the new
    // name.
    play("{Enter}saoINFORME.TXT{Enter}");  // append to it, then use another one
    ASSERT_TRUE(openRecordFile(false, 1, 0, 70, 10, 1, 3));
    ASSERT_TRUE(openRecordFile(false, 1, 0, 70, 10, 1, 3));
    EXPECT_EQ(chartFileState().recordFile.name, "INFORME.TXT");
    EXPECT_EQ(settings().recordFileName, "INFORME.TXT");
    closeRecordFile();
    EXPECT_TRUE(std::filesystem::exists(directory_ / "INFORME.TXT"));
}

}  // namespace
}  // namespace ui
