#include "platform/render/geometry.h"

#include <algorithm>
#include <cmath>

namespace fb {

namespace {
constexpr float kPi = 3.14159265358979323846f;
}  // namespace

// ---- DrawList ----

void DrawList::clear() {
    m_vertices.clear();
    m_indices.clear();
    m_batches.clear();
}

void DrawList::reserveQuads(std::size_t n) {
    m_vertices.reserve(m_vertices.size() + 6 * n);  // a turned quad has six corners of its own
    m_indices.reserve(m_indices.size() + 6 * n);
}

void DrawList::add(int page, std::span<const DrawVertex> vertices, std::span<const int> indices) {
    if (indices.empty()) return;
    if (m_batches.empty() || m_batches.back().page != page)
        m_batches.push_back({page, int(m_indices.size()), 0});
    int base = int(m_vertices.size());
    m_vertices.insert(m_vertices.end(), vertices.begin(), vertices.end());
    for (int i : indices) m_indices.push_back(base + i);
    m_batches.back().indexCount += int(indices.size());
}

void DrawList::addQuad(int page, const Vec2 (&c)[4], const AtlasUv& uv, Rgba8 color, bool mirrored) {
    // Written straight into the lists: quads are most of what a frame draws.
    float ul = mirrored ? uv.u1 : uv.u0, ur = mirrored ? uv.u0 : uv.u1;
    Vec2 p[4] = {c[0], c[1], c[2], c[3]};
    Vec2 t[4] = {{ul, uv.v0}, {ur, uv.v0}, {ur, uv.v1}, {ul, uv.v1}};
    // SDL's software renderer draws two triangles that share a diagonal of an upright rectangle
    // as a copy of the texture's rectangle between the diagonal's corners. That copy knows no
    // mirroring, turning or flipping, and with the corners the other way round it reads outside
    // the texture. So an upright quad whose picture runs left to right and top to bottom on
    // screen is given from its top-left corner and shares its diagonal; any other is two
    // triangles with corners of their own.
    bool upright = p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x;
    bool uprightTurned = p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y;
    bool shared = false;
    if (upright || uprightTurned) {
        int first = 0;  // the top-left corner
        for (int i = 1; i < 4; ++i)
            if (p[i].x + p[i].y < p[first].x + p[first].y) first = i;
        // Round the corners clockwise on screen from there: the next one is the top-right one.
        int step = p[(first + 1) % 4].y == p[first].y ? 1 : 3;
        Vec2 q[4], s[4];
        for (int i = 0; i < 4; ++i) {
            int k = (first + step * i) % 4;
            q[i] = p[k];
            s[i] = t[k];
        }
        shared = s[0].x == s[3].x && s[1].x == s[2].x && s[0].y == s[1].y && s[2].y == s[3].y &&
                 s[0].x <= s[1].x && s[0].y <= s[3].y;
        if (shared)
            for (int i = 0; i < 4; ++i) p[i] = q[i], t[i] = s[i];
    }
    if (m_batches.empty() || m_batches.back().page != page)
        m_batches.push_back({page, int(m_indices.size()), 0});
    const std::size_t base = m_vertices.size();
    const int n = shared ? 4 : 6;
    m_vertices.resize(base + std::size_t(n));
    DrawVertex* v = m_vertices.data() + base;
    // Each corner is written from the values at hand: copying a corner just written (the fifth
    // and sixth are the first and third again) waits on memory still on its way.
    const int from[6] = {0, 1, 2, 3, 0, 2};
    for (int i = 0; i < n; ++i) {
        v[i].position = p[from[i]];
        v[i].color = color;
        v[i].uv = t[from[i]];
    }
    const int b = int(base);
    for (int i : {0, 1, 2, shared ? 0 : 4, shared ? 2 : 5, 3}) m_indices.push_back(b + i);
    m_batches.back().indexCount += 6;
}

// ---- WorldView ----

WorldView::WorldView(const Camera& camera, Vec3 eye, Vec2 windowPixels)
    : WorldView(camera, eye, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, windowPixels) {}

WorldView::WorldView(const Camera& camera, Vec3 eye, Vec3 right, Vec3 up, Vec3 forward, Vec2 windowPixels)
    : m_perspective(camera.perspective),
      m_eye(eye),
      m_right(right),
      m_up(up),
      m_forward(forward),
      m_window(windowPixels),
      m_near(camera.nearPlane),
      m_far(camera.farPlane) {
    float halfHeight = windowPixels.y / 2;
    if (m_perspective) {
        float fov = std::clamp(camera.fieldOfView, 1.f, 179.f) * kDegToRad;
        m_focal = halfHeight / std::tan(fov / 2);
    } else {
        m_focal = halfHeight / std::max(camera.orthographicSize, 1e-4f);
    }
}

WorldView WorldView::of(const Camera& camera, Vec2 windowPixels) {
    if (!camera.object()) return WorldView(camera, {}, windowPixels);
    return WorldView(camera, camera.transform().position(), camera.right(), camera.up(), camera.forward(),
                     windowPixels);
}

bool WorldView::flat() const {
    return !m_perspective && m_right.x == 1 && m_right.y == 0 && m_right.z == 0 && m_up.x == 0 &&
           m_up.y == 1 && m_up.z == 0 && std::isfinite(m_focal) && std::isfinite(m_window.x) &&
           std::isfinite(m_window.y) && m_window.x / 2 > 0 && m_window.y / 2 > 0;
}

float WorldView::depthOf(Vec3 world) const { return dot(world - m_eye, m_forward); }

Vec3 WorldView::unproject(Vec2 pixels, float depth) const {
    float k = pixelsPerUnit(depth);
    if (k <= 0) k = m_focal;
    float x = (pixels.x - m_window.x / 2) / k, y = -(pixels.y - m_window.y / 2) / k;
    return m_eye + m_right * x + m_up * y + m_forward * depth;
}

// ---- fills ----

std::vector<Vec2> fillFan(FillMethod method, float amount) {
    if (!(amount > 0)) return {};
    if (method == FillMethod::None || amount >= 1) return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    switch (method) {
        case FillMethod::Horizontal:
            return {{0, 0}, {amount, 0}, {amount, 1}, {0, 1}};
        case FillMethod::Vertical:
            return {{0, 0}, {1, 0}, {1, amount}, {0, amount}};
        case FillMethod::Radial: {
            std::vector<Vec2> fan{{0.5f, 0.5f}, {0.5f, 1}};
            float end = amount * 2 * kPi;
            static constexpr Vec2 kCorners[4] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
            for (int i = 0; i < 4; ++i)
                if (end > (kPi / 4) * (2 * i + 1)) fan.push_back(kCorners[i]);
            Vec2 dir{std::sin(end), std::cos(end)};
            float t = 0.5f / std::max(std::fabs(dir.x), std::fabs(dir.y));
            fan.push_back(Vec2{0.5f, 0.5f} + dir * t);
            return fan;
        }
        case FillMethod::None:
            break;
    }
    return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
}

std::vector<SliceQuad> nineSliceQuads(Rect target, Vec2 pictureSize, const NineSlice& slice,
                                      float borderScale) {
    float l = slice.left * borderScale, r = slice.right * borderScale;
    float t = slice.top * borderScale, b = slice.bottom * borderScale;
    if (l + r > target.w && l + r > 0) {
        float k = target.w / (l + r);
        l *= k;
        r *= k;
    }
    if (t + b > target.h && t + b > 0) {
        float k = target.h / (t + b);
        t *= k;
        b *= k;
    }
    float pw = std::max(pictureSize.x, 1e-6f), ph = std::max(pictureSize.y, 1e-6f);
    const float xs[4] = {target.x, target.x + l, target.x + target.w - r, target.x + target.w};
    const float ys[4] = {target.y, target.y + t, target.y + target.h - b, target.y + target.h};
    const float us[4] = {0, std::min(1.f, slice.left / pw), std::max(0.f, 1 - slice.right / pw), 1};
    const float vs[4] = {0, std::min(1.f, slice.top / ph), std::max(0.f, 1 - slice.bottom / ph), 1};
    std::vector<SliceQuad> out;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            Rect tq{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            if (tq.w <= 1e-6f || tq.h <= 1e-6f) continue;
            out.push_back({tq, {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}});
        }
    }
    return out;
}

std::vector<SliceQuad> clipSliceQuads(const std::vector<SliceQuad>& quads, Rect target, FillMethod method,
                                      float amount) {
    if (method != FillMethod::Horizontal && method != FillMethod::Vertical) return quads;
    amount = std::clamp(amount, 0.f, 1.f);
    std::vector<SliceQuad> out;
    for (SliceQuad q : quads) {
        if (method == FillMethod::Horizontal) {
            float cut = target.x + target.w * amount;
            if (q.target.x >= cut) continue;
            if (q.target.x + q.target.w > cut) {
                float keep = (cut - q.target.x) / q.target.w;
                q.target.w = cut - q.target.x;
                q.source.w *= keep;
            }
        } else {
            float cut = target.y + target.h * (1 - amount);  // pixels grow downwards; fill grows up
            float bottom = q.target.y + q.target.h;
            if (bottom <= cut) continue;
            if (q.target.y < cut) {
                float drop = (cut - q.target.y) / q.target.h;
                q.source.y += q.source.h * drop;
                q.source.h *= 1 - drop;
                q.target.h = bottom - cut;
                q.target.y = cut;
            }
        }
        if (q.target.w > 1e-6f && q.target.h > 1e-6f) out.push_back(q);
    }
    return out;
}

}  // namespace fb
