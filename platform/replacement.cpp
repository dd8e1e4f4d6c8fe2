/*
 * Puts new content in place of a file's old content by way of a second file in the same folder.
 * The constructor follows links to the real target, then creates and locks the temporary; write()
 * fills it, and commit() flushes, closes and renames it. An empty temporary_ marks a construction
 * that failed, and committed_ tells the destructor whether a file is still to be deleted.
 * removeStaleTemporaries() relies on the same name shape and on the lock to tell abandoned files
 * from those in use.
 */
#include "platform/replacement.h"

#include "platform/codepage.h"
#include "platform/dosfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::size_t randomPartLength = 6;  // as mkstemps fills it
constexpr std::string_view temporarySuffix = ".tmp";
// What follows the base name: the dot, the random part and the suffix, 1 + 6 + 4 = 11 characters.
constexpr std::size_t temporaryLength = 1 + randomPartLength + temporarySuffix.size();
constexpr int maxLinks = 40;                 // as the kernel follows them

std::string directoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    // The slash is kept so that a name can be appended directly: "a/b.dat" gives "a/", and "b.dat"
    // gives "./".
    return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

std::string baseNameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The permissions the new content takes: those of the file replaced, else the usual ones.
mode_t permissionsFor(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) return info.st_mode & 07777;
    // The mask can be read only by setting it, so it is set to 0 and put back at once. A mask of
    // 022 gives a new file 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool isAlphanumeric(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// "<base>.XXXXXX.tmp", the X letters or digits.
bool isTemporaryOf(std::string_view entry, std::string_view base) {
    // The length is compared first, which keeps entry[base.size()] inside the entry.
    if (entry.size() != base.size() + 1 + randomPartLength + temporarySuffix.size() ||
        !entry.starts_with(base) || entry[base.size()] != '.' || !entry.ends_with(temporarySuffix))
        return false;
    const std::string_view random = entry.substr(base.size() + 1, randomPartLength);
    return std::all_of(random.begin(), random.end(), isAlphanumeric);
}

}  // namespace

std::string replacedFile(const std::string& hostPath) {
    std::string path = hostPath;
    for (int links = 0; links < maxLinks; ++links) {
        struct stat info {};
        // lstat() looks at the link itself, not at what it names. A missing name ends the chain
        // too, so a dangling link yields the file it would lead to.
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        char target[PATH_MAX];
        // readlink() adds no terminating zero, so the string is built from the length it returns.
        const ssize_t length = ::readlink(path.c_str(), target, sizeof target - 1);
        if (length <= 0) return path;
        const std::string named(target, static_cast<std::size_t>(length));
        // A relative target counts from the link's own folder: /a/link naming ../b/f becomes
        // /a/../b/f.
        path = named.front() == '/' ? named : directoryOf(path) + named;
    }
    return path;
}

Replacement::Replacement(const std::string& hostPath)
    : target_(replacedFile(hostPath)), temporary_(target_ + ".XXXXXX" + std::string(temporarySuffix)) {
    // Only a file is replaced: never a folder, a device or a pipe a link may name.
    struct stat info {};
    if (::stat(target_.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        error_ = S_ISDIR(info.st_mode) ? EISDIR : EACCES;
        temporary_.clear();
        return;
    }
    // mkstemps() overwrites the X's in place, so temporary_ holds the real name from here on.
    descriptor_ = ::mkstemps(temporary_.data(), static_cast<int>(temporarySuffix.size()));
    if (descriptor_ < 0) {
        error_ = errno;
        temporary_.clear();
        return;
    }
    ::flock(descriptor_, LOCK_EX);
    ::fchmod(descriptor_, permissionsFor(target_));
}

Replacement::~Replacement() {
    if (descriptor_ >= 0) ::close(descriptor_);
    if (!committed_ && !temporary_.empty()) ::unlink(temporary_.c_str());
}

int Replacement::release() {
    const int descriptor = descriptor_;
    descriptor_ = -1;
    return descriptor;
}

bool Replacement::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(descriptor_, bytes.data(), bytes.size());
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool Replacement::commit() {
    if (temporary_.empty()) return false;
    if (descriptor_ >= 0) {
        const bool synced = ::fsync(descriptor_) == 0;
        const bool closed = ::close(descriptor_) == 0;
        // Reset even when a step failed, so the destructor does not close the same number again.
        descriptor_ = -1;
        if (!synced || !closed) return false;
    }
    // The content is flushed before the rename, so the target's name never passes to data still
    // waiting to be written.
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) return false;
    committed_ = true;
    return true;
}

void removeStaleTemporaries(std::string_view dosPattern) {
    const auto cut = dosPattern.find_last_of("\\/:");
    const std::string namePattern(cut == std::string_view::npos ? dosPattern : dosPattern.substr(cut + 1));
    const bool wildcards = namePattern.find_first_of("*?") != std::string::npos;
    // A plain name may be a link: its temporaries lie beside the file it names.
    const std::string target =
        wildcards ? resolvePath(std::string(dosPattern.substr(0, cut + 1)) + "x")
                  : replacedFile(resolvePath(dosPattern));
    const std::string directory = directoryOf(target), base = baseNameOf(target);
    const auto belongs = [&](std::string_view entry) {
        if (!wildcards) return isTemporaryOf(entry, base);
        // Taking the smaller value keeps the unsigned subtraction from wrapping on short names.
        // "cartas.dat.a1B2c3.tmp" has 21 characters, so its base is the first 10, "cartas.dat".
        const std::size_t baseLength = entry.size() - std::min(entry.size(), temporaryLength);
        return entry.size() > temporaryLength && isTemporaryOf(entry, entry.substr(0, baseLength)) &&
               wildcardMatch(namePattern, cp437(std::string(entry.substr(0, baseLength))));
    };
    DIR* dir = ::opendir(directory.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        if (!belongs(entry->d_name)) continue;
        const std::string path = directory + entry->d_name;
        const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (descriptor < 0) continue;
        struct stat info {};
        // LOCK_NB makes the attempt fail at once while a writer holds the lock, and that file is
        // then kept.
        if (::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) &&
            ::flock(descriptor, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.c_str());
        ::close(descriptor);
    }
    ::closedir(dir);
}

}  // namespace platform
