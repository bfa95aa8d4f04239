// The --autoplay run: a whole map game played by the computer for every camp, reported turn by turn.
#pragma once

#include <string>

class KWTCGameData;

// The report line of a turn: its number, date, time of day and weather, and each camp's money, fuel, troops,
// the troops it made (when the counts of the eight camps are given), buildings and the enemy troops it sees.
std::string AutoplayTurnLine(const KWTCGameData& game, const int* made = nullptr);

// Loads the map (a Shift-JIS path) as a new single-map game with the random table drawn from the
// seed, makes every camp computer-played, shortens the game to turns when that is above 0, plays it
// through a headless host on the calling thread and prints one line per turn and the result.
// Answers the process status: 0 when the game was played to its end, 1 when the map cannot load, 128 and the
// signal's number when a stop signal ended it (the game is stopped as a cancelled one, and a line says so).
int RunAutoplay(KWTCGameData& game, const std::string& mapPath, int turns, unsigned seed);

// Starts campaign campaignId (camplist.dat) as a new campaign with the random table drawn from the
// seed and plays it with every camp computer-played, each map shortened to turns when that is above
// 0, through a headless host. It stops once the campaign has moved on stages times to another map,
// or has ended; a question to replay the campaign is answered no. Prints the stages, one line per
// turn and each map's result. Answers 0 when it played, 1 when the campaign cannot start, and as RunAutoplay
// when a stop signal ended it.
int RunCampaignAutoplay(KWTCGameData& game, int campaignId, int turns, unsigned seed, int stages);
