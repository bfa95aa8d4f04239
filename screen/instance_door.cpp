// The running copy's door: a unix socket in the writable data folder, served by a thread of its own.
#include "screen/instance_door.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr char kComeForward = 'R';

// The socket's place, reached through an open handle of its folder, so that a folder of any length
// fits in the socket address; the handle stays open while the address is used.
struct SocketAddress {
  int folder = -1;
  sockaddr_un address{};
  bool Set(const std::string& hostFolder, const char* name) {
    folder = open(hostFolder.empty() ? "." : hostFolder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return false;
    const std::string path = "/proc/self/fd/" + std::to_string(folder) + "/" + name + ".sock";
    if (path.size() >= sizeof address.sun_path) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
  }
  ~SocketAddress() {
    if (folder >= 0) close(folder);
  }
  const sockaddr* Get() const { return reinterpret_cast<const sockaddr*>(&address); }
};

}  // namespace

bool NRXCInstanceDoor::Open(const std::string& folder, const char* name, std::function<void()> raise) {
  Close();
  SocketAddress place;
  if (!place.Set(folder, name)) return false;
  std::string path = folder;
  if (!path.empty() && path.back() != '/') path += '/';
  path += std::string(name) + ".sock";
  int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (listener < 0) return false;
  unlink(place.address.sun_path);
  if (bind(listener, place.Get(), sizeof place.address) != 0 || listen(listener, 4) != 0 ||
      pipe2(wake_, O_CLOEXEC) != 0) {
    close(listener);
    unlink(place.address.sun_path);
    wake_[0] = wake_[1] = -1;
    return false;
  }
  chmod(place.address.sun_path, 0600);  // only the player's own later copies knock
  listener_ = listener;
  socketPath_ = path;
  raise_ = std::move(raise);
  server_ = std::thread([this] { Serve(); });
  return true;
}

void NRXCInstanceDoor::Close() {
  if (listener_ < 0) return;
  const char stop = 0;
  while (write(wake_[1], &stop, 1) < 0 && errno == EINTR) {
  }
  server_.join();
  close(listener_);
  close(wake_[0]);
  close(wake_[1]);
  listener_ = wake_[0] = wake_[1] = -1;
  unlink(socketPath_.c_str());
  socketPath_.clear();
}

void NRXCInstanceDoor::Serve() {
  for (;;) {
    pollfd waits[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    if (poll(waits, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (waits[1].revents != 0) return;
    int visitor = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (visitor < 0) continue;
    // A knock is one byte; a visitor that sends nothing within a second is let go.
    pollfd knock = {visitor, POLLIN, 0};
    char request = 0;
    if (poll(&knock, 1, 1000) == 1 && read(visitor, &request, 1) == 1 && request == kComeForward) {
      const char answer = kComeForward;
      if (raise_) raise_();
      // A visitor gone meanwhile must not end the game with a broken-pipe signal.
      while (send(visitor, &answer, 1, MSG_NOSIGNAL) < 0 && errno == EINTR) {
      }
    }
    close(visitor);
  }
}

bool NRXCInstanceDoor::Knock(const std::string& folder, const char* name) {
  SocketAddress place;
  if (!place.Set(folder, name)) return false;
  int door = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (door < 0) return false;
  bool answered = false;
  const char request = kComeForward;
  if (connect(door, place.Get(), sizeof place.address) == 0 && send(door, &request, 1, MSG_NOSIGNAL) == 1) {
    // The running copy answers once it has come forward; a copy that hangs is not waited on for long.
    pollfd reply = {door, POLLIN, 0};
    char answer = 0;
    answered = poll(&reply, 1, 2000) == 1 && read(door, &answer, 1) == 1 && answer == kComeForward;
  }
  close(door);
  return answered;
}
