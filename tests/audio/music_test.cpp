// The music that survives scene changes, and the sound on/off setting.
#include "audio_test_util.h"
#include "fixture/case_name.h"

namespace fb::test {
namespace {

using MusicTest = SoundTest;

// What the setting shows and switches, read from the scene.
struct Shown {
    bool son, soff, music, effects;
    bool operator==(const Shown&) const = default;
};

TEST_F(MusicTest, FirstMusicRegistersAndPlaysOnThroughLaterScenesWithoutRestart) {
    load("SoundA");
    ObjectRef first = named("music");
    frames(2);
    ASSERT_TRUE(first);
    EXPECT_EQ(MusicPlayer::_instance, first);
    ASSERT_EQ(plays("music").size(), 1u);
    EXPECT_EQ(plays("music")[0].source, voiceOf(first));
    EXPECT_TRUE(plays("music")[0].loop);

    for (const char* next : {"SoundB", "SoundA", "SoundB"}) {
        e().loadScene(next);
        frames(3);
        SCOPED_TRACE(next);
        EXPECT_EQ(e().activeScene().name, next);
        // The scene's own copy has removed itself; the first music object is the only one.
        ASSERT_EQ(allNamed("music").size(), 1u);
        EXPECT_EQ(named("music"), first);
        EXPECT_EQ(MusicPlayer::_instance, first);
        EXPECT_EQ(plays("music").size(), 1u) << "the music restarted";
        EXPECT_FALSE(stoppedVoice(voiceOf(first)));
        EXPECT_TRUE(rec().playing(voiceOf(first)));
        // Sound off in this scene must reach the music that plays.
        EXPECT_EQ(prefs().mp, first);
    }
}

TEST_F(MusicTest, ASceneLoadedAtOnceDropsItsCopyBeforeItCanSound) {
    load("SoundA");
    frames(1);
    ObjectRef first = MusicPlayer::_instance;
    ASSERT_TRUE(first);
    load("SoundB");  // the copy's step has run: it waits for the end of the frame to go
    ASSERT_EQ(allNamed("music").size(), 2u);
    frames(1);
    EXPECT_EQ(allNamed("music").size(), 1u);
    EXPECT_EQ(named("music"), first);
    EXPECT_EQ(plays("music").size(), 1u);
}

TEST_F(MusicTest, SoundOffAtStartThenOn) {
    store().setInt(keys::sint, 1);
    load("SoundA");
    ObjectRef music = named("music");
    frames(2);
    EXPECT_EQ(MusicPlayer::_instance, nullptr);
    EXPECT_EQ(music.get<MusicPlayer>()->sint, 1);
    Shown off{named("son").activeSelf(), named("soff").activeSelf(), music.activeSelf(),
              named("sc").activeSelf()};
    EXPECT_EQ(off, (Shown{false, true, false, false}));
    EXPECT_TRUE(e().find("SoundController")) << "callers must still find it by name";
    EXPECT_TRUE(plays("music").empty());

    run("tap soff");  // the control shown while sound is off turns it on
    frames(1);
    EXPECT_EQ(store().getInt(keys::sint), 0);
    EXPECT_EQ(prefs().sint, 0);
    Shown on{named("son").activeSelf(), named("soff").activeSelf(), music.activeSelf(),
             named("sc").activeSelf()};
    EXPECT_EQ(on, (Shown{true, false, true, true}));
    ASSERT_EQ(plays("music").size(), 1u);
    EXPECT_EQ(plays("music")[0].source, voiceOf(music));
    EXPECT_EQ(MusicPlayer::_instance, nullptr) << "a copy made while sound was off never registers";

    // It stays an ordinary object of its scene; the next scene's copy becomes the survivor.
    e().loadScene("SoundB");
    frames(2);
    EXPECT_FALSE(music);
    ObjectRef second = named("music");
    ASSERT_TRUE(second);
    EXPECT_EQ(MusicPlayer::_instance, second);
    e().loadScene("SoundA");
    frames(2);
    EXPECT_EQ(allNamed("music").size(), 1u);
    EXPECT_EQ(named("music"), second);
    EXPECT_EQ(plays("music").size(), 2u);  // once in each of the first two scenes, never again
}

TEST_F(MusicTest, SoundOffInALaterSceneSilencesTheSurvivingMusicAndOnRestartsIt) {
    load("SoundA");
    frames(1);
    ObjectRef music = MusicPlayer::_instance;
    e().loadScene("SoundB");
    frames(2);

    run("tap son");  // the control shown while sound is on turns it off
    frames(1);
    EXPECT_EQ(store().getInt(keys::sint), 1);
    EXPECT_FALSE(music.activeSelf());
    EXPECT_TRUE(stoppedVoice(voiceOf(music)));
    EXPECT_FALSE(rec().playing(voiceOf(music)));
    EXPECT_FALSE(named("sc").activeSelf());
    EXPECT_TRUE(named("soff").activeSelf());

    run("tap soff");
    frames(1);
    EXPECT_TRUE(music.activeSelf());
    EXPECT_TRUE(rec().playing(voiceOf(music)));
    ASSERT_EQ(plays("music").size(), 2u);
    EXPECT_EQ(plays("music")[1].source, voiceOf(music));
}

// Sound switched off in one scene stays off in every later one: the music that a later
// scene builds while sound is off must not sound, and sound on again brings back exactly one
// track (the one that has played since the first scene).
TEST_F(MusicTest, SoundOffHoldsAcrossSceneChangesAndOnPlaysOneTrack) {
    load("SoundA");
    frames(1);
    ObjectRef survivor = MusicPlayer::_instance;
    ASSERT_TRUE(survivor);
    run("tap son");  // sound off
    frames(1);
    ASSERT_EQ(store().getInt(keys::sint), 1);

    auto playingMusic = [&] {
        int n = 0;
        for (ObjectRef m : allNamed("music"))
            if (m.get<AudioSource>() && rec().playing(voiceOf(m))) ++n;
        return n;
    };
    for (const char* next : {"SoundB", "SoundA", "SoundB"}) {
        SCOPED_TRACE(next);
        e().loadScene(next);
        frames(3);
        EXPECT_EQ(playingMusic(), 0) << "music plays while sound is off";
        EXPECT_TRUE(named("soff").activeSelf()) << "the toggle shows sound off";
    }

    run("tap soff");  // sound on
    frames(2);
    EXPECT_EQ(playingMusic(), 1);
    EXPECT_TRUE(rec().playing(voiceOf(survivor))) << "the music of the first scene plays on";
    e().loadScene("SoundA");
    frames(3);
    EXPECT_EQ(playingMusic(), 1);
    EXPECT_EQ(allNamed("music").size(), 1u);
}

struct TwoCase {
    const char* name;
    int before;  // the setting applied first
    Shown shown;
};

class SettingTwoTest : public SoundTest, public ::testing::WithParamInterface<TwoCase> {};

TEST_P(SettingTwoTest, ChangesNothing) {
    const TwoCase& c = GetParam();
    store().setInt(keys::sint, c.before);
    load("SoundA");
    frames(2);
    ObjectRef music = named("music");
    auto shown = [&] {
        return Shown{named("son").activeSelf(), named("soff").activeSelf(), music.activeSelf(),
                     named("sc").activeSelf()};
    };
    ASSERT_EQ(shown(), c.shown);

    store().setInt(keys::sint, 2);
    frames(3);
    EXPECT_EQ(prefs().sint, 2);
    EXPECT_EQ(shown(), c.shown);
    // The other way round as well: flip every object, and 2 leaves them flipped.
    for (const char* n : {"son", "soff", "sc"}) named(n).setActive(!named(n).activeSelf());
    music.setActive(!music.activeSelf());
    frames(2);
    EXPECT_EQ(shown(), (Shown{!c.shown.son, !c.shown.soff, !c.shown.music, !c.shown.effects}));
}

INSTANTIATE_TEST_SUITE_P(FromEachSetting, SettingTwoTest,
                         ::testing::Values(TwoCase{"on", 0, {true, false, true, true}},
                                           TwoCase{"off", 1, {false, true, false, false}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MusicTest, MusicMadeWhileTheSettingIsTwoStaysInItsScene) {
    store().setInt(keys::sint, 2);
    load("SoundA");
    ObjectRef music = named("music");
    frames(2);
    EXPECT_EQ(MusicPlayer::_instance, nullptr);
    EXPECT_FALSE(music.data()->survivesLoads);
    e().loadScene("SoundB");
    frames(1);
    EXPECT_FALSE(music);
    EXPECT_EQ(allNamed("music").size(), 1u);
}

// Tests in one process each make a new engine; a handle kept from an earlier one must not
// be taken for a surviving music player, whether it now names the new scene's own music
// object or some other object.
void registerCrowdedGame(Engine& e, ClassRegistry& classes) {
    registerSoundGame(e, classes);
    e.registerScene("Crowded", 2, [](Engine& e) {
        for (int i = 0; i < 12; ++i) e.createObject("filler");
        buildSoundScene(e);
    });
}

class MusicAcrossGames : public ::testing::TestWithParam<const char*> {};

TEST_P(MusicAcrossGames, AHandleFromAnEarlierGameIsNotASurvivor) {
    MusicPlayer::_instance = nullptr;
    {
        AudioGame first;
        ASSERT_TRUE(first.game.engine().loadSceneNow("SoundA"));
        first.game.frames(1);
        ASSERT_TRUE(MusicPlayer::_instance);
    }
    AudioGame second(registerCrowdedGame);
    Engine& e = second.game.engine();
    ASSERT_TRUE(e.loadSceneNow(GetParam()));
    ASSERT_TRUE(MusicPlayer::_instance.alive()) << "the old handle should name an object of the new game";
    second.game.frames(2);
    ObjectRef music = e.find("music");
    ASSERT_TRUE(music) << "the new game's music removed itself";
    EXPECT_EQ(MusicPlayer::_instance, music);
    EXPECT_EQ(e.find("SoundController").get<SoundPrefs>()->mp, music);
    EXPECT_EQ(AudioGame::recorder().playsOf(clipId("music")).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Scenes, MusicAcrossGames, ::testing::Values("SoundA", "Crowded"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return caseName(i.param); });

// The scenario runner reaches every exposed field and operation.
struct Described {
    const char* cls;
    std::vector<std::string> fields, ops;
};

TEST_F(MusicTest, ClassesDescribeTheirFieldsAndOperations) {
    const Described table[] = {
        {"MusicPlayer", {"sint"}, {}},
        {"SoundPrefs", {"sint"}, {"SoundOn", "SoundOff"}},
        {"TiklamaSes", {}, {"ClickBtn", "GameOverBtn", "FishEatBtn", "TadaaBtn", "GoldBtn"}},
    };
    for (const Described& d : table) {
        SCOPED_TRACE(d.cls);
        const ClassInfo* info = g.game.classes().find(d.cls);
        ASSERT_NE(info, nullptr);
        std::vector<std::string> fields, ops;
        for (const FieldInfo& f : info->fields) fields.push_back(f.name);
        for (const OperationInfo& o : info->operations) ops.push_back(o.name);
        EXPECT_EQ(fields, d.fields);
        EXPECT_EQ(ops, d.ops);
    }

    load("SoundA");
    frames(1);
    run("print field MusicPlayer.sint");
    run("call SoundPrefs.SoundOff");
    EXPECT_EQ(store().getInt(keys::sint), 1);
    frames(1);
    run("print field SoundPrefs.sint");
    EXPECT_EQ(printed, "MusicPlayer.sint = 0\nSoundPrefs.sint = 1\n");
    run("call SoundPrefs.SoundOn");
    EXPECT_EQ(store().getInt(keys::sint), 0);
}

}  // namespace
}  // namespace fb::test
