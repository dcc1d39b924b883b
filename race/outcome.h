#pragma once
/// How a race ends or goes on after a mishap: the wreck, the win, the respawn or the loss, and
/// the pause with its resume.

#include <string>
#include <vector>

namespace race {

class GameScene;

/// Wrecks the car of a running race (explosion, fire unless shielded, shake); `GameOver` follows
/// 2000 ms later. Does nothing while the race is not running.
void crashCar(GameScene& race);

/// Revives a shielded car that has fuel (or any car in god mode) further on, or loses the race.
void GameOver(GameScene& race);

/// Wins a running race: the balance takes the race's coins, `nivel` the next level, a new level
/// is unlocked (with its leaderboard score) when it is the first win of this one, the record is
/// saved, achievements are sent, and "finish" follows 5000 ms later.
void Victoria(GameScene& race);

/// The pause button's handler: stops a running race (physics, audio, the per-frame update) and
/// shows the pause menu. Does nothing while the race is not running.
void pauseRace(GameScene& race);

/// Resumes a paused race; the pause does not count in the race time.
void resumeGame(GameScene& race);

/// Where a revived car is built: x moved on by 500 px past every obstacle within 400 px of it,
/// in three passes over the obstacles in list order.
double respawnX(double x, const std::vector<double>& obstacleXs);

}  // namespace race
