#pragma once

namespace Korvo {

// Sound-effect ids played by id through the sound service.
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

// The screen shapes that are recognised; None when the screen matches none of them.
enum class ScreenAspectRatio : int {
  None = 0,
  AR16By9 = 1,
  AR18By9 = 2,
  AR19Point5By9 = 3,
  AR19Point3By9 = 4,
  AR21By9 = 5,
  AR16By10 = 6,
  AR4By3 = 7,
  AR3By2 = 8,
};

// The word a floating text shows.
enum class FloatingTextType : int { Attention = 0, Hit = 1, Bomb = 2, Miss = 3, Repel = 4 };

// The two pooled particle effects.
enum class EffectType : int { Blood = 0, TentacleCollision = 1 };

}  // namespace Korvo
