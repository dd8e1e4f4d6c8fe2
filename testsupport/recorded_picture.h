// Screens compared with pictures recorded in the repository (tests/pictures). A picture that
// differs fails the test and is kept in the build directory to be looked at; after a deliberate
// change of a screen, ORRERY_RECORD_PICTURES=1 writes the new pictures over the recorded ones.
#pragma once

#include "testsupport/program_run.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

inline const fs::path recordedPictures = ORRERY_SOURCE_DIR "/tests/pictures";

// The pixels of a PNG file as RGB triples, with its size; empty when it cannot be read.
struct Pixels {
    unsigned width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    bool operator==(const Pixels&) const = default;
};

inline Pixels readPixels(const fs::path& path) {
    Pixels pixels;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return pixels;
    image.format = PNG_FORMAT_RGB;
    pixels.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.rgb.data(), 0, nullptr)) return {};
    pixels.width = image.width;
    pixels.height = image.height;
    return pixels;
}

// The snapshot against tests/pictures/<name>.png, pixel for pixel.
inline void expectRecordedPicture(const fs::path& snapshot, const std::string& name) {
    ASSERT_TRUE(fs::exists(snapshot)) << snapshot;
    const fs::path recorded = recordedPictures / (name + ".png");
    if (const char* record = std::getenv("ORRERY_RECORD_PICTURES"); record && std::string(record) == "1")
        fs::copy_file(snapshot, recorded, fs::copy_options::overwrite_existing);
    const Pixels expected = readPixels(recorded), drawn = readPixels(snapshot);
    ASSERT_FALSE(expected.rgb.empty()) << "no recorded picture " << recorded;
    if (drawn == expected) return;
    keepSnapshot(snapshot, name + ".png");
    std::size_t differing = 0;
    for (std::size_t i = 0; i + 2 < std::min(drawn.rgb.size(), expected.rgb.size()); i += 3)
        differing += drawn.rgb[i] != expected.rgb[i] || drawn.rgb[i + 1] != expected.rgb[i + 1] ||
                     drawn.rgb[i + 2] != expected.rgb[i + 2];
    ADD_FAILURE() << name << ": " << drawn.width << "x" << drawn.height << " against " << expected.width << "x"
                  << expected.height << ", " << differing << " pixels differ; the picture drawn is in "
                  << ORRERY_BINARY_DIR "/program_snapshots/" << name << ".png";
}

}  // namespace testsupport
