#pragma once

#include "platform/linux/cell_font.h"
#include "platform/window.h"

#include <SDL.h>

#include <memory>
#include <optional>

namespace quelmar::platform {

/// Paints the cells that changed on a canvas, and copies that to a software window surface.
class SdlWindow final : public Window {
public:
    /// Throws `std::runtime_error` when the window can't be made.
    explicit SdlWindow(const WindowOptions& options);

    void present(const Picture& picture) override;
    void setCaption(std::string_view caption) override;
    bool hasFocus() const override;
    bool isManaged() const override;
    void takeFocus() override;
    void setClipboardText(std::string_view text) override;
    std::string clipboardText() override;
    void showMessageBox(std::string_view text) override;

    /// Repaints and magnifies as the event asks, if there is a window that it belongs to.
    static void deliver(const SDL_Event& event);

private:
    void handle(const SDL_Event& event);
    SDL_Rect paintCell(int index, const Picture::Cell& cell);
    void show(SDL_Rect area);
    SDL_Rect wholeCanvas() const { return {0, 0, canvas_->w, canvas_->h}; }

    CellFont font_;
    int zoom_;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> canvas_;
    std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window_;
    Picture painted_;
    std::optional<SDL_Point> magnifiedAt_;
};

} // namespace quelmar::platform
