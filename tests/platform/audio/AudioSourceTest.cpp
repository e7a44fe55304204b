// Sources as the game uses them: scene data with play-on-enable music, a click restarted by play(),
// one-shots layered at a volume scale, and silence when objects switch off.
#include "platform/audio/AudioTestSupport.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeInfo.h"

namespace {

// Loads the "Audio" scene before each test, drives its sources with play calls, activation and
// whole frames of 1/60 s, and then checks what the recording output noted. Sounds are listed in
// the order they started: index 0 is the looping "hum" that "Music" starts during the load, and a
// test's own sounds follow from index 1. Refused plays and failed lookups leave no sound, so those
// are checked in the program's log.
class AudioSourceTest : public audio_test::AudioFixture {
 protected:
  // The assertion is fatal, so a failed load skips the test body, and the log is printed to show
  // the cause.
  void SetUp() override { ASSERT_TRUE(program_.scenes().load_now("Audio")) << log_text(); }
  eng::AudioSource& source(const char* path) {
    eng::SceneObject* o = world.find_path(path);
    EXPECT_NE(o, nullptr) << path;
    return *o->get_component<eng::AudioSource>();
  }
  // A failed lookup hands its reason back through err, which becomes the test's message.
  eng::AudioClipPtr clip(const char* name) {
    std::string err;
    eng::AudioClipPtr c = eng::AudioClipLibrary::find(program_, name, err);
    EXPECT_TRUE(c) << err;
    return c;
  }
};

TEST_F(AudioSourceTest, PlayOnEnableStartsAtSceneLoadAndWhenSwitchedOn) {
  // The music started with the scene; the inactive child waits; the clip-less source says why.
  ASSERT_EQ(rec().sounds().size(), 1u);
  const eng::RecordedSound& music = rec().sounds()[0];
  EXPECT_EQ(music.clip, "hum");
  EXPECT_EQ(music.object_path, "Music");
  EXPECT_TRUE(music.loop);
  EXPECT_FLOAT_EQ(music.volume, 0.8f);
  EXPECT_FALSE(music.one_shot);
  EXPECT_EQ(program_.log().count_containing("AudioSource on \"Silent\": play without a clip"), 1u);

  seconds(3);  // a looping clip outlives its length
  EXPECT_TRUE(source("Music").is_playing());
  // This counts starts, so three passes through the one-second clip still make one entry.
  EXPECT_EQ(rec().count("hum", "Music"), 1u);

  // "Later" is set to play on enable but is inactive in the scene data. Its parent is already
  // active, so this call enables it and starts the beep at once, with no frame in between.
  world.find_path("Menu/Later")->set_active(true);
  EXPECT_EQ(rec().count("beep", "Menu/Later"), 1u);
  EXPECT_EQ(rec().last()->frame, world.time().frame);
}

TEST_F(AudioSourceTest, PlayRestartsItsClipAndEndsAfterItsLength) {
  eng::AudioSource& click = source("Menu");
  EXPECT_FALSE(click.is_playing());
  click.play();
  frames(1);
  click.play();  // the second start cuts the first
  EXPECT_EQ(rec().count("beep", "Menu"), 2u);
  EXPECT_EQ(rec().playing("beep", "Menu"), 1u);
  EXPECT_EQ(click.sounds_playing(), 1u);
  // Index 0 is the music, so index 1 is the first beep, the one the second play() cut.
  EXPECT_FALSE(rec().sounds()[1].playing);
  EXPECT_TRUE(click.is_playing());

  // 29 frames are 0.483 s, just short of the half-second beep; the thirtieth reaches 0.5 s. The
  // frame run before the restart doesn't count.
  frames(29);  // 0.5 s after the second start it ends, on real time
  EXPECT_TRUE(click.is_playing());
  frames(1);
  EXPECT_FALSE(click.is_playing());
  EXPECT_NEAR(rec().last()->stopped_real_time - rec().last()->real_time, 0.5, 1e-6);
  EXPECT_EQ(eng::Audio::times_started("beep", "Menu"), 2u);
  EXPECT_EQ(eng::Audio::times_started("beep"), 2u);
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheClipWithTheirScale) {
  eng::AudioSource& music = source("Music");
  music.play_one_shot(clip("beep"), 0.7f);
  music.play_one_shot(clip("beep"));
  EXPECT_EQ(music.clip->name(), "hum");
  EXPECT_TRUE(music.is_playing());
  EXPECT_EQ(music.sounds_playing(), 3u);
  const eng::RecordedSound& shot = rec().sounds()[1];
  EXPECT_TRUE(shot.one_shot);
  // The source itself loops, but its one-shots don't; otherwise the count could not fall back to 1
  // below.
  EXPECT_FALSE(shot.loop);
  // The shot's 0.7 and the source's 0.8 are recorded apart, not as their product 0.56.
  EXPECT_FLOAT_EQ(shot.volume_scale, 0.7f);
  EXPECT_FLOAT_EQ(shot.volume, 0.8f);
  EXPECT_FLOAT_EQ(rec().sounds()[2].volume_scale, 1.0f);

  seconds(0.6);
  EXPECT_EQ(music.sounds_playing(), 1u);  // the shots ran out, the music plays on
  EXPECT_TRUE(music.is_playing());
  music.play_one_shot(nullptr);
  EXPECT_EQ(program_.log().count_containing("AudioSource on \"Music\": play_one_shot without a clip"), 1u);
}

TEST_F(AudioSourceTest, SwitchingOffStopsEverySoundOfTheSource) {
  struct Case {
    const char* what;
    void (*off)(eng::AudioSource&);
    void (*on)(eng::AudioSource&);
  } cases[] = {
      {"object off", [](eng::AudioSource& s) { s.game_object().set_active(false); },
       [](eng::AudioSource& s) { s.game_object().set_active(true); }},
      {"component off", [](eng::AudioSource& s) { s.set_enabled(false); }, [](eng::AudioSource& s) { s.set_enabled(true); }},
      {"stop()", [](eng::AudioSource& s) { s.stop(); }, [](eng::AudioSource& s) { s.play(); }},
  };
  eng::AudioSource& music = source("Music");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    music.play_one_shot(clip("beep"));
    // The music plus this row's beep. If switching back on in the row before had also revived its
    // beep, there would be three.
    ASSERT_EQ(music.sounds_playing(), 2u);
    c.off(music);
    EXPECT_FALSE(music.is_playing());
    EXPECT_EQ(music.sounds_playing(), 0u);
    EXPECT_EQ(rec().playing("", "Music"), 0u);
    c.on(music);  // play-on-enable (or play) brings the music back
    EXPECT_TRUE(music.is_playing());
  }
  // A parent switched off silences its children too; a switched-off source doesn't start.
  eng::SceneObject& later = *world.find_path("Menu/Later");
  // This starts the one beep that the count below still shows after the refused play().
  later.set_active(true);
  world.find_path("Menu")->set_active(false);
  EXPECT_EQ(rec().playing("beep", "Menu/Later"), 0u);
  later.get_component<eng::AudioSource>()->play();
  EXPECT_EQ(rec().count("beep", "Menu/Later"), 1u);
  EXPECT_EQ(program_.log().count_containing("while switched off"), 1u);
}

TEST_F(AudioSourceTest, PlaysCountsEveryStartOfTheSceneAndARefusedOneIsNone) {
  eng::AudioSource& menu = source("Menu");
  EXPECT_EQ(menu.plays(), 0);
  EXPECT_FALSE(menu.last_clip());
  menu.play();
  // A one-shot counts like a play() and becomes the last clip as well, though the source's own
  // clip stays "beep".
  menu.play_one_shot(clip("hum"));
  EXPECT_EQ(menu.plays(), 2);
  EXPECT_EQ(menu.last_clip()->name(), "hum");
  world.find_path("Menu")->set_active(false);
  menu.play();  // switched off: nothing sounds, so nothing counts
  EXPECT_EQ(menu.plays(), 2);

  // A keep-alive source counts each scene on its own.
  eng::AudioSource& music = source("Music");
  EXPECT_EQ(music.plays(), 1);  // play on enable at the load
  // Keeping the object alive keeps the music reference valid across the reload. The loaded scene
  // brings a "Music" of its own, whose start on enable is not counted here, so this source reads 0
  // until its own play().
  world.keep_alive(*world.find_path("Music"));
  ASSERT_TRUE(program_.scenes().load_now("Audio"));
  EXPECT_EQ(music.plays(), 0);
  music.play();
  EXPECT_EQ(music.plays(), 1);
}

TEST_F(AudioSourceTest, VolumesAndListenerVolumeReachWhatStarts) {
  EXPECT_FLOAT_EQ(eng::Audio::listener_volume(), 1.0f);
  eng::Audio::set_listener_volume(0.25f);
  eng::AudioSource& click = source("Menu");
  click.set_volume(0.5f);
  click.play();
  // The two volumes are recorded side by side, 0.25 and 0.5, not multiplied to 0.125.
  EXPECT_FLOAT_EQ(rec().last()->listener_volume, 0.25f);
  EXPECT_FLOAT_EQ(rec().last()->volume, 0.5f);
  click.set_volume(0.1f);  // follows while it plays
  EXPECT_FLOAT_EQ(rec().last()->volume, 0.1f);

  struct Case {
    // Both setters clamp to 0..1: 1.5 is kept as 1.0 and -0.2 as 0.0, while values inside the
    // range pass unchanged.
    float set, expected;
  } cases[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.0f, 0.0f}, {0.7f, 0.7f}};
  for (const Case& c : cases) {
    eng::Audio::set_listener_volume(c.set);
    EXPECT_FLOAT_EQ(eng::Audio::listener_volume(), c.expected) << c.set;
    click.set_volume(c.set);
    EXPECT_FLOAT_EQ(click.volume, c.expected) << c.set;
  }
}

TEST_F(AudioSourceTest, MethodsByNameForButtonsAndEvents) {
  eng::AudioSource& click = source("Menu");
  const eng::TypeInfo& t = click.type();
  ASSERT_NE(t.find_method("Play"), nullptr);
  t.find_method("Play")->call(click, eng::Arg{});
  // By name, PlayOneShot takes the clip's name as text and looks it up: "hum" starts, "hmm"
  // matches no sound, so it is logged and starts nothing.
  t.find_method("PlayOneShot")->call(click, eng::Arg{std::string("hum")});
  t.find_method("PlayOneShot")->call(click, eng::Arg{std::string("hmm")});
  EXPECT_EQ(rec().count("beep", "Menu"), 1u);
  EXPECT_EQ(rec().count("hum", "Menu"), 1u);
  EXPECT_EQ(program_.log().count_containing("AudioSource on \"Menu\": PlayOneShot: no sound \"hmm\""), 1u);
  // A clip field reads as the clip's name, and the one-shots above have not replaced it.
  EXPECT_EQ(t.find_field("clip")->to_text(click), "beep");
}

TEST_F(AudioSourceTest, UnknownClipNameFailsTheLoadNamingTheField) {
  EXPECT_FALSE(program_.scenes().load_now("BadClip"));
  const std::string log = log_text();
  EXPECT_NE(log.find("field \"clip\""), std::string::npos) << log;
  EXPECT_NE(log.find("no sound \"clik\""), std::string::npos) << log;
  // A failed load leaves the scene from SetUp active.
  EXPECT_EQ(program_.scenes().active_name(), "Audio");
}

}  // namespace
