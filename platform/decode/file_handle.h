#pragma once
// An open C file, closed when its holder goes (libpng writes to a FILE*).

#include <cstdio>
#include <memory>
#include <string>

struct FileClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileClose>;

inline FileHandle open_for_writing(const std::string& path) {
    return FileHandle(std::fopen(path.c_str(), "wb"));
}
