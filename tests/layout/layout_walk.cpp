#include "layout_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>

#include "art/game_art.h"
#include "platform/ads/ad_network.h"
#include "platform/input/viewport.h"
#include "platform/render/art.h"
#include "platform/render/text.h"
#include "platform/ui/ui.h"
#include "scenes/game.h"

namespace fb::layout {

namespace {

// The phone page: 844 × 390 CSS pixels, where a fingertip is 48 of them.
constexpr float kPhoneWidth = 844, kPhoneHeight = 390, kFingertip = 48;
// Text is large from 24 CSS pixels, or 18.66 when bold, on the phone page; none is smaller
// than 12 there.
constexpr float kLargeText = 24, kLargeBoldText = 18.66f, kSmallestText = 12;
// UI units of slack when rectangles meet (they are laid out in whole units).
constexpr float kTouching = 0.5f;

// The CSS pixels a text of this size is drawn at on the 844 × 390 phone page, where the overlay
// fills the page's height.
float cssPixels(float fontSize) { return fontSize * kPhoneHeight / UiViewport::kHeight; }

std::string rectText(const Rect& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.0f,%.0f %.0fx%.0f)", r.x, r.y, r.w, r.h);
    return buf;
}

bool inside(const Rect& a, const Rect& b) {
    return a.x >= b.x - kTouching && a.y >= b.y - kTouching && a.x + a.w <= b.x + b.w + kTouching &&
           a.y + a.h <= b.y + b.h + kTouching;
}

bool overlap(const Rect& a, const Rect& b) {
    return a.x + a.w > b.x + kTouching && b.x + b.w > a.x + kTouching && a.y + a.h > b.y + kTouching &&
           b.y + b.h > a.y + kTouching;
}

bool isAncestor(ObjectRef ancestor, ObjectRef o) {
    for (ObjectRef p = o.parent(); p; p = p.parent())
        if (p == ancestor) return true;
    return false;
}

bool related(ObjectRef a, ObjectRef b) { return a == b || isAncestor(a, b) || isAncestor(b, a); }

// What the check knows of one visible element.
struct Seen {
    enum Kind { Text, Control, DragArea, Banner, Picture } kind;
    ObjectRef object;
    int order;  // drawing order, bottom first
    Rect box;   // the element's rectangle, UI units
    Rect ink;   // for a text, where its glyphs are drawn; else the box
    bool covered = false;
    Rect touch{};  // for a control, where a press reaches it
};

}  // namespace

float luminance(const std::uint8_t* p) {
    auto channel = [](std::uint8_t v) {
        float c = float(v) / 255.f;
        return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * channel(p[0]) + 0.7152f * channel(p[1]) + 0.0722f * channel(p[2]);
}

float contrast(const std::uint8_t* a, const std::uint8_t* b) {
    float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

int difference(const std::uint8_t* a, const std::uint8_t* b) {
    return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

const std::vector<Shape>& shapes() {
    static const std::vector<Shape> all{{"16:9", 1280, 720}, {"19.5:9", 1560, 720}, {"4:3", 960, 720}};
    return all;
}

float minimumTouch(const Shape& shape) {
    // A phone of this shape as large as the phone page's: the same diagonal in CSS pixels.
    float diagonal = std::hypot(kPhoneWidth, kPhoneHeight);
    float aspect = float(shape.width) / float(shape.height);
    float h = diagonal / std::sqrt(1 + aspect * aspect), w = aspect * h;
    float pixelsPerUnit = std::min(w / UiViewport::kWidth, h / UiViewport::kHeight);
    return kFingertip / pixelsPerUnit;
}

LayoutWalk::LayoutWalk() : m_game(HeadlessOptions{}, registerGame), m_shape(shapes().front()) {
    registerGameArt();
}

namespace {
// The walker lives from the first test that asks for it to the end of the tests, and goes
// before the program's own statics do (the sound device among them).
std::unique_ptr<LayoutWalk> g_walk;
struct WalkerLifetime : ::testing::Environment {
    void TearDown() override { g_walk.reset(); }
};
[[maybe_unused]] ::testing::Environment* const g_lifetime =
    ::testing::AddGlobalTestEnvironment(new WalkerLifetime);
}  // namespace

LayoutWalk& walker() {
    if (!g_walk) g_walk = std::make_unique<LayoutWalk>();
    return *g_walk;
}

void LayoutWalk::note(const std::string& state, const std::string& what) {
    m_findings.push_back(m_shape.name + "  " + state + ": " + what);
}

void LayoutWalk::freshSave(const std::vector<std::pair<std::string, int>>& keys) {
    Store& store = engine().store();
    for (const std::string& k : store.storedKeys()) store.setInt(k, 0);
    for (const auto& [k, v] : keys) store.setInt(k, v);
}

bool LayoutWalk::load(const std::string& scene) {
    // An advert left on screen by the last state would cover the next one.
    if (ads::AdNetwork* net = fb::engine().ads(); net && net->showing()) net->close();
    if (!engine().loadSceneNow(scene)) {
        note(scene, "the scene doesn't load");
        return false;
    }
    frames(10);  // the banner advert comes up
    return true;
}

ObjectRef LayoutWalk::named(const std::string& name) {
    for (ObjectRef r : engine().objects())
        if (r.name() == name) return r;
    note("walk", "no object named " + name);
    return {};
}

void LayoutWalk::click(const std::string& name) {
    ObjectRef o = named(name);
    if (!o) return;
    if (!o.activeInHierarchy() || !o.get<UiRect>()) {
        note("walk", name + " is not on screen to press");
        return;
    }
    Vec2 at = uiRectOf(o).center();
    if (ObjectRef hit = uiHitTest(at); hit != o) {
        note("walk", name + " can't be pressed at its middle: " + (hit ? hit.name() : "nothing") +
                         " takes the press");
        return;
    }
    engine().input().queuePointer(PointerKind::Down, at);
    frames(1);
    engine().input().queuePointer(PointerKind::Up, at);
    frames(1);
}

Image LayoutWalk::draw() { return m_frame.draw(engine(), m_shape.width, m_shape.height); }

void LayoutWalk::useShape(const Shape& shape) {
    m_shape = shape;
    engine().input().setScreenSize({float(shape.width), float(shape.height)});
}

void LayoutWalk::look(const std::string& state) {
    ++m_looks;
    const UiViewport view = UiViewport::fit({float(m_shape.width), float(m_shape.height)});
    const Vec2 low = view.toUi({0, float(m_shape.height)}), high = view.toUi({float(m_shape.width), 0});
    const Rect window{low.x, low.y, high.x - low.x, high.y - low.y};
    const float touch = minimumTouch(m_shape);

    // What is on screen, bottom first.
    std::vector<Seen> seen;
    std::vector<ObjectRef> order = uiDrawOrder();
    for (int i = 0; i < int(order.size()); ++i) {
        ObjectRef o = order[std::size_t(i)];
        if (!o.activeInHierarchy() || !o.get<UiRect>()) continue;
        Rect box = uiRectOf(o);
        if (o.name() == "adBannerStrip") {
            seen.push_back({Seen::Banner, o, i, box, box});
            continue;
        }
        if (const Label* l = o.get<Label>(); l && !l->text.empty() && l->color.a > 0.05f) {
            int px = textPixelSize(l->fontSize, view.scale);
            TextLayout t = layoutText(l->text, float(px), l->bold, l->align);
            Vec2 size{t.size.x / view.scale, t.size.y / view.scale};
            float left = l->align == TextAlign::Left     ? box.x
                         : l->align == TextAlign::Center ? box.x + (box.w - size.x) / 2
                                                         : box.x + box.w - size.x;
            seen.push_back({Seen::Text, o, i, box, {left, box.y + (box.h - size.y) / 2, size.x, size.y}});
        }
        if (o.get<Button>())
            seen.push_back({Seen::Control, o, i, box, box, false, uiTouchRectOf(o)});
        else if (o.get<PointerArea>())
            seen.push_back({Seen::DragArea, o, i, box, box, false, box});
        if (const UiImage* img = o.get<UiImage>(); img && img->color.a >= 0.5f && box.w > 0 && box.h > 0) {
            // A picture over the whole overlay is drawn out to the window's edges.
            bool backdrop = box.x <= 0.5f && box.y <= 0.5f && box.x + box.w >= UiViewport::kWidth - 0.5f &&
                            box.y + box.h >= UiViewport::kHeight - 0.5f;
            Rect drawn = backdrop ? window : box;
            seen.push_back({Seen::Picture, o, i, drawn, drawn});
        }
    }
    // Out of sight: wholly under a later picture (a panel, a dimmed layer, an advert's shade).
    for (Seen& s : seen) {
        if (s.kind == Seen::Picture) continue;
        for (const Seen& p : seen)
            if (p.kind == Seen::Picture && p.order > s.order && !related(p.object, s.object) &&
                inside(s.ink, p.box)) {
                s.covered = true;
                break;
            }
    }
    auto label = [](const Seen& s) { return "\"" + s.object.name() + "\""; };

    for (const Seen& s : seen) {
        if (s.covered || s.kind == Seen::Picture) continue;
        if (!inside(s.ink, window)) note(state, label(s) + " runs off the window " + rectText(s.ink));
        if (s.kind == Seen::Text && !inside(s.ink, s.box))
            note(state,
                 label(s) + " runs out of its box: text " + rectText(s.ink) + " in " + rectText(s.box));
        if (s.kind == Seen::Text) {
            float css = cssPixels(s.object.get<Label>()->fontSize);
            if (css < kSmallestText) {
                char buf[80];
                std::snprintf(buf, sizeof buf, " is %.1f CSS pixels on the phone page, under %.0f", css,
                              kSmallestText);
                note(state, label(s) + buf);
            }
        }
        if (s.kind == Seen::Control || s.kind == Seen::DragArea) {
            if (s.touch.w < touch - kTouching || s.touch.h < touch - kTouching) {
                char buf[64];
                std::snprintf(buf, sizeof buf, " %.0f x %.0f, under %.0f", s.touch.w, s.touch.h, touch);
                note(state, label(s) + " is too small to touch:" + buf);
            }
        }
    }
    // Overlaps among texts, controls and the banner; pictures over part of a text.
    for (std::size_t a = 0; a < seen.size(); ++a) {
        const Seen& sa = seen[a];
        if (sa.covered || sa.kind == Seen::DragArea) continue;
        for (std::size_t b = a + 1; b < seen.size(); ++b) {
            const Seen& sb = seen[b];
            if (sb.covered || sb.kind == Seen::DragArea || related(sa.object, sb.object)) continue;
            if (sa.kind == Seen::Picture && sb.kind != Seen::Banner) continue;
            if (!overlap(sa.ink, sb.ink)) continue;
            const Seen& lower = sa.order <= sb.order ? sa : sb;
            const Seen& upper = sa.order <= sb.order ? sb : sa;
            if (sb.kind == Seen::Picture && sa.kind == Seen::Banner && !inside(sa.box, sb.box)) {
                note(state, "the banner covers " + label(sb) + " " + rectText(sb.box));
                continue;
            }
            if (sa.kind == Seen::Picture && sb.kind == Seen::Banner && !inside(sb.box, sa.box)) {
                note(state, "the banner covers " + label(sa) + " " + rectText(sa.box));
                continue;
            }
            if (sb.kind == Seen::Picture) {
                // A picture drawn over part of a text.
                if (sa.kind == Seen::Text && sb.order > sa.order)
                    note(state, label(sb) + " is drawn over the text " + label(sa));
                continue;
            }
            if (inside(upper.ink, lower.ink)) continue;  // placed on it, by design
            note(state, label(sa) + " " + rectText(sa.ink) + " and " + label(sb) + " " + rectText(sb.ink) +
                            " overlap");
        }
    }

    // Two controls whose touch areas meet: a press between them may reach the wrong one.
    for (std::size_t a = 0; a < seen.size(); ++a) {
        const Seen& sa = seen[a];
        if (sa.covered || sa.kind != Seen::Control) continue;
        for (std::size_t b = a + 1; b < seen.size(); ++b) {
            const Seen& sb = seen[b];
            if (sb.covered || sb.kind != Seen::Control || related(sa.object, sb.object)) continue;
            if (overlap(sa.touch, sb.touch) && !overlap(sa.ink, sb.ink))
                note(state, "the touch areas of " + label(sa) + " " + rectText(sa.touch) + " and " +
                                label(sb) + " " + rectText(sb.touch) + " overlap");
        }
    }

    // Contrast, sampled from the frame as drawn and drawn again without any text.
    std::vector<const Seen*> texts;
    for (const Seen& s : seen)
        if (s.kind == Seen::Text && !s.covered) texts.push_back(&s);
    if (texts.empty()) return;
    Image drawn = m_frame.draw(engine(), m_shape.width, m_shape.height);
    // Without the text, what is behind each glyph shows: the text's rim where it has one (its
    // glyphs drawn in the rim's colour), else what is under it.
    std::vector<std::pair<Label*, Color>> hidden;
    for (ObjectRef o : order)
        if (Label* l = o.get<Label>()) {
            hidden.emplace_back(l, l->color);
            l->color = l->outline.a > 0 ? Color{l->outline.r, l->outline.g, l->outline.b, l->color.a}
                                        : Color{0, 0, 0, 0};
        }
    Image bare = m_frame.draw(engine(), m_shape.width, m_shape.height);
    for (auto& [l, c] : hidden) l->color = c;
    // To see what the check saw: FISHBONE_LAYOUT_PICTURES=folder keeps each look's frames.
    if (const char* folder = std::getenv("FISHBONE_LAYOUT_PICTURES")) {
        std::string base = std::string(folder) + "/" + std::to_string(m_looks);
        writePng(drawn, base + ".png");
        writePng(bare, base + "-bare.png");
        std::ofstream(base + ".txt") << m_shape.name << "  " << state << "\n";
    }

    for (const Seen* s : texts) {
        const Label& l = *s->object.get<Label>();
        Rect px = view.toPixels(s->ink);
        int x0 = std::max(0, int(std::floor(px.x))), y0 = std::max(0, int(std::floor(px.y)));
        int x1 = std::min(m_shape.width, int(std::ceil(px.x + px.w)));
        int y1 = std::min(m_shape.height, int(std::ceil(px.y + px.h)));
        int strongest = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                strongest = std::max(strongest, difference(drawn.pixel(x, y), bare.pixel(x, y)));
        if (strongest < 8) {
            note(state, "the text " + label(*s) + " can't be seen against what is behind it");
            continue;
        }
        // The glyphs' cores: pixels where the text changed the frame at least half as much as
        // at its strongest.
        std::vector<float> ratios;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (difference(drawn.pixel(x, y), bare.pixel(x, y)) * 2 >= strongest)
                    ratios.push_back(contrast(drawn.pixel(x, y), bare.pixel(x, y)));
        std::sort(ratios.begin(), ratios.end());
        float worst = ratios[std::size_t(float(ratios.size()) * kContrastSlack)];
        float css = cssPixels(l.fontSize);
        bool large = css >= kLargeText || (l.bold && css >= kLargeBoldText);
        float needed = large ? kLargeContrast : kContrast;
        const Button* b = uiButtonOf(s->object);
        if (worst < needed) {
            char buf[96];
            std::snprintf(buf, sizeof buf, " has a contrast of %.1f:1 (under %.1f:1)%s", worst, needed,
                          b && !b->interactable ? " on a greyed control" : "");
            note(state, "the text " + label(*s) + buf);
        }
    }
}

}  // namespace fb::layout
