// The start-up steps handed to the extended commands: the configuration of a first run and the
// home place.
#include "extended/module.h"

#include <filesystem>
#include <system_error>

namespace extended {

namespace {

namespace fs = std::filesystem;

// The default data set: installed beside the program in ../share/orrery, else the source tree's.
fs::path defaultDataSet() {
    std::error_code error;
    const fs::path installed = fs::path(resident().programDirectory()) / ".." / "share" / "orrery";
    if (!resident().programDirectory().empty() && fs::is_directory(installed, error))
        return installed;
    return ORRERY_DEFAULT_DATA_DIR;
}

}  // namespace

// A first run in this working directory: every file of the default data set that is not here yet
// is copied in. A file the user has, whatever the case of its name, is never touched; a file that
// cannot be copied is left out, and start-up then reports it missing.
void Operations::createConfiguration(std::string_view) {
    std::error_code error;
    for (fs::directory_iterator file(defaultDataSet(), error), end; !error && file != end;
         file.increment(error)) {
        if (!file->is_regular_file(error)) continue;
        const std::string name = file->path().filename().string();
        if (resident().fileExists(name)) continue;
        std::error_code copyError;
        fs::copy_file(file->path(), name, fs::copy_options::none, copyError);
    }
}

// The place of the built-in chart (Madrid); the third value is its difference from Greenwich.
void Operations::fillHomePlace(HomePlace& place) {
    BirthFields fields;
    resident().defaultChart(fields);
    place = {fields.latitude, fields.longitude, fields.greenwichDifference, fields.place};
}

}  // namespace extended
