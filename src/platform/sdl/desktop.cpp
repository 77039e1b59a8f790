#include "platform/sdl/desktop.h"

#include <SDL.h>

#include <algorithm>

namespace fb {

DesktopGame::DesktopGame(const DesktopOptions& options, void (*registerGame)(Engine&, ClassRegistry&),
                         std::string* storeWarning)
    : m_options(options) {
    HeadlessOptions h;
    h.seed = options.seed;
    h.storePath = options.storePath;
    h.frameSeconds = options.fixedFrameSeconds > 0 ? options.fixedFrameSeconds : 1.f / 60.f;
    m_game = std::make_unique<HeadlessGame>(h, registerGame, storeWarning);
}

DesktopGame::~DesktopGame() {
    m_renderer.reset();
    m_game.reset();  // shuts the engine down: the store commits
}

void DesktopGame::openWindow() {
    if (m_renderer) return;
    m_renderer = std::make_unique<SdlRenderer>(engine(), m_options.window);
    engine().input().setScreenSize(m_renderer->pixelSize());
}

Vec2 DesktopGame::pixelsToUi(Vec2 pixels) const { return m_renderer->viewport().toUi(pixels); }

Vec2 DesktopGame::pointsToUi(Vec2 points) const {
    Vec2 k = m_renderer->pixelsPerPoint();
    return pixelsToUi({points.x * k.x, points.y * k.y});
}

int DesktopGame::freePointerId() const {
    for (int id = 0;; ++id) {
        bool used =
            (id == 0 && m_mouseDown) || std::any_of(m_fingers.begin(), m_fingers.end(),
                                                    [id](const Finger& f) { return f.pointerId == id; });
        if (!used) return id;
    }
}

void DesktopGame::releaseAll() {
    // Let go far outside the overlay: a button held when the focus goes is not clicked.
    const Vec2 away{-100000, -100000};
    Input& in = engine().input();
    if (m_mouseDown) in.queuePointer(PointerKind::Up, away, 0);
    m_mouseDown = false;
    for (const Finger& f : m_fingers) in.queuePointer(PointerKind::Up, away, f.pointerId);
    m_fingers.clear();
}

void DesktopGame::handle(const SDL_Event& e) {
    Input& in = engine().input();
    switch (e.type) {
        case SDL_QUIT:
            m_quit = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    m_quit = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    in.setScreenSize(m_renderer->pixelSize());
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    releaseAll();
                    if (onFocusLost) onFocusLost();
                    break;
                default:
                    break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            releaseAll();
            if (onFocusLost) onFocusLost();
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                in.queueBack();
            else if (e.key.keysym.sym == SDLK_F11)
                m_renderer->toggleFullscreen();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            m_mouseUi = pointsToUi({float(e.button.x), float(e.button.y)});
            if (m_mouseDown) in.queuePointer(PointerKind::Up, m_mouseUi, 0);
            m_mouseDown = true;
            in.queuePointer(PointerKind::Down, m_mouseUi, 0);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown) break;
            m_mouseUi = pointsToUi({float(e.motion.x), float(e.motion.y)});
            in.queuePointer(PointerKind::Drag, m_mouseUi, 0);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !m_mouseDown)
                break;
            m_mouseUi = pointsToUi({float(e.button.x), float(e.button.y)});
            m_mouseDown = false;
            in.queuePointer(PointerKind::Up, m_mouseUi, 0);
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // Notches away from the player count up, however the system is set to scroll pages:
            // a flipped ("natural") wheel reports the other way round.
            float notches = e.wheel.preciseY;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            in.queueWheel(notches);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            Vec2 px = m_renderer->pixelSize();
            Vec2 ui = pixelsToUi({e.tfinger.x * px.x, e.tfinger.y * px.y});
            std::int64_t id = std::int64_t(e.tfinger.fingerId);
            auto it = std::find_if(m_fingers.begin(), m_fingers.end(),
                                   [id](const Finger& f) { return f.sdlId == id; });
            if (e.type == SDL_FINGERDOWN) {
                if (it != m_fingers.end()) {
                    in.queuePointer(PointerKind::Up, it->ui, it->pointerId);
                    m_fingers.erase(it);
                }
                int pointer = freePointerId();
                m_fingers.push_back({id, pointer, ui});
                in.queuePointer(PointerKind::Down, ui, pointer);
            } else if (it != m_fingers.end()) {
                it->ui = ui;
                if (e.type == SDL_FINGERMOTION) {
                    in.queuePointer(PointerKind::Drag, ui, it->pointerId);
                } else {
                    in.queuePointer(PointerKind::Up, ui, it->pointerId);
                    m_fingers.erase(it);
                }
            }
            break;
        }
        default:
            break;
    }
}

bool DesktopGame::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    return !m_quit;
}

bool DesktopGame::stepFrame() {
    if (beforeFrame) beforeFrame(m_frames + 1);
    if (!pollEvents()) return false;
    Uint64 now = SDL_GetPerformanceCounter();
    float real =
        m_lastStep == 0 ? 0.f : float(double(now - m_lastStep) / double(SDL_GetPerformanceFrequency()));
    m_lastStep = now;
    engine().runFrame(m_options.fixedFrameSeconds > 0 ? m_options.fixedFrameSeconds : real);
    ++m_frames;
    if (afterFrame) afterFrame(m_frames);
    return true;
}

int DesktopGame::run(int maxFrames) {
    openWindow();
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    // The first frame of a run lasts from here, as it always has.
    m_lastStep = SDL_GetPerformanceCounter();
    int ran = 0;
    while (maxFrames <= 0 || ran < maxFrames) {
        if (!stepFrame()) break;
        ++ran;
        // Without a display that paces frames, keep to about 60 frames a second in real time.
        if (m_options.fixedFrameSeconds <= 0 && !m_renderer->vsync()) {
            double spent = double(SDL_GetPerformanceCounter() - m_lastStep) / double(frequency);
            if (spent < 1.0 / 60) SDL_Delay(Uint32((1.0 / 60 - spent) * 1000));
        }
    }
    return ran;
}

}  // namespace fb
