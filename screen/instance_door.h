// The running copy's door: a socket beside the single-instance lock through which a later copy asks the
// running one to come forward.
#pragma once

#include <functional>
#include <string>
#include <thread>

// The copy that holds the lock of <folder>/<name>.lock listens on <folder>/<name>.sock; a later copy that
// finds the lock held knocks there, and the running copy answers on a thread of its own by calling the
// raise it was given. A knock carries no data the answer depends on, so whoever can reach the folder can
// do no more than bring the game forward.
class NRXCInstanceDoor {
 public:
  NRXCInstanceDoor() = default;
  NRXCInstanceDoor(const NRXCInstanceDoor&) = delete;
  NRXCInstanceDoor& operator=(const NRXCInstanceDoor&) = delete;
  ~NRXCInstanceDoor() { Close(); }

  // Opens the door (folder a host path); a socket left by a copy that ended without closing it is
  // replaced, which is safe only while this process holds the lock. False when the socket cannot be
  // made: the game runs on, and a later copy only ends.
  bool Open(const std::string& folder, const char* name, std::function<void()> raise);
  void Close();
  bool IsOpen() const { return listener_ >= 0; }

  // Asks the copy listening at <folder>/<name>.sock to come forward; false when nobody answers the knock.
  static bool Knock(const std::string& folder, const char* name);

 private:
  void Serve();

  int listener_ = -1;
  int wake_[2] = {-1, -1};  // a byte written here ends the serving thread
  std::string socketPath_;
  std::function<void()> raise_;
  std::thread server_;
};
