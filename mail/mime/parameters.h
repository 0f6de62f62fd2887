#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelmar::mail {

/// The value of a Content-Type or Content-Disposition field: `attachment; filename="a.pdf"; size=12`.
///
/// Parameter names match in any case, and the first of a name holds. A parameter may come in numbered pieces and in a
/// charset of its own (RFC 2231); that form holds over a plain one beside it. A missing parameter is empty.
class ParameterizedValue {
public:
    explicit ParameterizedValue(std::string_view value);

    /// What stands before the first ";", trimmed.
    const std::string& head() const { return head_; }

    /// Without its quotes, in the letter's own bytes.
    std::string bytesOf(std::string_view name) const { return find(name).bytes; }

    /// In Latin-1, as `decodeHeaderText` leaves a value.
    std::string textOf(std::string_view name) const;

    /// The same for a file's name, except that a character beyond Latin-1 stays, in the form in which our file names
    /// carry it (platform/path.h): the file gets the sender's name, and two such names stay apart.
    std::string fileNameOf(std::string_view name) const;

private:
    /// One `name=value`, `name*=value`, `name*2=value` or `name*2*=value`.
    struct Piece {
        std::string name;
        std::optional<int> number; ///< none when the name has no "*"
        bool isEscaped = false;
        std::string value;
    };

    struct Parameter {
        std::string bytes;
        std::string charset;
    };

    Parameter find(std::string_view name) const;

    std::string head_;
    std::vector<Piece> pieces_;
};

} // namespace quelmar::mail
