// The game object made, owned and (when it is the current one) given up again by its holder.
#include "model/game_holder.h"

#include "model/game_data.h"

KWTCGameHolder::KWTCGameHolder(bool current)
    : game_(std::make_unique<KWTCGameData>()), state_(game_.get()), current_(current) {
  if (current_) SetGameData(game_.get());
}

KWTCGameHolder::~KWTCGameHolder() {
  if (current_ && GetGameData() == game_.get()) SetGameData(nullptr);
}
