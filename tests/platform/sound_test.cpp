// Sound devices: WAV files read with their chunks checked, wave buffers and music as the recording driver
// sees them, and MCI notifications.
#include "platform/sound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/mci.h"
#include "support/test_support.h"
#include "tests/platform/path_helpers.h"
#include "tests/platform/window_test_helpers.h"

namespace {

// Writes the lowest byte first, the little-endian order RIFF files use: 8000 is 0x1F40 and goes
// out as 40 1F 00 00.
void Put32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void Put16(std::string& out, std::uint16_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>(value >> 8));
}

// A mono 16-bit 8000 Hz file of n samples, with an odd-sized chunk before the data.
std::string MakeWave(std::size_t samples) {
  std::string body = "WAVE";
  body += "fmt ";
  // The fmt fields have to agree with each other: 16000 bytes per second is 8000 samples of 2
  // bytes for one channel, 2 is the size of one such frame and 16 the bits per sample.
  Put32(body, 16);
  Put16(body, 1);
  Put16(body, 1);
  Put32(body, 8000);
  Put32(body, 16000);
  Put16(body, 2);
  Put16(body, 16);
  body += "LIST";
  // The size counts the three letters but not the padding byte after them, so a reader that
  // forgets the padding looks for the data chunk one byte too early.
  Put32(body, 3);
  body += "abc";
  body += '\0';  // padding to an even size
  body += "data";
  Put32(body, static_cast<std::uint32_t>(samples * 2));
  body.append(samples * 2, '\x10');
  std::string file = "RIFF";
  // The RIFF size covers what follows the size field, which is why the body is built first and the
  // eight header bytes are put in front last.
  Put32(file, static_cast<std::uint32_t>(body.size()));
  return file + body;
}

}  // namespace

TEST(Sound, WaveFilesAreReadWithEveryChunkChecked) {
  platform::WaveData wave;
  std::string error;
  ASSERT_TRUE(platform::ParseWave(MakeWave(100), "good.wav", &wave, &error)) << error;
  EXPECT_EQ(wave.channels, 1);
  EXPECT_EQ(wave.samplesPerSecond, 8000u);
  EXPECT_EQ(wave.samples.size(), 200u);
  std::string good = MakeWave(100);
  struct Case {
    std::string bytes;
    const char* reason;
  };
  // The patched offsets follow from MakeWave's layout: 12 bytes of RIFF header and 8 of fmt header
  // put the chunk's size at 16 and its format tag at 20, where 1 means PCM.
  std::string noPcm = good;
  noPcm[20] = 2;
  std::string longChunk = good;
  // The fmt chunk now claims 127 bytes and ends at 147, still inside the 256-byte file. What
  // follows is sample data, so the next chunk header reads a size of 0x10101010, far past the end.
  longChunk[16] = '\x7F';
  // The cuts fall on chunk borders: 36 bytes end right after the fmt chunk, so data never comes,
  // while 44 bytes keep the LIST header but none of the three bytes it announces.
  for (const Case& c : std::vector<Case>{{good.substr(0, 10), "not a RIFF WAVE"},
                                         {noPcm, "not PCM"},
                                         {longChunk, "runs past the end"},
                                         {good.substr(0, 44), "runs past the end"},
                                         {good.substr(0, 36), "no data chunk"}}) {
    std::string reason;
    EXPECT_FALSE(platform::ParseWave(c.bytes, "wave\\bad.wav", &wave, &reason)) << c.reason;
    EXPECT_EQ(reason.rfind("wave\\bad.wav: ", 0), 0u) << reason;
    EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
  }
}

TEST(Sound, TheRecordingDriverSeesPlaysLoopsVolumesAndStops) {
  platform::UseSoundDriver(platform::SoundDriver::kRecording);
  // Empties the event list first, so that the comparison at the end sees this test's events alone.
  platform::TakeSoundEvents();
  platform::WaveData wave;
  ASSERT_TRUE(platform::ParseWave(MakeWave(8000 * 5), "chime00.wav", &wave, nullptr));
  auto buffer = platform::WaveBuffer::FromData(wave, "chime00.wav");
  buffer->SetVolume(-3000);
  buffer->Play(false);
  EXPECT_EQ(buffer->Status(), platform::kSoundPlaying);  // five seconds long
  // The copy gets no SetVolume of its own, yet its loop event is expected at -3000: a duplicate
  // takes over the volume of its source.
  auto copy = buffer->Duplicate();
  copy->Play(true);
  EXPECT_EQ(copy->Status(), platform::kSoundPlaying | platform::kSoundLooping);
  buffer->Stop();
  EXPECT_EQ(buffer->Status(), 0u);
  copy->Stop();
  std::vector<platform::SoundEvent> want = {{"volume", "chime00.wav", -3000},
                                            {"play", "chime00.wav", -3000},
                                            {"loop", "chime00.wav", -3000},
                                            {"stop", "chime00.wav", 0},
                                            {"stop", "chime00.wav", 0}};
  EXPECT_EQ(platform::TakeSoundEvents(), want);
  platform::UseSoundDriver(platform::SoundDriver::kSilent);
}

TEST(Sound, MciPlaysNotifyTheirWindowWhenStopped) {
  testing_support::TempFolder folder;
  std::string midi = "MThd";
  midi.append(20, '\0');
  folder.Write("bgm/tune.MID", midi);
  std::string path = platform_testing::GamePath(folder.Path()) + "bgm\\tune.MID";
  MCI_OPEN_PARMSA open{0, 0, "sequencer", path.c_str(), "music"};
  ASSERT_EQ(mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT | MCI_OPEN_ALIAS,
                            reinterpret_cast<DWORD_PTR>(&open)),
            0u);
  // The device was opened under the alias "music", so finding it as "MUSIC" shows that aliases are
  // compared without regard to case.
  EXPECT_EQ(mciGetDeviceIDA("MUSIC"), open.wDeviceID);
  MCI_OPEN_PARMSA missing{0, 0, "sequencer", "nowhere.mid", nullptr};
  EXPECT_EQ(mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, reinterpret_cast<DWORD_PTR>(&missing)),
            MCIERR_FILE_NOT_FOUND);

  window_testing::ScopedClass windowClass;
  HWND window = windowClass.Create();
  MCI_PLAY_PARMS play{reinterpret_cast<DWORD_PTR>(window), 0, 0};
  ASSERT_EQ(mciSendCommandA(open.wDeviceID, MCI_PLAY, MCI_NOTIFY, reinterpret_cast<DWORD_PTR>(&play)), 0u);
  MCI_STATUS_PARMS status{0, 0, MCI_STATUS_MODE, 0};
  ASSERT_EQ(mciSendCommandA(open.wDeviceID, MCI_STATUS, MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&status)), 0u);
  EXPECT_EQ(status.dwReturn, MCI_MODE_PLAY);
  // Closing the device while it still plays is what ends the music here, so the window must get
  // the aborted notification and not the successful one.
  ASSERT_EQ(mciSendCommandA(open.wDeviceID, MCI_CLOSE, 0, 0), 0u);
  MSG message;
  ASSERT_TRUE(PeekMessageA(&message, window, MM_MCINOTIFY, MM_MCINOTIFY, PM_REMOVE));
  EXPECT_EQ(message.wParam, MCI_NOTIFY_ABORTED);
  EXPECT_EQ(static_cast<MCIDEVICEID>(message.lParam), open.wDeviceID);
  EXPECT_EQ(mciSendCommandA(open.wDeviceID, MCI_PLAY, 0, 0), MCIERR_INVALID_DEVICE_ID);
  DestroyWindow(window);
}
