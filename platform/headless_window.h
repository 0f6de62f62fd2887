#pragma once

#include "platform/window.h"
#include "text/utf8.h"

#include <stdexcept>

namespace quelmar::platform {

/// The window of a program that runs without one, such as a developer's tool: it shows nothing and always has the
/// focus. A message box is an error, thrown with its text in UTF-8 for the terminal.
class HeadlessWindow final : public Window {
public:
    void present(const Picture&) override {}
    void setCaption(std::string_view) override {}
    bool hasFocus() const override { return true; }
    bool isManaged() const override { return false; }
    void takeFocus() override {}
    void setClipboardText(std::string_view) override {}
    std::string clipboardText() override { return {}; }
    void showMessageBox(std::string_view text) override { throw std::runtime_error(text::convertLatin1ToUtf8(text)); }
};

} // namespace quelmar::platform
