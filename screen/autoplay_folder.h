// The folder of an autoplay run's own files, laid over the program folder while the run lasts.
#pragma once

#include <string>

// A new temporary folder made the user data folder: everything the game writes during an autoplay
// (the settings file, turn and game-end autosaves, the cleared-maps record) lands there instead of
// beside the player's own files, and files looked up are found there first. The folder and what
// was written into it go when the object does, and the user data folder before it comes back.
class KWTCAutoplayFolder {
 public:
  KWTCAutoplayFolder();
  ~KWTCAutoplayFolder();
  KWTCAutoplayFolder(const KWTCAutoplayFolder&) = delete;
  KWTCAutoplayFolder& operator=(const KWTCAutoplayFolder&) = delete;

  // False when no temporary folder could be made (nothing was changed then).
  bool IsReady() const { return !folder_.empty(); }

 private:
  std::string folder_;
  std::string previous_;  // the user data folder before, empty when there was none
};
