#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelmar::platform {

/// The text of an INI file, to read and to edit. Every line that an edit doesn't touch keeps its bytes.
///
/// Names and values are Latin-1, whether the file is UTF-8 or Latin-1, except where a call says UTF-8. Names match
/// without regard to case, and the first match holds. A value is read without the blanks around it, and without one
/// pair of quotes around all of it.
class IniDocument {
public:
    explicit IniDocument(std::string_view bytes = {});

    std::string toBytes() const;

    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    /// The value in UTF-8, with the characters beyond Latin-1 that a UTF-8 file holds.
    std::optional<std::string> valueInUtf8(std::string_view section, std::string_view key) const;

    /// In file order.
    std::vector<std::string> sectionNames() const;
    std::vector<std::string> keyNames(std::string_view section) const;

    /// Adds the section and the key when they are missing. A line that already reads as `value` is left alone.
    void set(std::string_view section, std::string_view key, std::string_view value);

    /// The same with a value in UTF-8, for a value that may hold characters beyond Latin-1. One that does makes a
    /// Latin-1 file UTF-8, every line of it saying what it said; a value that Latin-1 spells leaves it Latin-1.
    void setInUtf8(std::string_view section, std::string_view key, std::string_view utf8);
    void removeKey(std::string_view section, std::string_view key);
    void removeSection(std::string_view section);
    void renameSection(std::string_view section, std::string_view newName);

private:
    struct Line {
        enum class Kind { Other, Section, Entry };

        std::string bytes; ///< with its line end
        Kind kind = Kind::Other;
        std::string name;
        std::string value;
    };

    /// The lines of one section, from its heading up to the next.
    struct Range {
        std::size_t heading;
        std::size_t end;
    };

    Line parseLine(std::string_view bytes) const;
    std::string inFileCharset(std::string_view latin1) const;
    Line makeLine(std::string_view text) const; ///< in the file's charset
    void insertLine(std::size_t at, std::string_view text);
    void writeEntry(std::string_view section, std::string_view key, std::string_view value);
    void convertToUtf8();
    std::optional<Range> findSection(std::string_view section, std::size_t from = 0) const;
    std::optional<std::size_t> findEntry(std::string_view section, std::string_view key) const;

    std::vector<Line> lines_;
    bool isUtf8_;
    std::string byteOrderMark_;
    std::string lineEnd_;
};

} // namespace quelmar::platform
