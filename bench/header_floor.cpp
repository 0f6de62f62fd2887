// The least that reading the headers of a folder's letters can take: a bare loop that opens each file, reads until
// the blank line that ends its header, and closes it. bench/browse.py times it beside our sorts and searches, so that
// their figures say how close they come to that floor.
//
//     header_floor FOLDER

#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

bool holdsHeaderEnd(std::string_view bytes) {
    return bytes.find("\n\r\n") != std::string_view::npos || bytes.find("\n\n") != std::string_view::npos;
}

/// Reads from the start of the file until the header's end is in sight, or the file ends.
bool readHeader(int folder, const char* name, std::vector<char>& buffer) {
    const int file = openat(folder, name, O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    std::size_t filled = 0;
    for (;;) {
        if (filled == buffer.size())
            buffer.resize(buffer.size() * 2);
        const auto count = read(file, buffer.data() + filled, buffer.size() - filled);
        if (count <= 0)
            break;
        filled += static_cast<std::size_t>(count);
        if (holdsHeaderEnd({buffer.data(), filled}))
            break;
    }
    close(file);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: header_floor FOLDER\n", stderr);
        return 2;
    }
    DIR* folder = opendir(argv[1]);
    if (folder == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    std::vector<char> buffer(4096);
    int headers = 0;
    while (const dirent* entry = readdir(folder))
        if (entry->d_name[0] != '.' && readHeader(dirfd(folder), entry->d_name, buffer))
            ++headers;
    closedir(folder);
    std::printf("%d headers\n", headers);
}
