#pragma once
// The game's window: an SDL2 window and renderer that draws the running scene every frame
// (phase 7) from atlas textures, in a few batched triangle-list calls.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/core/engine.h"
#include "platform/render/atlas.h"
#include "platform/render/geometry.h"
#include "platform/render/scene_draw.h"
#include "platform/sdl/sdl_painter.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace fb {

/// Raised when the window or its renderer can't be made.
class RenderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The picture that becomes the window's icon when the game registers it.
inline constexpr const char* kWindowIconPicture = "app.icon";

/// How the window opens.
struct WindowOptions {
    std::string title = "Fishbone";
    int width = 1280, height = 720;  ///< window size in screen points
    /// Where the window's top-left corner goes, in screen points; centred on the first display
    /// without one, or when it would not show on any display (see showsOnADisplay).
    std::optional<int> x, y;
    bool fullscreen = false;  ///< open on the whole screen (the size and place are kept for F11)
    bool resizable = true;
    bool vsync = true;          ///< wait for the display between frames
    bool softwareOnly = false;  ///< skip the graphics card and draw with the processor
    /// A window kept from an earlier start: made to fit the usable area of the display it opens on
    /// (see fitToUsableArea), which may have shrunk since. A size asked for is opened as it is.
    bool fitToDisplay = false;
};

/// Where the window is, as a later start may open it again.
struct WindowPlacement {
    int width = 0, height = 0;  ///< the window's size in screen points; its size before F11 when full screen
    std::optional<int> x, y;    ///< its place (before F11 when full screen), when known
    bool fullscreen = false;
};

/// Draws the engine's scene into its own window in the draw phase of every frame.
class SdlRenderer : public EngineSystem {
public:
    /// Opens the window, adds itself to engine and reads the fonts; pictures are drawn when a
    /// frame first needs them, and the rest a few milliseconds after each frame ("app.icon",
    /// when registered, becomes the window's icon). Throws RenderError (no
    /// display, no renderer) or FontError (font file missing).
    SdlRenderer(Engine& engine, const WindowOptions& options);
    /// Closes the window and leaves the engine.
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    /// Phase 7: draws the frame and shows it.
    void draw() override;
    /// Draws, for about budgetMicroseconds, the pictures the scene would show in a frame now and
    /// the small ones its hidden images and sprites hold, without drawing or showing a frame (the
    /// page does this before the player's first tap), at least one picture a call. True once
    /// none of them is left to draw.
    bool drawShownPictures(int budgetMicroseconds);
    /// The next frame draws no picture ahead of need after it is shown (the page's first frame,
    /// which the player waits for since the tap: it comes without the delay).
    void skipDrawingAheadOnce() { m_skipDrawingAhead = true; }
    /// A new scene comes: its first frame gives back the pages it doesn't show.
    /// (Not the first scene's: before its first frame there is nothing of another scene to give
    /// back, and what was drawn for it ahead of that frame, as the page does before the tap, stays.)
    void sceneUnloading() override { m_sceneChanged = m_shownAFrame; }

    /// Switches between a window and the whole screen (the desktop's resolution).
    void toggleFullscreen();
    /// The window's size, place and whether it fills the screen now.
    WindowPlacement placement() const;
    /// The drawing area in pixels (larger than the window's points on high-density screens).
    Vec2 pixelSize() const;
    /// How many pixels one window point (the unit of mouse positions) is, along x and y.
    Vec2 pixelsPerPoint() const;
    /// Where the UI overlay sits in the window now. Valid until the window changes size.
    UiViewport viewport() const { return UiViewport::fit(pixelSize()); }
    /// Makes the next draw() keep a copy of the picture it shows.
    void requestCapture() { m_captureRequested = true; }
    /// The picture kept by the last draw() after requestCapture(), handed over once; else nullopt.
    std::optional<Image> takeCapture();
    /// What the last frame drew. Valid until the next frame.
    const DrawCounts& counts() const { return m_drawer.counts(); }
    /// Draw calls (batches) of the last frame.
    int drawCalls() const { return m_drawCalls; }
    /// The SDL renderer's name ("opengl", "software", ...). Valid while the window exists.
    const char* rendererName() const;
    /// True when showing a frame waits for the display.
    bool vsync() const { return m_vsync; }
    /// The SDL window. Valid while this renderer exists.
    SDL_Window* window() const { return m_window; }

private:
    void setIcon();
    /// Draws pictures no frame has asked for yet, for a few milliseconds.
    void drawWaitingPictures();
    /// Forgets every picture placed once the pages hold more than kMaxPagePixels (they are drawn
    /// again as frames show them).
    void startAfreshWhenFull();
    void tracePresent();

    Engine& m_engine;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    RenderAtlas m_atlas;
    SceneDrawer m_drawer;
    DrawList m_list;
    SdlPainter m_painter;
    std::vector<PictureId> m_waiting;  ///< pictures still to draw ahead of need, the next at the back
    /// Pictures the scene shows that drawShownPictures has still to draw (and whether grey), the next at the
    /// back.
    std::vector<std::pair<PictureId, bool>> m_shown;
    WindowPlacement m_windowed;  ///< the window before it filled the screen
    bool m_vsync = false;
    bool m_skipDrawingAhead = false;
    bool m_captureRequested = false;
    bool m_piecesAsked = false;  ///< large pictures are being drawn a band at a time
    bool m_tracePresents = false;
    std::uint64_t m_aheadEnd = 0;  ///< when the last frame's drawing ahead ended
    double m_aheadMs[2] = {0, 0};  ///< the last frame's time drawing ahead: large, then small pictures
    std::string m_sceneSeen;       ///< the scene whose large pictures were last asked for ahead
    std::uint64_t m_lastPresent = 0, m_presents = 0;
    bool m_sceneChanged = false;  ///< the next frame is a new scene's first
    bool m_shownAFrame = false;   ///< a frame has been shown since the window opened
    std::optional<Image> m_capture;
    int m_drawCalls = 0;
};

}  // namespace fb
