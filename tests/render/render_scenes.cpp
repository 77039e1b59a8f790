/*
 * Builds two scenes for a window to show, out of plain sprites, UI elements and small components
 * that react to input. registerRenderScenes registers the pictures and hands the engine the two
 * builders, which run when their scene is loaded. The builders share the helpers that make an
 * object, give it one visual component and return it for further settings. In the check scene,
 * input leaves a lasting trace: an indicator goes from red to green and nothing turns it back, so
 * a later screenshot can still tell that the input arrived. The places and colours there are also
 * written down in the header, so both have to change together.
 */
#include "render/render_scenes.h"

#include "fixture/art_examples.h"
#include "platform/render/art.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui.h"

namespace fb::rendertest {

namespace {

/// Plays its object's particle burst again whenever the last one has ended.
struct BurstLoop : Component {
    void frame() {
        // A burst that hasn't been played yet isn't playing either, so this also starts the first
        // one.
        if (ParticleEffect* p = object().get<ParticleEffect>(); p && !p->isPlaying()) p->play();
    }
};

/// Turns its object's image green once the back key has gone down.
struct BackWatch : Component {
    void frame() {
        // Once green, the image is left alone: a key press lasting one frame still shows later.
        if (!engine().input().backDown()) return;
        if (UiImage* img = object().get<UiImage>()) img->color = Color{0, 1, 0, 1};
    }
};

/// Turns the image of `indicators[i]` green once a touch of finger i has been seen.
struct TouchWatch : Component {
    // The position in this list is the finger's id, so the order in which the indicators are added
    // matters.
    std::vector<ObjectRef> indicators;
    void frame() {
        for (const Touch& t : engine().input().touches()) {
            // Fingers without an indicator are passed over; with two indicators, finger 2 would
            // index past the end.
            if (t.fingerId < 0 || t.fingerId >= int(indicators.size())) continue;
            if (UiImage* img = indicators[t.fingerId].get<UiImage>()) img->color = Color{0, 1, 0, 1};
        }
    }
};

// Without a picture name the id is 0 and the sprite is a plain rectangle in its colour.
ObjectRef sprite(Engine& e, const char* name, const char* picture, Vec2 at, Vec2 size, int order = 0,
                 Color color = {}) {
    ObjectRef o = e.createObject(name);
    o.transform().localPosition = {at.x, at.y, 0};
    Sprite& s = e.add<Sprite>(o);
    s.picture = picture ? pictureId(picture) : 0;
    s.size = size;
    s.order = order;
    s.color = color;
    return o;
}

ObjectRef uiElement(Engine& e, const char* name, ObjectRef parent, Vec2 centre, Vec2 size) {
    ObjectRef o = e.createObject(name, parent);
    UiRect& r = e.add<UiRect>(o);
    // Both anchors sit on the parent's bottom-left corner, so `centre` is measured from there, for
    // a child of a button as well as for a child of the canvas.
    r.anchorMin = r.anchorMax = {0, 0};
    r.anchoredPosition = centre;
    r.size = size;
    return o;
}

UiImage& image(Engine& e, ObjectRef o, const char* picture, Color color) {
    UiImage& img = e.add<UiImage>(o);
    img.picture = picture ? pictureId(picture) : 0;
    img.color = color;
    return img;
}

Label& label(Engine& e, ObjectRef o, const char* text, float size, Color color, bool bold = false,
             TextAlign align = TextAlign::Center) {
    Label& l = e.add<Label>(o);
    l.text = text;
    l.fontSize = size;
    l.color = color;
    l.bold = bold;
    l.align = align;
    return l;
}

void registerCheckPictures() {
    // The circle leaves 2 units free on each side of the 64-unit picture. Drawn 2 world units
    // wide, which is 144 pixels, its radius is 67.5 pixels.
    registerPicture("check.disc", 64, 64, [](Canvas& c) {
        c.fill(Path::circle({32, 32}, 30), Color{0, 1, 0, 1});
    });
    // The two halves differ, so a picture that was mirrored or turned can be told from one that
    // wasn't.
    registerPicture("check.halves", 64, 32, [](Canvas& c) {
        c.fill(Path::rect({0, 0, 32, 32}), Color{0, 0, 1, 1});
        c.fill(Path::rect({32, 0, 32, 32}), Color{1, 1, 0, 1});
    });
}

void buildCheck(Engine& e) {
    ObjectRef cam = e.createObject("Main Camera");
    Camera& camera = e.add<Camera>(cam);
    // Half the view's height: 10 units over 720 pixels make 72 pixels a unit. The red square at
    // (-4, 2) is centred at pixel (640 - 288, 360 - 144) = (352, 216) from the top left.
    camera.orthographicSize = 5;
    camera.background = Color::hex(0x0b3d5c);

    sprite(e, "redSquare", nullptr, {-4, 2}, {2, 2}, 0, Color{1, 0, 0, 1});
    sprite(e, "greenDisc", "check.disc", {4, 2}, {2, 2});
    // Mirrored, the yellow half lies on the left.
    sprite(e, "halvesMirrored", "check.halves", {0, -1.5f}, {3, 1.5f}).get<Sprite>()->mirrored = true;
    // The turn is counter-clockwise, so the left, blue half ends at the bottom and the sprite
    // covers 1 × 2 units.
    sprite(e, "halvesTurned", "check.halves", {4.5f, -1.5f}, {2, 1}).transform().localRotation = {0, 0, 90};
    // The higher order is created first, so drawing by creation alone would put the black square
    // on top.
    sprite(e, "orderTop", nullptr, {-4, -1.5f}, {1.5f, 1.5f}, 5, Color{1, 1, 1, 1});
    sprite(e, "orderBottom", nullptr, {-4, -1.5f}, {1.5f, 1.5f}, 0, Color{0, 0, 0, 1});
    sprite(e, "hiddenSquare", nullptr, {-1.5f, 2}, {1, 1}, 0, Color{1, 0, 0, 1}).setActive(false);

    ObjectRef canvas = e.createObject("canvas");
    e.add<UiCanvas>(canvas);
    UiImage& bar =
        image(e, uiElement(e, "halfBar", canvas, {640, 610}, {400, 40}), nullptr, Color{1, 0, 1, 1});
    bar.fillMethod = FillMethod::Horizontal;
    // The bar spans x from 440 to 840. Half filled, it stops at 640 and the background shows to
    // the right of it.
    bar.fillAmount = 0.5f;
    UiImage& pie = image(e, uiElement(e, "pie", canvas, {140, 610}, {100, 100}), nullptr, Color{0, 1, 1, 1});
    pie.fillMethod = FillMethod::Radial;
    pie.fillAmount = 0.25f;
    UiImage& column =
        image(e, uiElement(e, "column", canvas, {1140, 610}, {60, 100}), nullptr, Color{1, 0.5f, 0, 1});
    column.fillMethod = FillMethod::Vertical;
    // The column reaches from y = 560 to 660, and its filled half ends at 610.
    column.fillAmount = 0.5f;
    label(e, uiElement(e, "hello", canvas, {640, 360}, {600, 100}), "Hello", 64, Color{1, 1, 1, 1});

    ObjectRef indicator = uiElement(e, "clickIndicator", canvas, {940, 60}, {80, 80});
    image(e, indicator, nullptr, Color{1, 0, 0, 1});
    ObjectRef button = uiElement(e, "clickButton", canvas, {640, 60}, {240, 80});
    image(e, button, nullptr, Color{0.2f, 0.6f, 1, 1});
    // The reference is captured by value because the click comes long after this function has
    // returned. It is looked up again at the click and skipped if the image is gone.
    e.add<Button>(button).bind([indicator] {
        if (UiImage* img = indicator.get<UiImage>()) img->color = Color{0, 1, 0, 1};
    });
    ObjectRef backIndicator = uiElement(e, "backIndicator", canvas, {1200, 360}, {60, 60});
    image(e, backIndicator, nullptr, Color{1, 0, 0, 1});
    // This watcher sits on the image it colours, while the touch watcher sits on the canvas and is
    // given its images in a list.
    e.add<BackWatch>(backIndicator);
    TouchWatch& touches = e.add<TouchWatch>(canvas);
    // The first pair fixes the type of the list, so the others can be bare braces. Finger 0 comes
    // first because the list position is the finger id.
    for (auto [name, y] : {std::pair{"touch0", 460.f}, {"touch1", 260.f}}) {
        ObjectRef indicator = uiElement(e, name, canvas, {1200, y}, {60, 60});
        image(e, indicator, nullptr, Color{1, 0, 0, 1});
        touches.indicators.push_back(indicator);
    }
    // The backing is made first, so it lies under the button and shows 10 units around it.
    // Whatever shows through a faded button is then known to be black.
    image(e, uiElement(e, "lockedBacking", canvas, {340, 60}, {180, 80}), nullptr, Color{0, 0, 0, 1});
    ObjectRef locked = uiElement(e, "lockedButton", canvas, {340, 60}, {160, 60});
    image(e, locked, nullptr, Color{0, 0, 1, 1});
    e.add<Button>(locked).interactable = false;
}

void buildShowcase(Engine& e) {
    ObjectRef cam = e.createObject("Main Camera");
    Camera& camera = e.add<Camera>(cam);
    camera.orthographicSize = 5;
    camera.background = Color::hex(0x04233d);

    // The orders layer the scene from back to front: backdrop -100, seaweed -60, sand -50, fish 8
    // to 10, bubbles 20.
    sprite(e, "backdrop", "example.backdrop", {0, 0}, {32, 10.6f}, -100);
    for (auto [x, h] : {std::pair{-7.6f, 3.4f}, {-6.7f, 2.6f}, {-5.9f, 1.8f}, {6.2f, 2.2f}, {7.3f, 3.6f}}) {
        // The centre is raised by half the height so that all the weeds stand at y = -4.2, below
        // the sand's top edge at -3.1. A weed of height 3.4 is centred at -2.5 and is 1.275 wide.
        ObjectRef weed = sprite(e, "seaweed", "example.seaweed", {x, -4.2f + h / 2}, {h * 0.375f, h}, -60);
        weed.get<Sprite>()->mirrored = x > 0;
    }
    sprite(e, "sand", "example.sand", {0, -4.3f}, {32, 2.4f}, -50);
    // x and y are the place; the third number is the bubble's size, not a depth.
    const Vec3 bubbles[] = {{-3.2f, 1.8f, 0.5f}, {-2.6f, 3.1f, 0.3f},  {2.8f, -0.9f, 0.4f},
                            {5.1f, 2.7f, 0.6f},  {-6.2f, 0.4f, 0.35f}, {0.9f, 3.6f, 0.25f}};
    for (Vec3 b : bubbles)
        sprite(e, "bubble", "example.bubble", {b.x, b.y}, {b.z, b.z}, 20, Color{1, 1, 1, 0.9f});
    sprite(e, "player", "example.fish", {-1.2f, 0.2f}, {3.2f, 2}, 10);
    sprite(e, "prey", "example.fish", {-4.4f, -2.1f}, {1.3f, 0.81f}, 9, Color::hex(0xbfe4ff))
        .get<Sprite>()
        ->mirrored = true;
    sprite(e, "rival", "example.fish", {-5.4f, 2.6f}, {2.2f, 1.375f}, 8, Color::hex(0xb8ffb0));
    ObjectRef burst = e.createObject("burst");
    burst.transform().localPosition = {-3, 0.1f, 0};
    ParticleEffect& fx = e.add<ParticleEffect>(burst);
    fx.picture = pictureId("example.bubble");
    fx.color = Color{1, 1, 1, 0.9f};
    fx.duration = 1.6f;
    fx.particles = 12;
    // The burst lasts 1.6 s and would then be gone; the loop keeps one in sight.
    e.add<BurstLoop>(burst);

    ObjectRef canvas = e.createObject("canvas");
    e.add<UiCanvas>(canvas);
    ObjectRef track = uiElement(e, "hungerTrack", canvas, {224, 680}, {400, 40});
    image(e, track, "example.barTrack", {});
    // This one isn't made with uiElement, which pins both anchors to a corner. Here the anchors
    // span the whole parent, and since the size is added to that span, zero makes the fill exactly
    // as large as the track.
    ObjectRef fill = e.createObject("hungerFill", track);
    UiRect& fr = e.add<UiRect>(fill);
    fr.anchorMin = {0, 0};
    fr.anchorMax = {1, 1};
    fr.size = {0, 0};
    UiImage& fillImage = image(e, fill, "example.barFill", {});
    fillImage.fillMethod = FillMethod::Horizontal;
    fillImage.fillAmount = 0.5f;
    // The label is a child of the canvas, not of the track. Its box starts at x = 44, 20 units
    // inside the track's left end at 24.
    label(e, uiElement(e, "hungerText", canvas, {224, 680}, {360, 40}), "HUNGER", 20, Color{1, 1, 1, 0.95f},
          true, TextAlign::Left);

    image(e, uiElement(e, "coinIcon", canvas, {1080, 680}, {44, 44}), "example.coin", {});
    label(e, uiElement(e, "coins", canvas, {1185, 680}, {140, 44}), "1 250", 34, Color::hex(0xfff3c4), true,
          TextAlign::Left);

    ObjectRef panel = uiElement(e, "panel", canvas, {960, 330}, {440, 420});
    image(e, panel, "example.panel", {});
    label(e, uiElement(e, "title", canvas, {960, 490}, {400, 60}), "Reef Run", 46, Color{1, 1, 1, 1}, true);
    label(e, uiElement(e, "hint", canvas, {960, 410}, {400, 80}),
          "Eat the smaller fish,\nkeep away from bigger ones!", 22, Color::hex(0xbfefff));
    ObjectRef play = uiElement(e, "playButton", canvas, {960, 300}, {260, 84});
    image(e, play, "example.button", {});
    e.add<Button>(play);
    // The text is a child of the button, so its place counts from the button's bottom-left corner.
    // (130, 46) is 4 units above the button's middle at (130, 42).
    label(e, uiElement(e, "playText", play, {130, 46}, {260, 84}), "PLAY", 38, Color::hex(0x6b2500), true);
    ObjectRef shop = uiElement(e, "shopButton", canvas, {960, 190}, {200, 64});
    image(e, shop, "example.button", {});
    // This button shows the disabled look next to the working one above it.
    e.add<Button>(shop).interactable = false;
    label(e, uiElement(e, "shopText", shop, {100, 35}, {200, 64}), "SHOP", 28, Color::hex(0x6b2500), true);

    ObjectRef boost = uiElement(e, "boost", canvas, {90, 90}, {110, 110});
    image(e, boost, "example.bubble", Color{1, 1, 1, 1});
    // Created after the bubble and smaller than it (96 in 110), so the charge lies on top and the
    // bubble's edge stays visible.
    UiImage& charge = image(e, uiElement(e, "boostCharge", canvas, {90, 90}, {96, 96}), "example.coin", {});
    charge.fillMethod = FillMethod::Radial;
    charge.fillAmount = 0.7f;
    label(e, uiElement(e, "boostText", canvas, {90, 24}, {160, 30}), "BOOST", 20, Color{1, 1, 1, 0.9f}, true);
}

}  // namespace

void registerRenderScenes(Engine& engine, ClassRegistry& classes) {
    (void)classes;
    registerExamplePictures();
    registerCheckPictures();
    engine.registerScene("RenderCheck", 20, buildCheck);
    engine.registerScene("RenderShowcase", 21, buildShowcase);
}

}  // namespace fb::rendertest
