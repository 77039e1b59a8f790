// What the engine does every frame or every contact makes no allocation once the scene runs:
// the drawer's walk over the sprites and the delivery of a contact. Contacts stay safe when a
// handler adds components, removes its object or switches it off.
#include "allocation_count.h"
#include "engine_test_util.h"
#include "platform/render/sprite.h"

namespace fb::test {
namespace {

/// Counts the triggers it hears.
struct Ear : Component {
    int heard = 0;
    void triggerEntered(const Contact&) { ++heard; }
};

/// At its first trigger: adds ears to its object, enough that the object's list of components moves.
struct Grower : Component {
    int adds = 40;
    void triggerEntered(const Contact&) {
        for (; adds > 0; --adds) engine().add<Ear>(object());
    }
};

/// At a trigger: removes its object (at the end of the frame).
struct Remover : Component {
    void triggerEntered(const Contact&) { engine().remove(object()); }
};

/// At a trigger: switches its object off.
struct Switcher : Component {
    void triggerEntered(const Contact&) { object().setActive(false); }
};

class HotPathTest : public EngineTest {
protected:
    /// An object with the components T... in order, and something for it to meet.
    template <class... T>
    ObjectRef withComponents() {
        ObjectRef o;
        loadScene("A", [&](Engine& e) {
            o = e.createObject("creature");
            (e.add<T>(o), ...);
            other = e.createObject("wall");
        });
        frames(1);  // every behaviour started
        return o;
    }
    static std::vector<int> heard(ObjectRef o) {
        std::vector<int> out;
        for (ComponentRecord* r : fb::engine().recordsOf(typeId<Ear>())) {
            if (r->owner == o) out.push_back(static_cast<Ear*>(r->ptr)->heard);
        }
        return out;
    }
    ObjectRef other;
};

TEST_F(HotPathTest, WalkingAllSpritesMakesNoAllocation) {
    loadScene("A", [&](Engine& e) {
        for (int i = 0; i < 50; ++i) e.add<Sprite>(e.createObject("fish" + std::to_string(i)));
    });
    frames(2);
    int seen = 0;
    {
        Allocations count;
        for (ComponentRecord* r : e().recordsOf(typeId<Sprite>())) seen += r->ptr != nullptr;
        EXPECT_EQ(count.made(), 0) << "the sprites are read where they are";
    }
    EXPECT_EQ(seen, 50);
}

TEST_F(HotPathTest, ASpriteAddedWhileTheSpritesAreWalkedIsMetOnlyByTheNextWalk) {
    ObjectRef holder;
    loadScene("A", [&](Engine& e) {
        for (int i = 0; i < 3; ++i) e.add<Sprite>(e.createObject("fish" + std::to_string(i)));
        holder = e.createObject("holder");
    });
    int seen = 0;
    for (ComponentRecord* r : e().recordsOf(typeId<Sprite>())) {
        static_cast<Sprite*>(r->ptr)->order = 1;  // each one met is a live sprite
        ASSERT_LT(seen++, 3) << "a sprite added during the walk was met";
        for (int i = 0; i < 20; ++i) e().add<Sprite>(holder);  // the list moves under the walk
    }
    EXPECT_EQ(seen, 3);
    seen = 0;
    for (ComponentRecord* r : e().recordsOf(typeId<Sprite>())) seen += r->ptr != nullptr;
    EXPECT_EQ(seen, 63);
}

TEST_F(HotPathTest, DeliveringAContactMakesNoAllocation) {
    ObjectRef o = withComponents<Ear, Ear, Sprite, Ear>();
    {
        Allocations count;
        e().deliverContact(o, other, true);
        EXPECT_EQ(count.made(), 0) << "the object's components are read where they are";
    }
    EXPECT_EQ(heard(o), (std::vector<int>{1, 1, 1}));
}

TEST_F(HotPathTest, ComponentsAddedByAHandlerHearOnlyTheNextContact) {
    ObjectRef o = withComponents<Ear, Grower, Ear>();
    e().deliverContact(o, other, true);
    std::vector<int> first(42, 0);
    first[0] = first[1] = 1;  // the two ears that were there when the contact came
    EXPECT_EQ(heard(o), first);
    e().deliverContact(o, other, true);
    std::vector<int> second(42, 1);
    second[0] = second[1] = 2;
    EXPECT_EQ(heard(o), second);
}

TEST_F(HotPathTest, AHandlerRemovingItsObjectLeavesTheRestOfTheContactHeard) {
    ObjectRef o = withComponents<Ear, Remover, Ear>();
    e().deliverContact(o, other, true);
    EXPECT_EQ(heard(o), (std::vector<int>{1, 1})) << "removal waits for the end of the frame";
    frames(1);
    EXPECT_FALSE(o.alive());
}

TEST_F(HotPathTest, AHandlerSwitchingItsObjectOffLeavesTheRestOfTheContactHeard) {
    ObjectRef o = withComponents<Ear, Switcher, Ear>();
    e().deliverContact(o, other, true);
    EXPECT_EQ(heard(o), (std::vector<int>{1, 1}));
    e().deliverContact(o, other, true);
    EXPECT_EQ(heard(o), (std::vector<int>{1, 1})) << "an object switched off hears no more";
}

}  // namespace
}  // namespace fb::test
