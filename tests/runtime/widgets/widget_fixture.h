#pragma once

#include "tests/support/runtime_fixture.h"
#include "text/strings.h"

namespace quelmar::runtime {

/// Keys and typed texts, in one cell of a table: `{"abc", Key::Left, 'x'}`.
class Keys {
public:
    template <typename... Pieces>
    Keys(const Pieces&... pieces) {
        (add(pieces), ...);
    }

    const std::vector<Key>& all() const { return keys_; }

private:
    void add(Key key) { keys_.push_back(key); }
    void add(std::string_view text) { keys_.insert(keys_.end(), text.begin(), text.end()); }

    std::vector<Key> keys_;
};

constexpr Key shift(Key key) {
    return key.holding({.shift = true});
}

constexpr Key alt(Key key) {
    return key.holding({.alt = true});
}

/// Adds checks that take their turn in the script, since a widget is looked at while it runs.
class WidgetFixture : public test::RuntimeFixture {
protected:
    void type(const Keys& keys) {
        for (const auto key : keys.all())
            desktop.type(key);
    }

    /// Leaves out of the transcript all that is heard up to this point of the script.
    void startListening() {
        desktop.then([this] { desktop.takeHeard(); });
    }

    /// At this point of the script, checks what was heard since the last such point.
    void expectHeard(std::string_view transcript) {
        desktop.then([this, expected = std::string(transcript)] { EXPECT_EQ(desktop.takeHeard(), expected); });
    }

    void expectRow(int number, std::string_view text) {
        desktop.then([this, number, expected = std::string(text)] { EXPECT_EQ(row(number), expected); });
    }

    void expectColours(Position at, Attribute colours) {
        desktop.then([this, at, colours] {
            EXPECT_EQ(console().cellAt(at).attribute, colours) << "column " << at.column << ", row " << at.row;
        });
    }

    /// Every cell gets a character, and every row other colours.
    void fillScreen() {
        for (int number = 1; number <= screenRows; ++number) {
            console().moveCursorTo(1, number);
            console().setTextAttribute({static_cast<Colour>(number % 16), static_cast<Colour>(number % 3)});
            console().write(std::string(screenColumns, static_cast<char>('a' + number)));
        }
    }

    auto screenState() { return std::tuple(console().cells(), console().cursor(), console().textAttribute()); }
};

} // namespace quelmar::runtime
