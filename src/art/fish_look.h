#pragma once
// The look every fish of the game is drawn with, the player's and the sea's: a body of two
// curves, a tail, fins, markings, an eye and a mouth, each chosen by a row of numbers and
// colours (a FishLook). A fish is drawn facing right, in the units of its design box.
#include <functional>
#include <vector>

#include "art/art_kit.h"

namespace fb::art {

// A fish's body outline facing right: the back and the belly, two Bézier curves from where
// the tail joins to the tip of the nose.
struct Body {
    float tailX = 50, noseX = 194, cy = 56;
    float top = 36, bottom = 34;              // how far the back and the belly reach from the middle line
    float ped = 9;                            // half the height where the tail joins
    float snoutY = 4;                         // the nose's tip below the middle line
    float blunt = 0.55f, bluntBelly = 0.55f;  // 0: a pointed head, 1: a round one
    float hump = 0.3f, paunch = 0.35f;        // where along the body the back and belly bulge most

    float length() const { return noseX - tailX; }
    Vec2 nose() const { return {noseX, cy + snoutY}; }
    Vec2 topA() const { return {tailX, cy - ped}; }
    Vec2 topB() const { return {tailX + length() * hump, cy - top * 1.33f}; }
    Vec2 topC() const { return {noseX - length() * 0.05f, lerp(cy + snoutY, cy - top * 1.25f, blunt)}; }
    Vec2 botA() const { return {tailX, cy + ped}; }
    Vec2 botB() const { return {tailX + length() * paunch, cy + bottom * 1.33f}; }
    Vec2 botC() const {
        return {noseX - length() * 0.05f, lerp(cy + snoutY, cy + bottom * 1.25f, bluntBelly)};
    }
    /// A point of the back, t from the tail (0) to the nose (1).
    Vec2 back(float t) const { return bezier(topA(), topB(), topC(), nose(), t); }
    /// A point of the belly, t from the tail (0) to the nose (1).
    Vec2 belly(float t) const { return bezier(botA(), botB(), botC(), nose(), t); }
    /// A point inside: share of the body's length from the tail (0) to the nose (1), across from
    /// the back (-1) through the middle (0) to the belly (1).
    Vec2 at(float share, float across) const;
    /// The body's closed outline.
    Path fill() const;
    /// The outline without the seam where the tail joins.
    Path outline() const;
};

enum class Tail { None, Fork, Round, Lunate, Fan, Shark, Whip };
enum class Fin { None, Round, Swept, Spiky };
/// Cute and Mean: a round white eye with a navy pupil (Mean under a frowning lid); Glow: a
/// glowing eye of the deep; Cartoon: the kit's cartoon eye with a coloured iris.
enum class Eye { Cute, Mean, Glow, Cartoon };
/// Smile: a small curve under the nose; Beak: a parrotfish's two plates; Lips: a wide mouth
/// with a heavy lower lip; Fangs: a grin of little teeth; Jaws: an open mouth of sharp teeth
/// (shaped by jaw); Gape: a huge hanging pouch of a jaw (shaped by jaw), behind the body.
enum class Mouth { None, Smile, Beak, Lips, Fangs, Jaws, Gape };
/// Markings drawn on the body, kept inside it.
enum class Mark {
    Band,      ///< count bands across the body, size wide, bowed by bend, with an edge colour
    Stripe,    ///< a line along the body from `from` to `to`, size wide, at across
    Spots,     ///< count dots of radius size in a row at across
    Bars,      ///< count bars from the back down to across, size wide, waving by bend, leaning by lean
    Scales,    ///< rows of scale arcs size apart between `from` and `to`
    Blotches,  ///< count spots of about radius size scattered between `from` and `to`
    Lights,    ///< count glowing dots of radius size in a row at across
};

struct FinShape {
    Fin kind = Fin::None;
    float from = 0, to = 0;  // along the body, 0 at the tail, 1 at the nose
    float height = 0;
    float sweep = 0.5f;        // how far back the tip leans, in heights
    Color colour{0, 0, 0, 0};  // the fin's own colour (darkening to its edge), when it has one
};

struct Marking {
    Mark kind = Mark::Stripe;
    Color colour{};
    float from = 0, to = 1;  // shares of the body's length, 0 at the tail, 1 at the nose
    float across = 0;        // -1 the back, 0 the middle line, 1 the belly
    int count = 1;
    float size = 4;
    float bend = 0;
    float lean = 0;          // how far along the body a bar's lower end lies behind its top
    Color edge{0, 0, 0, 0};  // a band's margin
};

/// Little triangular fins along the back and belly before the tail.
struct Finlets {
    int count = 0;
    float from = 0.05f, step = 0.06f;  // along the body
    float reach = 6;                   // how far each points back and out
    Color colour{};
};

/// The points of an open mouth (Jaws) or a hanging jaw (Gape), from the tip of the nose: the
/// corner at the back, the upper and lower jaw's tips in front.
struct JawShape {
    Vec2 corner{}, upper{}, lower{};
    int teeth = 5;
    float toothLength = 6;
    Color outline{};
};

/// The dark navy pupil of the sea creatures' eyes (softer than the cartoon eye's near-black).
inline constexpr Color kNavyPupil = Color::hex(0x151528);

using Hook = std::function<void(Kit&, const Body&)>;

struct FishLook {
    Body body{};
    Color back{}, side{}, belly{};                   // the body's colours from the back down
    Color ink{};                                     // outlines
    Color fin{}, finTip{};                           // fins and tail, from the body out to their edges
    Color tailFin{0, 0, 0, 0}, tailTip{0, 0, 0, 0};  // the tail's own colours, when it has them
    Color finEdge{0, 0, 0, 0};                       // a margin inside every fin and the tail
    float finEdgeWidth = 4;
    Tail tail = Tail::Fork;
    float tailLength = 46, tailSpread = 36;
    FinShape dorsal{}, anal{}, dorsal2{}, pelvic{};
    bool pectoral = true;
    float pecLength = 24, pecAngle = 35, pecWidth = 8;
    Vec2 eyeAt{};
    float eyeR = 10;
    Eye eye = Eye::Cute;
    Color eyeWhite = kWhite;
    Color iris{};            // the cartoon eye's iris
    Vec2 look{0.35f, 0};     // where the cartoon eye looks (-1 to 1)
    Color glow{0, 0, 0, 0};  // the glow of deep creatures: their halo and glowing eyes
    Mouth mouth = Mouth::Smile;
    JawShape jaw{};
    Color lure{0, 0, 0, 0};  // an angler's glowing lure on its rod, ahead of the head
    bool gill = true;
    float gloss = 0.45f;
    std::vector<Marking> marks{};
    Finlets finlets{};
    Hook behind{}, pattern{}, front{};  // under everything; on the body, clipped to it; over everything
};

/// Draws the fish in its design units, facing right, outlines k.ink wide.
void drawFish(Kit& k, const FishLook& f);

/// A glowing dot: a soft halo, a bright body and a white heart.
void glowDot(Kit& k, Vec2 at, float r, Color col);
/// Sharp teeth along a jaw from a to b, n of them, pointing along dir (a unit vector).
void teeth(Kit& k, Vec2 a, Vec2 b, int n, float length, Vec2 dir, Color outline);
/// An open mouth: the corner at the back, the tips of the upper and lower jaw in front.
void jaws(Kit& k, Vec2 corner, Vec2 upper, Vec2 lower, int nTeeth, float toothLength, Color outline);

}  // namespace fb::art
