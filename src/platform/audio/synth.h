#pragma once
// The game's sounds, made by our own synthesiser at start-up: five short effects and a
// calm underwater music loop. Every clip is deterministic (the same samples on every run)
// and starts and ends in silence; the music's end runs seamlessly into its start.
#include <array>
#include <cstddef>
#include <memory>
#include <string_view>

#include "platform/audio/audio.h"

namespace fb {

namespace synth {

/// A soft, short tick for UI presses (mono, under 0.1 s).
Clip click();
/// A sad, falling "wah-wah-wah-waah" with a last wobble (mono, about 1.9 s).
Clip gameOver();
/// A juicy gulp: a low swallow, then a bloop that rises (mono, about 0.35 s).
Clip fishEat();
/// A short brass "ta" and a long bright "daa" (mono, about 1.45 s).
Clip tadaa();
/// Rising bell pings and glitter, like coins (mono, about 1 s).
Clip gold();
/// A calm loop of soft pads, a mallet arpeggio with echoes, a low bass, sea hiss and
/// bubbles (stereo, 24 s, seamless when looped).
Clip music();

}  // namespace synth

/// The names the game plays its clips by.
inline constexpr std::array<std::string_view, 6> kGameClipNames{"click", "gameover", "fisheat",
                                                                "tadaa", "gold",     "music"};

/// Synthesises the clip named kGameClipNames[index] (any thread: it touches nothing shared).
Clip makeGameClip(std::size_t index);

/// Makes the clip named kGameClipNames[index] a part at a time, for a thread that must not wait
/// for all of it at once (the page makes one part a frame): step() makes the next part and says
/// whether any remain; take() gives what makeGameClip(index) gives (making what is left first).
/// The music comes in eight parts (the longest, its arpeggio, under a third of the whole); every
/// other clip in one.
class GameClipMaker {
public:
    explicit GameClipMaker(std::size_t index);
    ~GameClipMaker();
    GameClipMaker(const GameClipMaker&) = delete;
    GameClipMaker& operator=(const GameClipMaker&) = delete;
    /// Makes the next part; true while parts remain.
    bool step();
    /// The clip (once; later calls give an empty clip).
    Clip take();

private:
    struct Music;
    std::size_t m_index;
    std::unique_ptr<Music> m_music;
    Clip m_clip;
    bool m_done = false;
};

/// Synthesises the six clips and registers them under kGameClipNames; later calls do nothing.
void registerGameClips();

}  // namespace fb
