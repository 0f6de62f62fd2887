// The synthesizer behind the entry points of the MBROLA library, so that the engine drives either in the same way.

#include "text/strings.h"
#include "tts/synthesizer/synthesizer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace quelmar::tts {
namespace {

struct Fault {
    int code = 0;
    std::string_view text;
};

constexpr Fault noDatabase{-1, "no database is open"};
constexpr Fault badDatabase{-2, "the database is missing or damaged"};
constexpr Fault badLine{-3, "a line is not a phoneme, a duration and pitch points"};
constexpr Fault unknownPhoneme{-4, "the database lacks a phoneme"};
constexpr Fault unsupported{-5, "this library does not offer that"};

std::string readWholeFile(const char* path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    std::string bytes(error ? 0 : size, '\0');
    if (bytes.empty() || !std::ifstream(path, std::ios::binary).read(bytes.data(), std::ssize(bytes)))
        return {};
    return bytes;
}

/// Copies as much as fits before a zero byte, and returns how much that was.
int copyOut(std::string_view text, char* buffer, int size) {
    if (!buffer || size <= 0)
        return 0;
    const auto copied = text.copy(buffer, size - 1);
    buffer[copied] = '\0';
    return static_cast<int>(copied);
}

class Session {
public:
    Fault lastFault;
    bool toleratesUnknownPhonemes = false;
    float volume = 1;

    int fail(const Fault& fault) {
        lastFault = fault;
        return fault.code;
    }

    int open(const char* path) {
        close();
        database_ = decodeDiphoneDatabase(readWholeFile(path ? path : ""));
        reset();
        return database_ ? 0 : fail(badDatabase);
    }

    void close() {
        synthesizer_.reset();
        database_.reset();
    }

    void reset() {
        lastFault = {};
        unfinishedLine_.clear();
        if (database_)
            synthesizer_.emplace(*database_);
    }

    int write(std::string_view lines) {
        if (!synthesizer_)
            return fail(noDatabase);
        for (const char c : lines) {
            if (c == '\r' || c == '\n')
                finishLine();
            else
                unfinishedLine_ += c;
        }
        return static_cast<int>(lines.size());
    }

    int flush() {
        if (!synthesizer_)
            return fail(noDatabase);
        finishLine();
        synthesizer_->flush();
        return 1;
    }

    int read(std::span<std::int16_t> buffer) {
        return synthesizer_ ? static_cast<int>(synthesizer_->read(buffer, volume)) : fail(noDatabase);
    }

    std::string describeDatabase() const {
        std::string names;
        if (database_)
            for (const auto& phoneme : database_->phonemes)
                names += text::concat(names.empty() ? "" : " ", phoneme.name);
        return names;
    }

private:
    void finishLine() {
        const auto line = text::trim(std::string_view(unfinishedLine_).substr(0, unfinishedLine_.find(';')));
        if (!line.empty())
            addPhoneme(line);
        unfinishedLine_.clear();
    }

    void addPhoneme(std::string_view line) {
        const auto parsed = parsePhonemeLine(line);
        const auto phoneme = parsed ? database_->findPhoneme(parsed->name) : std::nullopt;
        if (!parsed)
            fail(badLine);
        else if (!phoneme && !toleratesUnknownPhonemes)
            fail(unknownPhoneme);
        else
            synthesizer_->add(phoneme.value_or(DiphoneDatabase::silence), parsed->milliseconds, parsed->points);
    }

    std::optional<DiphoneDatabase> database_;
    std::optional<Synthesizer> synthesizer_;
    std::string unfinishedLine_;
};

/// The entry points take no handle, so the library can have only this one.
Session& session() {
    static Session only;
    return only;
}

} // namespace

extern "C" {

int init_MBR(const char* databasePath) {
    return session().open(databasePath);
}

void close_MBR() {
    session().close();
}

int reset_MBR() {
    session().reset();
    return 1;
}

int write_MBR(const char* lines) {
    return session().write(lines ? lines : "");
}

int flush_MBR() {
    return session().flush();
}

int read_MBR(std::int16_t* buffer, int size) {
    return session().read({buffer, buffer && size > 0 ? static_cast<std::size_t>(size) : 0});
}

int lastError_MBR() {
    return session().lastFault.code;
}

int lastErrorStr_MBR(char* buffer, int size) {
    return copyOut(session().lastFault.text, buffer, size);
}

/// When set, a phoneme that the database lacks is spoken as silence.
void setNoError_MBR(int isSet) {
    session().toleratesUnknownPhonemes = isSet != 0;
}

int getNoError_MBR() {
    return session().toleratesUnknownPhonemes ? 1 : 0;
}

int getFreq_MBR() {
    return DiphoneDatabase::rate;
}

void setVolumeRatio_MBR(float ratio) {
    if (std::isfinite(ratio))
        session().volume = ratio;
}

float getVolumeRatio_MBR() {
    return session().volume;
}

int getVersion_MBR(char* buffer, int size) {
    return copyOut("Quelmar diphone synthesizer", buffer, size);
}

/// The only item, number 0, is the list of phonemes.
int getDatabaseInfo_MBR(char* buffer, int size, int item) {
    return copyOut(item == 0 ? session().describeDatabase() : "", buffer, size);
}

// A library is accepted only when it has every entry point. The rest are for what the engine never asks: renamed
// phonemes, other sample formats and rates, and a parser of the caller's own. Each reports that it is not offered.

int init_rename_MBR(const char* /*databasePath*/, const char* /*renamed*/, const char* /*cloned*/) {
    return session().fail(unsupported);
}

int readtype_MBR(void* /*buffer*/, int /*size*/, int /*format*/) {
    return session().fail(unsupported);
}

void setFreq_MBR(int /*rate*/) {
    session().fail(unsupported);
}

void setParser_MBR(void* /*parser*/) {
    session().fail(unsupported);
}

void* init_Phone(const char* /*name*/, float /*milliseconds*/) {
    session().fail(unsupported);
    return nullptr;
}

void reset_Phone(void* /*phone*/) {
    session().fail(unsupported);
}

void close_Phone(void* /*phone*/) {
    session().fail(unsupported);
}

void appendf0_Phone(void* /*phone*/, float /*percent*/, float /*hertz*/) {
    session().fail(unsupported);
}

} // extern "C"

} // namespace quelmar::tts
