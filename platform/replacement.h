// Rewriting a file that holds the user's data: the new content is written to a temporary file
// beside it and renamed over it when complete, so that a failure or a kill leaves the old file
// or the new one, whole. When the name is a symbolic link the file it names is the one rewritten,
// so the link stays and everything that shares the file sees the new content.
//
// The temporary is the file's name, a dot, six letters or digits and ".tmp", locked while it is
// written: a program killed in the middle leaves one behind, and the next start removes it (a
// temporary still locked belongs to a program writing it now and is left alone).
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The file a rewrite of hostPath replaces: hostPath itself, or the end of its chain of links.
std::string replacedFile(const std::string& hostPath);

class Replacement {
public:
    // Creates the temporary beside the file replaced, with that file's permissions (the usual
    // ones for a new file). On failure `descriptor()` is -1 and `error()` the errno; a name that
    // stands for a folder, a device or a pipe is not replaced (EISDIR, EACCES).
    explicit Replacement(const std::string& hostPath);
    ~Replacement();  // removes the temporary unless it was committed
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    int descriptor() const { return descriptor_; }
    int error() const { return error_; }
    const std::string& temporaryPath() const { return temporary_; }
    // Takes the descriptor over (for a stream that will close it); commit then only renames.
    int release();

    // Writes all the bytes; false when the disk takes fewer.
    bool write(std::string_view bytes);
    // Flushes the content to the disk, closes and renames the temporary over the file; false
    // when any of it fails, and the old file stays as it was.
    bool commit();

private:
    std::string target_;
    std::string temporary_;
    int descriptor_ = -1;
    int error_ = 0;
    bool committed_ = false;
};

// Removes the temporaries that rewrites of the file left behind (see above); the name may hold
// DOS wildcards ("*.orb": the temporaries of every orb file of the folder).
void removeStaleTemporaries(std::string_view dosPattern);

}  // namespace platform
