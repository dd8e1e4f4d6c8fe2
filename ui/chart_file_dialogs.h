// The dialog that chooses and opens a text output file (the record file, the pager's text file):
// it offers to append to or replace a file that is open or exists, or to name another one.
#pragma once

#include "chartdata/chart_file.h"

namespace ui {

// Chooses and opens an output file; false when the user gave up with Esc.
// column, row: where it asks; margin: blanks in front of every message; width: cleared width;
// above, below: rows cleared around `row`.
bool openOutputFile(chartdata::OutputFile& output, bool inverse, int column, int margin, int width,
                    int row, int above, int below);

// How a chosen output file is to be written.
enum class OutputChoice { cancelled, create, append };

// The naming part of the dialog, for a file that is not open: asks for the name (name holds the
// default and receives the answer) and, when such a file exists, whether to append to it or
// write over it. Opens nothing, so that the caller can write the file as it needs to.
OutputChoice chooseOutputFile(std::string& name, bool inverse, int column, int margin, int width,
                              int row, int above, int below);

// The output-file dialog for the record file.
bool openRecordFile(bool inverse, int column, int margin, int width, int row, int above, int below);

}  // namespace ui
