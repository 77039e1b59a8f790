#pragma once
// The layout check's walk through the game: the real scenes, put into each state a player
// meets, looked at in each of the window shapes players use. At every look it takes the screen
// rectangle of each visible text, control and the banner advert, draws the frame, and writes
// down what a player would stumble over:
//
//  - a text or a control partly over another (one wholly inside the other, drawn on top of it,
//    is by design: a caption on its button, a button on its panel), or a picture drawn over
//    part of a text;
//  - a text that runs out of its box (measured from its glyphs, at the size it is drawn) or a
//    text or control off the window;
//  - a text smaller than 12 CSS pixels on the 844 × 390 phone page;
//  - a control whose touch area is smaller than a fingertip: 48 CSS pixels on the 844 × 390
//    phone page, and on a phone of another shape with the same diagonal, the same size;
//  - text that doesn't stand out from what is drawn behind it: a contrast below 4.5:1 (3:1 for
//    large text) for more than a fifth of its glyph pixels, sampled from the drawn frame.
//
// What sits behind a later picture that covers it whole (a panel, a dimmed layer, an advert)
// is out of sight and not looked at.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/headless.h"
#include "platform/sdl/offscreen_frame.h"

namespace fb::layout {

struct Shape {
    std::string name;
    int width, height;  ///< window pixels
};

/// The relative luminance of an sRGB pixel (0 black to 1 white).
float luminance(const std::uint8_t* p);
/// The contrast ratio of two pixels, 1:1 to 21:1.
float contrast(const std::uint8_t* a, const std::uint8_t* b);
/// The largest difference of two pixels in any channel, 0 to 255.
int difference(const std::uint8_t* a, const std::uint8_t* b);
/// Large text (and anything as bold) must stand out 3:1 from what is behind it, other text 4.5:1;
/// of its pixels, this share may stand out less (a glint, a bubble passing behind).
inline constexpr float kLargeContrast = 3, kContrast = 4.5f, kContrastSlack = 0.2f;

/// The window shapes looked at: 16:9, 19.5:9 (the phone page's 844 × 390) and 4:3.
const std::vector<Shape>& shapes();

/// The least side of a touch area at shape, in UI units.
float minimumTouch(const Shape& shape);

class LayoutWalk {
public:
    LayoutWalk();
    Engine& engine() { return m_game.engine(); }
    /// Runs n frames of the game.
    void frames(int n) { m_game.frames(n); }
    /// Forgets the saved progress and sets the keys given, for the next scene load.
    void freshSave(const std::vector<std::pair<std::string, int>>& keys = {});
    /// Loads a scene as the game does; false (with a finding) when it can't.
    bool load(const std::string& scene);
    /// The first object of that name, active or not; a finding when there is none.
    ObjectRef named(const std::string& name);
    /// Clicks a control as a press and release over its middle would; a finding when it is
    /// missing or can't be pressed.
    void click(const std::string& name);

    /// The window shape the next looks are taken at.
    void useShape(const Shape& shape);
    /// The screen as it is now, drawn as the window draws it at the current shape.
    Image draw();
    /// Looks at the screen as it is now and notes what is wrong, under the state's name.
    void look(const std::string& state);

    /// What was found, one line each: "shape  state: what".
    const std::vector<std::string>& findings() const { return m_findings; }
    void note(const std::string& state, const std::string& what);
    /// How many looks were taken.
    int looks() const { return m_looks; }

private:
    HeadlessGame m_game;
    OffscreenFrame m_frame;
    Shape m_shape;
    std::vector<std::string> m_findings;
    int m_looks = 0;
};

/// The one walker of the process: the pictures are drawn once and kept for every shape.
LayoutWalk& walker();

}  // namespace fb::layout
