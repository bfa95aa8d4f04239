// MCI devices over music segments; a device played with a notification is watched by a small thread that
// posts the notification when the segment ends.
#include "platform/mci.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/message_queue.h"
#include "platform/sjis.h"
#include "platform/sound.h"

namespace platform {
namespace {

struct Device {
  std::string alias;
  std::unique_ptr<MusicSegment> segment;
  HWND notifyWindow = nullptr;
  std::uint64_t playCount = 0;  // a watcher posts only for the play it started with
};

struct Devices {
  std::mutex mutex;
  std::map<MCIDEVICEID, std::shared_ptr<Device>> open;
  MCIDEVICEID next = 1;
};

Devices& TheDevices() {
  static Devices* devices = new Devices;
  return *devices;
}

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
    window = device.notifyWindow;
    device.notifyWindow = nullptr;
  }
  if (window != nullptr) PostMessageA(window, MM_MCINOTIFY, code, static_cast<LPARAM>(id));
}

void Watch(MCIDEVICEID id, std::shared_ptr<Device> device, std::uint64_t play) {
  std::thread([id, device, play] {
    for (;;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      {
        std::lock_guard lock(TheDevices().mutex);
        if (device->playCount != play || device->notifyWindow == nullptr) return;
      }
      if (!device->segment->IsPlaying()) {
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
                             : "sequencer";
      if (type != "sequencer" && type != "waveaudio") return MCIERR_INVALID_DEVICE_NAME;
      auto device = std::make_shared<Device>();
      device->segment = MusicSegment::Load(open->lpstrElementName, nullptr);
      if (device->segment == nullptr) return MCIERR_FILE_NOT_FOUND;
      if ((flags & MCI_OPEN_ALIAS) && open->lpstrAlias != nullptr) device->alias = SjisToLowerAscii(open->lpstrAlias);
      std::lock_guard lock(TheDevices().mutex);
      open->wDeviceID = TheDevices().next++;
      TheDevices().open[open->wDeviceID] = device;
      return 0;
    }
    case MCI_PLAY: {
      std::shared_ptr<Device> device = FindDevice(id);
      if (device == nullptr) return MCIERR_INVALID_DEVICE_ID;
      Notify(id, *device, MCI_NOTIFY_SUPERSEDED);
      device->segment->Play(false);
      auto* play = reinterpret_cast<MCI_PLAY_PARMS*>(parameters);
      if (flags & MCI_WAIT) {
        while (device->segment->IsPlaying()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return 0;
      }
      if ((flags & MCI_NOTIFY) && play != nullptr) {
        std::uint64_t count;
        {
          std::lock_guard lock(TheDevices().mutex);
          device->notifyWindow = reinterpret_cast<HWND>(play->dwCallback);
          count = ++device->playCount;
        }
        Watch(id, device, count);
      }
      return 0;
    }
    case MCI_STOP:
    case MCI_CLOSE: {
      std::shared_ptr<Device> device = FindDevice(id);
      if (device == nullptr) return MCIERR_INVALID_DEVICE_ID;
      {
        std::lock_guard lock(TheDevices().mutex);
        device->playCount++;
      }
      device->segment->Stop();
      Notify(id, *device, MCI_NOTIFY_ABORTED);
      if (message == MCI_CLOSE) {
        std::lock_guard lock(TheDevices().mutex);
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
      if (status == nullptr || !(flags & MCI_STATUS_ITEM) || status->dwItem != MCI_STATUS_MODE) {
        return MCIERR_UNRECOGNIZED_COMMAND;
      }
      status->dwReturn = device->segment->IsPlaying() ? MCI_MODE_PLAY : MCI_MODE_STOP;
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
  std::snprintf(buffer, size, "%s", text);
  return TRUE;
}
