#include "runtime/widgets/form.h"

#include "runtime/widgets/drawing.h"
#include "runtime/widgets/line_editor.h"
#include "text/strings.h"

#include <algorithm>

namespace quelmar::runtime {
namespace {

constexpr int labelWidth = 28;
constexpr int shortFieldWidth = 10;

int displayWidth(int fieldWidth) {
    return std::clamp(fieldWidth, 1, screenColumns - 1 - labelWidth);
}

std::string alignLabel(std::string_view label) {
    const auto blanks = std::max<std::ptrdiff_t>(0, labelWidth - 1 - std::ssize(label));
    return text::concat(std::string(blanks, ' '), label, " ");
}

} // namespace

void Form::addTextField(std::string_view key, std::string_view label, std::string& value, int width) {
    addField({std::string(key), std::string(label), value, width, [&value](std::string_view text) { value = text; }});
}

void Form::addIntField(std::string_view key, std::string_view label, int& value) {
    const auto store = [&value](std::string_view text) { value = text::leadingInteger(text::trim(text)); };
    addField({std::string(key), std::string(label), std::to_string(value), shortFieldWidth, store});
}

void Form::addYesNoField(std::string_view key, std::string_view label, bool& value) {
    const auto store = [&value](std::string_view text) {
        if (!text::isBlank(text))
            value = setAndNotN(text::trim(text));
    };
    addField({std::string(key), std::string(label), value ? "S" : "N", shortFieldWidth, store});
}

void Form::addField(TCampo field) {
    formFields_.push_back(std::move(field));
    position_.setCount(formFields_.size());
}

void Form::runForm(bool editable) {
    runtime_.console.flushKeyboard();
    for (Key key; key != Key::Esc;) {
        if (key != Key::Home && key != Key::End)
            position_.move(key == Key::Tab || key == Key::Enter ? Key::Down : key);
        position_.scrollTo(position_.nearestItem(), screenRows - topRow_ + 1);
        drawFormFields();
        key = position_.item() ? visitField(position_.index(), editable) : waitOffForm();
    }
    drawFormFields();
    runtime_.console.moveCursorTo(1, rowOf(position_.count()));

    for (const auto& field : formFields_)
        if (field.isEdited)
            field.store(field.text);
}

void Form::drawFormFields() {
    for (int index = position_.firstShown(); index < position_.count() && rowOf(index) <= screenRows; ++index)
        drawField(index, runtime_.console.textAttribute().text);
}

void Form::drawField(int index, Colour valueColour) {
    auto& console = runtime_.console;
    const auto& field = formFields_[index];
    const ColourScope colours(console, Colour::Red);
    console.moveCursorTo(1, rowOf(index));
    writeWithinRow(console, alignLabel(field.label));
    console.setTextAttribute({valueColour, Colour::Black});
    writeWithinRow(console, text::padOrCut(field.text, displayWidth(field.width)));
    console.clearToLineEnd();
}

Key Form::visitField(int index, bool editable) {
    auto& field = formFields_[index];
    drawField(index, Colour::Yellow);
    runtime_.speech.speakPromptOr(field.key, field.label);
    runtime_.speech.speakText(field.text);

    runtime_.console.setBackgroundColor(Colour::Black);
    const ColourScope colours(runtime_.console);
    runtime_.console.setTextColor(Colour::Yellow);
    auto text = field.text;
    const auto key = editField(runtime_, text,
                               {.at = Position{labelWidth + 1, rowOf(index)},
                                .maxLength = std::max(field.width, static_cast<int>(text.size())),
                                .width = displayWidth(field.width),
                                .editable = editable});

    // What the editor cuts off by itself is not an edit.
    if (text::padOrCut(text, Field::longest) != text::padOrCut(field.text, Field::longest)) {
        field.text = text;
        field.isEdited = true;
    }
    return key;
}

Key Form::waitOffForm() {
    runtime_.console.moveCursorTo(1, rowOf(position_.nearestItem()));
    runtime_.speech.playBeep();
    return runtime_.readKeyAndStopSpeech();
}

} // namespace quelmar::runtime
