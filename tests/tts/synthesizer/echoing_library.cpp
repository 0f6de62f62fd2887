// Stands in for an installed MBROLA library at 22050 Hz. Its "samples" are the characters that were written to it. It
// refuses the phoneme "x", and opens only a database whose path ends in "/echo".

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

std::string unread;
int error = 0;

} // namespace

extern "C" {

int init_MBR(const char* path) {
    return std::string_view(path).ends_with("/echo") ? 0 : -1;
}

int write_MBR(const char* lines) {
    if (std::string_view(lines).starts_with("x "))
        error = -1;
    unread += lines;
    return 1;
}

int read_MBR(std::int16_t* buffer, int size) {
    const int count = std::min<int>(size, unread.size());
    std::copy_n(unread.begin(), count, buffer);
    unread.erase(0, count);
    return count;
}

int flush_MBR() {
    return write_MBR("#");
}

int reset_MBR() {
    unread.clear();
    error = 0;
    return 1;
}

int lastError_MBR() {
    return error;
}

int getFreq_MBR() {
    return 22050;
}

void setNoError_MBR(int) {}
void close_MBR() {}

void init_rename_MBR() {}
void readtype_MBR() {}
void lastErrorStr_MBR() {}
void getNoError_MBR() {}
void setFreq_MBR() {}
void setVolumeRatio_MBR() {}
void getVolumeRatio_MBR() {}
void getVersion_MBR() {}
void getDatabaseInfo_MBR() {}
void setParser_MBR() {}
void init_Phone() {}
void reset_Phone() {}
void close_Phone() {}
void appendf0_Phone() {}

} // extern "C"
