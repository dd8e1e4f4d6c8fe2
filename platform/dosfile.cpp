/*
 * Gives DOS-style programs their files on a Unix host: it turns DOS names into host paths,
 * searches directories by wildcard, and reads and writes files through stdio streams. A name is
 * split into components, and each is looked up in the directory reached so far, ignoring case
 * where needed; opening, searching and the existence test all go through that one resolution.
 * Failures become DOS or runtime error codes, and most stream operations stop the program through
 * runtimeError instead of returning a failure. A rewrite can go to a temporary, which takes the
 * target's place only in close, after everything has been written successfully.
 */
#include "platform/dosfile.h"

#include "platform/codepage.h"
#include "platform/replacement.h"
#include "platform/runtime_error.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Upper case as DOS shows names: ASCII letters and the accented pairs of the code page.
unsigned char dosUpper(unsigned char c) {
    struct Pair {
        unsigned char lower, upper;
    };
    // Only letters whose capital the code page also holds are listed; other bytes, such as 0x85
    // (à), come back unchanged.
    constexpr Pair pairs[] = {
        {0x81, 0x9A},  // ü Ü
        {0x82, 0x90},  // é É
        {0x84, 0x8E},  // ä Ä
        {0x86, 0x8F},  // å Å
        {0x87, 0x80},  // ç Ç
        {0x91, 0x92},  // æ Æ
        {0x94, 0x99},  // ö Ö
        {0xA4, 0xA5},  // ñ Ñ
    };
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
    for (const Pair& p : pairs)
        if (p.lower == c) return p.upper;
    return c;
}

std::string dosUpper(std::string_view cp437Text) {
    std::string out(cp437Text);
    for (char& c : out) c = static_cast<char>(dosUpper(static_cast<unsigned char>(c)));
    return out;
}

bool sameName(std::string_view a, std::string_view b) {
    // Upper-casing maps byte to byte, so names of different length can be told apart before any
    // copy is made.
    return a.size() == b.size() && dosUpper(a) == dosUpper(b);
}

constexpr std::size_t shownNameLength = 12;

// A host file name as find first / find next shows it.
std::string shownName(const std::string& hostName) {
    // Conversion comes before the cut, so the 12 counts CP437 bytes and never splits a UTF-8
    // sequence: "longfilename.txt" shows as "LONGFILENAME".
    return dosUpper(cp437(hostName)).substr(0, shownNameLength);
}

std::string dosRoot() {
    const char* root = std::getenv("ORRERY_DOSROOT");
    return root && *root ? root : ".";
}

bool isDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isRegularFile(const std::string& path, std::uint32_t* size = nullptr) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    // A size that does not fit 32 bits is reported as 4294967295 instead of wrapping round to a
    // small number.
    if (size) *size = static_cast<std::uint32_t>(std::min<off_t>(info.st_size, UINT32_MAX));
    return true;
}

std::vector<std::string> entriesOf(const std::string& directory) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(directory.c_str());
    // A directory that cannot be opened looks the same as an empty one to the callers.
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    // readdir promises no order; sorting makes searches repeatable and settles which entry wins
    // when several match a name without case.
    std::sort(names.begin(), names.end());
    return names;
}

std::string joined(const std::string& directory, const std::string& name) {
    if (directory.empty()) return name;
    return directory.back() == '/' ? directory + name : directory + "/" + name;
}

// The host name of one component in a directory: the exact spelling when it exists, else the
// entry equal to it without case, else the entry whose shown (cut) name it is, else the
// component as given.
std::string resolveComponent(const std::string& directory, const std::string& component) {
    const std::string probe = joined(directory.empty() ? "." : directory, component);
    // An exact hit saves reading the directory, and it also lets a name differing only in case
    // from another file reach its own file.
    if (::access(probe.c_str(), F_OK) == 0) return component;
    const auto entries = entriesOf(directory.empty() ? "." : directory);
    const std::string wanted = cp437(component);
    for (const auto& entry : entries)
        if (sameName(cp437(entry), wanted)) return entry;
    // Lets a program reopen a long-named file by the cut name a search gave it: "LONGFILENAME"
    // finds "longfilename.txt". When several files share a cut name, the first in sorted order is
    // taken.
    for (const auto& entry : entries)
        if (entry.size() > shownNameLength && shownName(entry) == dosUpper(wanted)) return entry;
    // A name that matches nothing is kept as typed, so that a new file can be created under it.
    return component;
}

struct SplitName {
    std::string base;                     // where the path starts on the host ("" is relative)
    std::vector<std::string> components;  // UTF-8
};

// The drive letter itself is dropped, so every drive leads to the same root: "C:\DATA\X.TXT" gives
// the DOS root with DATA and X.TXT, and "C:X.TXT" starts there too. A leading "/" without a drive
// means the host's own root, and anything else is relative to the current directory.
SplitName split(std::string_view dosName) {
    SplitName result;
    std::string_view rest = dosName;
    bool fromRoot = false;
    if (rest.size() >= 2 && rest[1] == ':' &&
        ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= 'a' && rest[0] <= 'z'))) {
        rest.remove_prefix(2);
        fromRoot = true;
    }
    if (!rest.empty() && rest[0] == '\\') fromRoot = true;
    if (fromRoot)
        result.base = dosRoot();
    else if (!rest.empty() && rest[0] == '/')
        result.base.assign(1, '/');
    std::string component;
    for (const char c : rest) {
        if (c == '\\' || c == '/') {
            // Skipping empty components makes leading, doubled and trailing separators harmless.
            if (!component.empty()) result.components.push_back(utf8(component));
            component.clear();
        } else {
            component += c;
        }
    }
    if (!component.empty()) result.components.push_back(utf8(component));
    return result;
}

// A DOS pattern part ("*" ends the part, "?" is one character or none at the end) against a
// name part.
bool partMatch(std::string_view pattern, std::string_view name) {
    std::size_t i = 0;
    for (; i < pattern.size(); ++i) {
        if (pattern[i] == '*') return true;
        if (pattern[i] == '?') {
            if (i >= name.size()) continue;
        } else if (i >= name.size() ||
                   dosUpper(static_cast<unsigned char>(pattern[i])) !=
                       dosUpper(static_cast<unsigned char>(name[i]))) {
            return false;
        }
    }
    // The name must be used up as well: "AB?" matches "AB" and "ABC", but "AB" does not match
    // "ABC".
    return i >= name.size();
}

// Splits at the last dot, so "A.B.TXT" has the extension "TXT"; without a dot the extension is
// empty.
std::pair<std::string_view, std::string_view> nameAndExtension(std::string_view name) {
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos) return {name, {}};
    return {name.substr(0, dot), name.substr(dot + 1)};
}

void fill(SearchRec& rec, const std::string& hostName) {
    rec.hostPath = joined(rec.directory, hostName);
    rec.name = shownName(hostName);
    isRegularFile(rec.hostPath, &rec.size);
}

// ENOENT does not say which part is missing, so the parent directory is checked to tell a missing
// file from a missing path. The parent keeps its trailing slash, so that for "/x" it is "/" and
// not an empty string.
int openErrorOf(int error, const std::string& hostPath) {
    if (error == ENOENT) {
        const auto slash = hostPath.rfind('/');
        const std::string parent = slash == std::string::npos ? "." : hostPath.substr(0, slash + 1);
        return isDirectory(parent) ? runtime::fileNotFound : runtime::pathNotFound;
    }
    if (error == ENOTDIR) return runtime::pathNotFound;
    if (error == ENOSPC || error == EDQUOT) return runtime::diskWrite;
    return runtime::accessDenied;
}

const char* fopenMode(DosFile::Mode mode) {
    switch (mode) {
    case DosFile::Mode::read: return "rb";
    case DosFile::Mode::write: return "wb";
    case DosFile::Mode::append: return "ab";
    }
    return "rb";
}

}  // namespace

std::string resolvePath(std::string_view dosName) {
    const SplitName name = split(dosName);
    std::string path = name.base;
    for (const auto& component : name.components) {
        // Each step needs the host spelling of the directories before it, so components are
        // resolved strictly from left to right.
        const std::string host =
            component == "." || component == ".." ? component : resolveComponent(path, component);
        path = joined(path, host);
    }
    return path.empty() ? "." : path;
}

bool wildcardMatch(std::string_view pattern, std::string_view fileName) {
    const auto [patternName, patternExtension] = nameAndExtension(pattern);
    const auto [name, extension] = nameAndExtension(fileName);
    // Name and extension are matched apart, so "*.*" also finds "README", while "*" alone finds
    // only names without an extension.
    return partMatch(patternName, name) && partMatch(patternExtension, extension);
}

int findFirst(std::string_view pattern, SearchRec& rec) {
    // The colon counts as a separator, and the directory part keeps its last character: "C:*.TXT"
    // is cut into "C:" and "*.TXT", and split still recognises the drive.
    const auto cut = pattern.find_last_of("\\/:");
    const std::string_view directoryPart = cut == std::string_view::npos ? "" : pattern.substr(0, cut + 1);
    const std::string filePattern(cut == std::string_view::npos ? pattern : pattern.substr(cut + 1));
    rec = SearchRec{};
    rec.directory = directoryPart.empty() ? "." : resolvePath(directoryPart);
    if (!isDirectory(rec.directory)) return doserror::pathNotFound;
    for (const auto& entry : entriesOf(rec.directory)) {
        // Patterns are tested against the full converted name, not the cut one that is shown;
        // hidden host files are passed over.
        if (entry[0] == '.' || !wildcardMatch(filePattern, cp437(entry))) continue;
        if (isRegularFile(joined(rec.directory, entry))) rec.pending.push_back(entry);
    }
    if (rec.pending.empty()) return doserror::fileNotFound;
    std::reverse(rec.pending.begin(), rec.pending.end());  // taken from the back
    return findNext(rec);
}

int findNext(SearchRec& rec) {
    if (rec.pending.empty()) return doserror::noMoreFiles;
    fill(rec, rec.pending.back());
    rec.pending.pop_back();
    return 0;
}

bool fileExists(std::string_view dosName) { return isRegularFile(resolvePath(dosName)); }

int openErrorCode(int error, std::string_view dosName) { return openErrorOf(error, resolvePath(dosName)); }

DosFile::~DosFile() {
    if (isOpen()) close();
}

bool DosFile::tryOpen(std::string_view dosName, Mode mode) {
    if (isOpen()) close();
    dosName_ = std::string(dosName);
    hostPath_ = resolvePath(dosName);
    // On Linux fopen can open a directory for reading and only the first read fails, so it is
    // refused here, with errno set for openStatus to translate.
    if (mode == Mode::read && isDirectory(hostPath_)) {
        errno = EISDIR;
        return false;
    }
    stream_ = std::fopen(hostPath_.c_str(), fopenMode(mode));
    return stream_ != nullptr;
}

void DosFile::open(std::string_view dosName, Mode mode) {
    if (const int error = openStatus(dosName, mode); error != 0) runtimeError(error, dosName_);
}

int DosFile::openStatus(std::string_view dosName, Mode mode) {
    // openErrorOf needs the errno tryOpen left behind, so nothing that could change it may come
    // between the two.
    return tryOpen(dosName, mode) ? 0 : openErrorOf(errno, hostPath_);
}

void DosFile::openReplacing(std::string_view dosName) {
    if (isOpen()) close();
    dosName_ = std::string(dosName);
    hostPath_ = resolvePath(dosName);
    auto replacement = std::make_unique<Replacement>(hostPath_);
    if (replacement->descriptor() < 0)
        runtimeError(openErrorOf(replacement->error(), hostPath_), dosName_);
    stream_ = ::fdopen(replacement->descriptor(), "wb");
    if (!stream_) {
        replacement.reset();  // with its temporary
        runtimeError(runtime::accessDenied, dosName_);
    }
    // From here the stream owns the descriptor and fclose will close it, so the replacement has to
    // let go of it.
    replacement->release();
    replacement_ = std::move(replacement);
}

void DosFile::close() {
    if (!stream_) return;
    // Data must reach the disk before the rename, or a crash could leave the new name on an
    // incomplete file; plain files skip the fsync.
    const bool flushed = std::fflush(stream_) == 0 && !std::ferror(stream_) &&
                         (!replacement_ || ::fsync(::fileno(stream_)) == 0);
    const bool closed = std::fclose(stream_) == 0;
    stream_ = nullptr;
    // Any earlier failure skips the commit, which leaves the old file in place.
    const bool replaced = !replacement_ || (flushed && closed && replacement_->commit());
    replacement_.reset();  // a temporary not renamed goes with it: the stop below runs no destructor
    if (!flushed || !closed || !replaced) runtimeError(runtime::diskWrite, dosName_);
}

// A failure in the middle of a rewrite leaves the old file and no temporary.
void DosFile::fail(int code) {
    if (replacement_) {
        std::fclose(stream_);
        stream_ = nullptr;
        replacement_.reset();
    }
    runtimeError(code, dosName_);
}

void DosFile::requireOpen() {
    if (!stream_) runtimeError(runtime::fileNotOpen, dosName_);
}

bool DosFile::eof() {
    requireOpen();
    const int c = std::fgetc(stream_);
    if (c == EOF) {
        if (std::ferror(stream_)) runtimeError(runtime::diskRead, dosName_);
        return true;
    }
    // The byte was read only to look ahead; putting it back leaves the position unchanged for the
    // next read.
    std::ungetc(c, stream_);
    return false;
}

// Accepts CR LF, a lone CR or a lone LF as the line end: "AB\r\nC" gives "AB", then "C", then
// false. An empty line still returns true.
bool DosFile::readLine(std::string& line) {
    requireOpen();
    line.clear();
    int c = std::fgetc(stream_);
    if (c == EOF) {
        if (std::ferror(stream_)) runtimeError(runtime::diskRead, dosName_);
        return false;
    }
    for (; c != EOF && c != '\n' && c != '\r'; c = std::fgetc(stream_))
        if (line.size() < maxLineLength) line += static_cast<char>(c);
    if (c == '\r') {
        c = std::fgetc(stream_);
        // The byte after a lone CR already belongs to the next line.
        if (c != '\n' && c != EOF) std::ungetc(c, stream_);
    }
    if (std::ferror(stream_)) runtimeError(runtime::diskRead, dosName_);
    return true;
}

std::size_t DosFile::read(void* buffer, std::size_t size) {
    requireOpen();
    const std::size_t got = std::fread(buffer, 1, size, stream_);
    if (got < size && std::ferror(stream_)) runtimeError(runtime::diskRead, dosName_);
    return got;
}

void DosFile::seek(long offset) {
    requireOpen();
    if (offset < 0 || std::fseek(stream_, offset, SEEK_SET) != 0) runtimeError(runtime::diskRead, dosName_);
}

long DosFile::position() {
    requireOpen();
    return std::ftell(stream_);
}

long DosFile::size() {
    requireOpen();
    struct stat info {};
    // Bytes still in the stream's buffer are unknown to fstat, so they are flushed first to be
    // counted.
    if (std::fflush(stream_) != 0 || ::fstat(::fileno(stream_), &info) != 0)
        runtimeError(runtime::diskRead, dosName_);
    return static_cast<long>(info.st_size);
}

void DosFile::write(std::string_view bytes) {
    requireOpen();
    // Writes are buffered, so a full disk may show up only later, when close flushes.
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size())
        fail(runtime::diskWrite);
}

void DosFile::writeLine(std::string_view cp437Text) {
    write(cp437Text);
    write("\r\n");
}

}  // namespace platform
