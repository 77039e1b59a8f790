// The sprite batch: N of the game's pictures as world sprites (seeded random places, sizes,
// turns, tints) drawn into a 1280 × 720 software-rendered window with no display, once by the
// game's own path (SdlRenderer::draw: SceneDrawer builds the DrawList, one
// SDL_RenderGeometryRaw call per atlas page, present) and once by a plain SDL batch of the same
// sprites (SDL_Vertex corners turned by hand, one SDL_RenderGeometry call per page, present).
// Both draw from the same atlas pages in the same order. "Frame" is the whole frame, pixels
// included; "Build" is the triangles alone. The ratios ours / plain come last, after a line
// comparing the two pictures.
//
//   build/bench/sprite_bench [--benchmark_min_time=0.5] [--benchmark_filter=Build]
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "art/game_art.h"
#include "platform/app/headless.h"
#include "platform/render/art.h"
#include "platform/render/atlas.h"
#include "platform/render/camera.h"
#include "platform/render/geometry.h"
#include "platform/render/scene_draw.h"
#include "platform/sdl/sdl_renderer.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kCounts[] = {1000, 5000};
constexpr float kPi = 3.14159265358979323846f;
const fb::Color kBackground = fb::Color::hex(0x0b3d5c);

/// One sprite as both sides see it: window pixels, y down; turned clockwise on screen.
struct Placed {
    fb::PictureId picture = 0;
    fb::AtlasUv uv;
    float x = 0, y = 0;  // centre
    float w = 0, h = 0;
    float angleDeg = 0;
    bool mirrored = false;
    fb::Rgba8 tint;
};

std::vector<Placed> g_sprites;  // what the "Sprites" scene builds

/// An orthographic camera at one world unit a pixel, the window's centre on the origin.
void registerSpriteScene(fb::Engine& engine, fb::ClassRegistry&) {
    engine.registerScene("Sprites", 0, [](fb::Engine& e) {
        fb::ObjectRef cam = e.createObject("Main Camera");
        cam.transform().localPosition = {0, 0, -10};
        fb::Camera& c = e.add<fb::Camera>(cam);
        c.orthographicSize = kHeight / 2.f;
        c.background = kBackground;
        for (const Placed& p : g_sprites) {
            fb::ObjectRef o = e.createObject("sprite");
            o.transform().localPosition = {p.x - kWidth / 2.f, kHeight / 2.f - p.y, 0};
            o.transform().localRotation = {0, 0, -p.angleDeg};  // world turns count anticlockwise
            fb::Sprite& s = e.add<fb::Sprite>(o);
            s.picture = p.picture;
            s.size = {p.w, p.h};
            s.mirrored = p.mirrored;
            s.color = {p.tint.r / 255.f, p.tint.g / 255.f, p.tint.b / 255.f, p.tint.a / 255.f};
        }
    });
}

/// The plain batch: per atlas page, its corners and indices.
struct PlainPage {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

/// Four turned corners and two triangles per sprite, into the sprite's page.
void buildPlain(const std::vector<Placed>& sprites, std::vector<PlainPage>& pages) {
    for (PlainPage& p : pages) {
        p.vertices.clear();
        p.indices.clear();
    }
    for (const Placed& s : sprites) {
        PlainPage& page = pages[s.uv.page];
        float a = s.angleDeg * kPi / 180, c = std::cos(a), sn = std::sin(a);
        float hx = s.w / 2, hy = s.h / 2;
        float u0 = s.mirrored ? s.uv.u1 : s.uv.u0, u1 = s.mirrored ? s.uv.u0 : s.uv.u1;
        const float dx[4] = {-hx, hx, hx, -hx}, dy[4] = {-hy, -hy, hy, hy};
        const float us[4] = {u0, u1, u1, u0}, vs[4] = {s.uv.v0, s.uv.v0, s.uv.v1, s.uv.v1};
        SDL_Color col{s.tint.r, s.tint.g, s.tint.b, s.tint.a};
        int base = int(page.vertices.size());
        for (int i = 0; i < 4; ++i)
            page.vertices.push_back(
                {{s.x + c * dx[i] - sn * dy[i], s.y + sn * dx[i] + c * dy[i]}, col, {us[i], vs[i]}});
        for (int i : {0, 1, 2, 0, 2, 3}) page.indices.push_back(base + i);
    }
}

/// The window with the game's renderer in it, and beside it the plain batch's own copy of the
/// same atlas pages in the same SDL renderer.
class World {
public:
    World() : m_game(fb::HeadlessOptions{}, registerSpriteScene) {
        fb::registerGameArt();
        fb::WindowOptions w;
        w.title = "sprite_bench";
        w.width = kWidth;
        w.height = kHeight;
        w.resizable = false;
        w.vsync = false;
        w.softwareOnly = true;
        m_window = std::make_unique<fb::SdlRenderer>(m_game.engine(), w);
        m_sdl = SDL_GetRenderer(m_window->window());
        // The window's atlas holds every registered picture, placed in registration order;
        // placing them in the same order here packs the same pages.
        for (fb::PictureId id : fb::registeredPictures()) {
            std::optional<fb::AtlasUv> uv = m_atlas.picture(id);
            const fb::PictureInfo* info = fb::pictureInfo(id);
            if (uv && info && !info->slice.any() && info->width >= 8 && info->height >= 8 &&
                info->width <= 512 && info->height <= 512)
                m_pictures.push_back(id);
        }
        fb::Atlas& pages = m_atlas.atlas();
        for (int i = 0; i < pages.pageCount(); ++i) {
            const fb::Image& page = pages.page(i);
            SDL_Texture* t = SDL_CreateTexture(m_sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                               page.width, page.height);
            if (!t) throw fb::RenderError(std::string("cannot make a texture: ") + SDL_GetError());
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
            SDL_UpdateTexture(t, nullptr, page.pixels.data(), page.width * 4);
            m_textures.push_back(t);
        }
        m_plain.resize(m_textures.size());
    }
    ~World() {
        for (SDL_Texture* t : m_textures) SDL_DestroyTexture(t);
        m_window.reset();
    }

    /// Makes the scene hold n sprites (the same n sprites every time).
    void show(int n) {
        if (n == m_shown) return;
        std::mt19937 rng(2026);
        std::uniform_int_distribution<std::size_t> pick(0, m_pictures.size() - 1);
        std::uniform_real_distribution<float> x(0, kWidth), y(0, kHeight), width(24, 120), turn(0, 360),
            unit(0, 1);
        g_sprites.clear();
        for (int i = 0; i < n; ++i) {
            Placed p;
            p.picture = m_pictures[pick(rng)];
            p.uv = *m_atlas.picture(p.picture);
            const fb::PictureInfo* info = fb::pictureInfo(p.picture);
            p.x = x(rng);
            p.y = y(rng);
            p.w = width(rng);
            p.h = std::clamp(p.w * float(info->height) / float(info->width), 12.f, 160.f);
            p.angleDeg = turn(rng);
            p.mirrored = unit(rng) < 0.5f;
            p.tint = fb::Rgba8::of({0.6f + 0.4f * unit(rng), 0.6f + 0.4f * unit(rng), 0.6f + 0.4f * unit(rng),
                                    0.5f + 0.5f * unit(rng)});
            g_sprites.push_back(p);
        }
        // Page by page, for both: the plain batch draws each page in one call.
        std::stable_sort(g_sprites.begin(), g_sprites.end(),
                         [](const Placed& a, const Placed& b) { return a.uv.page < b.uv.page; });
        m_game.engine().loadSceneNow("Sprites");
        m_shown = n;
        m_window->draw();  // uploads the pages
    }

    /// The game's frame.
    void frameOurs() { m_window->draw(); }
    /// The plain frame into the same window.
    void framePlain(bool present = true) {
        const fb::Rgba8 clear = fb::Rgba8::of(kBackground);
        SDL_SetRenderDrawColor(m_sdl, clear.r, clear.g, clear.b, 255);
        SDL_RenderClear(m_sdl);
        buildPlain(g_sprites, m_plain);
        for (std::size_t i = 0; i < m_plain.size(); ++i) {
            const PlainPage& p = m_plain[i];
            if (p.indices.empty()) continue;
            SDL_RenderGeometry(m_sdl, m_textures[i], p.vertices.data(), int(p.vertices.size()),
                               p.indices.data(), int(p.indices.size()));
        }
        if (present) SDL_RenderPresent(m_sdl);
    }
    /// The game's triangles alone.
    void buildOurs() { m_drawer.build(m_game.engine(), {float(kWidth), float(kHeight)}, m_list); }
    /// The plain triangles alone.
    void buildPlainOnly() { buildPlain(g_sprites, m_plain); }

    int plainCalls() const {
        return int(std::count_if(m_plain.begin(), m_plain.end(),
                                 [](const PlainPage& p) { return !p.indices.empty(); }));
    }
    std::size_t plainVertices() const {
        std::size_t n = 0;
        for (const PlainPage& p : m_plain) n += p.vertices.size();
        return n;
    }
    const fb::DrawList& list() const { return m_list; }
    fb::SdlRenderer& window() { return *m_window; }

    /// Both pictures of the current scene, ours first (RGBA, alpha set to 255).
    std::pair<fb::Image, fb::Image> pictures() {
        m_window->requestCapture();
        m_window->draw();
        fb::Image ours = m_window->takeCapture().value_or(fb::Image());
        framePlain(false);
        fb::Image plain(kWidth, kHeight);
        SDL_RenderReadPixels(m_sdl, nullptr, SDL_PIXELFORMAT_RGBA32, plain.pixels.data(), kWidth * 4);
        for (std::size_t i = 3; i < plain.pixels.size(); i += 4) plain.pixels[i] = 255;
        SDL_RenderPresent(m_sdl);
        return {std::move(ours), std::move(plain)};
    }

    std::size_t pictureCount() const { return m_pictures.size(); }
    int pageCount() { return m_atlas.atlas().pageCount(); }

private:
    fb::HeadlessGame m_game;
    std::unique_ptr<fb::SdlRenderer> m_window;
    SDL_Renderer* m_sdl = nullptr;
    fb::RenderAtlas m_atlas{2048};
    fb::SceneDrawer m_drawer{m_atlas};
    fb::DrawList m_list;
    std::vector<fb::PictureId> m_pictures;
    std::vector<SDL_Texture*> m_textures;
    std::vector<PlainPage> m_plain;
    int m_shown = -1;
};

World* g_world = nullptr;

void BM_FrameOurs(benchmark::State& state) {
    g_world->show(int(state.range(0)));
    for (auto _ : state) g_world->frameOurs();
    state.counters["sprites"] = g_world->window().counts().sprites;
    state.counters["calls"] = g_world->window().drawCalls();
}

void BM_FramePlain(benchmark::State& state) {
    g_world->show(int(state.range(0)));
    for (auto _ : state) g_world->framePlain();
    state.counters["sprites"] = double(g_world->plainVertices() / 4);
    state.counters["calls"] = g_world->plainCalls();
}

void BM_BuildOurs(benchmark::State& state) {
    g_world->show(int(state.range(0)));
    for (auto _ : state) {
        g_world->buildOurs();
        benchmark::DoNotOptimize(g_world->list().vertices().data());
        benchmark::ClobberMemory();
    }
    state.counters["sprites"] = double(g_world->list().vertices().size() / 4);
    state.counters["calls"] = double(g_world->list().batches().size());
}

void BM_BuildPlain(benchmark::State& state) {
    g_world->show(int(state.range(0)));
    for (auto _ : state) {
        g_world->buildPlainOnly();
        benchmark::ClobberMemory();
    }
    state.counters["sprites"] = double(g_world->plainVertices() / 4);
    state.counters["calls"] = g_world->plainCalls();
}

/// The console table, keeping each benchmark's CPU time a frame for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;
    void ReportRuns(const std::vector<Run>& reports) override {
        for (const Run& r : reports) {
            if (r.error_occurred) continue;
            bool mean = r.run_type == Run::RT_Aggregate && r.aggregate_name == "mean";
            if (r.run_type == Run::RT_Aggregate && !mean) continue;
            double us = r.GetAdjustedCPUTime() * benchmark::GetTimeUnitMultiplier(benchmark::kMicrosecond) /
                        benchmark::GetTimeUnitMultiplier(r.time_unit);
            Sum& s = m_cpu[{r.run_name.function_name, std::atoi(r.run_name.args.c_str())}];
            if (mean) {
                s.mean = us;
            } else {
                s.total += us;
                ++s.runs;
            }
        }
        ConsoleReporter::ReportRuns(reports);
    }
    /// Mean CPU microseconds a frame over the repetitions, or a negative number when it didn't run.
    double cpuUs(const std::string& name, int n) const {
        auto it = m_cpu.find({name, n});
        if (it == m_cpu.end()) return -1;
        const Sum& s = it->second;
        return s.mean >= 0 ? s.mean : s.runs > 0 ? s.total / s.runs : -1;
    }

private:
    struct Sum {
        double total = 0;
        int runs = 0;
        double mean = -1;  // the "mean" aggregate, when there are repetitions
    };
    std::map<std::pair<std::string, int>, Sum> m_cpu;
};

/// Pixels of a picture that aren't the background.
long drawnPixels(const fb::Image& img) {
    const fb::Rgba8 clear = fb::Rgba8::of(kBackground);
    const Uint8 bg[3] = {clear.r, clear.g, clear.b};
    long n = 0;
    for (std::size_t i = 0; i < img.pixels.size(); i += 4)
        n += std::abs(img.pixels[i] - bg[0]) > 2 || std::abs(img.pixels[i + 1] - bg[1]) > 2 ||
             std::abs(img.pixels[i + 2] - bg[2]) > 2;
    return n;
}

/// Compares the two pictures of n sprites and says how much they differ.
void comparePictures(World& world, int n) {
    world.show(n);
    auto [ours, plain] = world.pictures();
    if (ours.width != plain.width || ours.height != plain.height) {
        std::printf("picture check, %d sprites: the pictures differ in size (%d x %d, %d x %d)\n", n,
                    ours.width, ours.height, plain.width, plain.height);
        return;
    }
    long differ = 0;
    int worst = 0;
    for (std::size_t i = 0; i < ours.pixels.size(); i += 4) {
        int d = 0;
        for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(ours.pixels[i + k] - plain.pixels[i + k]));
        differ += d > 2;
        worst = std::max(worst, d);
    }
    long total = long(ours.width) * ours.height;
    std::printf(
        "picture check, %d sprites: drawn pixels ours %ld, plain %ld; pixels differing by more than 2: "
        "%ld of %ld (%.3f%%), largest difference %d\n",
        n, drawnPixels(ours), drawnPixels(plain), differ, total, 100.0 * double(differ) / double(total),
        worst);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // No display: SDL's dummy video driver gives the window a plain surface in memory.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    std::unique_ptr<World> world;
    try {
        world = std::make_unique<World>();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sprite_bench: %s\n", e.what());
        return 1;
    }
    g_world = world.get();
    std::printf("%s renderer, %d x %d; %zu of the game's pictures on %d atlas page(s) of 2048 pixels\n",
                world->window().rendererName(), kWidth, kHeight, world->pictureCount(), world->pageCount());
    for (int n : kCounts) comparePictures(*world, n);
    std::fflush(stdout);

    for (int n : kCounts) {
        benchmark::RegisterBenchmark("BM_FrameOurs", BM_FrameOurs)->Arg(n)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_FramePlain", BM_FramePlain)->Arg(n)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_BuildOurs", BM_BuildOurs)->Arg(n)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_BuildPlain", BM_BuildPlain)->Arg(n)->Unit(benchmark::kMicrosecond);
    }
    RatioReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                 : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nCPU time a frame, ours / plain:\n");
    std::printf("%8s %14s %14s %8s %14s %14s %8s\n", "sprites", "frame ours", "frame plain", "ratio",
                "build ours", "build plain", "ratio");
    for (int n : kCounts) {
        double fo = reporter.cpuUs("BM_FrameOurs", n), fp = reporter.cpuUs("BM_FramePlain", n);
        double bo = reporter.cpuUs("BM_BuildOurs", n), bp = reporter.cpuUs("BM_BuildPlain", n);
        auto cell = [](double us, bool ms) {
            char buf[32];
            if (us < 0)
                std::snprintf(buf, sizeof buf, "-");
            else
                std::snprintf(buf, sizeof buf, ms ? "%.3f ms" : "%.1f us", ms ? us / 1000 : us);
            return std::string(buf);
        };
        auto ratio = [](double a, double b) {
            char buf[32];
            if (a < 0 || b <= 0)
                std::snprintf(buf, sizeof buf, "-");
            else
                std::snprintf(buf, sizeof buf, "%.2f", a / b);
            return std::string(buf);
        };
        std::printf("%8d %14s %14s %8s %14s %14s %8s\n", n, cell(fo, true).c_str(), cell(fp, true).c_str(),
                    ratio(fo, fp).c_str(), cell(bo, false).c_str(), cell(bp, false).c_str(),
                    ratio(bo, bp).c_str());
    }
    benchmark::Shutdown();
    g_world = nullptr;
    world.reset();
    return 0;
}
