// The autoplay's own folder: a temporary folder set as the user data folder, removed at the end.
#include "screen/autoplay_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/host_path.h"

KWTCAutoplayFolder::KWTCAutoplayFolder() {
  std::error_code error;
  std::string folder = (std::filesystem::temp_directory_path(error) / "halvoran-autoplay-XXXXXX").string();
  if (error || mkdtemp(folder.data()) == nullptr) return;
  previous_ = platform::UserDataFolder();
  folder_ = folder;
  platform::SetUserDataFolder(folder_);
}

KWTCAutoplayFolder::~KWTCAutoplayFolder() {
  if (folder_.empty()) return;
  platform::SetUserDataFolder(previous_);
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}
