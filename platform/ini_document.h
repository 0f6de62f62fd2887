#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelmar::platform {

/// The text of an INI file, to read and to edit. Every line that an edit doesn't touch keeps its bytes.
///
/// Names and values are Latin-1, whether the file is UTF-8 or Latin-1. Names match without regard to case, and the
/// first match holds. A value is read without the blanks around it, and without one pair of quotes around all of it.
class IniDocument {
public:
    explicit IniDocument(std::string_view bytes = {});

    std::string toBytes() const;

    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    /// In file order.
    std::vector<std::string> sectionNames() const;
    std::vector<std::string> keyNames(std::string_view section) const;

    /// Adds the section and the key when they are missing. A line that already reads as `value` is left alone.
    void set(std::string_view section, std::string_view key, std::string_view value);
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
    Line makeLine(std::string_view latin1) const;
    void insertLine(std::size_t at, std::string_view latin1);
    std::optional<Range> findSection(std::string_view section, std::size_t from = 0) const;
    std::optional<std::size_t> findEntry(std::string_view section, std::string_view key) const;

    std::vector<Line> lines_;
    bool isUtf8_;
    std::string byteOrderMark_;
    std::string lineEnd_;
};

} // namespace quelmar::platform
