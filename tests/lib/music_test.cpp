// Music on the recording driver: segments by number on audio paths, MIDI names, and the MCI device.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/error.h"
#include "lib/mci_device.h"
#include "lib/music_player.h"
#include "platform/message_box.h"
#include "support/test_support.h"
#include "tests/platform/path_helpers.h"

namespace {

// These tests run the music player and the MCI device against a sound driver that records events
// instead of playing, then compare the record with the expected calls. The fixture switches the
// driver on, empties the records and writes small wave and MIDI files into a temporary folder. A
// test loads those files by number, plays and stops them, and takes the recorded events at the
// end, so the order of its calls is the order of the expected list.
void Put32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The size is in bytes, not samples: mono 16-bit sound at 8000 Hz takes 16000 bytes a second, so
// 1600 bytes last 0.1 s.
std::string MakeWave(std::size_t bytes) {
  platform::WaveData wave = platform::MakeWaveData(1, 8000, 16, std::string(bytes, '\x10'));
  return wave.file;
}

std::string MakeMidi() {
  std::string midi = "MThd";
  // MIDI lengths are big-endian while Put32 writes the low byte first, so the swapped constant
  // comes out as 00 00 00 06, the length of the header that follows.
  Put32(midi, 0x06000000);
  // The explicit length 6 keeps the zero bytes, at the first of which a plain C string would end.
  midi += std::string("\0\0\0\1\0\x60", 6);
  return midi;
}

class MusicTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::UseSoundDriver(platform::SoundDriver::kRecording);
    platform::SetMessageBoxEcho(false);
    // Both records are emptied because the tests compare them whole, and leftovers of an earlier
    // test would count.
    platform::TakeSoundEvents();
    platform::TakeShownMessageBoxes();
  }
  void TearDown() override {
    platform::UseSoundDriver(platform::SoundDriver::kSilent);
    platform::SetMessageBoxEcho(true);
  }
  std::string Write(const char* name, const std::string& bytes) {
    return platform_testing::GamePath(folder_.Write(name, bytes));
  }
  testing_support::TempFolder folder_;
};

}  // namespace

TEST_F(MusicTest, SegmentsPlayOnTheirPathsAndStop) {
  std::string title = Write("title.wav", MakeWave(16000));
  std::string anthem = Write("bgm/Anthem.MID", MakeMidi());
  std::string broken = Write("broken.mid", "not a score");
  KWTCDirectMusicPlayer player;
  EXPECT_EQ(player.Init(nullptr), S_OK);
  player.CreateAudioPath(1);
  player.CreateAudioPath(2);
  ASSERT_TRUE(player.LoadSegment(10, title.c_str()));
  ASSERT_TRUE(player.LoadSegment(11, anthem.c_str()));
  EXPECT_FALSE(player.LoadSegment(12, (title + "x").c_str()));  // missing: silently
  EXPECT_TRUE(platform::TakeShownMessageBoxes().empty());
  // This file exists but holds no MIDI data, so unlike the missing one it is reported in a message
  // box.
  EXPECT_FALSE(player.LoadSegment(12, broken.c_str()));
  std::vector<platform::ShownMessageBox> boxes = platform::TakeShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, folder_.Path() + "broken.mid");  // as the host writes it
  EXPECT_EQ(boxes[0].text, "DirectMusicのDownloadに失敗しました。\n80004005");

  // Setting the volume records no event of its own; the -1500 shows up just before the segment
  // played on path 2.
  player.SetVolume(2, -1500);
  player.PlayLooped(1, 10);
  player.PlayOnce(2, 11);  // two segments at once
  EXPECT_TRUE(player.IsPlaying(10));
  EXPECT_TRUE(player.IsPlaying(11));
  player.PlayOnce(3, 10);  // unknown path
  player.PlayOnce(1, 13);  // unknown segment
  player.Stop(13);
  player.Stop(10);
  EXPECT_FALSE(player.IsPlaying(10));
  // Unloading a segment that still plays stops it first, which gives the last event of the list
  // below.
  player.Unload(11);
  EXPECT_EQ(player.FindSegment(11), -1);
  EXPECT_FALSE(player.IsPlaying(11));
  std::vector<platform::SoundEvent> want = {{"music-volume", title, 0},      {"music-loop", title, 0},
                                            {"music-volume", anthem, -1500}, {"music-play", anthem, 0},
                                            {"music-stop", title, 0},        {"music-stop", anthem, 0}};
  EXPECT_EQ(platform::TakeSoundEvents(), want);
}

TEST(MusicNames, MidiNamesEndInDotMidInAnyCase) {
  struct Case {
    const char* name;
    bool midi;
  };
  for (const Case& c : std::vector<Case>{{"a.mid", true},
                                         {"bgm\\Tune.MID", true},
                                         {"x.Mid", true},
                                         {".mid", false},
                                         {"a.midi", false},
                                         {"a.wav", false},
                                         {"amid", false}}) {
    EXPECT_EQ(KWTCDirectMusicPlayer::IsMidiFileName(c.name), c.midi) << c.name;
  }
}

TEST_F(MusicTest, TheMciDevicePlaysASongToItsEndAndRefusesAMissingFile) {
  std::string song = Write("song.wav", MakeWave(1600));  // 0.1 s
  tqCMCIDevice device;
  device.Open("waveaudio", song.c_str());
  EXPECT_NE(device.GetId(), 0u);
  EXPECT_EQ(device.Set(MCI_FORMAT_MILLISECONDS, nullptr), 0u);
  EXPECT_EQ(device.Play(nullptr), 0u);  // returns when it has played
  EXPECT_EQ(device.GetStatus(MCI_STATUS_MODE), MCI_MODE_STOP);
  EXPECT_EQ(device.GetStatus(0x7777), 0u);
  EXPECT_EQ(device.Command(MCI_STOP, nullptr), 0u);
  EXPECT_EQ(device.Close(), 0u);
  std::vector<std::string> actions;
  // Only the action names are compared; one stop is expected in all, although the song ends, is
  // sent MCI_STOP and is closed.
  for (const auto& event : platform::TakeSoundEvents()) actions.push_back(event.action);
  EXPECT_EQ(actions, (std::vector<std::string>{"music-play", "music-stop"}));

  tqCMCIDevice missing;
  try {
    missing.Open("sequencer", "nowhere.mid");
    ADD_FAILURE();
  } catch (tqCMCIError* error) {
    EXPECT_EQ(error->GetCode(), 0);
    EXPECT_EQ(error->GetCaption(), "nowhere.mid");
    delete error;
  }
  EXPECT_EQ(missing.GetId(), 0u);
}
