#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/data/asset_database.h"
#include "engine/data/resources.h"
#include "engine/window/mixer_audio_backend.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

// The mixer on SDL's file-writing audio driver: what a player would hear lands in a file of
// 16-bit stereo samples, written at the pace of a real sound card.
class MixerDiskTest : public Testing::EngineTest {
 protected:
  MixerDiskTest() { Engine::AssetDatabase::Current().SetRoot(WEBSWING_SOURCE_DIR "/assets"); }
  ~MixerDiskTest() override {
    for (const fs::path& file : files_) fs::remove(file);
  }

  // The left channel of what the mixer wrote while it played the clip (or nothing when the
  // driver cannot open: the test is then skipped).
  std::vector<int> Hear(const std::string& clipPath) {
    const fs::path file = fs::temp_directory_path() / ("webswing-sound-" + std::to_string(::getpid()) + "-" + std::to_string(files_.size()));
    files_.push_back(file);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    const Engine::AudioClip* clip = Engine::Resources::Load<Engine::AudioClip>(clipPath);
    if (!clip) return {};
    {
      const std::unique_ptr<Engine::AudioBackend> backend = Engine::MixerAudioBackend::Open();
      if (!dynamic_cast<Engine::MixerAudioBackend*>(backend.get())) return {};
      backend->Start(1, "hero", *clip, 1.0f, false);
      std::this_thread::sleep_for(std::chrono::milliseconds(600));
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<int> left;
    Sint16 frame[2];
    while (in.read(reinterpret_cast<char*>(frame), sizeof frame)) left.push_back(frame[0]);
    return left;
  }

  static int Peak(const std::vector<int>& samples) {
    int peak = 0;
    for (const int s : samples) peak = std::max(peak, std::abs(s));
    return peak;
  }
  // The samples from the first one that is not silent.
  static std::vector<int> FromOnset(const std::vector<int>& samples) {
    const auto onset = std::find_if(samples.begin(), samples.end(), [](int s) { return std::abs(s) > 200; });
    return {onset, samples.end()};
  }

 private:
  std::vector<fs::path> files_;
};

TEST_F(MixerDiskTest, AShotIsHeardAndSoundsUnlikeACoin) {
  const std::vector<int> shot = Hear("Sounds/Sfx/ShootToMove");
  if (shot.empty()) GTEST_SKIP() << "SDL's disk audio driver does not open here";
  const std::vector<int> coin = Hear("Sounds/Sfx/Buy");
  ASSERT_FALSE(coin.empty());
  EXPECT_GT(Peak(shot), 2000) << "the shot is heard";
  EXPECT_GT(Peak(coin), 2000) << "the coin is heard";
  const std::vector<int> a = FromOnset(shot), b = FromOnset(coin);
  const std::size_t length = std::min<std::size_t>({a.size(), b.size(), 4410});  // the first 0.1 s
  ASSERT_GT(length, 1000u);
  long difference = 0, loudness = 0;
  for (std::size_t i = 0; i < length; ++i) {
    difference += std::abs(a[i] - b[i]);
    loudness += std::abs(a[i]) + std::abs(b[i]);
  }
  EXPECT_GT(difference, loudness / 3) << "the two sounds are not the same wave";
}

}  // namespace
