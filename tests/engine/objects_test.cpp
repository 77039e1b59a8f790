// Objects: handles, removal, templates and copies, finding, scene loads.
#include <cctype>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "engine_test_util.h"
#include "fixture/case_name.h"
#include "platform/render/sprite.h"

namespace fb::test {

// The template-copy test reads every field of this component back from the copy. The removal test
// only needs it as a second component type, held by some objects and not others.
struct Holder : Component {
    int value = 0;
    ObjectRef inside;   // points into the template
    ObjectRef outside;  // points at a scene object
    // A reference to a component rather than an object. After a copy it must name the sprite on
    // the copied child, so it is remapped just as the object handles are.
    Ref<Sprite> sprite;
};

TEST_F(EngineTest, HandleToRemovedObjectReadsAsNoneAndNeverAliases) {
    ObjectRef a;
    loadScene("A", [&](Engine& e) {
        a = e.createObject("a");
        e.add<Sprite>(a);
    });
    // A second handle taken before the removal. It shows that death is seen through every handle
    // to the object, not only the one passed to remove.
    ObjectRef copy = a;
    e().remove(a);
    EXPECT_TRUE(a.alive());  // until the end of the frame
    frames(1);
    EXPECT_FALSE(a.alive());
    EXPECT_TRUE(a == nullptr);
    EXPECT_TRUE(copy == ObjectRef{});
    EXPECT_EQ(a.get<Sprite>(), nullptr);
    EXPECT_EQ(a.name(), "");
    EXPECT_FALSE(a.activeInHierarchy());
    a.setActive(true);  // harmless
    // The freed slot is reused; the old handle must not see the new object.
    ObjectRef b = e().createObject("b");
    // Proves the slot really was reused. Without this, the two checks below would pass even if
    // handles were told apart by index alone.
    EXPECT_EQ(b.index(), copy.index());
    EXPECT_FALSE(copy.alive());
    EXPECT_FALSE(copy == b);
    // A component reference built from a dead handle must be empty too, although the object it
    // once named did have a Sprite.
    Ref<Sprite> ref(copy);
    EXPECT_TRUE(ref == nullptr);
}

TEST_F(EngineTest, RemoveNowHappensAtEndOfFrameAndObjectKeepsRunning) {
    ObjectRef a;
    loadScene("A", [&](Engine& e) {
        a = e.createObject("a");
        recorder(a, "a");
    });
    // Two frames run before the request and a third carries it out, which gives the three
    // "a:frame" entries counted at the end.
    frames(2);
    e().remove(a);
    // Between the request and the end of the frame the object can still be found by name, like any
    // other.
    EXPECT_TRUE(e().find("a"));
    frames(1);
    EXPECT_FALSE(a.alive());
    EXPECT_EQ(entries("a:frame").size(), 3u);  // it ran its frame in the frame it was removed
}

struct RemoveCase {
    double delay;
    // Counted from 1, where 1 is the first frame run after the request.
    int frameRemoved;  // the frame at whose end it goes, at 60 frames a second
};

class DelayedRemovalTest : public EngineTest, public ::testing::WithParamInterface<RemoveCase> {};

TEST_P(DelayedRemovalTest, GoesAtTheEndOfTheFrameThatReachesTheDelay) {
    ObjectRef a;
    loadScene("A", [&](Engine& e) { a = e.createObject("a"); });
    e().remove(a, GetParam().delay);
    // Stays -1 if the object outlives all 120 frames, so a removal that never comes fails the
    // comparison instead of looping forever. 120 frames are two seconds, twice the longest delay
    // tested.
    int removedAt = -1;
    for (int f = 1; f <= 120 && removedAt < 0; ++f) {
        frames(1);
        if (!a.alive()) removedAt = f;
    }
    EXPECT_EQ(removedAt, GetParam().frameRemoved);
}

// At 60 frames a second, 0.1 s is 6 frames. 0.11 s is 6.6 frames, so it is first reached in the
// 7th. A delay of 0 still waits for the end of the first frame.
INSTANTIATE_TEST_SUITE_P(Delays, DelayedRemovalTest,
                         ::testing::Values(RemoveCase{0, 1}, RemoveCase{0.1, 6}, RemoveCase{0.11, 7},
                                           RemoveCase{1.0, 60}),
                         [](const ::testing::TestParamInfo<RemoveCase>& i) {
                             // GoogleTest wants names made of letters, digits and underscores, so
                             // a delay such as 0.11 can't be put in as it stands.
                             return "after_" + caseName(num(i.param.delay)) + "_s";
                         });

TEST_F(EngineTest, DelayedRemovalWaitsWhileTimeIsFrozen) {
    ObjectRef a;
    loadScene("A", [&](Engine& e) { a = e.createObject("a"); });
    e().remove(a, 0.1);
    // The delay of 0.1 s is worth 6 frames: 3 pass here and 3 after the freeze. If frozen frames
    // counted, the object would be gone by the third of the 100 below.
    frames(3);
    e().setTimeScale(0);
    frames(100);
    EXPECT_TRUE(a.alive());
    e().setTimeScale(1);
    frames(3);
    EXPECT_FALSE(a.alive());
}

TEST_F(EngineTest, RemovingParentRemovesChildren) {
    ObjectRef parent, child;
    loadScene("A", [&](Engine& e) {
        parent = e.createObject("p");
        child = e.createObject("c", parent);
    });
    // Only the parent is named. The child must go with it at the end of the same frame, without a
    // request of its own.
    e().remove(parent);
    frames(1);
    EXPECT_FALSE(child.alive());
}

// Objects of some types go while others stay: every list the engine keeps by type and by entry
// point holds exactly the survivors afterwards, one frame after another, whichever kinds went.
// How many records a list of them holds (those of removed components are passed over).
int counted(const RecordRange& records) {
    int n = 0;
    for (ComponentRecord* r : records) n += r ? 1 : 0;
    return n;
}

TEST_F(EngineTest, RemovalsLeaveEachListWithExactlyItsSurvivors) {
    std::vector<ObjectRef> all;
    ObjectRef sleeping;
    loadScene("A", [&](Engine& e) {
        for (int i = 0; i < 12; ++i) {
            ObjectRef o = e.createObject("o" + std::to_string(i));
            // Even numbers get a recorder and multiples of 3 a holder, so 0 and 6 have both, while
            // 1, 5, 7 and 11 have a sprite alone. That makes 6 recorders, 4 holders and 12 sprites
            // to begin with.
            if (i % 2 == 0) recorder(o, "r" + std::to_string(i));
            if (i % 3 == 0) e.add<Holder>(o).value = i;
            e.add<Sprite>(o);
            all.push_back(o);
        }
        // Never started: it waits inactive, then goes.
        sleeping = e.createObject("sleeping");
        recorder(sleeping, "sleeping");
        sleeping.setActive(false);
    });
    frames(1);
    // Counts the expected survivors from the test's own handles, not from the engine's lists, so
    // the two sides of each comparison are independent. A handle must be alive before pick may
    // look at its components.
    auto live = [&](auto pick) {
        int n = 0;
        for (ObjectRef o : all)
            if (o.alive() && pick(o)) ++n;
        return n;
    };
    // Goes in rounds: first some with sprites alone, then recorders, then holders, then the rest.
    const std::vector<std::vector<int>> rounds = {{1, 5}, {2, 4}, {3, 9}, {0, 6, 7, 8, 10, 11}};
    // The recorders left after each round are 6, 4, 4 and 0, the holders 4, 4, 2 and 0, and the
    // numbered objects 10, 8, 6 and 0. The last round therefore also checks that every list can
    // become empty.
    for (std::size_t round = 0; round < rounds.size(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (int i : rounds[round]) e().remove(all[std::size_t(i)]);
        if (round == 1) e().remove(sleeping);
        frames(1);
        // Objects removed in this round still ran during the frame above, so their entries are
        // dropped here. Only what the survivors write in the next frame is counted.
        journal().clear();
        frames(1, 0.02f);  // one fixed step, its remainder kept below a step
        const int recorders = live([](ObjectRef o) { return o.get<Recorder>() != nullptr; });
        // An inactive object's component still has its record, so the sleeping one adds 1 until it
        // goes in round 1. It takes no part in the frame and fixed-step counts below.
        EXPECT_EQ(int(counted(e().recordsOf(typeId<Recorder>()))), recorders + (sleeping.alive() ? 1 : 0));
        EXPECT_EQ(int(counted(e().recordsOf(typeId<Holder>()))),
                  live([](ObjectRef o) { return o.get<Holder>() != nullptr; }));
        EXPECT_EQ(int(counted(e().recordsOf(typeId<Sprite>()))), live([](ObjectRef) { return true; }));
        EXPECT_EQ(int(e().findComponents<Sprite>().size()), live([](ObjectRef) { return true; }));
        int frameEntries = 0, fixedEntries = 0;
        // Labels run from "r0" to "r10", so this prefix leaves out the sleeping recorder. Each
        // surviving recorder must add exactly one frame entry and one fixed entry: fewer means it
        // was lost from a list, more means it is listed twice.
        for (const std::string& j : entries("r")) {
            frameEntries += j.find(":frame@") != std::string::npos;
            fixedEntries += j.find(":fixed@") != std::string::npos;
        }
        EXPECT_EQ(frameEntries, recorders);
        EXPECT_EQ(fixedEntries, recorders);
        EXPECT_TRUE(entries("sleeping").empty());
        EXPECT_EQ(int(e().objects().size()),
                  live([](ObjectRef) { return true; }) + (sleeping.alive() ? 1 : 0));
    }
}

TEST_F(EngineTest, FindSkipsInactiveAndFollowsCreationOrder) {
    ObjectRef first, second, hidden;
    loadScene("A", [&](Engine& e) {
        // The inactive object is created first, so a search that failed to skip it would return it
        // instead of the expected one.
        hidden = e.createObject("x");
        hidden.setActive(false);
        hidden.setTag("Player");
        first = e.createObject("x");
        first.setTag("Player");
        second = e.createObject("x");
        second.setTag("Player");
    });
    EXPECT_EQ(e().find("x"), first);
    EXPECT_EQ(e().findWithTag("Player"), first);
    EXPECT_EQ(e().findAllWithTag("Player").size(), 2u);
    EXPECT_FALSE(e().find("X"));  // names are case-sensitive
    // With the first match switched off, the search must move on to the next one in creation
    // order.
    first.setActive(false);
    EXPECT_EQ(e().find("x"), second);
}

// A search by tag is kept between frames; every change that could alter its answer is seen.
struct TagChange {
    // Serves as the failure message and, with its punctuation replaced, as the case name, so it
    // must stay unique among the cases.
    const char* what;
    // Makes the change, given the objects "first" (the answer before) and "spare" (untagged)
    // and the inactive parent "off"; returns what a fresh search must find.
    ObjectRef (*change)(Engine& e, ObjectRef first, ObjectRef spare, ObjectRef off);
};

class TagSearchTest : public EngineTest, public ::testing::WithParamInterface<TagChange> {};

TEST_P(TagSearchTest, AKeptSearchSeesTheChange) {
    ObjectRef first, spare, off;
    loadScene("A", [&](Engine& e) {
        first = e.createObject("first");
        first.setTag("Player");
        spare = e.createObject("spare");
        off = e.createObject("off");
        off.setActive(false);
    });
    // Asking before the change, and again a frame later, makes sure there is an earlier answer to
    // go stale when the change comes.
    ASSERT_EQ(e().findWithTag("Player"), first);
    frames(1);
    ASSERT_EQ(e().findWithTag("Player"), first);
    // The frame after the change is needed by the cases that remove an object, since the removal
    // takes effect only at its end.
    ObjectRef expected = GetParam().change(e(), first, spare, off);
    frames(1);
    EXPECT_EQ(e().findWithTag("Player"), expected) << GetParam().what;
    EXPECT_EQ(e().findWithTag("Player"), expected) << GetParam().what << ", asked again";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TagSearchTest,
    ::testing::Values(TagChange{"switched off",
                                [](Engine&, ObjectRef first, ObjectRef, ObjectRef) {
                                    first.setActive(false);
                                    return ObjectRef{};
                                }},
                      TagChange{"removed",
                                [](Engine& e, ObjectRef first, ObjectRef, ObjectRef) {
                                    e.remove(first);
                                    return ObjectRef{};
                                }},
                      TagChange{"tagged otherwise",
                                [](Engine&, ObjectRef first, ObjectRef, ObjectRef) {
                                    first.setTag("Enemy");
                                    return ObjectRef{};
                                }},
                      TagChange{"moved under a switched-off parent",
                                [](Engine& e, ObjectRef first, ObjectRef, ObjectRef off) {
                                    // The object's own switch and tag stay as they were. Only its
                                    // parent makes it inactive, so watching the object alone would
                                    // miss this.
                                    e.setParent(first, off);
                                    return ObjectRef{};
                                }},
                      TagChange{"an older object tagged",
                                [](Engine& e, ObjectRef first, ObjectRef spare, ObjectRef) {
                                    // Both changes fall between two searches: the old answer
                                    // disappears and an object that existed all along, but didn't
                                    // match, takes its place.
                                    e.remove(first);
                                    spare.setTag("Player");
                                    return spare;
                                }},
                      TagChange{"a new tagged object, while the first is off",
                                [](Engine& e, ObjectRef first, ObjectRef, ObjectRef) {
                                    first.setActive(false);
                                    ObjectRef fresh = e.createObject("fresh");
                                    fresh.setTag("Player");
                                    return fresh;
                                }},
                      TagChange{"a copy of the first, while the first is off",
                                [](Engine& e, ObjectRef first, ObjectRef, ObjectRef) {
                                    // The copy gets its tag from the original with no setTag call,
                                    // so the making of a copy must itself count as a change.
                                    ObjectRef copy = e.instantiate(first);
                                    first.setActive(false);
                                    return copy;
                                }},
                      TagChange{"nothing that matters",
                                [](Engine&, ObjectRef first, ObjectRef spare, ObjectRef) {
                                    // Moving an object alters neither tags nor activity, so the
                                    // answer must stay the same.
                                    spare.transform().localPosition = {3, 0, 0};
                                    return first;
                                }}),
    [](const auto& info) {
        std::string n = info.param.what;
        // Turns "moved under a switched-off parent" into "moved_under_a_switched_off_parent". The
        // cast matters because isalnum is undefined for negative char values.
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(EngineTest, CopyOfTemplateClonesFieldsAndRemapsInnerReferences) {
    ObjectRef templ, inner, outside;
    loadScene("A", [&](Engine& e) {
        outside = e.createObject("outside");
        templ = e.createObject("enemy");
        templ.setActive(false);
        templ.setTag("Enemy");
        templ.transform().localPosition = {3, 4, 0};
        templ.transform().localRotation = {0, 0, 30};
        inner = e.createObject("fin", templ);
        Sprite& s = e.add<Sprite>(inner);
        s.mirrored = true;
        // Names the fields whose references are to be redirected when a Holder is copied. A
        // reference to something inside the template moves to its counterpart in the copy. The
        // outside field is named too, yet must keep its target, because that object is not part of
        // the template.
        e.remapOnCopy(&Holder::inside, &Holder::outside, &Holder::sprite);
        Holder& h = e.add<Holder>(templ);
        h.value = 7;
        h.inside = inner;
        h.outside = outside;
        h.sprite = Ref<Sprite>(inner);
    });
    ObjectRef copy = e().instantiate(templ);
    ASSERT_TRUE(copy.alive());
    // The copy comes out active although the template is switched off, and making it must not
    // switch the template on.
    EXPECT_TRUE(copy.activeSelf());
    EXPECT_FALSE(templ.activeSelf());
    EXPECT_EQ(copy.name(), "enemy");
    EXPECT_EQ(copy.tag(), "Enemy");
    EXPECT_EQ(copy.transform().position(), (Vec3{3, 4, 0}));
    EXPECT_EQ(copy.transform().localRotation.z, 30);
    Holder* h = copy.get<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->value, 7);
    EXPECT_EQ(h->object(), copy);
    // The inner reference must name a new object: not the template's child, but one with the same
    // name that sits under the copy.
    EXPECT_NE(h->inside, inner);
    EXPECT_EQ(h->inside.parent(), copy);
    EXPECT_EQ(h->inside.name(), "fin");
    EXPECT_EQ(h->outside, outside);
    ASSERT_TRUE(h->sprite);
    EXPECT_TRUE(h->sprite->mirrored);
    // The two references were remapped separately but must agree on the same copied child.
    EXPECT_EQ(h->sprite.object(), h->inside);
    // The template itself is untouched and stays out of the live scene.
    EXPECT_EQ(templ.get<Holder>()->inside, inner);
    // Both objects are called "enemy" and the template is older, so this holds only because the
    // inactive template is skipped.
    EXPECT_EQ(e().find("enemy"), copy);
}

// Copies its handle on the side as it is copied, to see what a copy of a handle names.
struct Witness : Component {
    ObjectRef inside;
    Witness() = default;
    // Runs while the engine is copying the component, so seen holds what the handle named at that
    // very moment, before any later step could alter the field.
    Witness(const Witness& o) : Component(o), inside(o.inside) { seen.push_back(o.inside); }
    Witness& operator=(const Witness&) = default;
    // Shared by all instances and kept for the whole run of the program, so a test has to clear it
    // before counting.
    static inline std::vector<ObjectRef> seen;
};

TEST_F(EngineTest, CopyingAHandleNeverChangesItEvenWhileATemplateIsCopied) {
    // A trivially copyable handle has no copy code of its own, so copying one has no place in
    // which it could be redirected.
    EXPECT_TRUE(std::is_trivially_copyable_v<ObjectRef>) << "a handle is plain data";
    ObjectRef templ, inner;
    loadScene("A", [&](Engine& e) {
        templ = e.createObject("enemy");
        templ.setActive(false);
        inner = e.createObject("fin", templ);
        e.add<Witness>(templ).inside = inner;
    });
    // Drops anything recorded while the scene was built, so the single entry expected below comes
    // from instantiate.
    Witness::seen.clear();
    ObjectRef copy = e().instantiate(templ);
    ASSERT_EQ(Witness::seen.size(), 1u);
    EXPECT_EQ(Witness::seen[0], inner) << "a handle copied while a template is copied names what it named";
    ASSERT_NE(copy.get<Witness>(), nullptr);
    EXPECT_EQ(copy.get<Witness>()->inside, inner) << "a field not named for remapping is copied as it is";
    EXPECT_EQ(copy.get<Witness>()->object(), copy) << "the copy's component sits on the copy";
}

TEST_F(EngineTest, SceneLoadRemovesOldObjectsButKeepsSurvivors) {
    ObjectRef keep, keptChild, drop;
    loadScene("A", [&](Engine& e) {
        keep = e.createObject("music");
        // Only the parent is marked to be kept. The child must survive the load by belonging to
        // it.
        keptChild = e.createObject("voice", keep);
        e.keepAcrossLoads(keep);
        drop = e.createObject("menuThing");
        recorder(e.createObject("old"), "old");
    });
    // Registering only stores the function that builds the scene. It runs when the load is carried
    // out, which is why "new" has no entries before that.
    e().registerScene("B", 9, [this](Engine& e) { recorder(e.createObject("new"), "new"); });
    frames(1);
    e().loadScene("B");
    EXPECT_EQ(e().activeScene().name, "A");  // only at the end of the frame
    frames(1);
    EXPECT_EQ(e().activeScene().name, "B");
    EXPECT_EQ(e().activeScene().buildIndex, 9);
    EXPECT_TRUE(keep.alive());
    EXPECT_TRUE(keptChild.alive());
    EXPECT_FALSE(drop.alive());
    EXPECT_EQ(entries("old:frame").size(), 2u);  // it ran in the frame of the request
    // The new scene's created ran as it was built (end of frame 2); its start on frame 3.
    EXPECT_EQ(entries("new:"), std::vector<std::string>{"new:created@2"});
    frames(1);
    EXPECT_EQ(entries("new:start"), std::vector<std::string>{"new:start@3"});
}

TEST_F(EngineTest, UnknownSceneIsReportedAndIgnored) {
    loadScene("A", [](Engine& e) { e.createObject("a"); });
    // Both ways of loading are tried: the immediate one reports failure through its result, the
    // deferred one only once the frame has run. Neither may disturb scene A.
    EXPECT_FALSE(e().loadSceneNow("Nowhere"));
    e().loadScene("Nowhere");
    frames(1);
    EXPECT_EQ(e().activeScene().name, "A");
    // Stops the test here if nothing was reported, since calling back() on an empty list is
    // undefined.
    ASSERT_FALSE(e().diagnostics().lines().empty());
    EXPECT_TRUE(e().diagnostics().lines().back().error);
    EXPECT_NE(e().diagnostics().lines().back().text.find("Nowhere"), std::string::npos);
    EXPECT_TRUE(e().log().lines().empty()) << "said on the diagnostic output, not in the game's log";
}

TEST_F(EngineTest, RemovalRequestedBeforeSceneLoadIsHarmless) {
    ObjectRef a;
    loadScene("A", [&](Engine& e) { a = e.createObject("a"); });
    e().registerScene("B", 9, [](Engine& e) { e.createObject("b"); });
    // The object goes with scene A at the end of the first frame, long before its own delay runs
    // out. 400 frames are about 6.7 s, enough to pass the 5 s mark, and the late removal must not
    // strike the new scene's object.
    e().remove(a, 5);
    e().loadScene("B");
    frames(400);
    EXPECT_TRUE(e().find("b"));
}

// Whether an object is active in the tree, found the long way: it and every parent up to the root.
bool activeByWalking(ObjectRef o) {
    // The walk ends at the empty handle a root has for a parent, so a root depends on its own
    // switch alone.
    for (; o; o = o.parent())
        if (!o.activeSelf()) return false;
    return true;
}

TEST_F(EngineTest, ActiveInTheTreeFollowsEveryChangeOfAnObjectOrItsParents) {
    // Seeded random changes to a forest (made, switched, moved to another parent or to none,
    // copied, removed); after each, every object's answer is the one its parents give.
    std::mt19937 rnd(20261224);
    std::vector<ObjectRef> live;
    // Drops dead handles before choosing, so the result is either alive or, when nothing is left,
    // empty.
    auto pick = [&]() -> ObjectRef {
        std::erase_if(live, [](ObjectRef o) { return !o.alive(); });
        if (live.empty()) return {};
        return live[std::uniform_int_distribution<std::size_t>(0, live.size() - 1)(rnd)];
    };
    loadScene("Forest", [](Engine&) {});
    for (int step = 0; step < 3000; ++step) {
        int what = std::uniform_int_distribution<int>(0, 9)(rnd);
        ObjectRef a = pick(), b = pick();
        // With no object to work on, every kind of step creates one, so the branches below can
        // rely on a being alive.
        if (what <= 2 || !a) {
            // Three times in four the new object goes under b, otherwise it becomes a root. It is
            // also a root when b is empty.
            live.push_back(e().createObject("o" + std::to_string(step), rnd() % 4 ? b : ObjectRef{}));
        } else if (what <= 5) {
            a.setActive(!a.activeSelf());
        } else if (what == 6) {
            bool underItself = false;
            // Walks up from the intended parent. Meeting a on the way means b is a itself or lies
            // beneath it, and the move would close a loop that no walk to the root could leave, so
            // it is skipped.
            for (ObjectRef p = b; p; p = p.parent()) underItself = underItself || p == a;
            if (!underItself) e().setParent(a, rnd() % 3 ? b : ObjectRef{});
        } else if (what == 7) {
            live.push_back(e().instantiate(a));
            // The copy may have brought children whose handles were not returned, so every object
            // is added. Repeats do no harm: they only make some objects likelier to be picked.
            for (ObjectRef o : e().objects()) live.push_back(o);
        } else if (what == 8 && step % 5 == 0) {
            // Reached in about one step in fifty, so the forest grows faster than it is cut down.
            // The frame that follows completes the removal before the next step picks its objects.
            e().remove(a);
            frames(1);
        }
        if (step % 50 == 0 || what == 7) {
            for (ObjectRef o : e().objects())
                ASSERT_EQ(o.activeInHierarchy(), activeByWalking(o)) << "step " << step << ", " << o.name();
        }
    }
    // Agreement would prove little if nearly all objects were in the same state, so the final
    // forest must hold more than ten of each.
    int active = 0, inactive = 0;
    for (ObjectRef o : e().objects()) (o.activeInHierarchy() ? active : inactive)++;
    EXPECT_GT(active, 10);
    EXPECT_GT(inactive, 10);
}

}  // namespace fb::test
