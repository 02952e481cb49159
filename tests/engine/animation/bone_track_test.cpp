/*
 * Checks that the shortcut for tracks whose keys don't change is invisible in the results. Each
 * case samples two copies of the same keys, one after FindStill has examined them and one without
 * it, and compares the samples bit by bit. The case also states whether FindStill should mark the
 * track as still, so a shortcut taken too often or too rarely fails as well.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cctype>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"

namespace {

using Engine::BoneKey;
using Engine::BoneTrack;
using Engine::Quaternion;
using Engine::Vector3;

// Comparing bits tells -0 from 0, which compare equal as floats, and lets identical NaNs match,
// which never compare equal. The key's time is left out and compared separately.
std::array<std::uint32_t, 11> Bits(const BoneKey& k) {
  return std::bit_cast<std::array<std::uint32_t, 11>>(std::array<float, 11>{
      k.rotation.x, k.rotation.y, k.rotation.z, k.rotation.w, k.offset.x, k.offset.y, k.offset.z, k.scale.x, k.scale.y,
      k.scale.z, k.alpha});
}

// A track whose keys all hold one pose samples, bit for bit, what blending its keys gives, at
// every moment (before, on, between and after the keys); keys that differ, or that a blend
// would not pass through unchanged, are blended as ever.
struct StillCase {
  const char* what;
  std::vector<BoneKey> keys;
  bool still;
};

class BoneTrackStillTest : public ::testing::TestWithParam<StillCase> {};

TEST_P(BoneTrackStillTest, SamplesWhatBlendingTheKeysGives) {
  BoneTrack track{"Arm", GetParam().keys};
  track.FindStill();
  EXPECT_EQ(track.still, GetParam().still);
  // FindStill isn't called on this copy, which makes it the reference.
  BoneTrack blended{"Arm", GetParam().keys};
  // The moments run from before the first key to after the last, so holding at both ends is
  // covered along with blending.
  for (const float time : {-1.0f, 0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 0.999f, 1.0f, 2.0f}) {
    const BoneKey a = track.Sample(time), b = blended.Sample(time);
    EXPECT_EQ(Bits(a), Bits(b)) << "at " << time;
    EXPECT_EQ(a.time, b.time) << "at " << time;
  }
}

BoneKey Key(float time, Quaternion rotation, Vector3 offset = {}, Vector3 scale = Vector3::one(), float alpha = 1.0f) {
  return {time, rotation, offset, scale, alpha};
}

const Quaternion kTurn = Quaternion::Euler(10, 20, 30);
// A shortcut that lost the sign of these zeros would go unnoticed in a float comparison, but not
// in Bits.
const Quaternion kNegativeZeros{-0.0f, -0.0f, -0.0f, 1.0f};

// The short turn and the infinite offset have equal keys and still must not count as still: {0.1,
// 0, 0, 0.1} has a length of about 0.14, which normalizing would change, and infinity minus
// infinity is NaN.
INSTANTIATE_TEST_SUITE_P(
    Tracks, BoneTrackStillTest,
    ::testing::Values(
        StillCase{"one key", {Key(0.25f, kTurn, {1, 2, 3})}, true},
        StillCase{"equal keys", {Key(0.0f, kTurn, {1, 2, 3}, {2, 2, 2}, 0.5f), Key(0.5f, kTurn, {1, 2, 3}, {2, 2, 2}, 0.5f), Key(1.0f, kTurn, {1, 2, 3}, {2, 2, 2}, 0.5f)}, true},
        StillCase{"equal keys with zeros of negative sign",
                  {Key(0.2f, kNegativeZeros, {-0.0f, 0, -0.0f}), Key(0.8f, kNegativeZeros, {-0.0f, 0, -0.0f})}, true},
        StillCase{"a turn of far from unit length", {Key(0.0f, Quaternion{0.1f, 0, 0, 0.1f}), Key(1.0f, Quaternion{0.1f, 0, 0, 0.1f})}, false},
        StillCase{"an infinite offset",
                  {Key(0.0f, kTurn, {std::numeric_limits<float>::infinity(), 0, 0}), Key(1.0f, kTurn, {std::numeric_limits<float>::infinity(), 0, 0})},
                  false},
        StillCase{"keys that move", {Key(0.0f, kTurn), Key(1.0f, kTurn, {0, 1, 0})}, false},
        StillCase{"keys that fade", {Key(0.0f, kTurn), Key(1.0f, kTurn, {}, Vector3::one(), 0.0f)}, false}),
    [](const ::testing::TestParamInfo<StillCase>& info) {
      std::string name = info.param.what;
      // GoogleTest accepts only letters, digits and underscores in these names, so "one key"
      // becomes "one_key".
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

}  // namespace
