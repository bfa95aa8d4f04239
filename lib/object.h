// The base of the one object the application owns (the game object).
#pragma once

// Deleted through this destructor by the application object.
class tqCObject {
 public:
  virtual ~tqCObject() = default;
};
