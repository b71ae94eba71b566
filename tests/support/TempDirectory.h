#pragma once
// A fresh directory under the system's temporary directory, removed with everything in it when
// the object goes away.

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace TestSupport {

class TempDirectory {
public:
    TempDirectory() {
        static std::atomic<int> counter{0};
        _path = std::filesystem::temp_directory_path() /
                ("squad-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace TestSupport
