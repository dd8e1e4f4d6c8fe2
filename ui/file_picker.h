// The text-screen file picker: a framed window of the files matching a mask, five a row, from
// which the user picks one with the arrow keys; the window scrolls when more files match than it
// holds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

constexpr int maxListedFiles = 153;
constexpr int maxShownFiles = 70;  // the window holds 14 rows of five

struct ListedFile {
    // With extension, at most 12 characters; in capitals, unless only case tells it from another
    // listed name: then as it is on disk.
    std::string name;
    std::uint32_t size = 0;
    std::int64_t time = 0;  // seconds since the epoch; 0 for "<NUEVO>"
};

// The picker's options, the same for every listing of the run.
struct FilePickerState {
    bool hideDataFiles = true;  // keeps STARS.DAT, CONSTEL.DAT, ARABIC.DAT and GEO* out
    int frameStyle = 0;         // 0 single, 1 double, 2 block
};
FilePickerState& filePickerState();

// The files matching the mask: ascending names (case aside), then "<NUEVO>" when room was left
// (more than maxListedFiles is said on the screen, and the first ones are listed). Listing errors
// are shown on the screen and give an empty list.
std::vector<ListedFile> listFiles(std::string_view directory, std::string_view mask);
// The picker; true with the chosen name for Enter, false for Esc or when nothing is listed.
bool pickFile(bool withoutNew, int column, int row, std::string_view directory,
              std::string_view mask, std::string& name);

}  // namespace ui
