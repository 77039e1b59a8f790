#pragma once
// How a stage's game over is shown around its rules, on real time while the game stands frozen.
// The card of the game-over panel stands aside, on a dark band over the side of the screen away
// from the fish and what caught it, so the catch stays in plain view: a gold mark where the
// catcher was, and the catcher's picture there when it left at the catch. In the resume beat after a
// continue advert the band and the card step out of sight, a count says when the sea moves
// again, and every danger near the fish is marked. The panel's switch and the run stay the run
// controller's and the adverts': nothing here switches gocanvas, moves a creature or the fish.
#include <vector>

#include "level/RunEndPanel.h"
#include "level/game_controller.h"
#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "platform/ui/ui.h"

namespace fb {

class RunEndStaging : public Component {
public:
    Ref<game_controller> run;  ///< the run controller, on the stage's camera
    Ref<RunEndPanel> ending;   ///< how the run ended, and the catch that ended it
    ObjectRef band;            ///< the game-over panel's dark band: gocanvas itself
    ObjectRef blocker;  ///< a clear layer under the band over the whole window: no press gets past the panel
    ObjectRef card;     ///< the panel's card with its controls
    ObjectRef countHolder;  ///< the resume beat's count and its caption
    Ref<Label> count;       ///< the resume beat's number

    int side = 0;              ///< where the card stands: -1 left, 1 right, 0 while the panel is down
    int shownCount = 0;        ///< the number the resume beat shows, 0 outside the beat
    int dangersMarked = 0;     ///< dangers marked in the resume beat
    bool catchMarked = false;  ///< the catcher's spot is marked now

    /// Follows the panel, the catch and the adverts' beats after the run's frame.
    void frame();

    static void describe(ClassDescription<RunEndStaging>& d);

    /// Real seconds the card takes to step out of sight at the start of the resume beat.
    static constexpr float kStepOutSeconds = 0.3f;
    /// How far beyond the view a danger still counts as near, in halves of the view's height.
    static constexpr float kNearMargin = 0.5f;

private:
    struct Layout {
        Rect band, card;
    };
    /// What the card keeps clear of: the fish and the whole of its catcher, the fish and the
    /// catcher's middle, or the fish alone.
    enum class Keep { Both, Middle, Fish };
    /// What the card on that side can keep clear of.
    Keep clearOfCard(int onSide) const;
    /// The width the card takes with its margins, UI units.
    float cardRoom() const;
    /// The band and the card on the side away from the catch, for the window as it is now.
    Layout layout(int onSide) const;
    /// The side with the most room beside the fish and its catcher.
    int roomierSide() const;
    /// The horizontal stretch of the overlay the fish and its catcher take, UI units.
    bool catchSpan(float& lo, float& hi, Keep keep) const;
    void arrange(float stepOut);
    void markCatch(const CatchRecord& record);
    void pulseMarks();
    void startResumeBeat();
    void followResumeBeat(float dueIn);
    void clearMarks();
    void backInPlay();

    float m_clock = 0;                           ///< real seconds since the run ended, for the pulses
    float m_beatAge = -1;                        ///< real seconds into the resume beat, negative outside it
    bool m_cardHeld = false;                     ///< the card's controls are held still for the resume beat
    bool m_catchSeen = false;                    ///< the catch of this ending has been marked
    ObjectRef m_ring, m_ghost;                   ///< the catch's marks in the sea
    ObjectRef m_catcher;                         ///< the catcher, while it is there
    Vec2 m_catchLook{0, 0};                      ///< the catcher's picture as drawn
    std::vector<ObjectRef> m_dangers;            ///< the dangers marked in the resume beat
    std::vector<Vec2> m_ringLooks;               ///< their pictures as drawn
    std::vector<ObjectRef> m_rings;              ///< their rings in the sea, one for each
    std::vector<ObjectRef> m_badges, m_badgeOf;  ///< badges at the window's edge, and whose
};

}  // namespace fb
