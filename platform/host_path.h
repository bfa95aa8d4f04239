// Mapping of the game's Shift-JIS paths onto the host file system, and the program folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Turns a game path into a host path (UTF-8): each '\' that is not the trail byte of a
// double-byte character becomes '/', and each component whose exact name does not exist is
// replaced by an existing entry that differs only in ASCII case.
//
// When a user data folder is set (the program folder is not writable), a path inside the
// program folder is looked up there first; forWrite sends it there always, creating the
// folders above it.
std::string HostPath(std::string_view gamePath, bool forWrite = false);

// The host paths a game path may name for reading, the user data folder's first: with an overlay
// the user data folder's entry (when it exists) and the program folder's, otherwise one path.
// A folder listing merges them.
std::vector<std::string> HostPathCandidates(std::string_view gamePath);

// The game's form of a host path (UTF-8, any character): its Shift-JIS spelling when Shift-JIS holds
// every character of it and it has no '\' (which the game reads as its separator). Otherwise a
// stand-in with 〓 for each such character, which HostPath maps back to the host path itself, so that
// the game's names joined below it reach files there.
std::string GamePath(const std::string& hostPath);

// What the player is shown of a game path: the host path it reaches for reading (the user data
// folder's file when that is the one read), as the host writes it, with '/' between names, in
// Shift-JIS with 〓 for each character Shift-JIS lacks and ＼ for a '\' (the byte 0x5C is drawn as a
// yen sign). It is text to show, never a path to open.
std::string ShownPath(std::string_view gamePath);

// The executable's host path (UTF-8).
std::string ExecutablePath();

// The program folder as a host path ending in '/', by default the executable's folder.
std::string ProgramFolder();

// Points the program folder elsewhere (the --data option); an empty path restores the default.
void SetProgramFolder(const std::string& hostFolder);

// The user data folder overlaid on the program folder, or empty when there is none.
std::string UserDataFolder();

// Sets the overlay folder explicitly (tests); an empty path removes it.
void SetUserDataFolder(const std::string& hostFolder);

// Uses $XDG_DATA_HOME/halvoran (default ~/.local/share/halvoran) as overlay when the program
// folder is not writable; answers the folder chosen, or empty.
std::string ChooseUserDataFolder();

}  // namespace platform
