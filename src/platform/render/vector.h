#pragma once
// Vector drawing for pictures: paths of lines and Bézier curves, solid and gradient paints,
// fills and strokes, clipping, opacity and soft (blurred) fills, rasterised with
// antialiasing into RGBA images.
//
// Picture coordinates are pixels with the origin at the top-left corner and y pointing
// down, as in any image editor. The canvas keeps a transform (translate, rotate, scale)
// that applies to paths and paints alike.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "platform/core/math.h"

namespace fb {

/// An RGBA image, 8 bits a channel, straight (not premultiplied) alpha, top row first.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  ///< width × height × 4 bytes: r, g, b, a

    Image() = default;
    /// A transparent image of w × h pixels.
    Image(int w, int h);
    /// The pixel at (x, y) (origin top-left) as a colour of 0 to 1 channels; transparent outside.
    Color at(int x, int y) const;
    /// The four bytes of the pixel at (x, y); x and y must be inside. Valid until the image changes size.
    std::uint8_t* pixel(int x, int y) { return &pixels[(std::size_t(y) * width + x) * 4]; }
    /// The four bytes of the pixel at (x, y); x and y must be inside. Valid until the image changes size.
    const std::uint8_t* pixel(int x, int y) const { return &pixels[(std::size_t(y) * width + x) * 4]; }
    /// True when the image has no pixels.
    bool empty() const { return width <= 0 || height <= 0; }
};

/// A 2D affine map: x' = a·x + c·y + e, y' = b·x + d·y + f.
struct Matrix2D {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    /// The point p mapped.
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    /// This map applied after o (o first, then this).
    Matrix2D operator*(const Matrix2D& o) const;
    /// The inverse map (the identity when this one is degenerate).
    Matrix2D inverse() const;
    /// The square root of the area scale: how much lengths grow on average.
    float meanScale() const;
    /// A translation by t.
    static Matrix2D translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    /// A scale by s along x and y.
    static Matrix2D scaling(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    /// A rotation by degrees; positive turns clockwise on the picture (y points down).
    static Matrix2D rotation(float degrees);
};

/// A sequence of points; closed polylines join their last point to their first.
struct Polyline {
    std::vector<Vec2> points;
    bool closed = false;
};

/// A shape outline made of straight and curved segments, in picture coordinates.
class Path {
public:
    /// Starts a new sub-path at p.
    Path& moveTo(Vec2 p);
    /// A straight segment to p.
    Path& lineTo(Vec2 p);
    /// A quadratic Bézier segment through control to p.
    Path& quadTo(Vec2 control, Vec2 to);
    /// A cubic Bézier segment with controls c1, c2 to p.
    Path& cubicTo(Vec2 c1, Vec2 c2, Vec2 to);
    /// A circular arc about centre from one angle to another, in degrees (0 points right,
    /// positive turns clockwise on the picture); joins the current point by a line.
    Path& arc(Vec2 centre, float radius, float fromDeg, float toDeg);
    /// Closes the current sub-path back to its start.
    Path& close();
    /// Appends every sub-path of other.
    Path& add(const Path& other);

    /// A circle.
    static Path circle(Vec2 centre, float radius);
    /// An axis-aligned ellipse with the given radii.
    static Path ellipse(Vec2 centre, Vec2 radii);
    /// A rectangle; r.x, r.y is its top-left corner.
    static Path rect(Rect r);
    /// A rectangle with corners rounded by radius (limited to half the shorter side).
    static Path roundedRect(Rect r, float radius);
    /// A closed polygon through the points.
    static Path polygon(std::initializer_list<Vec2> points);
    /// A closed polygon through the points.
    static Path polygon(std::span<const Vec2> points);
    /// An open polyline through the points (for strokes).
    static Path polyline(std::initializer_list<Vec2> points);

    /// This path with every point mapped by m.
    Path transformed(const Matrix2D& m) const;
    /// The outline as polylines, curves split until within tolerance (in path units) of the curve.
    std::vector<Polyline> flatten(float tolerance) const;
    /// True when the path has no segments.
    bool empty() const { return m_verbs.empty(); }
    /// The box of every point and curve control: the path lies inside it (an empty rect, w < 0,
    /// for a path without points).
    Rect controlBounds() const;

private:
    enum class Verb : std::uint8_t { Move, Line, Quad, Cubic, Close };
    struct Element {
        Verb verb;
        Vec2 p[3];
    };
    std::vector<Element> m_verbs;
    Vec2 m_start, m_current;
    bool m_open = false;
};

struct GradientStop {
    float offset = 0;  ///< 0 to 1 along the gradient
    Color color;
};

/// What a fill or stroke paints with: one colour, or a linear or radial gradient.
/// Gradient geometry is in the same coordinates as the path it paints.
struct Paint {
    enum class Kind { Solid, Linear, Radial };
    Kind kind = Kind::Solid;
    Color color;                      ///< the solid colour
    Vec2 from, to;                    ///< linear: the first stop sits at from, the last at to
    Vec2 centre;                      ///< radial: the first stop sits at the centre...
    float radius = 1;                 ///< ...and the last at this distance
    std::vector<GradientStop> stops;  ///< sorted by offset

    /// One colour.
    static Paint solid(Color c);
    /// A linear gradient from colour a at point from to colour b at point to.
    static Paint linear(Vec2 from, Vec2 to, Color a, Color b);
    /// A radial gradient from inner at the centre to outer at the radius.
    static Paint radial(Vec2 centre, float radius, Color inner, Color outer);
    /// Adds a gradient stop (kept in order) and returns the paint.
    Paint& stop(float offset, Color c);
    /// The straight-alpha colour at point p (in paint coordinates).
    Color at(Vec2 p) const;
};

enum class FillRule { NonZero, EvenOdd };
enum class LineJoin { Round, Miter, Bevel };
enum class LineCap { Butt, Round, Square };

/// How a stroke follows a path.
struct Stroke {
    float width = 1;  ///< in path units
    LineJoin join = LineJoin::Round;
    LineCap cap = LineCap::Round;
    float miterLimit = 4;  ///< miters longer than this many half-widths become bevels
};

/// The pixels a rasterised shape touched: [x0, x1) × [y0, y1); empty when x0 == x1.
struct CoverageBounds {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
/// The coverage of closed polygons (points in pixels, y down) on a width × height grid: 0 to 1
/// per pixel, antialiased by exact horizontal coverage over 16 sub-rows of each pixel row.
/// coverage is resized to width × height (row-major) and zeroed first; returns the touched pixels.
CoverageBounds rasterizeCoverage(const std::vector<Polyline>& polys, FillRule rule, int width, int height,
                                 std::vector<float>& coverage);
/// Per row of a coverage's bounds (the first row first), the columns [first, second) outside
/// which the row's coverage is 0.
using CoverageRows = std::vector<std::pair<int, int>>;
/// The same into a coverage grid of width × height that is already zero everywhere: only the
/// touched pixels (inside the returned bounds) are written. With rows, also where in each row.
CoverageBounds rasterizeCoverageOnZero(const std::vector<Polyline>& polys, FillRule rule, int width,
                                       int height, std::vector<float>& coverage,
                                       CoverageRows* rows = nullptr);

/// The closed polygons covering a stroke of the given polylines (all wound the same way, for a
/// non-zero fill). tolerance is the largest gap from true round joins and caps, in path units.
std::vector<Polyline> strokeOutline(const std::vector<Polyline>& lines, const Stroke& stroke,
                                    float tolerance);

namespace detail {
struct ShapeEdges;
}

/// What the soft fills of a picture drawn a band of rows at a time carry from one band to the
/// next: each one's blur, down the columns from the top of its reach, goes on in the next band
/// from where it stopped, so that no band works out again the rows above it. One for each
/// picture being drawn, handed to each of its bands in turn, top to bottom.
class SoftCarry {
public:
    SoftCarry();
    ~SoftCarry();
    SoftCarry(SoftCarry&&) noexcept;
    SoftCarry& operator=(SoftCarry&&) noexcept;

private:
    friend class Canvas;
    struct Soft;
    std::vector<std::unique_ptr<Soft>> m_softs;  // by soft fill, in the order they are painted
};

/// Something to draw pictures on: a premultiplied floating-point pixel buffer with a transform,
/// an opacity and a clip, each saved and restored together.
class Canvas {
public:
    /// A transparent canvas of width × height pixels.
    Canvas(int width, int height);
    /// A canvas of width × height pixels that keeps only the rows from rowFrom to rowTo: what is
    /// painted elsewhere is left out, and those rows come out exactly as on the whole canvas, so
    /// that a large picture can be drawn a band of rows at a time in a band's memory.
    /// With carry, its soft fills carry their blurs from the band above (see SoftCarry).
    Canvas(int width, int height, int rowFrom, int rowTo, SoftCarry* carry = nullptr);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    /// Width in pixels.
    int width() const { return m_width; }
    /// Height in pixels.
    int height() const { return m_height; }
    /// The first row kept.
    int rowFrom() const { return m_rowFrom; }
    /// The row after the last one kept.
    int rowTo() const { return m_rowTo; }

    /// Paints the inside of path.
    void fillPath(const Path& path, const Paint& paint, FillRule rule = FillRule::NonZero);
    /// Paints a band of the stroke's width along path.
    void strokePath(const Path& path, const Paint& paint, const Stroke& stroke);
    /// Paints the inside of path with its edges softened by a blur of radius pixels (shadows, glows).
    void fillBlurred(const Path& path, const Paint& paint, float radius);
    /// Shorthand: fills path with one colour.
    void fill(const Path& path, Color color) { fillPath(path, Paint::solid(color)); }
    /// Shorthand: strokes path with one colour and width (round joins and caps).
    void stroke(const Path& path, Color color, float width) {
        strokePath(path, Paint::solid(color), {width});
    }

    /// Pushes the transform, opacity and clip.
    void save();
    /// Pops what the matching save() pushed (does nothing without one).
    void restore();
    /// Moves the origin by t (in current units).
    void translate(Vec2 t);
    /// Turns by degrees, clockwise on the picture.
    void rotate(float degrees);
    /// Scales the current units.
    void scale(Vec2 s);
    /// Scales the current units uniformly.
    void scale(float s) { scale({s, s}); }
    /// Applies m after the current transform's own units (m first, then the current transform).
    void transform(const Matrix2D& m);
    /// The current transform from path units to canvas pixels. Valid until the next transform call.
    const Matrix2D& matrix() const { return m_state.matrix; }
    /// Multiplies the opacity of everything painted from now on (0 to 1).
    void setOpacity(float opacity);
    /// Limits painting from now on to the inside of path (intersected with any clip already set).
    void clipPath(const Path& path, FillRule rule = FillRule::NonZero);

    /// The picture so far, as 8-bit straight-alpha RGBA: the rows kept, the first one first.
    Image toImage() const;
    /// The picture as toImage() gives it, when the canvas is done: its working memory (the
    /// coverage scratch, the clips) goes first, so the image never sits beside it.
    Image takeImage() &&;

private:
    /// A clip's coverage, kept only over the pixels its path touched (0 everywhere else).
    struct ClipMask {
        CoverageBounds bounds;
        std::vector<float> values;  // row-major over bounds
        float at(int x, int y) const {
            return values[std::size_t(y - bounds.y0) * std::size_t(bounds.x1 - bounds.x0) +
                          std::size_t(x - bounds.x0)];
        }
    };
    struct State {
        Matrix2D matrix;
        float opacity = 1;
        std::shared_ptr<const ClipMask> clip;  // or none
    };
    /// Paints paint through coverage (rows of width floats, the first of them row coverageFrom)
    /// inside bounds, which lie within the rows kept (and within rows, when given).
    void composite(const float* coverage, int coverageFrom, CoverageBounds bounds, const Paint& paint,
                   const CoverageRows* rows = nullptr);
    std::vector<Polyline> devicePolys(const Path& path) const;
    /// True when nothing of path, grown by grow pixels up and down, can reach the rows kept.
    bool missesRows(const Path& path, float grow) const;
    /// A soft fill's rows in this band, its blur carried on from the band above.
    void softRows(SoftCarry::Soft& soft, detail::ShapeEdges& shape, CoverageBounds grown, int box,
                  const Paint& paint);

    SoftCarry* m_carry = nullptr;
    std::size_t m_softs = 0;  // soft fills painted so far
    int m_width, m_height;
    int m_rowFrom, m_rowTo;       // the rows kept
    std::vector<float> m_pixels;  // premultiplied r, g, b, a, of the rows kept
    State m_state;
    std::vector<State> m_stack;
    /// Rasterises into m_scratch, first clearing only what the previous shape left there.
    CoverageBounds scratchCoverage(const std::vector<Polyline>& polys, FillRule rule);

    std::vector<float> m_scratch;      // coverage of the rows kept
    std::vector<float> m_blurScratch;  // a soft shape's coverage, from its blur's top down
    CoverageBounds m_scratchUsed;      // where m_scratch may be non-zero; zero everywhere else
    CoverageRows m_scratchRows;        // and where in each row of that, as the last shape left it
};

}  // namespace fb
