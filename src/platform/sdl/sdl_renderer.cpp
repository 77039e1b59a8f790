#include "platform/sdl/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/render/text.h"
#include "platform/sdl/window_place.h"
#include "platform/ui/ui.h"

namespace fb {

namespace {

/// Pixels of pages kept before the atlas starts afresh (text at many sizes after many resizes):
/// as many as twelve pages of 2048 × 2048.
constexpr long kMaxPagePixels = 12L * 2048 * 2048;
/// How long each frame may spend drawing pictures no frame has needed yet, once it is shown.
constexpr int kDrawAheadMicroseconds = 6000;
/// How long goes first to the large pictures drawn a band at a time (a band may run a little
/// over: it is started while time is left); the small ones get what is left of the time above,
/// and at least one picture.
constexpr int kPiecesMicroseconds = 8000;
/// Less when the frame itself took long: the frame and what is drawn after it are kept to this,
/// as far as a band allows (at least one goes each frame).
constexpr int kFrameMicroseconds = 28000;
constexpr int kFewestPiecesMicroseconds = 2000;
/// Large pictures (see kLargePicturePixels) are drawn a band of rows at a time, a few bands a
/// frame, and not drawn ahead until a scene asks for them (drawSceneAhead); so is any picture
/// whose image at the window's detail is as large.
constexpr long kDrawnOnlyWhenShown = kLargePicturePixels;
/// Pictures whose image has more pixels than this are drawn a band at a time: the fish's rims
/// (a fifth of a megapixel, but soft and many-layered) take 30 to 70 ms whole.
constexpr long kDrawnInPiecesOver = 100L * 1000;

}  // namespace

SdlRenderer::SdlRenderer(Engine& engine, const WindowOptions& options)
    : m_engine(engine), m_atlas(2048), m_drawer(m_atlas) {
    loadFonts();  // a missing font is reported before any window appears
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw RenderError(std::string("cannot open the display: ") + SDL_GetError());
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    int width = std::max(1, options.width), height = std::max(1, options.height);
    std::vector<ScreenRect> displays, usable;
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect r{}, u{};
        if (SDL_GetDisplayBounds(i, &r) != 0) continue;
        displays.push_back({r.x, r.y, r.w, r.h});
        usable.push_back(SDL_GetDisplayUsableBounds(i, &u) == 0 ? ScreenRect{u.x, u.y, u.w, u.h}
                                                                : displays.back());
    }
    const bool placed =
        options.x && options.y && showsOnADisplay({*options.x, *options.y, width, height}, displays);
    if (placed) {
        x = *options.x;
        y = *options.y;
    }
    if (options.fitToDisplay) {
        // A window kept larger than the display is now (a smaller screen, a panel added) would open
        // partly off it: it is fitted to the display's usable area, its place moved into it.
        const ScreenRect fitted =
            fitToUsableArea({placed ? x : 0, placed ? y : 0, width, height}, placed, usable);
        width = fitted.width;
        height = fitted.height;
        if (placed) {
            x = fitted.x;
            y = fitted.y;
        }
    }
    m_window = SDL_CreateWindow(options.title.c_str(), x, y, width, height, flags);
    if (!m_window) {
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw RenderError("cannot open a window: " + why);
    }
    Uint32 vsyncFlag = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (!options.softwareOnly)
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | vsyncFlag);
    if (!m_renderer) m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE | vsyncFlag);
    if (!m_renderer) m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    if (!m_renderer) {
        std::string why = SDL_GetError();
        SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw RenderError("cannot draw into the window: " + why);
    }
    // What F11 goes back to, and what a start after one on the whole screen opens.
    m_windowed.width = width;
    m_windowed.height = height;
    if (x != int(SDL_WINDOWPOS_CENTERED)) {
        m_windowed.x = x;
        m_windowed.y = y;
    }
    SDL_RendererInfo info{};
#ifdef __EMSCRIPTEN__
    // In the browser, SDL's software renderer fills a framebuffer of the window's size in CSS
    // pixels while a high-DPI window's canvas is that size times the pixel ratio, so the picture
    // would cover only its top-left part: without WebGL, open the window again at CSS resolution.
    if (SDL_GetRendererInfo(m_renderer, &info) == 0 && SDL_strcmp(info.name, "software") == 0) {
        SDL_DestroyRenderer(m_renderer);
        SDL_DestroyWindow(m_window);
        m_renderer = nullptr;
        m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    std::max(1, options.width), std::max(1, options.height),
                                    flags & ~Uint32(SDL_WINDOW_ALLOW_HIGHDPI));
        if (m_window) m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
        if (!m_renderer) {
            std::string why = SDL_GetError();
            if (m_window) SDL_DestroyWindow(m_window);
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            throw RenderError("cannot draw into the window: " + why);
        }
    }
#endif
    if (SDL_GetRendererInfo(m_renderer, &info) == 0) m_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    int pageSize = atlasPageSizeFor(m_renderer);
    m_atlas.setPageSize(pageSize);
    // Each picture goes to its texture once it is drawn; neither its image nor a copy of the
    // page is kept. SDL's software renderer keeps its textures in memory anyway, and draws the
    // same frames only from pages uploaded whole, so it keeps the pages as before.
    const bool streaming = (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    m_atlas.setStreaming(streaming);
    // And it goes up the moment it is drawn: the menu's first frame draws a hundred pictures,
    // which would otherwise all wait, copied, for the frame's upload.
    if (streaming) m_painter.uploadAsFilled(m_renderer, &m_atlas.atlas(), &m_engine.diagnostics());
    // The large ones are drawn a band of rows at a time over several frames, each band going
    // to its texture as it comes; a frame shows nothing of one until it is all there.
    if (streaming) m_atlas.setDrawnInPieces(kDrawnInPiecesOver);
    m_tracePresents = std::getenv("FISHBONE_PRESENT_TRACE") != nullptr;

    // Pictures are drawn once, at a detail that suits the screen the window opened on.
    // Only what a frame shows is drawn for it; the rest is drawn a little after each frame
    // (see draw()), so the first frame comes up at once and a new scene finds most of its
    // pictures ready.
    setPictureDetail(pictureDetailFor(pixelSize()));
    // Every picture's place is kept (the pages' layout, as if all were drawn now), but the large
    // ones (the backdrops, the transition's bubbles, the advert's card) are left to the frame
    // that shows them: drawing one ahead stalled the menu's frames after the start (to 65-72 ms
    // here), and the menu never shows most of them.
    // A large one gets a page of its own (where pages are given back), so that a scene that
    // doesn't show it holds no texture for it.
    for (PictureId id : registeredPictures()) {
        const PictureInfo* info = pictureInfo(id);
        const bool large = info && long(info->width) * info->height > kDrawnOnlyWhenShown;
        m_atlas.reserve(id, large && streaming);
        if (info && !large) m_waiting.push_back(id);
    }
    std::reverse(m_waiting.begin(), m_waiting.end());  // taken from the back, in registration order
    setIcon();
    engine.addSystem(this);
}

void SdlRenderer::setIcon() {
    const Image* icon = pictureImage(pictureId(kWindowIconPicture));
    if (!icon || icon->empty()) return;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon->pixels.data()), icon->width,
                                           icon->height, 32, icon->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(m_window, surface);
    SDL_FreeSurface(surface);
}

SdlRenderer::~SdlRenderer() {
    m_engine.removeSystem(this);
    m_painter.uploadAsFilled(nullptr, nullptr, nullptr);
    m_painter.dropTextures();
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The sound device may still be open (it outlives the window); whoever closes last shuts SDL down.
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

Vec2 SdlRenderer::pixelSize() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(m_renderer, &w, &h) != 0 || w <= 0 || h <= 0)
        SDL_GetWindowSize(m_window, &w, &h);
    return {float(std::max(w, 1)), float(std::max(h, 1))};
}

Vec2 SdlRenderer::pixelsPerPoint() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    Vec2 px = pixelSize();
    return {w > 0 ? px.x / w : 1.f, h > 0 ? px.y / h : 1.f};
}

const char* SdlRenderer::rendererName() const {
    static thread_local SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(m_renderer, &info) != 0 || !info.name) return "unknown";
    return info.name;
}

void SdlRenderer::toggleFullscreen() {
    bool full = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!full) {
        m_windowed = placement();
        SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_SetWindowFullscreen(m_window, 0);
    // Back to the window it was; a window opened on the whole screen has never been shown at
    // that size, so neither SDL nor the window manager would know it.
    SDL_SetWindowSize(m_window, m_windowed.width, m_windowed.height);
    if (m_windowed.x && m_windowed.y) SDL_SetWindowPosition(m_window, *m_windowed.x, *m_windowed.y);
}

WindowPlacement SdlRenderer::placement() const {
    if ((SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0) {
        WindowPlacement p = m_windowed;
        p.fullscreen = true;
        return p;
    }
    WindowPlacement p;
    int x = 0, y = 0;
    SDL_GetWindowSize(m_window, &p.width, &p.height);
    SDL_GetWindowPosition(m_window, &x, &y);
    p.x = x;
    p.y = y;
    return p;
}

std::optional<Image> SdlRenderer::takeCapture() {
    std::optional<Image> out = std::move(m_capture);
    m_capture.reset();
    return out;
}

void SdlRenderer::startAfreshWhenFull() {
    long pagePixels = 0;  // large pictures' pages are of their own size: the pixels count
    for (int p = 0; p < m_atlas.atlas().pageCount(); ++p) {
        auto [w, h] = m_atlas.atlas().pageSize(p);
        pagePixels += long(w) * h;
    }
    if (pagePixels > kMaxPagePixels) m_atlas.clear();
}

void SdlRenderer::draw() {
    Vec2 px = pixelSize();
    startAfreshWhenFull();
    // A new scene's first frame finds where its pictures go before drawing any it lacks, and
    // the pages it doesn't show go first: the old scene's pages and the new one's pictures are
    // never held at once. What it let go is drawn again, into the same place, when shown.
    const bool givingBack = std::exchange(m_sceneChanged, false) && m_atlas.streaming();
    if (givingBack) m_atlas.holdDrawing(true);
    Color bg = m_drawer.build(m_engine, px, m_list);
    if (givingBack) {
        std::vector<PictureId> released = giveBackPagesNotDrawn(m_list, m_atlas, m_painter);
        // The small ones are drawn ahead again once their page has a texture once more.
        std::vector<PictureId> again;
        for (PictureId id : released) {
            const PictureInfo* info = pictureInfo(id);
            if (info && long(info->width) * info->height <= kDrawnOnlyWhenShown) again.push_back(id);
        }
        m_waiting.insert(m_waiting.begin(), again.rbegin(), again.rend());
        m_atlas.holdDrawing(false);
    }
    if (m_captureRequested && m_atlas.hasPending()) {
        m_atlas.drawPieces([] { return true; });
        // A picture of the window is of it as it will be: what is still drawn in pieces is
        // finished for it, and the frame built again.
        bg = m_drawer.build(m_engine, px, m_list);
    }
    m_drawCalls = m_painter.paint(m_renderer, m_atlas.atlas(), m_list, bg, m_engine.diagnostics());
    if (m_captureRequested) {
        m_captureRequested = false;
        std::string why;
        m_capture = readRendererPixels(m_renderer, int(px.x), int(px.y), &why);
        if (!m_capture) m_engine.diagnostics().error("cannot read the window's picture: " + why);
    }
    SDL_RenderPresent(m_renderer);
    m_shownAFrame = true;
    if (m_tracePresents) tracePresent();
    if (!std::exchange(m_skipDrawingAhead, false)) drawWaitingPictures();
}

bool SdlRenderer::drawShownPictures(int budgetMicroseconds) {
    const Uint64 start = SDL_GetPerformanceCounter(), perSecond = SDL_GetPerformanceFrequency();
    const Uint64 budget = perSecond * Uint64(std::max(0, budgetMicroseconds)) / 1000000;
    if (m_shown.empty()) {
        // What a frame would show now, found by building one with every picture not drawn yet
        // left out (the glyphs of its labels are drawn meanwhile); nothing is painted.
        startAfreshWhenFull();
        m_atlas.deferDrawing(&m_shown);
        m_drawer.build(m_engine, pixelSize(), m_list);
        // And the pictures of its hidden images and sprites, which its behaviours may show as they
        // start (the chosen fish, a tutorial's panel), but for the large ones, left to the frame
        // that shows them as ever.
        auto held = [this](PictureId id) {
            const PictureInfo* info = id ? pictureInfo(id) : nullptr;
            if (info && long(info->width) * info->height <= kDrawnOnlyWhenShown) m_atlas.picture(id);
        };
        for (ComponentRecord* r : m_engine.recordsOf(typeId<UiImage>()))
            held(static_cast<const UiImage*>(r->ptr)->picture);
        for (ComponentRecord* r : m_engine.recordsOf(typeId<Sprite>()))
            held(static_cast<const Sprite*>(r->ptr)->picture);
        std::vector<SpriteRecord> records;
        gatherSpriteRecords(m_engine, true, records);
        for (const SpriteRecord& r : records) held(r.look->picture);
        m_atlas.deferDrawing(nullptr);
        if (m_shown.empty()) return true;
        std::sort(m_shown.begin(), m_shown.end());
        m_shown.erase(std::unique(m_shown.begin(), m_shown.end()), m_shown.end());
        std::reverse(m_shown.begin(), m_shown.end());  // taken from the back, in the order of their ids
    }
    while (!m_shown.empty()) {
        auto [id, grey] = m_shown.back();
        m_shown.pop_back();
        m_atlas.picture(id, grey);  // a large one only goes on its way, to be drawn in pieces
        if (SDL_GetPerformanceCounter() - start >= budget) break;
    }
    // The large pictures, a band at a time, in what is left of the budget (a band at least).
    if (m_atlas.hasPending()) {
        bool first = true;
        m_atlas.drawPieces(
            [&] { return std::exchange(first, false) || SDL_GetPerformanceCounter() - start < budget; });
    }
    // The next call builds the frame again, to find what the pictures drawn now bring (none so
    // far) or confirm that nothing is left.
    return false;
}

void SdlRenderer::tracePresent() {
    // FISHBONE_PRESENT_TRACE: each present's gap since the one before, how many large pictures
    // are still being drawn in pieces, and the scene, on the standard error.
    const Uint64 now = SDL_GetPerformanceCounter();
    if (m_lastPresent)
        std::fprintf(stderr, "present %llu gap_ms %.2f pieces %zu scene %s pieces_ms %.2f small_ms %.2f\n",
                     static_cast<unsigned long long>(m_presents),
                     double(now - m_lastPresent) * 1000.0 / double(SDL_GetPerformanceFrequency()),
                     m_atlas.pendingCount(), m_engine.activeScene().name.c_str(), m_aheadMs[0], m_aheadMs[1]);
    m_lastPresent = now;
    ++m_presents;
}

void SdlRenderer::drawWaitingPictures() {
    // A scene come in draws ahead the large pictures it may show later (the menu's transition
    // bubbles, the other seas' menu backdrops); after whatever a frame has shown.
    // What the scene gone drew ahead for itself and this one doesn't show is dropped.
    if (m_engine.activeScene().name != m_sceneSeen) {
        m_sceneSeen = m_engine.activeScene().name;
        const std::vector<PictureId> shown = scenePictures(m_sceneSeen);
        m_atlas.dropPending(
            [&shown](PictureId id) { return std::find(shown.begin(), shown.end(), id) != shown.end(); });
        drawSceneAhead(m_sceneSeen);
    }
    // A scene about to come has asked for its large pictures: they go on their way now, before
    // those asked for earlier (a frame's own are put first again by the frame that shows them).
    std::vector<PictureId> ahead = takePicturesAhead();
    for (auto it = ahead.rbegin(); it != ahead.rend(); ++it) m_atlas.drawAhead(*it, true);
    const Uint64 start = SDL_GetPerformanceCounter(), perSecond = SDL_GetPerformanceFrequency();
    const Uint64 budget = perSecond * Uint64(kDrawAheadMicroseconds) / 1000000;
    // The frame's own work: from the end of the last frame's drawing ahead to now.
    const Uint64 frameWork = m_aheadEnd ? start - m_aheadEnd : 0;
    const Uint64 frameBudget = perSecond * Uint64(kFrameMicroseconds) / 1000000;
    const Uint64 piecesBudget = std::clamp(frameBudget > frameWork ? frameBudget - frameWork : 0,
                                           perSecond * Uint64(kFewestPiecesMicroseconds) / 1000000,
                                           perSecond * Uint64(kPiecesMicroseconds) / 1000000);
    m_piecesAsked = m_atlas.drawPieces([&] { return SDL_GetPerformanceCounter() - start < piecesBudget; });
    const Uint64 piecesDone = SDL_GetPerformanceCounter();
    // Only pictures whose page already has its texture are drawn ahead: they cost no memory
    // that isn't spent already. The rest wait for a frame that shows them. At least one
    // picture a frame, then as many as fit in the budget.
    bool drew = false;
    for (std::size_t i = m_waiting.size(); i-- > 0;) {
        PictureId id = m_waiting[i];
        std::optional<int> page = m_atlas.reservedPage(id);
        if (page && !m_painter.hasTexture(*page)) continue;
        m_waiting.erase(m_waiting.begin() + std::ptrdiff_t(i));
        // (One drawn in pieces goes behind those a frame or a scene to come asked for.)
        if (m_atlas.drawnInPieces(id))
            m_atlas.drawAhead(id);
        else
            m_atlas.picture(id);  // nothing when a frame has drawn it already
        drew = true;
        if (SDL_GetPerformanceCounter() - start >= budget) break;
    }
    m_aheadMs[0] = double(piecesDone - start) * 1000.0 / double(perSecond);
    m_aheadEnd = SDL_GetPerformanceCounter();
    m_aheadMs[1] = double(m_aheadEnd - piecesDone) * 1000.0 / double(perSecond);
    if (!drew && !m_piecesAsked) {
        // Settled: nothing left to draw ahead for this scene. What may come up over any scene
        // (an advert's card) goes on its way now, so that it is there when it opens.
        for (PictureId id : picturesOverEveryScene()) m_atlas.drawAhead(id);
        m_piecesAsked = m_atlas.hasPending();
    }
}

}  // namespace fb
