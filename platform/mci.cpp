// MCI devices over music segments and film players; a device played with a notification is watched by a
// small thread that posts the notification when the segment or film ends.
#include "platform/mci.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/message_queue.h"
#include "platform/movie_player.h"
#include "platform/sjis.h"
#include "platform/sound.h"

namespace platform {
namespace {

// One opened device. Exactly one of segment and movie is set by MCI_OPEN, and the methods rely on
// it: without a movie they use the segment unchecked. The fields notifyWindow and playCount are
// shared with watcher threads and are touched under the lock of Devices.
struct Device {
  std::string alias;
  std::unique_ptr<MusicSegment> segment;  // sequencer and waveaudio
  std::unique_ptr<MoviePlayer> movie;     // mpegvideo
  HWND notifyWindow = nullptr;
  std::uint64_t playCount = 0;  // a watcher posts only for the play it started with

  bool IsPlaying() const { return movie != nullptr ? movie->IsPlaying() : segment->IsPlaying(); }
  void Play() { movie != nullptr ? movie->Play() : segment->Play(false); }
  void Stop() { movie != nullptr ? movie->Stop() : segment->Stop(); }
};

// The device type a file name asks for when the open names none.
std::string TypeOfFile(const std::string& lowerName) {
  auto endsWith = [&](const char* end) {
    std::size_t length = std::strlen(end);
    return lowerName.size() >= length && lowerName.compare(lowerName.size() - length, length, end) == 0;
  };
  // Expects a name already in lower case. Anything that is neither MIDI nor MPEG by its ending
  // counts as waveaudio.
  if (endsWith(".mid")) return "sequencer";
  if (endsWith(".mpg") || endsWith(".mpeg")) return "mpegvideo";
  return "waveaudio";
}

// The table of open devices with the lock that guards it. Ids start at 1, so mciGetDeviceIDA can
// return 0 for "not found".
struct Devices {
  std::mutex mutex;
  std::map<MCIDEVICEID, std::shared_ptr<Device>> open;
  MCIDEVICEID next = 1;
};

// The table is never deleted, so detached watcher threads can still take its lock while the
// process is shutting down.
Devices& TheDevices() {
  static Devices* devices = new Devices;
  return *devices;
}

// Returns a shared pointer, so the device stays alive for the caller even if another thread closes
// it meanwhile.
std::shared_ptr<Device> FindDevice(MCIDEVICEID id) {
  std::lock_guard lock(TheDevices().mutex);
  auto found = TheDevices().open.find(id);
  return found == TheDevices().open.end() ? nullptr : found->second;
}

// Posts the pending notification of a device (if any) with the given code.
void Notify(MCIDEVICEID id, Device& device, WPARAM code) {
  HWND window;
  {
    std::lock_guard lock(TheDevices().mutex);
    // Taking the window and clearing it in one locked step means a request is answered once,
    // whoever gets here first. The mutex is not recursive, so callers must not hold it.
    window = device.notifyWindow;
    device.notifyWindow = nullptr;
  }
  if (window != nullptr) PostMessageA(window, MM_MCINOTIFY, code, static_cast<LPARAM>(id));
}

// Checks every 50 milliseconds whether the play has ended. The thread is detached and owns a share
// of the device, so closing the device does not pull it away from under the thread.
void Watch(MCIDEVICEID id, std::shared_ptr<Device> device, std::uint64_t play) {
  std::thread([id, device, play] {
    for (;;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      {
        std::lock_guard lock(TheDevices().mutex);
        // Ends the watch without posting when a stop or a newer notified play has changed the
        // count, or when the notification has already been sent.
        if (device->playCount != play || device->notifyWindow == nullptr) return;
      }
      if (!device->IsPlaying()) {
        Notify(id, *device, MCI_NOTIFY_SUCCESSFUL);
        return;
      }
    }
  }).detach();
}

}  // namespace
}  // namespace platform

using platform::Device;

MCIERROR mciSendCommandA(MCIDEVICEID id, UINT message, DWORD_PTR flags, DWORD_PTR parameters) {
  using namespace platform;
  switch (message) {
    case MCI_OPEN: {
      auto* open = reinterpret_cast<MCI_OPEN_PARMSA*>(parameters);
      if (open == nullptr || !(flags & MCI_OPEN_ELEMENT) || open->lpstrElementName == nullptr) {
        return MCIERR_UNRECOGNIZED_COMMAND;
      }
      std::string type = (flags & MCI_OPEN_TYPE) && open->lpstrDeviceType != nullptr
                             ? SjisToLowerAscii(open->lpstrDeviceType)
                             : TypeOfFile(SjisToLowerAscii(open->lpstrElementName));
      // The device is built and loaded before the lock is taken, so a slow file does not hold up
      // other devices, and a failed open uses up no id.
      if (type != "sequencer" && type != "waveaudio" && type != "mpegvideo") return MCIERR_INVALID_DEVICE_NAME;
      auto device = std::make_shared<Device>();
      if (type == "mpegvideo") {
        std::string error;
        device->movie = MoviePlayer::Open(open->lpstrElementName, &error);
        if (device->movie == nullptr) return MCIERR_FILE_NOT_FOUND;
        // Pictures go into the parent window until MCI_WINDOW names another.
        if (flags & MCI_DGV_OPEN_PARENT)
          device->movie->SetWindow(reinterpret_cast<MCI_DGV_OPEN_PARMSA*>(open)->hWndParent);
      } else {
        device->segment = MusicSegment::Load(open->lpstrElementName, nullptr);
        if (device->segment == nullptr) return MCIERR_FILE_NOT_FOUND;
      }
      // Stored in lower case, as mciGetDeviceIDA lowers the name it looks for; this makes aliases
      // ignore the case of ASCII letters.
      if ((flags & MCI_OPEN_ALIAS) && open->lpstrAlias != nullptr) device->alias = SjisToLowerAscii(open->lpstrAlias);
      std::lock_guard lock(TheDevices().mutex);
      open->wDeviceID = TheDevices().next++;
      TheDevices().open[open->wDeviceID] = device;
      return 0;
    }
    case MCI_PLAY: {
      std::shared_ptr<Device> device = FindDevice(id);
      if (device == nullptr) return MCIERR_INVALID_DEVICE_ID;
      // A request left from an earlier play is answered as superseded before the new play starts,
      // so its window is not told later that it succeeded.
      Notify(id, *device, MCI_NOTIFY_SUPERSEDED);
      device->Play();
      auto* play = reinterpret_cast<MCI_PLAY_PARMS*>(parameters);
      // Blocks the calling thread until the end, asking every 20 milliseconds, and returns without
      // posting even if MCI_NOTIFY was given too.
      if (flags & MCI_WAIT) {
        while (device->IsPlaying()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return 0;
      }
      if ((flags & MCI_NOTIFY) && play != nullptr) {
        std::uint64_t count;
        {
          std::lock_guard lock(TheDevices().mutex);
          device->notifyWindow = reinterpret_cast<HWND>(play->dwCallback);
          // The new count ties the watcher to this play and makes any older watcher leave at its
          // next check.
          count = ++device->playCount;
        }
        Watch(id, device, count);
      }
      return 0;
    }
    case MCI_STOP:
    case MCI_CLOSE: {
      if (message == MCI_CLOSE && id == MCI_ALL_DEVICE_ID) {
        std::vector<MCIDEVICEID> ids;
        {
          std::lock_guard lock(TheDevices().mutex);
          // The ids are copied first because each close removes an entry from the map and takes
          // the lock itself; closing inside this loop would deadlock.
          for (const auto& entry : TheDevices().open) ids.push_back(entry.first);
        }
        for (MCIDEVICEID each : ids) mciSendCommandA(each, MCI_CLOSE, flags, 0);
        return 0;
      }
      std::shared_ptr<Device> device = FindDevice(id);
      if (device == nullptr) return MCIERR_INVALID_DEVICE_ID;
      {
        std::lock_guard lock(TheDevices().mutex);
        // Raised before the device stops, so a watcher waking afterwards sees another count and
        // leaves instead of taking the silence for a normal end. The waiting window gets
        // MCI_NOTIFY_ABORTED below.
        device->playCount++;
      }
      device->Stop();
      Notify(id, *device, MCI_NOTIFY_ABORTED);
      if (message == MCI_CLOSE) {
        std::lock_guard lock(TheDevices().mutex);
        // Only the table entry goes here. The device itself is destroyed with its last shared
        // pointer, which a watcher may hold until it next wakes.
        TheDevices().open.erase(id);
      }
      return 0;
    }
    case MCI_SET:
      return FindDevice(id) != nullptr ? 0 : MCIERR_INVALID_DEVICE_ID;
    case MCI_STATUS: {
      std::shared_ptr<Device> device = FindDevice(id);
      auto* status = reinterpret_cast<MCI_STATUS_PARMS*>(parameters);
      if (device == nullptr) return MCIERR_INVALID_DEVICE_ID;
      // The mode is the one item answered, and it is either playing or stopped.
      if (status == nullptr || !(flags & MCI_STATUS_ITEM) || status->dwItem != MCI_STATUS_MODE) {
        return MCIERR_UNRECOGNIZED_COMMAND;
      }
      status->dwReturn = device->IsPlaying() ? MCI_MODE_PLAY : MCI_MODE_STOP;
      return 0;
    }
    case MCI_WHERE:
    case MCI_PUT:
    case MCI_WINDOW: {
      std::shared_ptr<Device> device = FindDevice(id);
      if (device == nullptr) return MCIERR_INVALID_DEVICE_ID;
      if (device->movie == nullptr || parameters == 0) return MCIERR_UNRECOGNIZED_COMMAND;
      if (message == MCI_WINDOW) {
        if (flags & MCI_DGV_WINDOW_HWND) {
          device->movie->SetWindow(reinterpret_cast<MCI_DGV_WINDOW_PARMSA*>(parameters)->hWnd);
        }
        return 0;
      }
      auto* rect = reinterpret_cast<MCI_DGV_RECT_PARMS*>(parameters);
      if (message == MCI_WHERE) {
        if (!(flags & MCI_DGV_WHERE_SOURCE)) return MCIERR_UNRECOGNIZED_COMMAND;
        // In these rectangles right and bottom carry width and height, which with an origin of 0
        // are the film's own size.
        rect->rc = RECT{0, 0, device->movie->Width(), device->movie->Height()};
        return 0;
      }
      if ((flags & MCI_DGV_PUT_DESTINATION) && (flags & MCI_DGV_RECT)) {
        const RECT& at = rect->rc;
        if (at.right <= 0 || at.bottom <= 0) return MCIERR_UNRECOGNIZED_COMMAND;
        // Turns position and size into edges: 10, 20 with size 320 by 240 becomes 10, 20, 330,
        // 260.
        device->movie->SetDestination(RECT{at.left, at.top, at.left + at.right, at.top + at.bottom});
      }
      return 0;
    }
    default:
      return MCIERR_UNRECOGNIZED_COMMAND;
  }
}

MCIDEVICEID mciGetDeviceIDA(LPCSTR name) {
  if (name == nullptr) return 0;
  std::string alias = platform::SjisToLowerAscii(name);
  std::lock_guard lock(platform::TheDevices().mutex);
  // The map is ordered by id, so if two devices share an alias the one opened first is returned.
  for (const auto& [id, device] : platform::TheDevices().open) {
    if (device->alias == alias) return id;
  }
  return 0;
}

BOOL mciGetErrorStringA(MCIERROR error, LPSTR buffer, UINT size) {
  if (buffer == nullptr || size == 0) return FALSE;
  const char* text = error == MCIERR_FILE_NOT_FOUND         ? "The file cannot be found."
                     : error == MCIERR_INVALID_DEVICE_ID    ? "Invalid device identifier."
                     : error == MCIERR_INVALID_DEVICE_NAME  ? "The device is not known."
                     : error == MCIERR_UNRECOGNIZED_COMMAND ? "The command is not known."
                                                            : "Unknown error.";
  // Cuts the text to the buffer and always ends it with a zero. A code without a text of its own
  // gets "Unknown error." and still returns TRUE.
  std::snprintf(buffer, size, "%s", text);
  return TRUE;
}
