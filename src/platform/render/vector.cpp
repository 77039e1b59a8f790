#include "platform/render/vector.h"

#include <algorithm>
#include <cmath>

namespace fb {

namespace {

constexpr float kPi = 3.14159265358979323846f;
// Vertical antialiasing comes in steps of 1/16, while horizontal coverage is computed exactly.
// 1/16 is exact in binary, so adding and removing sub-row weights cancels without rounding
// residue.
constexpr int kSubRows = 16;              // sub-scanlines per pixel row
constexpr float kDeviceTolerance = 0.1f;  // pixels between a curve and its flattened polyline

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Shoelace sum, with the modulo supplying the closing edge. The square (0,0), (1,0), (1,1), (0,1)
// gives +1, so positive means clockwise on a picture whose y points down. An empty list gives 0.
float signedArea(const std::vector<Vec2>& pts) {
    double area = 0;
    for (std::size_t i = 0, n = pts.size(); i < n; ++i) {
        Vec2 a = pts[i], b = pts[(i + 1) % n];
        area += double(a.x) * b.y - double(b.x) * a.y;
    }
    return float(area / 2);
}

}  // namespace

// ---- Image ----

Image::Image(int w, int h)
    : width(w), height(h), pixels(std::size_t(std::max(w, 0)) * std::max(h, 0) * 4, 0) {}

Color Image::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const std::uint8_t* p = pixel(x, y);
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

// ---- Matrix2D ----

Matrix2D Matrix2D::operator*(const Matrix2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,     a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.e + c * o.f + e, b * o.e + d * o.f + f};
}

Matrix2D Matrix2D::inverse() const {
    float det = a * d - b * c;
    // A collapsed map has no inverse, and dividing by its determinant would give infinities or
    // NaN. The test is on area, so a uniform scale of 1e-7 (determinant 1e-14) already counts as
    // degenerate.
    if (std::fabs(det) < 1e-12f) return {};
    Matrix2D r{d / det, -b / det, -c / det, a / det, 0, 0};
    // The inverse shift is the old shift sent through the inverted linear part and negated, so r.a
    // to r.d must be set first. For scale 2 with e = 10, r.a is 0.5 and r.e is -5, which takes x'
    // = 2x + 10 back to x.
    r.e = -(r.a * e + r.c * f);
    r.f = -(r.b * e + r.d * f);
    return r;
}

// The determinant is the area factor: scaling by 2 and 8 gives 16, hence a mean of 4. The absolute
// value keeps mirrored maps, whose determinant is negative, out of the square root.
float Matrix2D::meanScale() const { return std::sqrt(std::fabs(a * d - b * c)); }

Matrix2D Matrix2D::rotation(float degrees) {
    float cs = std::cos(degrees * kDegToRad), sn = std::sin(degrees * kDegToRad);
    return {cs, sn, -sn, cs, 0, 0};
}

// ---- Path ----

Path& Path::moveTo(Vec2 p) {
    m_verbs.push_back({Verb::Move, {p, {}, {}}});
    m_start = m_current = p;
    m_open = true;
    return *this;
}

Path& Path::lineTo(Vec2 p) {
    // After close() the current point is the closed sub-path's start, so a segment added then
    // opens a new sub-path there. The curve methods follow the same rule.
    if (!m_open) moveTo(m_current);
    m_verbs.push_back({Verb::Line, {p, {}, {}}});
    m_current = p;
    return *this;
}

Path& Path::quadTo(Vec2 control, Vec2 to) {
    if (!m_open) moveTo(m_current);
    m_verbs.push_back({Verb::Quad, {control, to, {}}});
    m_current = to;
    return *this;
}

Path& Path::cubicTo(Vec2 c1, Vec2 c2, Vec2 to) {
    if (!m_open) moveTo(m_current);
    m_verbs.push_back({Verb::Cubic, {c1, c2, to}});
    m_current = to;
    return *this;
}

Path& Path::arc(Vec2 centre, float radius, float fromDeg, float toDeg) {
    auto pointAt = [&](float rad) {
        return Vec2{centre.x + radius * std::cos(rad), centre.y + radius * std::sin(rad)};
    };
    float a0 = fromDeg * kDegToRad, sweep = (toDeg - fromDeg) * kDegToRad;
    Vec2 start = pointAt(a0);
    if (!m_open)
        moveTo(start);
    else
        lineTo(start);
    // Uses one cubic per quarter turn at most. The small subtraction keeps rounding from adding a
    // piece: a full circle whose quotient lands a hair above 4 still gets four. A zero sweep gets
    // one piece that stays on the start point.
    int n = std::max(1, int(std::ceil(std::fabs(sweep) / (kPi / 2) - 1e-4f)));
    float step = sweep / n;
    // Handle length that makes a cubic follow the arc: a quarter turn of radius 10 gives 4/3 ·
    // tan(22.5°) · 10, about 5.52. It carries the sign of the sweep, so the tangents below point
    // the right way for anticlockwise arcs too.
    float k = 4.f / 3.f * std::tan(step / 4) * radius;
    for (int i = 0; i < n; ++i) {
        float s = a0 + step * i, t = s + step;
        Vec2 p0 = pointAt(s), p3 = pointAt(t);
        Vec2 c1 = p0 + Vec2{-std::sin(s), std::cos(s)} * k;
        Vec2 c2 = p3 - Vec2{-std::sin(t), std::cos(t)} * k;
        cubicTo(c1, c2, p3);
    }
    return *this;
}

Path& Path::close() {
    // Closing an already closed or still empty path adds nothing, so no stray Close verb reaches
    // flatten().
    if (m_open) {
        m_verbs.push_back({Verb::Close, {}});
        m_current = m_start;
        m_open = false;
    }
    return *this;
}

Path& Path::add(const Path& other) {
    m_verbs.insert(m_verbs.end(), other.m_verbs.begin(), other.m_verbs.end());
    // Takes over the other path's end state as well as its verbs, so that later segments continue
    // from where its last sub-path stopped.
    m_start = other.m_start;
    m_current = other.m_current;
    m_open = other.m_open;
    return *this;
}

Path Path::circle(Vec2 centre, float radius) {
    Path p;
    p.arc(centre, radius, 0, 360).close();
    return p;
}

Path Path::ellipse(Vec2 centre, Vec2 radii) {
    // Scaling applies first, then the move to the centre. Mapping the control points of a Bézier
    // curve maps the curve itself, so the unit circle's four cubics become the ellipse without a
    // separate construction.
    Matrix2D m = Matrix2D::translation(centre) * Matrix2D::scaling(radii);
    return circle({0, 0}, 1).transformed(m);
}

Path Path::rect(Rect r) {
    return polygon({{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}});
}

Path Path::roundedRect(Rect r, float radius) {
    // A larger radius would make opposite corners overlap: a 100 × 40 rectangle asked for radius
    // 30 gets 20. Zero or negative radii fall through to the plain rectangle below.
    radius = std::min(radius, std::min(r.w, r.h) / 2);
    if (radius <= 0) return rect(r);
    Path p;
    float x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
    p.moveTo({x0 + radius, y0});
    // The straight sides come from arc() itself, which draws a line from the current point to its
    // own start. The corners must therefore follow in this clockwise order, beginning from the top
    // edge.
    p.arc({x1 - radius, y0 + radius}, radius, -90, 0);
    p.arc({x1 - radius, y1 - radius}, radius, 0, 90);
    p.arc({x0 + radius, y1 - radius}, radius, 90, 180);
    p.arc({x0 + radius, y0 + radius}, radius, 180, 270);
    p.close();
    return p;
}

Path Path::polygon(std::initializer_list<Vec2> points) {
    return polygon(std::span<const Vec2>(points.begin(), points.size()));
}

Path Path::polygon(std::span<const Vec2> points) {
    Path p;
    if (points.empty()) return p;
    p.moveTo(points[0]);
    for (std::size_t i = 1; i < points.size(); ++i) p.lineTo(points[i]);
    p.close();
    return p;
}

Path Path::polyline(std::initializer_list<Vec2> points) {
    Path p;
    bool first = true;
    for (Vec2 v : points) {
        if (first)
            p.moveTo(v);
        else
            p.lineTo(v);
        first = false;
    }
    return p;
}

Rect Path::controlBounds() const {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Element& e : m_verbs) {
        int n = e.verb == Verb::Cubic ? 3 : e.verb == Verb::Quad ? 2 : e.verb == Verb::Close ? 0 : 1;
        for (int i = 0; i < n; ++i) {
            x0 = std::min(x0, e.p[i].x);
            y0 = std::min(y0, e.p[i].y);
            x1 = std::max(x1, e.p[i].x);
            y1 = std::max(y1, e.p[i].y);
        }
    }
    if (x0 > x1) return {0, 0, -1, -1};
    return {x0, y0, x1 - x0, y1 - y0};
}

Path Path::transformed(const Matrix2D& m) const {
    Path out = *this;
    for (Element& e : out.m_verbs)
        for (Vec2& v : e.p) v = m.apply(v);
    // The end state moves with the points, so segments appended to the result join the mapped
    // outline rather than the old position.
    out.m_start = m.apply(m_start);
    out.m_current = m.apply(m_current);
    return out;
}

std::vector<Polyline> Path::flatten(float tolerance) const {
    std::vector<Polyline> out;
    tolerance = std::max(tolerance, 1e-4f);
    Polyline current;
    bool phantom = false;  // the start point carried over after a close, not drawn by itself
    Vec2 last, start;
    // Ends the current sub-path. A lone Move still yields a one-point polyline, which
    // strokeOutline() can draw as a dot, while a start point merely carried over from a close is
    // dropped. Resetting current also makes it usable again after the move.
    auto finish = [&] {
        if (!current.points.empty() && !phantom) out.push_back(std::move(current));
        current = {};
        phantom = false;
    };
    for (const Element& e : m_verbs) {
        switch (e.verb) {
            case Verb::Move:
                finish();
                current.points.push_back(e.p[0]);
                last = start = e.p[0];
                break;
            case Verb::Line:
                current.points.push_back(e.p[0]);
                last = e.p[0];
                phantom = false;
                break;
            case Verb::Quad: {
                Vec2 p0 = last, p1 = e.p[0], p2 = e.p[1];
                // A quadratic split into n equal steps strays from its chords by at most dd /
                // (4n²), where dd is the length of its second difference. For (0,0), (50,100),
                // (100,0) dd is 200, so a tolerance of 0.1 needs √500, rounded up to 23 steps. The
                // cap of 256 bounds the work on huge curves at the cost of the tolerance.
                float dd = (p0 - p1 * 2 + p2).length();
                int n = std::clamp(int(std::ceil(std::sqrt(dd / (4 * tolerance)))), 1, 256);
                // Starts at 1 because the segment's first point is already the last one in the
                // polyline.
                for (int i = 1; i <= n; ++i) {
                    float t = float(i) / n, u = 1 - t;
                    current.points.push_back(p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t));
                }
                last = p2;
                phantom = false;
                break;
            }
            case Verb::Cubic: {
                Vec2 p0 = last, p1 = e.p[0], p2 = e.p[1], p3 = e.p[2];
                // A cubic's second derivative is at most six times the larger of these two
                // differences, which bounds the chord error by 0.75 · dd / n². A quarter circle of
                // radius 100 has dd of about 46, so a tolerance of 0.1 gives 19 steps.
                float dd = std::max((p0 - p1 * 2 + p2).length(), (p1 - p2 * 2 + p3).length());
                int n = std::clamp(int(std::ceil(std::sqrt(0.75f * dd / tolerance))), 1, 256);
                for (int i = 1; i <= n; ++i) {
                    float t = float(i) / n, u = 1 - t;
                    current.points.push_back(p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) +
                                             p3 * (t * t * t));
                }
                last = p3;
                phantom = false;
                break;
            }
            case Verb::Close:
                current.closed = true;
                finish();
                // A segment after a close continues from the start of the closed sub-path.
                current.points.push_back(start);
                last = start;
                phantom = true;
                break;
        }
    }
    finish();
    return out;
}

// ---- Paint ----

Paint Paint::solid(Color c) {
    Paint p;
    p.color = c;
    return p;
}

Paint Paint::linear(Vec2 from, Vec2 to, Color a, Color b) {
    Paint p;
    p.kind = Kind::Linear;
    p.from = from;
    p.to = to;
    p.stops = {{0, a}, {1, b}};
    return p;
}

Paint Paint::radial(Vec2 centre, float radius, Color inner, Color outer) {
    Paint p;
    p.kind = Kind::Radial;
    p.centre = centre;
    p.radius = radius;
    p.stops = {{0, inner}, {1, outer}};
    return p;
}

Paint& Paint::stop(float offset, Color c) {
    // Inserting after equal offsets keeps the order of the calls, which allows hard colour steps.
    // With two stops at 0.5, a place of exactly 0.5 gets the first one's colour and anything just
    // beyond blends from the second.
    auto it = std::upper_bound(stops.begin(), stops.end(), offset,
                               [](float o, const GradientStop& s) { return o < s.offset; });
    stops.insert(it, {offset, c});
    return *this;
}

namespace {

/// Where a point falls along a gradient (0 at its first stop, 1 at its last), with what does not
/// depend on the point worked out once: the same arithmetic as Paint::at, a pixel at a time.
struct GradientPlace {
    explicit GradientPlace(const Paint& p) : paint(p), d(p.to - p.from), len2(d.dot(d)) {}
    // A linear gradient projects the point onto its axis: from (0,0) to (100,0), the point (25,40)
    // lands at 2500 / 10000 = 0.25. A gradient with no length or radius gives 0, its first stop,
    // instead of dividing by zero.
    float operator()(Vec2 p) const {
        float t = 0;
        if (paint.kind == Paint::Kind::Linear)
            t = len2 > 0 ? (p - paint.from).dot(d) / len2 : 0;
        else
            t = paint.radius > 0 ? (p - paint.centre).length() / paint.radius : 0;
        return clamp01(t);
    }
    // Held by reference, so the paint must outlive this object.
    const Paint& paint;
    // Must stay declared before len2: members are initialised in declaration order, and len2 is
    // computed from d.
    Vec2 d;
    float len2;
};

/// The straight-alpha colour of a gradient's stops at place t (0 to 1).
inline Color colourAtPlace(const std::vector<GradientStop>& stops, float t) {
    // Requires at least one stop, which both callers check first. Handling the two ends here also
    // ensures that the search below finds a stop at or beyond t before it runs off the list.
    if (t <= stops.front().offset) return stops.front().color;
    if (t >= stops.back().offset) return stops.back().color;
    std::size_t i = 1;
    while (i < stops.size() && stops[i].offset < t) ++i;
    const GradientStop& s0 = stops[i - 1];
    const GradientStop& s1 = stops[i];
    float span = s1.offset - s0.offset;
    float k = span > 0 ? (t - s0.offset) / span : 1;
    // Blend premultiplied, so that a fade to transparent keeps its hue.
    Color a = s0.color, b = s1.color;
    float alpha = a.a + (b.a - a.a) * k;
    // With no alpha there is nothing to divide by, so the colours are mixed directly instead.
    if (alpha <= 0) return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, 0};
    // Weights colours by alpha, then divides the blended alpha out again. Halfway from opaque red
    // to fully transparent blue, alpha is 0.5 and red is (1 + (0 - 1) · 0.5) / 0.5 = 1, so the
    // colour stays pure red.
    auto mix = [&](float ca, float cb) { return (ca * a.a + (cb * b.a - ca * a.a) * k) / alpha; };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), alpha};
}

}  // namespace

Color Paint::at(Vec2 p) const {
    if (kind == Kind::Solid || stops.empty()) return color;
    return colourAtPlace(stops, GradientPlace(*this)(p));
}

// ---- coverage ----

namespace detail {

/// A shape's edges, downward, with the pixels their box touches on a width × height grid.
struct ShapeEdges {
    struct Edge {
        float y0, y1, x0, dxdy;
        int dir;
    };
    std::vector<Edge> edges;
    CoverageBounds bounds;  // empty when the shape touches no pixel
};

}  // namespace detail

CoverageBounds rasterizeCoverage(const std::vector<Polyline>& polys, FillRule rule, int width, int height,
                                 std::vector<float>& coverage) {
    // Meets the all-zero precondition of the call below, which leaves untouched pixels as it finds
    // them.
    coverage.assign(std::size_t(std::max(width, 0)) * std::max(height, 0), 0.f);
    return rasterizeCoverageOnZero(polys, rule, width, height, coverage);
}

namespace {

using detail::ShapeEdges;

ShapeEdges shapeEdges(const std::vector<Polyline>& polys, int width, int height) {
    ShapeEdges out;
    std::vector<ShapeEdges::Edge>& edges = out.edges;
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (const Polyline& pl : polys) {
        std::size_t n = pl.points.size();
        if (n < 3) continue;
        for (std::size_t i = 0; i < n; ++i) {
            Vec2 a = pl.points[i], b = pl.points[(i + 1) % n];
            if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
                continue;
            minX = std::min({minX, a.x, b.x});
            maxX = std::max({maxX, a.x, b.x});
            if (a.y == b.y) continue;
            int dir = b.y > a.y ? 1 : -1;
            if (dir < 0) std::swap(a, b);
            edges.push_back({a.y, b.y, a.x, (b.x - a.x) / (b.y - a.y), dir});
            minY = std::min(minY, a.y);
            maxY = std::max(maxY, b.y);
        }
    }
    if (edges.empty() || width <= 0 || height <= 0) return out;
    int bx0 = std::clamp(int(std::floor(minX)), 0, width),
        bx1 = std::clamp(int(std::ceil(maxX)) + 1, 0, width);
    int by0 = std::clamp(int(std::floor(minY)), 0, height), by1 = std::clamp(int(std::ceil(maxY)), 0, height);
    if (bx0 >= bx1 || by0 >= by1) return out;
    out.bounds = {bx0, by0, bx1, by1};
    return out;
}

/// The coverage of the shape's rows from rowFrom to rowTo, into coverage whose first row is
/// rowFrom (rows of width floats, zero where the shape is). Each row comes out as it does when
/// every row is worked out: a row's coverage depends on the edges crossing it only. Returns the
/// touched pixels within those rows (y0 == y1 when none are).
CoverageBounds shapeRows(ShapeEdges& shape, FillRule rule, int width, int rowFrom, int rowTo, float* coverage,
                         CoverageRows* rows) {
    using Edge = ShapeEdges::Edge;
    std::vector<Edge>& edges = shape.edges;
    CoverageBounds bounds = shape.bounds;
    if (bounds.x0 == bounds.x1) return {};
    const int bx0 = bounds.x0, bx1 = bounds.x1;
    const int by0 = std::max(bounds.y0, rowFrom), by1 = std::max(by0, std::min(bounds.y1, rowTo));
    bounds.y0 = by0;
    bounds.y1 = by1;
    if (rows) rows->assign(std::size_t(by1 - by0), {0, 0});
    if (by0 == by1) return bounds;

    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
    int bw = bx1 - bx0;
    std::vector<float> cell(bw + 2), diff(bw + 2);
    std::vector<const Edge*> active;
    std::vector<std::pair<float, int>> crossings;
    std::size_t nextEdge = 0;
    const float weight = 1.f / kSubRows;

    // The row's touched cells, lo to hi: only they are summed from and cleared again, so a
    // small shape in a wide box costs little.
    int lo = bw + 2, hi = -1;
    auto addSpan = [&](float xa, float xb) {
        xa = std::clamp(xa, float(bx0), float(bx1)) - bx0;
        xb = std::clamp(xb, float(bx0), float(bx1)) - bx0;
        if (xb <= xa) return;
        int ia = int(xa), ib = int(xb);
        lo = std::min(lo, ia);
        hi = std::max(hi, ib);
        if (ia == ib) {
            cell[ia] += (xb - xa) * weight;
            return;
        }
        cell[ia] += (ia + 1 - xa) * weight;
        diff[ia + 1] += weight;
        diff[ib] -= weight;
        cell[ib] += (xb - ib) * weight;
    };

    for (int py = by0; py < by1; ++py) {
        lo = bw + 2;
        hi = -1;
        bool any = false;
        for (int s = 0; s < kSubRows; ++s) {
            float y = py + (s + 0.5f) / kSubRows;
            while (nextEdge < edges.size() && edges[nextEdge].y0 <= y) active.push_back(&edges[nextEdge++]);
            std::erase_if(active, [y](const Edge* e) { return e->y1 <= y; });
            crossings.clear();
            for (const Edge* e : active)
                if (e->y0 <= y) crossings.emplace_back(e->x0 + (y - e->y0) * e->dxdy, e->dir);
            if (crossings.size() < 2) continue;
            // (Crossings at the same place may come in either order: the span between them is
            // empty, and the winding after both is the same.)
            if (crossings.size() == 2) {
                if (crossings[1].first < crossings[0].first) std::swap(crossings[0], crossings[1]);
            } else {
                std::sort(crossings.begin(), crossings.end(),
                          [](const auto& a, const auto& b) { return a.first < b.first; });
            }
            int winding = 0;
            for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
                winding += crossings[i].second;
                bool inside = rule == FillRule::NonZero ? winding != 0 : (winding & 1) != 0;
                if (inside) {
                    addSpan(crossings[i].first, crossings[i + 1].first);
                    any = true;
                }
            }
        }
        if (!any || hi < lo) continue;  // (spans clipped away touch nothing)
        // Left of lo nothing was added: the coverage there stays 0. Right of hi the running sum
        // no longer changes and the cells are 0, so the coverage is that sum's, all the way.
        float run = 0;
        float* out = &coverage[std::size_t(py - rowFrom) * width + bx0];
        int end = std::min(hi, bw - 1);
        for (int x = lo; x <= end; ++x) {
            run += diff[x];
            out[x] = clamp01(cell[x] + run);
        }
        float rest = clamp01(0.f + run);
        if (rest != 0.f) std::fill(out + std::max(end + 1, lo), out + bw, rest);
        if (rows) (*rows)[std::size_t(py - by0)] = {bx0 + lo, bx0 + (rest != 0.f ? bw : end + 1)};
        std::fill(cell.begin() + lo, cell.begin() + hi + 1, 0.f);
        std::fill(diff.begin() + lo, diff.begin() + hi + 1, 0.f);
    }
    return bounds;
}

}  // namespace

CoverageBounds rasterizeCoverageOnZero(const std::vector<Polyline>& polys, FillRule rule, int width,
                                       int height, std::vector<float>& coverage, CoverageRows* rows) {
    ShapeEdges shape = shapeEdges(polys, width, height);
    CoverageBounds b = shapeRows(shape, rule, width, 0, height, coverage.data(), rows);
    if (b.y0 == b.y1) return {};
    return b;
}

// ---- soft fills ----

namespace {

/// One box blur of a line of count values, `stride` apart, three times over: each value becomes
/// the mean of the 2 * box + 1 around it (0 beyond the ends), by a running sum from the start.
void blurLine(float* data, int count, int stride, int box, std::vector<float>& line) {
    line.assign(count, 0.f);
    for (int pass = 0; pass < 3; ++pass) {
        for (int i = 0; i < count; ++i) line[i] = data[std::size_t(i) * stride];
        float sum = 0;
        int win = 2 * box + 1;
        for (int i = -box; i <= box; ++i) sum += (i >= 0 && i < count) ? line[i] : 0;
        for (int i = 0; i < count; ++i) {
            data[std::size_t(i) * stride] = sum / win;
            int add = i + box + 1, drop = i - box;
            sum += (add < count ? line[add] : 0) - (drop >= 0 ? line[drop] : 0);
        }
    }
}

/// One of blurLine's three passes down every column at once, fed a row at a time: it gives out
/// each row as soon as the rows it sums have come, with the same running sums, added in the
/// same order, as blurLine down a whole column. Keeps only the last 2 * box + 2 rows.
class ColumnPass {
public:
    ColumnPass(int box, int count, int columns)
        : m_box(box),
          m_count(count),
          m_columns(columns),
          m_ring(std::size_t(2 * box + 2) * std::size_t(columns), 0.f),
          m_sum(std::size_t(columns), 0.f),
          m_out(std::size_t(columns), 0.f) {}
    /// Takes the next row; emit(row) gets each row given out, in order.
    template <class Emit>
    void feed(const float* row, Emit&& emit) {
        const int k = m_received++;
        float* slot = at(k);
        std::copy_n(row, m_columns, slot);
        if (k <= m_box)
            for (int c = 0; c < m_columns; ++c) m_sum[std::size_t(c)] += slot[c];
        while (m_emitted < m_count) {
            const int e = m_emitted;
            if (e == 0) {
                if (m_received < std::min(m_box, m_count - 1) + 1) return;
            } else {
                const int add = e + m_box, drop = e - 1 - m_box;
                if (add < m_count && m_received <= add) return;
                const float* a = add < m_count ? at(add) : nullptr;
                const float* d = drop >= 0 ? at(drop) : nullptr;
                for (int c = 0; c < m_columns; ++c) m_sum[std::size_t(c)] += (a ? a[c] : 0) - (d ? d[c] : 0);
            }
            const int win = 2 * m_box + 1;
            for (int c = 0; c < m_columns; ++c) m_out[std::size_t(c)] = m_sum[std::size_t(c)] / win;
            ++m_emitted;
            emit(m_out.data());
        }
    }

private:
    float* at(int index) { return &m_ring[std::size_t(index % (2 * m_box + 2)) * std::size_t(m_columns)]; }
    int m_box, m_count, m_columns;
    int m_received = 0, m_emitted = 0;
    std::vector<float> m_ring, m_sum, m_out;
};

}  // namespace

/// A soft fill's blur on its way down the picture: its box, and its three passes.
struct SoftCarry::Soft {
    CoverageBounds box;  // the grown box the blur covers
    int radius = 0;      // the box blur's
    int fedTo = 0;       // the first row of coverage not fed yet
    int outTo = 0;       // the first row not given out yet
    std::vector<ColumnPass> passes;
};

SoftCarry::SoftCarry() = default;
SoftCarry::~SoftCarry() = default;
SoftCarry::SoftCarry(SoftCarry&&) noexcept = default;
SoftCarry& SoftCarry::operator=(SoftCarry&&) noexcept = default;

// ---- strokes ----

namespace {

/// The pixels in both (empty, with x1 == x0 or y1 == y0, when they don't meet).
CoverageBounds intersect(CoverageBounds a, const CoverageBounds& b) {
    a.x0 = std::max(a.x0, b.x0);
    a.y0 = std::max(a.y0, b.y0);
    // Keeps the far side from falling below the near side, so that widths and heights taken from
    // the result are never negative and can size a buffer.
    a.x1 = std::max(a.x0, std::min(a.x1, b.x1));
    a.y1 = std::max(a.y0, std::min(a.y1, b.y1));
    return a;
}

void addOriented(std::vector<Polyline>& out, std::vector<Vec2> pts) {
    if (pts.size() < 3) return;
    // The stroke's pieces overlap and are filled together by the non-zero rule. If two of them
    // wound in opposite directions, their windings would cancel to 0 where they overlap and leave
    // a hole.
    if (signedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
    out.push_back({std::move(pts), true});
}

std::vector<Vec2> circlePoints(Vec2 c, float r, float tolerance) {
    int n = 8;
    // Picks the angle at which a chord's sagitta equals the tolerance: for r = 10 and 0.1, π /
    // acos(0.99) is about 22.2, giving 23 points. Radii within the tolerance keep the minimum of
    // 8, which also keeps the arccosine's argument above 0.
    if (r > tolerance) n = std::clamp(int(std::ceil(kPi / std::acos(1 - tolerance / r))), 8, 256);
    std::vector<Vec2> pts(n);
    for (int i = 0; i < n; ++i) {
        float a = 2 * kPi * i / n;
        pts[i] = {c.x + r * std::cos(a), c.y + r * std::sin(a)};
    }
    return pts;
}

}  // namespace

std::vector<Polyline> strokeOutline(const std::vector<Polyline>& lines, const Stroke& stroke,
                                    float tolerance) {
    std::vector<Polyline> out;
    float hw = stroke.width / 2;
    if (hw <= 0) return out;
    for (const Polyline& line : lines) {
        // Drop repeated points (and a closing point equal to the start).
        std::vector<Vec2> pts;
        // A zero-length segment has no direction, and the normals, square caps and joins below are
        // all built from directions.
        for (Vec2 p : line.points)
            if (pts.empty() || (p - pts.back()).length() > 1e-5f) pts.push_back(p);
        bool closed = line.closed;
        if (closed && pts.size() > 1 && (pts.front() - pts.back()).length() <= 1e-5f) pts.pop_back();
        // What remains of a lone moveTo or a zero-length line. Round and square caps draw it as a
        // dot, butt caps draw nothing.
        if (pts.size() == 1) {
            if (stroke.cap == LineCap::Round)
                addOriented(out, circlePoints(pts[0], hw, tolerance));
            else if (stroke.cap == LineCap::Square)
                addOriented(out, {pts[0] + Vec2{-hw, -hw}, pts[0] + Vec2{hw, -hw}, pts[0] + Vec2{hw, hw},
                                  pts[0] + Vec2{-hw, hw}});
            continue;
        }
        if (pts.size() < 2) continue;
        // A closed line of two points would run out and back over itself, so it is treated as one
        // open segment with caps.
        if (pts.size() == 2) closed = false;
        std::size_t n = pts.size();
        std::size_t segments = closed ? n : n - 1;
        // Square caps lengthen the end segments by half the width. This must happen before the
        // quads below are built, as they read the moved points.
        if (!closed && stroke.cap == LineCap::Square) {
            pts[0] = pts[0] - (pts[1] - pts[0]).normalized() * hw;
            pts[n - 1] = pts[n - 1] + (pts[n - 1] - pts[n - 2]).normalized() * hw;
        }
        auto normalOf = [&](std::size_t i) {
            Vec2 d = (pts[(i + 1) % n] - pts[i]).normalized();
            return Vec2{-d.y, d.x};
        };
        for (std::size_t i = 0; i < segments; ++i) {
            // One rectangle per segment, half the width to either side. Their overlap on the inner
            // side of a bend is harmless under the non-zero rule, and the wedge missing on the
            // outer side is what the joins fill.
            Vec2 a = pts[i], b = pts[(i + 1) % n], nm = normalOf(i) * hw;
            addOriented(out, {a + nm, b + nm, b - nm, a - nm});
        }
        // Joins at the inner vertices (every vertex of a closed line).
        for (std::size_t v = closed ? 0 : 1; v < (closed ? n : n - 1); ++v) {
            std::size_t prev = (v + n - 1) % n;
            Vec2 p = pts[v];
            if (stroke.join == LineJoin::Round) {
                addOriented(out, circlePoints(p, hw, tolerance));
                continue;
            }
            Vec2 d0 = (pts[v] - pts[prev]).normalized(), d1 = (pts[(v + 1) % n] - pts[v]).normalized();
            float turn = cross(d0, d1);
            if (std::fabs(turn) < 1e-6f) continue;
            // Moving right and then down gives a cross product of 1, so side is -1 and the normals
            // point up and right, towards the outer corner.
            float side = turn > 0 ? -1.f : 1.f;  // the outer side of the turn
            Vec2 n0 = Vec2{-d0.y, d0.x} * side, n1 = Vec2{-d1.y, d1.x} * side;
            Vec2 o0 = p + n0 * hw, o1 = p + n1 * hw;
            Vec2 sum = n0 + n1;
            float len = sum.length();
            // 2 / len is the miter's length in half-widths. A right angle has len = √2 and a ratio
            // of 1.41, within the default limit of 4, while sharper turns raise it until the bevel
            // takes over. The test on len keeps a full reversal from dividing by zero.
            if (stroke.join == LineJoin::Miter && len > 1e-6f && 2 / len <= stroke.miterLimit) {
                Vec2 tip = p + sum * (2 * hw / (len * len));
                addOriented(out, {p, o0, tip, o1});
            } else {
                addOriented(out, {p, o0, o1});
            }
        }
        if (!closed && stroke.cap == LineCap::Round) {
            addOriented(out, circlePoints(pts.front(), hw, tolerance));
            addOriented(out, circlePoints(pts.back(), hw, tolerance));
        }
    }
    return out;
}

// ---- Canvas ----

Canvas::Canvas(int width, int height) : Canvas(width, height, 0, height) {}

Canvas::Canvas(int width, int height, int rowFrom, int rowTo, SoftCarry* carry)
    : m_carry(carry),
      m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_rowFrom(std::clamp(rowFrom, 0, m_height)),
      m_rowTo(std::clamp(rowTo, m_rowFrom, m_height)),
      m_pixels(std::size_t(m_width) * std::size_t(m_rowTo - m_rowFrom) * 4, 0.f) {}

Canvas::~Canvas() = default;

std::vector<Polyline> Canvas::devicePolys(const Path& path) const {
    // Transforming before flattening makes the tolerance count in canvas pixels, so curves stay
    // smooth at whatever scale the canvas has.
    return path.transformed(m_state.matrix).flatten(kDeviceTolerance);
}

bool Canvas::missesRows(const Path& path, float grow) const {
    if (m_rowFrom == 0 && m_rowTo == m_height) return false;  // the whole canvas: everything counts
    Rect r = path.controlBounds();
    if (r.w < 0) return false;
    const Matrix2D& m = m_state.matrix;
    float top = 1e30f, bottom = -1e30f;
    for (Vec2 corner :
         {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x, r.y + r.h}, Vec2{r.x + r.w, r.y + r.h}}) {
        float y = m.apply(corner).y;
        if (!std::isfinite(y)) return false;
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    // (A pixel or two of margin over what the rasteriser's rounding could reach.)
    return std::ceil(bottom + grow) + 2 <= float(m_rowFrom) || std::floor(top - grow) - 2 >= float(m_rowTo);
}

void Canvas::fillPath(const Path& path, const Paint& paint, FillRule rule) {
    if (missesRows(path, 0)) return;
    CoverageBounds b = scratchCoverage(devicePolys(path), rule);
    composite(m_scratch.data(), m_rowFrom, b, paint, &m_scratchRows);
}

void Canvas::strokePath(const Path& path, const Paint& paint, const Stroke& stroke) {
    {
        // A stroke reaches half its width from the path, a miter up to its limit of that, a
        // square cap the half-width's diagonal; mapped down the picture by the transform's rows.
        const Matrix2D& m = m_state.matrix;
        float reach = stroke.width / 2 * std::max(stroke.miterLimit, 2.f) * (std::fabs(m.b) + std::fabs(m.d));
        if (std::isfinite(reach) && missesRows(path, reach)) return;
    }
    // Stroke in path units, so that a scaled canvas scales the band, then map to pixels.
    float scale = std::max(m_state.matrix.meanScale(), 1e-6f);
    float tol = kDeviceTolerance / scale;
    std::vector<Polyline> outline = strokeOutline(path.flatten(tol), stroke, tol);
    for (Polyline& pl : outline)
        for (Vec2& v : pl.points) v = m_state.matrix.apply(v);
    CoverageBounds b = scratchCoverage(outline, FillRule::NonZero);
    composite(m_scratch.data(), m_rowFrom, b, paint, &m_scratchRows);
}

void Canvas::fillBlurred(const Path& path, const Paint& paint, float radius) {
    if (radius <= 0.5f) {
        if (missesRows(path, 0)) return;
        CoverageBounds b = scratchCoverage(devicePolys(path), FillRule::NonZero);
        composite(m_scratch.data(), m_rowFrom, b, paint, &m_scratchRows);
        return;
    }
    // The carry's soft fills are counted in the order the recipe paints them: the same in
    // every band.
    SoftCarry::Soft* carried = nullptr;
    if (m_carry) {
        std::size_t index = m_softs++;
        if (m_carry->m_softs.size() <= index) m_carry->m_softs.resize(index + 1);
        if (!m_carry->m_softs[index]) m_carry->m_softs[index] = std::make_unique<SoftCarry::Soft>();
        carried = m_carry->m_softs[index].get();
    }
    {
        float sigma = radius / 2;
        int box = std::max(1, int(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
        if (missesRows(path, float(3 * box + 1))) return;  // it spreads nowhere near
    }
    std::vector<Polyline> polys = devicePolys(path);
    ShapeEdges shape = shapeEdges(polys, m_width, m_height);
    if (shape.bounds.x0 == shape.bounds.x1) return;
    // Three box blurs approach a Gaussian of sigma = radius / 2.
    float sigma = radius / 2;
    int box = std::max(1, int(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
    int grow = 3 * box + 1;
    const CoverageBounds& s = shape.bounds;
    CoverageBounds b = {std::max(0, s.x0 - grow), std::max(0, s.y0 - grow), std::min(m_width, s.x1 + grow),
                        std::min(m_height, s.y1 + grow)};
    if (std::max(b.y0, m_rowFrom) >= std::min(b.y1, m_rowTo)) return;  // it spreads nowhere near
    if (carried) {
        softRows(*carried, shape, b, box, paint);
        return;
    }
    // The columns' running sums start at the grown box's top, so the blur is worked out from
    // there, whatever rows this canvas keeps; each pass reaches box rows further down, so rows
    // more than three boxes below the kept ones change nothing in them and are left out.
    b.y1 = std::min(b.y1, m_rowTo + 3 * box);
    std::vector<float>& blurred = m_blurScratch;
    blurred.assign(std::size_t(m_width) * std::size_t(b.y1 - b.y0), 0.f);
    shapeRows(shape, FillRule::NonZero, m_width, b.y0, b.y1, blurred.data(), nullptr);
    std::vector<float> line;
    for (int y = b.y0; y < b.y1; ++y)
        blurLine(&blurred[std::size_t(y - b.y0) * m_width + b.x0], b.x1 - b.x0, 1, box, line);
    for (int x = b.x0; x < b.x1; ++x) blurLine(&blurred[std::size_t(x)], b.y1 - b.y0, m_width, box, line);
    const int from = b.y0;
    b.y0 = std::max(b.y0, m_rowFrom);
    b.y1 = std::min(b.y1, m_rowTo);
    composite(blurred.data(), from, b, paint);
    std::vector<float>().swap(blurred);  // a large shadow's rows aren't kept for the next shape
}

void Canvas::softRows(SoftCarry::Soft& soft, ShapeEdges& shape, CoverageBounds b, int box,
                      const Paint& paint) {
    const int columns = b.x1 - b.x0, count = b.y1 - b.y0;
    const int from = std::max(b.y0, m_rowFrom), to = std::min(b.y1, m_rowTo);
    if (soft.passes.empty() || soft.box.x0 != b.x0 || soft.box.y0 != b.y0 || soft.box.x1 != b.x1 ||
        soft.box.y1 != b.y1 || soft.radius != box || soft.outTo > from) {
        // The first band it reaches (or one above where it got to): its blur starts at its top.
        soft.box = b;
        soft.radius = box;
        soft.fedTo = soft.outTo = b.y0;
        soft.passes.assign(3, ColumnPass(box, count, columns));
    }
    // This band's rows of the blurred coverage, and the rows of coverage that they need.
    std::vector<float>& out = m_blurScratch;
    out.assign(std::size_t(m_width) * std::size_t(to - from), 0.f);
    const int feedTo = std::min(b.y1, m_rowTo + 3 * box);
    std::vector<float> rows(std::size_t(m_width) * std::size_t(std::max(0, feedTo - soft.fedTo)), 0.f);
    shapeRows(shape, FillRule::NonZero, m_width, soft.fedTo, feedTo, rows.data(), nullptr);
    std::vector<float> line;
    auto last = [&](const float* row) {
        const int y = soft.outTo++;
        if (y >= from && y < to) std::copy_n(row, columns, &out[std::size_t(y - from) * m_width + b.x0]);
    };
    auto second = [&](const float* row) { soft.passes[2].feed(row, last); };
    auto first = [&](const float* row) { soft.passes[1].feed(row, second); };
    for (int y = soft.fedTo; y < feedTo; ++y) {
        float* row = &rows[std::size_t(y - soft.fedTo) * m_width + b.x0];
        blurLine(row, columns, 1, box, line);
        soft.passes[0].feed(row, first);
    }
    soft.fedTo = std::max(soft.fedTo, feedTo);
    if (soft.outTo >= b.y1) soft.passes.clear();  // all given out: its rows are let go
    composite(out.data(), from, {b.x0, from, b.x1, to}, paint);
    std::vector<float>().swap(out);
}

CoverageBounds Canvas::scratchCoverage(const std::vector<Polyline>& polys, FillRule rule) {
    const std::size_t size = std::size_t(m_width) * std::size_t(m_rowTo - m_rowFrom);
    if (m_scratch.size() != size) {
        m_scratch.assign(size, 0.f);
    } else {
        const CoverageBounds& u = m_scratchUsed;
        for (int y = u.y0; y < u.y1; ++y)
            std::fill_n(m_scratch.begin() + std::ptrdiff_t(std::size_t(y - m_rowFrom) * m_width + u.x0),
                        u.x1 - u.x0, 0.f);
    }
    ShapeEdges shape = shapeEdges(polys, m_width, m_height);
    m_scratchUsed = shapeRows(shape, rule, m_width, m_rowFrom, m_rowTo, m_scratch.data(), &m_scratchRows);
    return m_scratchUsed;
}

void Canvas::composite(const float* coverage, int coverageFrom, CoverageBounds b, const Paint& paint,
                       const CoverageRows* rows) {
    if (b.x0 == b.x1 || b.y0 == b.y1 || m_state.opacity <= 0) return;
    const ClipMask* clip = m_state.clip.get();
    const int rowsFrom = b.y0;                 // rows are counted from the coverage's own first row
    if (clip) b = intersect(b, clip->bounds);  // nothing is painted outside the clip's bounds
    if (b.x0 >= b.x1 || b.y0 >= b.y1) return;
    const bool solid = paint.kind == Paint::Kind::Solid || paint.stops.empty();
    const Matrix2D inverse = m_state.matrix.inverse();
    const float opacity = m_state.opacity;
    const GradientPlace place(paint);
    const std::vector<GradientStop>& stops = paint.stops;
    for (int y = b.y0; y < b.y1; ++y) {
        const std::size_t row = std::size_t(y - coverageFrom) * m_width;
        float* pixels = &m_pixels[std::size_t(y - m_rowFrom) * m_width * 4];
        int from = b.x0, to = b.x1;  // outside the row's span the coverage is 0: nothing to paint
        if (rows) {
            const std::pair<int, int>& span = (*rows)[std::size_t(y - rowsFrom)];
            from = std::max(from, span.first);
            to = std::min(to, span.second);
        }
        for (int x = from; x < to; ++x) {
            float c = coverage[row + std::size_t(x)] * opacity;
            if (clip) c *= clip->at(x, y);
            if (c <= 0) continue;
            Color col =
                solid ? paint.color : colourAtPlace(stops, place(inverse.apply({x + 0.5f, y + 0.5f})));
            float a = clamp01(col.a) * c;
            if (a <= 0) continue;
            float* d = &pixels[std::size_t(x) * 4];
            float keep = 1 - a;
            d[0] = clamp01(col.r) * a + d[0] * keep;
            d[1] = clamp01(col.g) * a + d[1] * keep;
            d[2] = clamp01(col.b) * a + d[2] * keep;
            d[3] = a + d[3] * keep;
        }
    }
}

void Canvas::save() { m_stack.push_back(m_state); }

void Canvas::restore() {
    if (m_stack.empty()) return;
    m_state = m_stack.back();
    m_stack.pop_back();
}

// The new map goes on the right, so it acts on points before the existing transform. After
// translate (10, 0) and then scale 2, the point (1, 0) lands at 2 + 10 = 12.
void Canvas::translate(Vec2 t) { m_state.matrix = m_state.matrix * Matrix2D::translation(t); }
void Canvas::rotate(float degrees) { m_state.matrix = m_state.matrix * Matrix2D::rotation(degrees); }
void Canvas::scale(Vec2 s) { m_state.matrix = m_state.matrix * Matrix2D::scaling(s); }
void Canvas::transform(const Matrix2D& m) { m_state.matrix = m_state.matrix * m; }
// Replaces the current value rather than multiplying it: setting 0.5 twice leaves 0.5.
void Canvas::setOpacity(float opacity) { m_state.opacity = clamp01(opacity); }

void Canvas::clipPath(const Path& path, FillRule rule) {
    if (missesRows(path, 0)) {
        m_state.clip = std::make_shared<ClipMask>();  // nothing of the rows kept is inside it
        return;
    }
    // The path's coverage, drawn where shapes are, then kept over its own bounds only: outside
    // them it is 0, and so is anything inside the clip already set but outside that one's bounds.
    CoverageBounds b = scratchCoverage(devicePolys(path), rule);
    const ClipMask* outer = m_state.clip.get();
    if (outer) b = intersect(b, outer->bounds);
    auto mask = std::make_shared<ClipMask>();
    mask->bounds = b;
    mask->values.resize(std::size_t(b.x1 - b.x0) * std::size_t(b.y1 - b.y0));
    std::size_t k = 0;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x, ++k) {
            float v = m_scratch[std::size_t(y - m_rowFrom) * m_width + x];
            mask->values[k] = outer ? v * outer->at(x, y) : v;
        }
    m_state.clip = std::move(mask);
}

Image Canvas::takeImage() && {
    std::vector<float>().swap(m_scratch);
    std::vector<float>().swap(m_blurScratch);
    m_scratchUsed = {};
    m_scratchRows.clear();
    m_state.clip.reset();
    m_stack.clear();
    return toImage();
}

Image Canvas::toImage() const {
    Image img(m_width, m_rowTo - m_rowFrom);
    for (std::size_t i = 0, n = std::size_t(m_width) * std::size_t(m_rowTo - m_rowFrom); i < n; ++i) {
        const float* s = &m_pixels[i * 4];
        std::uint8_t* d = &img.pixels[i * 4];
        float a = clamp01(s[3]);
        d[3] = std::uint8_t(std::lround(a * 255));
        if (d[3] == 0) continue;
        for (int k = 0; k < 3; ++k) d[k] = std::uint8_t(std::lround(clamp01(s[k] / a) * 255));
    }
    return img;
}

}  // namespace fb
