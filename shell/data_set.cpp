#include "shell/data_set.h"

#include "platform/dosfile.h"
#include "shell/extended_module.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <system_error>
#include <vector>

namespace shell {

namespace fs = std::filesystem;

fs::path defaultDataSet() {
    std::error_code error;
    const std::string program = programDirectory();
    const fs::path installed = fs::path(program) / ".." / "share" / "orrery";
    if (!program.empty() && fs::is_directory(installed, error)) return installed;
    return ORRERY_DEFAULT_DATA_DIR;
}

namespace {

// The permissions a file created here takes: read and write for all, less the umask.
mode_t ordinaryFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// A file being made under a temporary name in the working directory; removed unless it was
// renamed to its own name.
class TemporaryFile {
public:
    TemporaryFile() : descriptor_(mkstemp(name_.data())) {}
    ~TemporaryFile() {
        if (descriptor_ >= 0) close(descriptor_);
        if (!renamed_) unlink(name_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int descriptor() const { return descriptor_; }

    // Closes the file and gives it its name unless a file of that name appeared meanwhile (then
    // the one there stays). 0, or the errno of the failure.
    int finish(const std::string& name) {
        // A temporary file is made for its owner alone; the copy is an ordinary file.
        if (fchmod(descriptor_, ordinaryFileMode()) != 0) return errno;
        const int closed = close(descriptor_);
        descriptor_ = -1;
        if (closed != 0) return errno;
        if (renameat2(AT_FDCWD, name_.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) != 0)
            return errno == EEXIST ? 0 : errno;
        renamed_ = true;
        return 0;
    }

private:
    std::string name_ = ".orrery-copy-XXXXXX";
    int descriptor_;
    bool renamed_ = false;
};

// Writes all of the bytes; 0, or the errno of the failure.
int writeAll(const WriteBytes& write, int descriptor, const char* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t written = write(descriptor, bytes, count);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return written < 0 ? errno : EIO;
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return 0;
}

// Copies one file of the data set to its name in the working directory; 0, or the errno of the
// failure.
int copyIn(const fs::path& source, const std::string& name, const WriteBytes& write) {
    std::ifstream in(source, std::ios::binary);
    if (!in) return EIO;
    TemporaryFile copy;
    if (copy.descriptor() < 0) return errno;
    std::vector<char> block(1 << 16);
    while (in) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        if (in.bad()) return EIO;
        if (const int error =
                writeAll(write, copy.descriptor(), block.data(), static_cast<std::size_t>(in.gcount())))
            return error;
    }
    if (fsync(copy.descriptor()) != 0) return errno;
    return copy.finish(name);
}

}  // namespace

std::optional<CopyFailure> restoreDataSet(const fs::path& from, const WriteBytes& write) {
    std::error_code error;
    for (fs::directory_iterator file(from, error), end; !error && file != end;
         file.increment(error)) {
        std::error_code typeError;
        if (!file->is_regular_file(typeError)) continue;
        const std::string name = file->path().filename().string();
        if (platform::fileExists(name)) continue;
        if (const int failure = copyIn(file->path(), name, write)) return CopyFailure{name, failure};
    }
    return std::nullopt;
}

std::optional<CopyFailure> restoreDataSet(const fs::path& from) {
    return restoreDataSet(from, [](int descriptor, const void* bytes, std::size_t count) {
        return ::write(descriptor, bytes, count);
    });
}

}  // namespace shell
