// The kinds table made into the game: each kind's class is registered under its name with the
// fields it has always had, and each stage's template of it is named, drawn and boxed by its row.
#include "sealife/kinds.h"

#include <sstream>
#include <string>
#include <vector>

#include "sea_test_util.h"
#include "sealife/sea_fish.h"

namespace fb::test {

namespace {

/// The fields the tools reach on a kind's class, in the order they list them, written out by
/// hand: where it is unless a mover places it, its drawn speed in the reef, the fish index from
/// size 2 on, its stage's run score copy when it reads one, and caught.
struct FieldRow {
    const char* name;
    int stage;  ///< a stage whose scene holds it
    const char* fields;
};
// clang-format off
const FieldRow kFieldRows[] = {
    {"EnemyL",     1, "xpos ypos fishspeed scr caught"},
    {"enemyR",     1, "xpos ypos fishspeed pint scr caught"},
    {"enemyL2",    1, "xpos ypos fishspeed pint scr caught"},
    {"enemyR2",    1, "xpos ypos fishspeed pint scr caught"},
    {"enemyL3",    1, "xpos ypos fishspeed pint scr caught"},
    {"enemyR3",    1, "xpos ypos fishspeed pint scr caught"},
    {"enemyL4",    1, "xpos ypos fishspeed pint caught"},
    {"EnemyL_",    2, "scr2 caught"},
    {"enemyR_",    2, "xpos ypos pint scr2 caught"},
    {"enemyL2_",   2, "xpos ypos pint scr2 caught"},
    {"enemyR2_",   2, "xpos ypos pint scr2 caught"},
    {"enemyL3_",   2, "xpos ypos pint scr2 caught"},
    {"enemyR3_",   2, "pint scr2 caught"},
    {"enemyL4_",   2, "xpos ypos pint caught"},
    {"EnemyL__",   3, "scr3 caught"},
    {"enemyR__",   3, "xpos ypos pint scr3 caught"},
    {"enemyL2__",  3, "xpos ypos pint scr3 caught"},
    {"enemyR2__",  3, "xpos ypos pint scr3 caught"},
    {"enemyL3__",  3, "xpos ypos pint scr3 caught"},
    {"enemyR3__",  3, "xpos ypos pint scr3 caught"},
    {"EnemyLT_",   2, "xpos ypos"},
    {"EnemyLT__",  3, "xpos ypos"},
    {"EnemyR3T_",  2, "xpos ypos"},
    {"EnemyR3T__",  3, "xpos ypos"},
};
// clang-format on

std::string fieldList(const ClassInfo& info) {
    std::string out;
    for (const FieldInfo& f : info.fields) out += (out.empty() ? "" : " ") + f.name;
    return out;
}

std::string caseName(const char* name) {
    std::string out(name);
    for (char& ch : out)
        if (ch == '_') ch = 'U';  // test names take letters and digits only
    return out;
}

void PrintTo(const FieldRow& r, std::ostream* os) { *os << r.name; }

}  // namespace

class KindFieldsTest : public SeaTest, public ::testing::WithParamInterface<FieldRow> {};

TEST_P(KindFieldsTest, TheClassIsRegisteredUnderItsNameWithItsOwnFields) {
    const FieldRow& row = GetParam();
    const ClassInfo* info = game.classes().find(row.name);
    ASSERT_NE(info, nullptr) << row.name;
    EXPECT_EQ(fieldList(*info), row.fields);
}

TEST_P(KindFieldsTest, TheRegisteredFieldsReadAndWriteTheClassesOwnValues) {
    // Fields sit in bases of a kind's class: set through the tools, each is read back alone.
    const FieldRow& row = GetParam();
    const ClassInfo* info = game.classes().find(row.name);
    ASSERT_NE(info, nullptr);
    chooseFish(1);
    load(row.stage);
    // An object carrying the class: its template, or one made here for the deep's spare mover.
    void* c = nullptr;
    for (ObjectRef o : e().objects())
        if ((c = o.getComponent(info->type))) break;
    if (!c) {
        ObjectRef o = e().createObject("holder");
        o.setActive(false);
        sea::forEachMoverClass([&]<class M>() {
            if (M::mover.name == row.name) e().add<M>(o);
        });
        c = o.getComponent(info->type);
    }
    ASSERT_NE(c, nullptr) << row.name;
    int i = 0;
    for (const FieldInfo& f : info->fields) {
        ++i;
        FieldValue v = f.get(c);
        if (std::holds_alternative<float>(v)) f.set(c, 100.5f + float(i));
        if (std::holds_alternative<int>(v)) f.set(c, 1000 + i);
        if (std::holds_alternative<bool>(v)) f.set(c, true);
    }
    i = 0;
    for (const FieldInfo& f : info->fields) {
        ++i;
        FieldValue v = f.get(c);
        if (std::holds_alternative<float>(v)) {
            EXPECT_EQ(std::get<float>(v), 100.5f + float(i)) << f.name;
        } else if (std::holds_alternative<int>(v)) {
            EXPECT_EQ(std::get<int>(v), 1000 + i) << f.name;
        } else {
            EXPECT_TRUE(std::get<bool>(v)) << f.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryClass, KindFieldsTest, ::testing::ValuesIn(kFieldRows),
                         [](const ::testing::TestParamInfo<FieldRow>& p) { return caseName(p.param.name); });

class KindTemplateTest : public SeaTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(KindTemplateTest, EachStageItSwimsInHasItsTemplateDrawnAndBoxedByItsRow) {
    const sea::Kind& k = sea::kKinds[GetParam()];
    const ClassInfo* info = game.classes().find(k.name);
    ASSERT_NE(info, nullptr);
    chooseFish(1);
    int stages = 0;
    for (int stage = 1; stage <= 3; ++stage) {
        if (!sea::swimsIn(k, stage)) continue;
        ++stages;
        load(stage);
        ObjectRef t = named(std::string(k.name));
        EXPECT_NE(t.getComponent(info->type), nullptr) << "stage " << stage;
        EXPECT_EQ(sealife_names::kCreatureOfSize[std::size_t(stage - 1)][std::size_t(k.size - 1)], k.name);
        const Sprite* s = t.get<Sprite>();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->size.x, k.look.x);
        EXPECT_EQ(s->size.y, k.look.y);
        const BoxCollider* c = t.get<BoxCollider>();
        ASSERT_NE(c, nullptr);
        EXPECT_FLOAT_EQ(c->size.x, k.look.x * k.body.w);
        EXPECT_FLOAT_EQ(c->size.y, k.look.y * k.body.h);
        EXPECT_FLOAT_EQ(c->offset.x, k.look.x * k.body.x);
        EXPECT_FLOAT_EQ(c->offset.y, k.look.y * k.body.y);
        // Its box is its own: smaller than the picture it lies on.
        EXPECT_LT(c->size.x * c->size.y, s->size.x * s->size.y);
    }
    EXPECT_EQ(stages, k.alsoIn ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, KindTemplateTest, ::testing::Range<std::size_t>(0, sea::kKinds.size()),
                         [](const ::testing::TestParamInfo<std::size_t>& p) {
                             return caseName(sea::kKinds[p.param].name.data());
                         });

}  // namespace fb::test
