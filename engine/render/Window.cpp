/*
 * Opens an SDL window with an OpenGL 3.3 core context and turns SDL events into the game's
 * InputState. Open either returns a complete window or a null pointer with an error text.
 * PollEvents drains the event queue, updates held and changed keys and buttons, and derives the
 * axes at the end from what is then held. Pointer positions are given in drawable pixels, mouse
 * motion in window pixels.
 */
#include "engine/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

namespace engine::render {

namespace {
// Pointer motion in pixels that makes one unit of the "Mouse X" / "Mouse Y" axes.
constexpr float PIXELS_PER_MOUSE_UNIT = 20.0f;

// Keeps names unique, so a key pressed twice between two clears of the list appears once.
void AddKey(std::vector<std::string>& keys, const std::string& name) {
    if (std::find(keys.begin(), keys.end(), name) == keys.end()) keys.push_back(name);
}

void RemoveKey(std::vector<std::string>& keys, const std::string& name) { std::erase(keys, name); }
}  // namespace

// For an 800 x 600 window with a 1600 x 1200 drawable, (100, 50) becomes (200, 100). A window
// without area returns the point unscaled instead of dividing by zero.
glm::vec2 WindowToDrawable(glm::vec2 windowPixels, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    if (windowSize.x <= 0 || windowSize.y <= 0) return windowPixels;
    return windowPixels * glm::vec2(drawableSize) / glm::vec2(windowSize);
}

// Reports a release for whatever is held, so code waiting for a key or button to go up still sees
// it. The names must be copied before keysHeld is cleared.
void ReleaseEverything(InputState& input) {
    for (const std::string& k : input.keysHeld) AddKey(input.keysReleased, k);
    input.keysHeld.clear();
    if (input.primaryHeld) input.primaryUp = true;
    if (input.secondaryHeld) input.secondaryUp = true;
    input.primaryHeld = false;
    input.secondaryHeld = false;
}

// Opposite keys cancel out: D and A held together give 0. The names must match those from
// SDL_GetKeyName, which fill keysHeld.
void ApplyKeyAxes(InputState& input) {
    auto held = [&](const char* a, const char* b) { return input.KeyHeld(a) || input.KeyHeld(b); };
    input.axes["Horizontal"] = (held("D", "Right") ? 1.0f : 0.0f) - (held("A", "Left") ? 1.0f : 0.0f);
    input.axes["Vertical"] = (held("W", "Up") ? 1.0f : 0.0f) - (held("S", "Down") ? 1.0f : 0.0f);
}

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    // The context goes before the window it was made for, and the video subsystem last. SDL counts
    // subsystem users, so this quit balances the one init in Open.
    ~Impl() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // The last SDL user also shuts SDL's D-Bus connection down.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
};

Window::Window(std::unique_ptr<Impl> impl) : impl(std::move(impl)) {}
Window::~Window() = default;

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    // Created only once the video system has started, because its destructor shuts that down
    // again. From here on, each early return cleans up through it.
    auto impl = std::make_unique<Impl>();
    // SDL reads these attributes when it creates the window and context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.size.x, options.size.y, flags);
    if (!impl->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    // The swap interval applies to the current context, so this comes before the vsync calls.
    SDL_GL_MakeCurrent(impl->window, impl->context);
    // Adaptive vsync where the driver has it, plain vsync otherwise.
    if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    SDL_SetWindowMinimumSize(impl->window, 320, 180);
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

// Returns false once a quit event arrives, but still handles the rest of the queue. The pressed,
// released, down, up and scroll fields are only added to here, so the caller has to clear them
// between frames. Without playerInput the events are still drained, but only quitting, the
// fullscreen keys and screenSize take effect.
bool Window::PollEvents(InputState& input, bool playerInput) {
    bool open = true;
    glm::vec2 motion(0.0f);
    // SDL reports the pointer in window pixels; on high-density displays the drawable (and so
    // screenSize and everything drawn) has more pixels, so the pointer is scaled to match.
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(impl->window, &windowW, &windowH);
    const glm::ivec2 windowSize{windowW, windowH}, drawable = DrawableSize();
    auto toDrawable = [&](int x, int y) {
        return WindowToDrawable({static_cast<float>(x), static_cast<float>(y)}, windowSize, drawable);
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_KEYDOWN: {
                const SDL_Keycode key = e.key.keysym.sym;
                const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
                // Checked ahead of playerInput, so the switch works even when the game takes no
                // input. Leaving here also keeps the key out of the pressed and held lists.
                if (!e.key.repeat && (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER)))) {
                    SetFullscreen(!IsFullscreen());
                    break;
                }
                // Auto-repeat would otherwise report a held key as pressed again and again.
                if (!playerInput || e.key.repeat) break;
                const std::string name = SDL_GetKeyName(key);
                AddKey(input.keysPressed, name);
                AddKey(input.keysHeld, name);
                break;
            }
            case SDL_KEYUP: {
                if (!playerInput) break;
                const std::string name = SDL_GetKeyName(e.key.keysym.sym);
                // A key whose press was never recorded, such as F11 above, gives no release
                // either.
                if (input.KeyHeld(name)) AddKey(input.keysReleased, name);
                RemoveKey(input.keysHeld, name);
                break;
            }
            case SDL_MOUSEMOTION:
                if (!playerInput) break;
                input.pointer = toDrawable(e.motion.x, e.motion.y);
                input.pointerPresent = true;
                // The mouse axes stay in window pixels so their feel does not depend on pixel density.
                motion += glm::vec2(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Touches arrive here too: SDL turns the first finger into the left button.
                if (!playerInput) break;
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                input.pointer = toDrawable(e.button.x, e.button.y);
                input.pointerPresent = true;
                // A press and release within one poll set both the down and up flags and leave
                // held false, so a quick click is not lost.
                if (e.button.button == SDL_BUTTON_LEFT) {
                    (down ? input.primaryDown : input.primaryUp) = true;
                    input.primaryHeld = down;
                } else if (e.button.button == SDL_BUTTON_RIGHT) {
                    (down ? input.secondaryDown : input.secondaryUp) = true;
                    input.secondaryHeld = down;
                }
                break;
            }
            case SDL_MOUSEWHEEL:
                if (!playerInput) break;
                // SDL marks reversed scrolling as flipped; negating it gives the same sign on all
                // systems.
                input.scroll += glm::vec2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)) *
                                (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_LEAVE && playerInput) input.pointerPresent = false;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && playerInput) {
                    // Keys and buttons let go while another window had focus would stay held for ever.
                    ReleaseEverything(input);
                }
                break;
            default:
                break;
        }
    }
    if (playerInput) {
        // Moving 40 pixels right gives 2. SDL's y grows downwards, so Y is negated: 10 pixels up
        // gives 0.5. These are set on each poll, falling back to 0 when the mouse rests.
        input.axes["Mouse X"] = motion.x / PIXELS_PER_MOUSE_UNIT;
        input.axes["Mouse Y"] = -motion.y / PIXELS_PER_MOUSE_UNIT;
        ApplyKeyAxes(input);
    }
    // The size was measured before the events, so a resize or fullscreen switch handled above
    // shows up on the next call.
    input.screenSize = glm::vec2(drawable);
    return open;
}

glm::ivec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl->window, &w, &h);
    return {w, h};
}

void Window::Swap() { SDL_GL_SwapWindow(impl->window); }

void Window::SetFullscreen(bool value) {
    SDL_SetWindowFullscreen(impl->window, value ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// The desktop flag includes the plain fullscreen bit, so the test is true for either kind of
// fullscreen.
bool Window::IsFullscreen() const { return (SDL_GetWindowFlags(impl->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

}  // namespace engine::render
