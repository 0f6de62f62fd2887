#include "runtime/widgets/drawing.h"
#include "runtime/widgets/editor_core.h"

#include <algorithm>

namespace quelmar::runtime {
namespace {

class MuteEditor final : public EditorCore {
public:
    using EditorCore::EditorCore;

private:
    bool handle(Key key) override {
        switch (key.code()) {
        case Key::CtrlLeft: soundWordMove(text_.wordLeft()); break;
        case Key::CtrlRight: soundWordMove(text_.underCursor() == ' ' ? text_.skipBlanks() : text_.wordRight()); break;
        case Key::F4: toggleEcho(runtime_.widgetMemory.muteEchoSaidOn); break;
        default: return EditorCore::handle(key);
        }
        return true;
    }

    /// No colour would hide the characters from screen review, or from a user whose colours are fixed.
    void writeVisiblePart(std::size_t start, std::size_t end) override {
        writeWithinRow(runtime_.console, std::string(end - start, ' '));
    }

    void handleTyped(Key key) override {
        if (isFirstKey_ && !text_.value().empty()) {
            speech_.playClick();
            speech_.playClick();
        }
        if (key.isPrintable())
            type(key.character());
    }

    void announceDeleted(std::string_view /*characters*/) override {}

    void copy() override { runtime_.console.copyToClipboard(text_.value()); }

    void paste() override {
        text_.assign({});
        text_.insert(clipboardLine());
    }
};

} // namespace

Key editSilentField(Runtime& runtime, std::string& text, const Field& field) {
    auto limited = field;
    limited.maxLength = std::min(field.maxLength, Field::usualLength);
    return MuteEditor(runtime, text, limited).run(text);
}

} // namespace quelmar::runtime
