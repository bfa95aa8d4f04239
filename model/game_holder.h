// A game object owned without the rules' header: for code that makes one and reads only its tables and state.
#pragma once

#include <memory>

class KWTCGameData;
class KWTCGameState;

class KWTCGameHolder {
 public:
  // With current, the held game is the program's one game object (SetGameData) while the holder lives.
  explicit KWTCGameHolder(bool current = false);
  ~KWTCGameHolder();
  KWTCGameHolder(const KWTCGameHolder&) = delete;
  KWTCGameHolder& operator=(const KWTCGameHolder&) = delete;

  KWTCGameState& State() const { return *state_; }
  // The same object, for the calls that take the game object.
  KWTCGameData* Game() const { return game_.get(); }

 private:
  // On the heap: the game object with its grids is large.
  std::unique_ptr<KWTCGameData> game_;
  KWTCGameState* state_;
  bool current_;
};
