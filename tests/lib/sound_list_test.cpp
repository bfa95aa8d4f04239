// Sound effects on the recording driver: the play modes, the wave-player and silent modes, and wave
// files whose chunks are damaged.
#include "lib/sound_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/error.h"
#include "platform/backend/headless/headless_display.h"
#include "platform/message_box.h"
#include "support/test_support.h"

namespace {

void Put32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void Put16(std::string& out, std::uint16_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>(value >> 8));
}

// Mono 16-bit 8000 Hz: 16000 bytes a second.
std::string MakeWave(std::size_t samples, const std::string& between = "") {
  std::string body = "WAVEfmt ";
  Put32(body, 16);
  Put16(body, 1);
  Put16(body, 1);
  Put32(body, 8000);
  Put32(body, 16000);
  Put16(body, 2);
  Put16(body, 16);
  body += between;
  body += "data";
  Put32(body, static_cast<std::uint32_t>(samples * 2));
  body.append(samples * 2, '\x20');
  std::string file = "RIFF";
  Put32(file, static_cast<std::uint32_t>(body.size()));
  return file + body;
}

// Every test starts on the recording driver with no fault and an empty record.
class SoundListTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::UseSoundDriver(platform::SoundDriver::kRecording);
    platform::InjectSoundFault(platform::SoundFault::kNone);
    platform::SetMessageBoxEcho(false);
    platform::TakeSoundEvents();
    platform::TakeShownMessageBoxes();
  }
  void TearDown() override {
    platform::InjectSoundFault(platform::SoundFault::kNone);
    platform::UseSoundDriver(platform::SoundDriver::kSilent);
    platform::SetMessageBoxEcho(true);
  }
  std::string Write(const char* name, const std::string& bytes) { return folder_.Write(name, bytes); }
  testing_support::TempFolder folder_;
};

std::vector<std::string> Actions(const std::vector<platform::SoundEvent>& events) {
  std::vector<std::string> actions;
  for (const auto& event : events) actions.push_back(event.action);
  return actions;
}

}  // namespace

TEST_F(SoundListTest, PlayModesStopGoOnRewindAndLoopWithoutABreak) {
  std::string chime = Write("chime00.wav", MakeWave(8000 * 5));
  std::string button = Write("button.wav", MakeWave(800));
  tqCSoundList sounds(nullptr);
  ASSERT_FALSE(sounds.IsDisabled());
  ASSERT_FALSE(sounds.UsesWavePlayer());
  sounds.Add(chime.c_str(), 7);
  sounds.Add(button.c_str(), 7);  // the first buffer of an id wins
  EXPECT_EQ(sounds.Find(7), 0);

  sounds.Play(7, 3);
  EXPECT_TRUE(sounds.IsPlaying(7));
  platform::headless::AdvanceClock(120);  // the sound plays on the test clock
  sounds.Play(7, 1);                      // stops and goes on from where it stood
  platform::headless::AdvanceClock(60);
  sounds.Play(7, 2);  // the same play turns into a loop
  sounds.Play(7, 3);  // back to the start
  sounds.Play(7, 0);
  EXPECT_FALSE(sounds.IsPlaying(7));

  std::vector<platform::SoundEvent> events = platform::TakeSoundEvents();
  ASSERT_EQ(Actions(events), (std::vector<std::string>{"play", "stop", "play", "loop", "stop", "play", "stop"}));
  for (const auto& event : events) EXPECT_EQ(event.name, chime);
  EXPECT_EQ(events[0].position, 0u);
  EXPECT_GE(events[2].position, 1600u);  // 0.1 s in
  EXPECT_GT(events[3].position, events[2].position);
  EXPECT_EQ(events[5].position, 0u);

  sounds.SetVolume(static_cast<DWORD>(-1), -4000);
  sounds.Play(99, 1);  // unknown: nothing
  sounds.Remove(7);
  sounds.Remove(7);
  EXPECT_EQ(sounds.Find(7), -1);
  EXPECT_EQ(Actions(platform::TakeSoundEvents()), (std::vector<std::string>{"volume", "volume"}));
}

TEST_F(SoundListTest, DamagedWaveFilesAreRefusedOrPlayOnlyWhatTheFileHolds) {
  std::string good = MakeWave(100);
  std::string fmtLater = good;
  fmtLater.replace(12, 4, "LIST");
  std::string longFormat = good;
  longFormat[19] = '\x7F';
  struct Refused {
    std::string bytes;
    const char* reason;
  };
  for (const Refused& c : std::vector<Refused>{{good.substr(0, 19), "not a RIFF WAVE"},
                                               {"RIFX" + good.substr(4), "not a RIFF WAVE"},
                                               {fmtLater, "first chunk"},
                                               {longFormat, "format chunk"},
                                               {good.substr(0, 30), "format chunk"}}) {
    std::string path = Write("bad.wav", c.bytes);
    try {
      tqCWave wave(path.c_str());
      ADD_FAILURE() << c.reason;
    } catch (tqCDataFileError* error) {
      EXPECT_EQ(error->GetCaption(), path);
      EXPECT_NE(error->GetMessage().find(c.reason), std::string::npos) << error->GetMessage();
      delete error;
    }
  }
  // A data chunk claiming more than the file holds is cut at the end; a broken chunk before it, or none
  // at all, leaves no samples.
  std::string cut = good.substr(0, good.size() - 50);
  std::string brokenChunk = MakeWave(100, std::string("LIST\xFF\xFF\xFF\x7F", 8));
  struct Played {
    std::string bytes;
    DWORD dataSize;
  };
  for (const Played& c : std::vector<Played>{{good, 200}, {cut, 150}, {brokenChunk, 0}, {good.substr(0, 36), 0}}) {
    tqCWave wave(Write("odd.wav", c.bytes).c_str());
    EXPECT_EQ(wave.GetDataSize(), c.dataSize);
    EXPECT_EQ(wave.GetData() == nullptr, c.dataSize == 0);
    EXPECT_EQ(wave.GetFormat()->nSamplesPerSec, 8000u);
  }
  try {
    tqCWave missing((folder_.Path() + "none.wav").c_str());
    ADD_FAILURE();
  } catch (tqCFileError* error) {
    delete error;
  }
}

// The sound library is looked for once per run, so this test comes after every test that plays through it.
TEST_F(SoundListTest, AnUnusableDeviceSilencesTheListAndAMissingLibraryLeavesTheWavePlayerForGood) {
  std::string chime = Write("chime00.wav", MakeWave(800));
  platform::InjectSoundFault(platform::SoundFault::kNoDevice);
  tqCSoundList sounds(nullptr);
  std::vector<platform::ShownMessageBox> boxes = platform::TakeShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("DirectSound"), std::string::npos);
  EXPECT_TRUE(sounds.IsDisabled());
  sounds.Add(chime.c_str(), 1);
  sounds.Play(1, 1);
  EXPECT_EQ(sounds.Find(1), -1);
  EXPECT_FALSE(sounds.IsPlaying(1));
  EXPECT_TRUE(platform::TakeSoundEvents().empty());

  // Without the library the wave player serves.
  chime = Write("chime00.wav", MakeWave(8000 * 5));
  std::string alert = Write("alert00.wav", MakeWave(8000));
  platform::InjectSoundFault(platform::SoundFault::kNoLibrary);
  tqCSoundList player(nullptr);
  ASSERT_EQ(platform::TakeShownMessageBoxes().size(), 1u);
  ASSERT_TRUE(player.UsesWavePlayer());
  platform::InjectSoundFault(platform::SoundFault::kNone);
  EXPECT_TRUE(tqCSoundList(nullptr).UsesWavePlayer());  // not looked for again
  platform::TakeShownMessageBoxes();
  player.Add(chime.c_str(), 1);
  player.Add(alert.c_str(), 2);
  player.Play(1, 2);
  EXPECT_FALSE(player.IsPlaying(1));  // the wave player cannot tell
  player.Play(3, 1);                  // unknown: nothing
  player.Remove(2);
  player.Play(1, 1);
  player.SetVolume(1, -1000);  // nothing in this mode
  std::vector<platform::SoundEvent> events = platform::TakeSoundEvents();
  ASSERT_EQ(Actions(events), (std::vector<std::string>{"loop", "stop", "play"}));
  EXPECT_EQ(events[0].name, chime);
  EXPECT_EQ(player.Find(2), -1);
}
