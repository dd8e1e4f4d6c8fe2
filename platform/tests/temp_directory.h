// A fresh directory for a test, removed afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace platform::testing {

class TempDirectory {
public:
    TempDirectory() {
        // mkdtemp writes the unique name over the six X's, so it needs a buffer of its own that it
        // may change.
        std::string pattern = (std::filesystem::temp_directory_path() / "orrery-platform-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempDirectory() {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

    void write(const std::string& name, const std::string& content) const {
        std::filesystem::create_directories((path_ / name).parent_path());
        // The temporary stream is closed at the end of the statement, so the content can be read
        // at once. Binary mode keeps every byte as given.
        std::ofstream(path_ / name, std::ios::binary) << content;
    }
    // A file that cannot be opened reads as an empty string.
    std::string read(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

private:
    std::filesystem::path path_;
};

// Sets an environment variable for the life of the object.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
        // The old value is copied before setenv, which may invalidate the pointer from getenv.
        if (const char* old = std::getenv(name)) old_ = old, hadOld_ = true;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (hadOld_)
            ::setenv(name_, old_.c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object.
    const char* name_;
    std::string old_;
    // Tells a variable that was unset from one that was set but empty.
    bool hadOld_ = false;
};

}  // namespace platform::testing
