/*
 * Keeps a canvas of character cells in memory and copies it to the window's surface, whole or in
 * part. A new picture is compared with the last one painted, so only cells that differ are drawn
 * again, and one rectangle around them is shown. Mouse and window events come in through a static
 * entry point, which finds the window's object by its ID. While the right button is down, every
 * copy to the window is magnified around the pointer.
 */
#include "platform/linux/sdl_window.h"

#include "text/utf8.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <stdexcept>

namespace quelmar::platform {
namespace {

constexpr const char* programName = "QUELMAR";
constexpr int caretHeight = 2;

// Coverage runs from 0, all background, to 255, all text. From 0 to 200 at coverage 51, a channel
// becomes 200 * 51 / 255 = 40.
Uint32 blend(Rgb background, Rgb text, int coverage) {
    const auto mix = [coverage](int from, int to) { return static_cast<Uint32>(from + (to - from) * coverage / 255); };
    return mix(background.red, text.red) << 16 | mix(background.green, text.green) << 8 |
           mix(background.blue, text.blue);
}

} // namespace

SdlWindow::SdlWindow(const WindowOptions& options)
    : font_(options.font), zoom_(options.magnifierZoom),
      canvas_(SDL_CreateRGBSurfaceWithFormat(0, screenColumns * font_.cellWidth(), screenRows * font_.cellHeight(), 32,
                                             SDL_PIXELFORMAT_RGB888),
              SDL_FreeSurface),
      window_(nullptr, SDL_DestroyWindow) {
    // If the canvas failed, the window stays null, so the one test below catches both failures.
    if (canvas_)
        window_.reset(SDL_CreateWindow(programName, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, canvas_->w,
                                       canvas_->h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN));
    if (!window_)
        throw std::runtime_error(std::string("não consegui abrir a janela: ") + SDL_GetError());
    // deliver() finds this object through this entry, under the same key.
    SDL_SetWindowData(window_.get(), programName, this);
    SDL_SetWindowMinimumSize(window_.get(), 16 * font_.cellWidth(), 4 * font_.cellHeight());
    if (options.isMaximised)
        SDL_MaximizeWindow(window_.get());
    else
        SDL_SetWindowMaximumSize(window_.get(), canvas_->w, canvas_->h);
    SDL_ShowWindow(window_.get());
}

void SdlWindow::present(const Picture& picture) {
    // The rectangle starts empty, and SDL leaves an empty one out of a union, so the first changed
    // cell doesn't stretch it to the corner.
    SDL_Rect changed{};
    for (int i = 0; i < screenColumns * screenRows; ++i) {
        if (picture.cells[i] == painted_.cells[i])
            continue;
        const auto area = paintCell(i, picture.cells[i]);
        SDL_UnionRect(&changed, &area, &changed);
    }
    painted_ = picture;
    if (!SDL_RectEmpty(&changed))
        show(changed);
}

// Cells are numbered row by row: were there 80 columns, index 165 would be row 2, column 5, both
// counted from 0.
SDL_Rect SdlWindow::paintCell(int index, const Picture::Cell& cell) {
    const SDL_Rect area{index % screenColumns * font_.cellWidth(), index / screenColumns * font_.cellHeight(),
                        font_.cellWidth(), font_.cellHeight()};
    const auto& coverage = font_.coverage(cell.character);
    // The caret lies just under the baseline, or at the cell's bottom if there is no room: with a
    // height of 16 and an ascent of 15, it starts at 14.
    const int caretTop = std::min(font_.ascent(), area.h - caretHeight);
    for (int y = 0; y < area.h; ++y) {
        // The pitch is in bytes and may include padding, so rows are stepped by it and not by the
        // canvas's width.
        auto* pixels = static_cast<Uint32*>(canvas_->pixels) + (area.y + y) * canvas_->pitch / sizeof(Uint32) + area.x;
        const bool isCaretLine = cell.hasCaret && y >= caretTop && y < caretTop + caretHeight;
        for (int x = 0; x < area.w; ++x)
            pixels[x] = blend(cell.background, cell.text, coverage[y * area.w + x]) ^ (isCaretLine ? 0xFFFFFF : 0);
    }
    return area;
}

void SdlWindow::show(SDL_Rect area) {
    // The surface is asked for each time, since resizing the window makes the former one invalid.
    auto* surface = SDL_GetWindowSurface(window_.get());
    if (!surface)
        return;
    auto source = area;
    if (magnifiedAt_) {
        // The point under the pointer stays where it is: at zoom 2, x = 100 makes the source start
        // at 50, and the 50 pixels before the point fill 100. Clamping keeps the source inside the
        // canvas when the window is larger than it.
        const int x = std::clamp(magnifiedAt_->x, 0, canvas_->w);
        const int y = std::clamp(magnifiedAt_->y, 0, canvas_->h);
        source = {x - x / zoom_, y - y / zoom_, canvas_->w / zoom_, canvas_->h / zoom_};
        area = wholeCanvas();
    }
    SDL_BlitScaled(canvas_.get(), &source, surface, &area);
    SDL_UpdateWindowSurfaceRects(window_.get(), &area, 1);
}

void SdlWindow::deliver(const SDL_Event& event) {
    Uint32 id = 0;
    switch (event.type) {
    case SDL_WINDOWEVENT: id = event.window.windowID; break;
    case SDL_MOUSEMOTION: id = event.motion.windowID; break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: id = event.button.windowID; break;
    default: return;
    }
    // An ID without a window, or a window without our entry, gives null, and the event is dropped.
    if (auto* window = static_cast<SdlWindow*>(SDL_GetWindowData(SDL_GetWindowFromID(id), programName)))
        window->handle(event);
}

void SdlWindow::handle(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT) {
        if (event.window.event != SDL_WINDOWEVENT_EXPOSED && event.window.event != SDL_WINDOWEVENT_SIZE_CHANGED)
            return;
    } else if (event.type == SDL_MOUSEMOTION) {
        if (!magnifiedAt_)
            return;
        magnifiedAt_ = {event.motion.x, event.motion.y};
    } else if (event.button.button == SDL_BUTTON_RIGHT) {
        // Press and release both end the old magnification; only a press starts a new one.
        magnifiedAt_.reset();
        if (event.type == SDL_MOUSEBUTTONDOWN)
            magnifiedAt_ = {event.button.x, event.button.y};
    }
    show(wholeCanvas());
}

void SdlWindow::setCaption(std::string_view caption) {
    SDL_SetWindowTitle(window_.get(), text::convertLatin1ToUtf8(caption).c_str());
}

bool SdlWindow::hasFocus() const {
    return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

/// An X window manager owns this selection (ICCCM, 4.3). Other window systems always manage their windows.
bool SdlWindow::isManaged() const {
    SDL_SysWMinfo system{};
    // SDL reads the version to know which layout the caller was built with, and fails if it isn't
    // filled in.
    SDL_VERSION(&system.version);
    if (!SDL_GetWindowWMInfo(window_.get(), &system) || system.subsystem != SDL_SYSWM_X11)
        return true;
    auto* display = system.info.x11.display;
    // The selection is named after the screen, as WM_S0 for screen 0; without an owner, no window
    // manager is running.
    const auto selection = "WM_S" + std::to_string(XDefaultScreen(display));
    return XGetSelectionOwner(display, XInternAtom(display, selection.c_str(), False)) != None;
}

void SdlWindow::takeFocus() {
    SDL_RaiseWindow(window_.get());
    SDL_SetWindowInputFocus(window_.get());
}

void SdlWindow::setClipboardText(std::string_view text) {
    SDL_SetClipboardText(text::convertLatin1ToUtf8(text).c_str());
}

std::string SdlWindow::clipboardText() {
    const std::unique_ptr<char, decltype(&SDL_free)> utf8(SDL_GetClipboardText(), SDL_free);
    return utf8 ? text::convertUtf8ToLatin1(utf8.get()) : "";
}

void SdlWindow::showMessageBox(std::string_view text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, programName, text::convertLatin1ToUtf8(text).c_str(), window_.get());
}

} // namespace quelmar::platform
