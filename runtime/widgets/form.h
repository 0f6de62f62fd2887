#pragma once

#include "runtime/runtime.h"
#include "runtime/widgets/list_position.h"

#include <functional>
#include <string>
#include <vector>

namespace quelmar::runtime {

/// A column of labelled fields, from the cursor's row down, each bound to a variable that must outlive the run.
/// `key` names the recording that announces a field; without one, its label is spoken.
class Form {
public:
    explicit Form(Runtime& runtime) : runtime_(runtime), topRow_(runtime.console.getCursorRow()) {}

    /// `width` is the most that can be typed, unless the value is longer already.
    void addTextField(std::string_view key, std::string_view label, std::string& value, int width);
    void addIntField(std::string_view key, std::string_view label, int& value);
    void addYesNoField(std::string_view key, std::string_view label, bool& value);

    /// Runs until Esc, and then stores what was edited. The other variables are not touched.
    void runForm(bool editable = true);

private:
    struct TCampo {
        std::string key;
        std::string label;
        std::string text;
        int width;
        std::function<void(std::string_view text)> store;
        bool isEdited = false;
    };

    void addField(TCampo field);
    int rowOf(int index) const { return topRow_ + index - position_.firstShown(); }
    void drawFormFields();
    void drawField(int index, Colour valueColour);
    Key visitField(int index, bool editable);
    Key waitOffForm();

    Runtime& runtime_;
    int topRow_;
    std::vector<TCampo> formFields_;
    ListPosition position_;
};

} // namespace quelmar::runtime
