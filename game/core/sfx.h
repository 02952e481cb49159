/*
 * Gives each sound effect a fixed integer id, running from 0 to 24 without gaps, so that a sound
 * can be chosen by name or number.
 */
#pragma once

namespace Korvo {

// A sound effect, played by id.
enum class Sfx : int {
  Click = 0,
  ShootToMove = 1,
  ShootToKick = 2,
  Dead = 3,
  Kick = 4,
  WoodenBridgeBreak = 5,
  FirstBlood = 6,
  DoubleKill = 7,
  TripleKill = 8,
  QuadraKill = 9,
  PentaKill = 10,
  LegendaryKill = 11,
  Win = 12,
  Lose = 13,
  BombExplosion = 14,
  Buy = 15,
  SpiderSense = 16,
  ShieldRepel = 17,
  Button = 18,
  HulkRoar = 19,
  HulkClap = 20,
  Laugh = 21,
  RocketLaunch = 22,
  Throw = 23,
  HeroLanding = 24,
};

}  // namespace Korvo
