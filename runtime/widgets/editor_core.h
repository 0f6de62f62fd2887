#pragma once

#include "runtime/widgets/field_text.h"
#include "runtime/widgets/line_editor.h"

namespace quelmar::runtime {

/// What the talking and the mute editor share: the field's place, the loop, and the keys that do the same in both.
class EditorCore {
public:
    EditorCore(Runtime& runtime, std::string_view text, const Field& field);
    virtual ~EditorCore() = default;

    /// Edits until a key ends it, and gives that key and the text.
    Key run(std::string& result);

protected:
    /// Two characters that the editors take as signals, and never type.
    static constexpr int readFieldSignal = 222;
    static constexpr int idleSignal = 223;

    /// Acts on a key. False when the key ends the editing.
    virtual bool handle(Key key);

    virtual Key readKey() { return runtime_.readKeyAndStopSpeech(); }

    /// Writes the places from `start` up to `end` at the screen's cursor.
    virtual void writeVisiblePart(std::size_t start, std::size_t end) = 0;

    /// Gets what no other rule takes: the characters to type, and the control keys without a meaning.
    virtual void handleTyped(Key key) = 0;

    virtual void announceDeleted(std::string_view characters) = 0;
    virtual void copy() = 0;
    virtual void paste() = 0;

    /// False when the character could not go in.
    bool type(char character);

    void deleteAtCursor(std::size_t count);

    /// Tells the end of a word move by a click, and that there was no word by a beep.
    void soundWordMove(bool foundWord);

    /// Flips a flag, and says that the typing echo is now that way.
    void toggleEcho(bool& isOn);

    /// As much of the clipboard's first line as the field can hold.
    std::string clipboardLine();

    Runtime& runtime_;
    Speech& speech_;
    const Field field_;
    FieldText text_;
    bool isFirstKey_ = true;

private:
    bool handleErasing(Key key);
    bool handleListening(Key key);
    void draw();
    bool stepLeft();
    void speakAndStepRight();
    void speakNextItem();
    void changeSpeed();

    const std::string entryValue_;
    const Position origin_;
    const std::size_t width_;
    std::size_t firstShown_ = 0;
};

} // namespace quelmar::runtime
