#include "level/CameraFollow.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/ad_network.h"
#include "platform/core/engine.h"
#include "platform/input/viewport.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui.h"

namespace fb {

namespace {

// The value nearest v in lo … hi; the middle when there is no such range.
float clampAxis(float v, float lo, float hi) { return lo > hi ? (lo + hi) / 2 : std::clamp(v, lo, hi); }

// The target's picture in the world: its sprite's rectangle at the target's scale, or its
// position alone when it has none.
Rect drawnRect(ObjectRef target) {
    Vec3 at = target.transform().position();
    Vec2 size;
    if (const Sprite* s = target.get<Sprite>()) {
        Vec2 scale = target.transform().worldScale2D();
        size = {s->size.x * scale.x, s->size.y * scale.y};
    }
    return {at.x - size.x / 2, at.y - size.y / 2, size.x, size.y};
}

}  // namespace

CameraFollow::Insets CameraFollow::clearInsets(float halfHeight) const {
    Vec2 screen = engine().input().screenSize();
    if (screen.x <= 0 || screen.y <= 0) return {};
    const UiViewport view = UiViewport::fit(screen);
    // Window pixels, top and bottom: how far the HUD reaches in from each edge.
    float edge = margin * view.scale;
    float top = edge, bottom = edge;
    auto keepClearOf = [&](ObjectRef card) {
        if (!card.activeInHierarchy() || !card.get<UiRect>()) return;
        Rect r = view.toPixels(uiRectOf(card));  // top-left corner, y down
        if (r.w <= 0 || r.h <= 0 || r.x >= screen.x || r.x + r.w <= 0) return;
        if (r.y + r.h / 2 < screen.y / 2)
            top = std::max(top, r.y + r.h + edge);
        else
            bottom = std::max(bottom, screen.y - r.y + edge);
    };
    for (ObjectRef card : hud) keepClearOf(card);
    if (const ads::AdNetwork* net = engine().ads())
        for (ObjectRef strip : net->bannerStrips()) keepClearOf(strip);
    float units = 2 * halfHeight / screen.y;  // world units per window pixel
    return {edge * units, edge * units, bottom * units, top * units};
}

void CameraFollow::start() { follow(1); }

// The exponential makes the pace independent of frame rate: with smoothing 4, a 1/60 s frame
// covers about 6.4% of the gap.
void CameraFollow::frame() { follow(1 - std::exp(-smoothing * engine().deltaTime())); }

void CameraFollow::follow(float blend) {
    if (!m_target.activeInHierarchy()) m_target = engine().findWithTag("Player");
    if (!m_target) return;
    const Camera* cam = object().get<Camera>();
    Vec2 screen = engine().input().screenSize();
    float halfH = cam ? cam->orthographicSize : 5;
    float halfW = halfH * (screen.y > 0 ? screen.x / screen.y : 16.f / 9.f);
    Vec3 at = transform().localPosition;
    Vec3 goal = m_target.transform().position();
    float x = clampAxis(goal.x, minX + halfW, maxX - halfW);
    float y = clampAxis(goal.y, minY + halfH, maxY - halfH);
    x = at.x + (x - at.x) * blend;
    y = at.y + (y - at.y) * blend;
    // However far behind the smoothing left the view, the fish's picture stays in the clear part
    // of the window: near an edge of the stage the fish pushes the view along with it.
    const Rect fish = drawnRect(m_target);
    const Insets clear = clearInsets(halfH);
    x = clampAxis(x, fish.x + fish.w - halfW + clear.right, fish.x + halfW - clear.left);
    y = clampAxis(y, fish.y + fish.h - halfH + clear.top, fish.y + halfH - clear.bottom);
    transform().localPosition = {x, y, at.z};
}

void CameraFollow::describe(ClassDescription<CameraFollow>& d) {
    d.field("minX", &CameraFollow::minX)
        .field("maxX", &CameraFollow::maxX)
        .field("minY", &CameraFollow::minY)
        .field("maxY", &CameraFollow::maxY)
        .field("smoothing", &CameraFollow::smoothing)
        .field("margin", &CameraFollow::margin);
}

}  // namespace fb
