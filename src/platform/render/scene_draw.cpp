#include "platform/render/scene_draw.h"

#include <algorithm>
#include <cmath>

#include "platform/render/text.h"

namespace fb {

namespace {

constexpr float kPi = 3.14159265358979323846f;
/// A build's items: sprites placed the full way, then (kRecord + their index) sprite records,
/// (kFlat + their index) flat sprites, and (kBurst + their index) particle bursts.
constexpr std::uint32_t kRecord = 0x20000000u, kFlat = 0x40000000u, kBurst = 0x80000000u;
/// Pictures with ids past this are looked up each time they are drawn.
constexpr PictureId kMostPictureSlots = 1u << 16;

/// A well-mixed 32-bit hash of three numbers, for repeatable particle scatter.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

/// A repeatable number from 0 to 1.
float unit(std::uint32_t a, std::uint32_t b, std::uint32_t c) { return (mix(a, b, c) >> 8) / 16777216.f; }

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

/// The soft round dot particle bursts use when their own picture is missing.
void registerDefaultParticle() {
    if (hasPicture(pictureId(kDefaultParticlePicture))) return;
    registerPicture(kDefaultParticlePicture, 32, 32, [](Canvas& c) {
        Paint glow = Paint::radial({16, 16}, 16, Color{1, 1, 1, 1}, Color{1, 1, 1, 0});
        glow.stop(0.45f, Color{1, 1, 1, 0.85f});
        c.fillPath(Path::circle({16, 16}, 16), glow);
    });
}

/// The colour of a control that can't be pressed: grey of about the same lightness, fainter.
Color disabledLook(Color c) {
    float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    grey = grey * 0.7f + 0.15f;
    return {grey, grey, grey, c.a * 0.7f};
}

/// The tint of a disabled control's picture, which is drawn from its grey copy.
Color disabledPictureLook(Color c) {
    float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return {grey, grey, grey, c.a * 0.8f};
}

Rect shrinkAbout(Rect r, Vec2 centre, float k) {
    return {centre.x + (r.x - centre.x) * k, centre.y + (r.y - centre.y) * k, r.w * k, r.h * k};
}

/// True for a UI element: an object with a layout rectangle on a canvas.
bool isUiElement(ObjectRef o) {
    if (!o.get<UiRect>()) return false;
    for (ObjectRef p = o; p; p = p.parent())
        if (p.get<UiCanvas>()) return true;
    return false;
}

/// One piece of a particle burst, in units of the burst's size: where it is from the burst's
/// origin (y up), how big it is, and how far it has turned (degrees).
struct Piece {
    Vec2 offset;
    float size;
    float spin;
};

/// Piece i of a burst at fraction t (0 to 1) of its life; the same burst scatters the same way
/// every time it is drawn.
Piece pieceOf(const ParticleEffect& effect, int i, float t) {
    std::uint32_t seed = std::uint32_t(effect.object().index()) * 7919u + std::uint32_t(effect.timesPlayed);
    std::uint32_t k = std::uint32_t(i);
    float ease = 1 - (1 - t) * (1 - t) * (1 - t);  // fast out, slowing down
    float angle = 2 * kPi * (i + unit(seed, k, 1) * 0.8f) / effect.particles;
    float reach = 0.6f + 0.9f * unit(seed, k, 2);
    float rise = 0.35f * t * t;  // bits drift up a little, as in water
    return {{std::cos(angle) * reach * ease, std::sin(angle) * reach * ease + rise},
            (0.18f + 0.22f * unit(seed, k, 3)) * (1 - 0.5f * t),
            (unit(seed, k, 4) - 0.5f) * 720 * t + unit(seed, k, 5) * 360};
}

/// The fraction of its life a running burst has lived, 0 to 1.
float lifeOf(const ParticleEffect& effect) {
    return std::clamp(float(effect.age() / effect.duration), 0.f, 1.f);
}

/// The tint of a burst's pieces at fraction t of its life: they fade as they go.
Rgba8 pieceColour(const ParticleEffect& effect, float t) {
    Color c = effect.color;
    c.a *= (1 - t) * (1 - t * 0.5f);
    return Rgba8::of(c);
}

/// A piece's quad: a square of half-size half about centre c (window pixels), turned by spin degrees.
void addPiece(DrawList& list, const AtlasUv& uv, Vec2 c, float half, float spin, Rgba8 colour) {
    float cs = std::cos(spin * kDegToRad) * half, sn = std::sin(spin * kDegToRad) * half;
    Vec2 corners[4] = {c + Vec2{-cs + sn, -sn - cs}, c + Vec2{cs + sn, sn - cs}, c + Vec2{cs - sn, sn + cs},
                       c + Vec2{-cs - sn, -sn + cs}};
    list.addQuad(uv.page, corners, uv, colour);
}

/// The window pixels of a sprite's corners (top-left, top-right, bottom-right, bottom-left) at
/// matrix m; false when a perspective camera can't see one of them.
bool projectCorners(const Affine& m, Vec2 size, const WorldView& view, Vec2 (&corners)[4]) {
    float hx = size.x / 2, hy = size.y / 2;
    const Vec3 local[4] = {{-hx, hy, 0}, {hx, hy, 0}, {hx, -hy, 0}, {-hx, -hy, 0}};
    for (int i = 0; i < 4; ++i)
        if (!view.project(m.apply(local[i]), corners[i])) return false;
    return true;
}

/// What a flat view (WorldView::flat) works with: where the camera is, half the window
/// (pixels) and the pixels a world unit.
struct FlatView {
    Vec3 eye;
    Vec2 window, half;
    float k;
    explicit FlatView(const WorldView& view)
        : eye(view.eye()), window(view.window()), half(view.window() / 2), k(view.pixelsPerUnit(0)) {}
};

/// What flatCorners found.
enum class FlatResult : std::uint8_t { Off, Shown, FullWay };

/// The cosine and sine of a turn about z, as Affine::trs works them out (none for no turn).
Vec2 flatTurn(float degrees) {
    if (degrees == 0) return {1, 0};
    return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)};
}

/// The same corners as projectCorners gives for the matrix Affine::trs makes of an object at
/// `at`, scaled by `scale`, turned about z alone by the angle of cosine and sine `turn`
/// (flatTurn), when the object has no parent and the view is flat; and whether the sprite
/// shows, as onScreen tells.
/// The full way multiplies by the matrix's and the camera's zeros and ones and adds the
/// products; with finite numbers those terms change at most the sign of a zero on the way, and
/// the last step (half the window, above 0, plus or minus a product) makes the same pixel of
/// either zero. So the corners are the same to the bit. FullWay, and corners to ignore, when a
/// number on the way is not finite.
FlatResult flatCorners(Vec3 at, Vec3 scale, Vec2 size, Vec2 turn, const FlatView& view, Vec2 (&corners)[4]) {
    const float c = turn.x, s = turn.y;
    const float m00 = c * scale.x, m01 = -s * scale.y, m10 = s * scale.x, m11 = c * scale.y;
    const float hx = size.x / 2, hy = size.y / 2;
    // The corners are at (∓hx, ±hy); m × (−h) is −(m × h) to the bit, and so is m × h × −1.
    const float ax = m00 * hx, bx = m01 * hy, ay = m10 * hx, by = m11 * hy;
    constexpr float kSignX[4] = {-1, 1, 1, -1}, kSignY[4] = {1, 1, -1, -1};
    const Vec3 eye = view.eye;
    float rx[4], ry[4], px[4], py[4];
    for (int i = 0; i < 4; ++i) {
        rx[i] = (ax * kSignX[i] + bx * kSignY[i] + at.x) - eye.x;
        ry[i] = (ay * kSignX[i] + by * kSignY[i] + at.y) - eye.y;
        px[i] = view.half.x + rx[i] * view.k;
        py[i] = view.half.y - ry[i] * view.k;
    }
    // x - x is 0 only for a finite x.
    const float relZ = at.z - eye.z;
    bool finite = (scale.z - scale.z == 0) & (relZ - relZ == 0);
    float minX = px[0], maxX = px[0], minY = py[0], maxY = py[0];
    for (int i = 0; i < 4; ++i) {
        finite &= (rx[i] - rx[i] == 0) & (ry[i] - ry[i] == 0);
        minX = std::min(minX, px[i]);
        maxX = std::max(maxX, px[i]);
        minY = std::min(minY, py[i]);
        maxY = std::max(maxY, py[i]);
        corners[i] = {px[i], py[i]};
    }
    const bool off = (maxX < 0) | (maxY < 0) | (minX > view.window.x) | (minY > view.window.y);
    return !finite ? FlatResult::FullWay : off ? FlatResult::Off : FlatResult::Shown;
}

/// False when every corner is beyond the same edge of the window.
inline bool onScreen(const Vec2 (&corners)[4], Vec2 window) {
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return !(maxX < 0 || maxY < 0 || minX > window.x || minY > window.y);
}

}  // namespace

void sortByDrawOrder(std::vector<DrawOrderItem>& items) {
    if (items.size() < 2) return;
    std::uint64_t lo = items[0].sequence, hi = lo;
    for (const DrawOrderItem& i : items) {
        lo = std::min(lo, i.sequence);
        hi = std::max(hi, i.sequence);
    }
    if (hi - lo > 0xFFFFFFFFu) {  // too far apart to share one number with the order
        std::sort(items.begin(), items.end(), [](const DrawOrderItem& a, const DrawOrderItem& b) {
            return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
        });
        return;
    }
    // One number to compare in place of the sequence: the order in the high half (shifted so
    // that it compares as unsigned), the sequence in the low.
    for (DrawOrderItem& i : items)
        i.sequence = std::uint64_t(std::uint32_t(i.order) ^ 0x80000000u) << 32 | (i.sequence - lo);
    auto byKey = [](const DrawOrderItem& a, const DrawOrderItem& b) { return a.sequence < b.sequence; };
    if (!std::is_sorted(items.begin(), items.end(), byKey)) std::sort(items.begin(), items.end(), byKey);
}

SceneDrawer::SceneDrawer(RenderAtlas& atlas) : m_atlas(atlas) { registerDefaultParticle(); }

void SceneDrawer::reportMissing(PictureId id) {
    if (!m_engine || !m_missing.insert(id).second) return;
    m_engine->diagnostics().info("no picture is registered as \"" + pictureName(id) +
                                 "\"; it is drawn as a plain shape");
}

Color SceneDrawer::build(Engine& engine, Vec2 window, DrawList& list) {
    m_engine = &engine;
    list.clear();
    m_counts = {};
    if (++m_build == 0) {  // the count came round: forget what earlier builds found
        m_pictures.clear();
        m_build = 1;
    }
    Camera fallback;
    Camera* camera = nullptr;
    Vec3 eye;
    if (ObjectRef camObject = engine.find("Main Camera")) {
        camera = camObject.get<Camera>();
        eye = camObject.transform().position();  // a camera object without a Camera looks along +z
    }
    WorldView view = camera ? WorldView::of(*camera, window) : WorldView(fallback, eye, window);
    if (!camera) camera = &fallback;

    m_order.clear();
    m_sprites.clear();
    m_components.clear();
    m_bursts.clear();
    m_beats.clear();
    m_beatTime = float(engine.time().now);
    if (m_plainWalk) {
        gatherWorldPlainly(engine);
        std::sort(m_order.begin(), m_order.end(), [](const DrawOrderItem& a, const DrawOrderItem& b) {
            return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
        });
    } else {
        gatherWorld(engine, view, window);
        sortByDrawOrder(m_order);
        list.reserveQuads(m_sprites.size() + m_flat.size());
    }
    for (const DrawOrderItem& o : m_order) {
        if (o.item >= kBurst) {
            drawParticles(*m_bursts[o.item - kBurst], view, list);
        } else if (o.item >= kRecord && o.item < kFlat) {
            drawRecord(o.item - kRecord, view, window, list);
        } else if (m_plainWalk) {
            drawSprite(*static_cast<const Sprite*>(m_components[o.item]), view, window, list);
        } else if (o.item >= kFlat) {
            drawFlatSprite(o.item - kFlat, view, window, list);
        } else {
            const PlacedSprite& s = m_sprites[o.item];
            addSprite(*s.sprite, s.corners, list);
        }
    }
    drawUi(UiViewport::fit(window), list);
    return camera->background;
}

void SceneDrawer::gatherBursts(Engine& engine) {
    for (ComponentRecord* r : engine.recordsOf(typeId<ParticleEffect>())) {
        ObjectData* d = engine.resolve(r->owner);
        if (!d || !engine.activeInHierarchy(*d)) continue;
        const auto* effect = static_cast<const ParticleEffect*>(r->ptr);
        // A burst on a UI element is drawn with the overlay.
        if (isUiElement(effect->object())) continue;
        m_order.push_back({r->sequence, effect->order, kBurst + std::uint32_t(m_bursts.size())});
        m_bursts.push_back(effect);
    }
}

void SceneDrawer::gatherWorld(Engine& engine, const WorldView& view, Vec2 window) {
    const bool flat = view.flat();
    // Sprites on one parent (a creature's cue ring and badge) tend to come one after another.
    const ObjectData* lastParent = nullptr;
    Affine parentMatrix;
    m_flat.clear();
    for (ComponentRecord* r : engine.recordsOf(typeId<Sprite>())) {
        // A clear sprite draws nothing (drawSprite's first test): most of a crowd's cues are.
        const Sprite& sprite = *static_cast<const Sprite*>(r->ptr);
        if (sprite.color.a <= 0) continue;
        const ObjectData* d = engine.resolve(r->owner);
        if (!d || !engine.activeInHierarchy(*d)) continue;
        const Transform& t = d->transform;
        const ObjectData* parent = d->parent.index() ? engine.resolve(d->parent) : nullptr;
        if (!parent && flat && t.localRotation.x == 0 && t.localRotation.y == 0) {
            // Its corners are worked out when its turn comes.
            m_order.push_back({r->sequence, sprite.order, kFlat + std::uint32_t(m_flat.size())});
            m_flat.push_back({t.localPosition, t.localScale, sprite.size, t.localRotation.z, &sprite, d});
            continue;
        }
        Affine m = Affine::trs(t.localPosition, t.localRotation, t.localScale);
        if (parent) {
            if (parent != lastParent) {
                parentMatrix = parent->transform.worldMatrix();
                lastParent = parent;
            }
            m = parentMatrix * m;
        }
        PlacedSprite& placed = m_sprites.emplace_back();
        if (projectCorners(m, sprite.size, view, placed.corners) && onScreen(placed.corners, window)) {
            placed.sprite = &sprite;
            m_order.push_back({r->sequence, sprite.order, std::uint32_t(m_sprites.size() - 1)});
        } else {
            m_sprites.pop_back();
        }
    }
    // The turns of them all in one go: one sprite's doesn't wait on another's.
    m_turns.resize(m_flat.size());
    for (std::size_t i = 0; i < m_flat.size(); ++i) m_turns[i] = flatTurn(m_flat[i].turn);
    gatherRecords(engine, &view, window);
    gatherBursts(engine);
}

void SceneDrawer::gatherRecords(Engine& engine, const WorldView* placeBy, Vec2 window) {
    gatherSpriteRecords(engine, false, m_records);
    m_recordCorners.resize(m_records.size());
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        const SpriteRecord& r = m_records[i];
        if (r.look->color.a <= 0) continue;
        const ObjectData* d = engine.resolve(r.on);
        if (!d || !engine.activeInHierarchy(*d)) continue;
        if (placeBy && !placeRecord(r, *placeBy, window, m_recordCorners[i].at)) continue;
        m_order.push_back({r.sequence, r.look->order, kRecord + std::uint32_t(i)});
    }
}

bool SceneDrawer::placeRecord(const SpriteRecord& r, const WorldView& view, Vec2 window, Vec2 (&corners)[4]) {
    // As a sprite on a child of its object at the offset, unturned and at scale 1.
    const Affine m = r.on.transform().worldMatrix() * Affine::trs(Vec3(r.look->offset, 0), {}, {1, 1, 1});
    return projectCorners(m, drawnSize(*r.look), view, corners) && onScreen(corners, window);
}

void SceneDrawer::drawRecord(std::size_t index, const WorldView& view, Vec2 window, DrawList& list) {
    const SpriteRecord& r = m_records[index];
    const SpriteLook& look = *r.look;
    Vec2(&corners)[4] = m_recordCorners[index].at;
    if (m_plainWalk && !placeRecord(r, view, window, corners)) return;
    AtlasUv where;
    if (m_plainWalk) {
        std::optional<AtlasUv> uv = look.picture ? m_atlas.picture(look.picture) : std::nullopt;
        if (look.picture && !uv) reportMissing(look.picture);
        where = uv ? *uv : m_atlas.white();
    } else {
        where = spritePicture(look.picture);
    }
    list.addQuad(where.page, corners, where, Rgba8::of(drawnColor(look)), false);
    ++m_counts.sprites;
}

void SceneDrawer::drawFlatSprite(std::size_t index, const WorldView& view, Vec2 window, DrawList& list) {
    const FlatSprite& f = m_flat[index];
    Vec2 corners[4];
    FlatResult found = flatCorners(f.at, f.scale, f.size, m_turns[index], FlatView(view), corners);
    if (found == FlatResult::FullWay) {
        // A number on the way isn't finite: the full way, as trs makes the matrix without a parent.
        const Transform& t = f.data->transform;
        found = projectCorners(Affine::trs(t.localPosition, t.localRotation, t.localScale), f.size, view,
                               corners) &&
                        onScreen(corners, window)
                    ? FlatResult::Shown
                    : FlatResult::Off;
    }
    if (found == FlatResult::Shown) addSprite(*f.sprite, corners, list);
}

void SceneDrawer::addSprite(const Sprite& sprite, const Vec2 (&corners)[4], DrawList& list) {
    AtlasUv where = spritePicture(sprite.picture);
    if (where.page < 0) return;  // its picture is not drawn all yet: nothing shows until it is
    list.addQuad(where.page, corners, where, Rgba8::of(sprite.color), sprite.mirrored);
    ++m_counts.sprites;
}

float SceneDrawer::beat(const SpritePulse& p) {
    for (const Beat& b : m_beats)
        if (b.hz == p.hz && b.power == p.power) return b.value;
    constexpr float kTau = 2 * kPi;
    float w = 0.5f + 0.5f * std::sin(m_beatTime * kTau * p.hz);
    if (p.power != 1) w = std::pow(w, p.power);
    m_beats.push_back({p.hz, p.power, w});
    return w;
}

void SceneDrawer::gatherWorldPlainly(Engine& engine) {
    for (ComponentRecord* r : engine.recordsOf(typeId<Sprite>())) {
        ObjectData* d = engine.resolve(r->owner);
        if (!d || !engine.activeInHierarchy(*d)) continue;
        m_order.push_back(
            {r->sequence, static_cast<Sprite*>(r->ptr)->order, std::uint32_t(m_components.size())});
        m_components.push_back(r->ptr);
    }
    gatherRecords(engine, nullptr, {});
    gatherBursts(engine);
}

void SceneDrawer::drawSprite(const Sprite& sprite, const WorldView& view, Vec2 window, DrawList& list) {
    if (sprite.color.a <= 0) return;
    Vec2 corners[4];
    if (!projectCorners(sprite.transform().worldMatrix(), sprite.size, view, corners) ||
        !onScreen(corners, window))
        return;
    std::optional<AtlasUv> uv = sprite.picture ? m_atlas.picture(sprite.picture) : std::nullopt;
    if (sprite.picture && !uv && m_atlas.pending(sprite.picture)) return;  // not drawn all yet
    if (sprite.picture && !uv) reportMissing(sprite.picture);
    AtlasUv where = uv ? *uv : m_atlas.white();
    list.addQuad(where.page, corners, where, Rgba8::of(sprite.color), sprite.mirrored);
    ++m_counts.sprites;
}

AtlasUv SceneDrawer::findSpritePicture(PictureId id) {
    // Within one build a picture stays where the atlas first put it, so each is asked for once.
    std::optional<AtlasUv> uv = id ? m_atlas.picture(id) : std::nullopt;
    const bool pending = id && !uv && m_atlas.pending(id);
    if (id && !uv && !pending) reportMissing(id);
    AtlasUv where = uv ? *uv : m_atlas.white();
    if (pending) where.page = -1;
    if (id < kMostPictureSlots) {
        if (id >= m_pictures.size()) m_pictures.resize(std::size_t(id) + 1);
        m_pictures[id] = {m_build, where};
    }
    return where;
}

std::optional<AtlasUv> SceneDrawer::particlePicture(const ParticleEffect& effect) {
    if (!effect.isPlaying() || effect.particles <= 0 || effect.duration <= 0) return std::nullopt;
    std::optional<AtlasUv> uv = effect.picture ? m_atlas.picture(effect.picture) : std::nullopt;
    if (effect.picture && !uv) reportMissing(effect.picture);
    if (!uv) uv = m_atlas.picture(pictureId(kDefaultParticlePicture));
    return uv;
}

void SceneDrawer::drawParticles(const ParticleEffect& effect, const WorldView& view, DrawList& list) {
    std::optional<AtlasUv> uv = particlePicture(effect);
    if (!uv) return;
    float t = lifeOf(effect);
    Rgba8 colour = pieceColour(effect, t);
    // A burst unit is a world unit at the effect's scale.
    Vec3 origin = effect.transform().position();
    Vec2 scale2 = effect.transform().worldScale2D();
    float scale = std::max(0.05f, (scale2.x + scale2.y) / 2);
    float pixels = view.pixelsPerUnit(view.depthOf(origin));
    for (int i = 0; i < effect.particles; ++i) {
        Piece p = pieceOf(effect, i, t);
        Vec2 c;
        if (!view.project({origin.x + p.offset.x * scale, origin.y + p.offset.y * scale, origin.z}, c))
            continue;
        addPiece(list, *uv, c, p.size * scale * pixels / 2, p.spin, colour);
        ++m_counts.particles;
    }
}

void SceneDrawer::drawUiParticles(const ParticleEffect& effect, Rect px, DrawList& list) {
    std::optional<AtlasUv> uv = particlePicture(effect);
    if (!uv) return;
    float t = lifeOf(effect);
    Rgba8 colour = pieceColour(effect, t);
    // From the element's middle the farthest pieces (1.5 burst units out) reach its edges.
    Vec2 unitPixels{px.w / 3, px.h / 3};
    float sizePixels = std::min(unitPixels.x, unitPixels.y);
    Vec2 middle = px.center();
    for (int i = 0; i < effect.particles; ++i) {
        Piece p = pieceOf(effect, i, t);
        Vec2 c{middle.x + p.offset.x * unitPixels.x, middle.y - p.offset.y * unitPixels.y};
        addPiece(list, *uv, c, p.size * sizePixels / 2, p.spin, colour);
        ++m_counts.particles;
    }
}

void SceneDrawer::drawUi(const UiViewport& viewport, DrawList& list) {
    for (ObjectRef element : uiDrawOrder()) {
        const UiImage* image = element.get<UiImage>();
        const Label* label = element.get<Label>();
        const ParticleEffect* burst = element.get<ParticleEffect>();
        if (!image && !label && !burst) continue;
        if (!element.get<UiRect>()) continue;
        Rect ui = uiRectOf(element);
        Rect px = viewport.toPixels(ui);
        // A picture covering the whole overlay is the backdrop: it reaches past the overlay
        // to the window's edges.
        bool backdrop = image && ui.x <= 0.5f && ui.y <= 0.5f && ui.x + ui.w >= Input::kUiWidth - 0.5f &&
                        ui.y + ui.h >= Input::kUiHeight - 0.5f;
        float uiScale = viewport.scale;
        Color tint{1, 1, 1, 1};
        if (const Button* b = uiButtonOf(element)) {
            if (!b->interactable) {
                tint = {-1, -1, -1, -1};  // marker: grey out
            } else if (b->pressed) {
                ObjectRef bo = b->object();
                Rect br = viewport.toPixels(uiRectOf(bo));
                px = shrinkAbout(px, br.center(), 0.94f);
                uiScale *= 0.94f;
                tint = {0.78f, 0.78f, 0.78f, 1};
            }
        }
        if (image) {
            Rect target = backdrop ? Rect{0, 0, viewport.window.x, viewport.window.y} : px;
            bool disabled = tint.r < 0;
            bool picture = image->picture && hasPicture(image->picture);
            Color color = !disabled ? multiply(image->color, tint)
                          : picture ? disabledPictureLook(image->color)
                                    : disabledLook(image->color);
            drawImage(*image, target, uiScale, color, disabled && picture, list);
        }
        if (label && !label->text.empty()) drawLabel(*label, px, uiScale, tint, list);
        if (burst) drawUiParticles(*burst, px, list);
    }
}

void SceneDrawer::drawImage(const UiImage& image, Rect px, float uiScale, Color color, bool grey,
                            DrawList& list) {
    if (color.a <= 0 || px.w <= 0 || px.h <= 0) return;
    std::optional<AtlasUv> found = image.picture ? m_atlas.picture(image.picture, grey) : std::nullopt;
    if (image.picture && !found && m_atlas.pending(image.picture)) return;  // not drawn all yet
    if (image.picture && !found) reportMissing(image.picture);
    AtlasUv uv = found ? *found : m_atlas.white();
    Rgba8 rgba = Rgba8::of(color);
    ++m_counts.images;
    const PictureInfo* info = found ? pictureInfo(image.picture) : nullptr;
    float amount = image.fillMethod == FillMethod::None ? 1 : image.fillAmount;
    if (info && info->slice.any() && image.fillMethod != FillMethod::Radial) {
        // A stretchable bar filled far enough to show both its ends keeps its rounded end at
        // the fill's edge; shorter fills are cut.
        Rect shown = px;
        amount = std::clamp(amount, 0.f, 1.f);
        const NineSlice& sl = info->slice;
        if (image.fillMethod == FillMethod::Horizontal && px.w * amount >= (sl.left + sl.right) * uiScale) {
            shown.w = px.w * amount;
            amount = 1;
        } else if (image.fillMethod == FillMethod::Vertical &&
                   px.h * amount >= (sl.top + sl.bottom) * uiScale) {
            shown.h = px.h * amount;
            shown.y = px.y + px.h - shown.h;
            amount = 1;
        }
        auto quads = nineSliceQuads(shown, {float(info->width), float(info->height)}, sl, uiScale);
        quads = clipSliceQuads(quads, shown, image.fillMethod, amount);
        for (const SliceQuad& q : quads) {
            float du = uv.u1 - uv.u0, dv = uv.v1 - uv.v0;
            AtlasUv part{uv.page, uv.u0 + q.source.x * du, uv.v0 + q.source.y * dv,
                         uv.u0 + (q.source.x + q.source.w) * du, uv.v0 + (q.source.y + q.source.h) * dv};
            const Rect& r = q.target;
            Vec2 corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
            list.addQuad(uv.page, corners, part, rgba);
        }
        return;
    }
    std::vector<Vec2> fan = fillFan(image.fillMethod, amount);
    if (fan.size() < 3) return;
    std::vector<DrawVertex> verts;
    std::vector<int> indices;
    verts.reserve(fan.size());
    for (Vec2 f : fan) {
        Vec2 pos{px.x + f.x * px.w, px.y + (1 - f.y) * px.h};
        Vec2 tex{uv.u0 + f.x * (uv.u1 - uv.u0), uv.v0 + (1 - f.y) * (uv.v1 - uv.v0)};
        verts.push_back({pos, rgba, tex});
    }
    for (int i = 1; i + 1 < int(fan.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    list.add(uv.page, verts, indices);
}

void SceneDrawer::drawLabel(const Label& label, Rect px, float uiScale, Color tint, DrawList& list) {
    Color color = tint.r < 0 ? disabledLook(label.color) : multiply(label.color, tint);
    if (color.a <= 0) return;
    int size = textPixelSize(label.fontSize, uiScale);
    TextLayout layout = layoutText(label.text, float(size), label.bold, label.align);
    float x = label.align == TextAlign::Left     ? px.x
              : label.align == TextAlign::Center ? px.x + (px.w - layout.size.x) / 2
                                                 : px.x + px.w - layout.size.x;
    float y = px.y + (px.h - layout.size.y) / 2;
    x = std::round(x);
    y = std::round(y);
    // The rim first: the glyphs drawn in its colour, shifted to eight points round each one.
    Color rim = label.outline;
    rim.a *= color.a;
    float w = rim.a > 0 ? std::max(1.f, std::round(label.outlineWidth * uiScale)) : 0;
    const Vec2 kRound[8] = {{1, 0},       {-1, 0},       {0, 1},        {0, -1},
                            {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
    auto glyphs = [&](Vec2 shift, Rgba8 rgba) {
        for (const PlacedGlyph& g : layout.glyphs) {
            auto found = m_atlas.glyph(label.bold, size, g.ch);
            if (!found) continue;
            const auto& [uv, bm] = *found;
            float gx = x + shift.x + g.pen.x + bm->left, gy = y + shift.y + g.pen.y + bm->top;
            Vec2 corners[4] = {
                {gx, gy}, {gx + bm->width, gy}, {gx + bm->width, gy + bm->height}, {gx, gy + bm->height}};
            list.addQuad(uv.page, corners, uv, rgba);
            ++m_counts.glyphs;
        }
    };
    if (w > 0)
        for (Vec2 d : kRound) glyphs({std::round(d.x * w), std::round(d.y * w)}, Rgba8::of(rim));
    glyphs({0, 0}, Rgba8::of(color));
}

}  // namespace fb
