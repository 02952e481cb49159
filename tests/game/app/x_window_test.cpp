#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool OnPath(const std::string& program) { return std::system(("command -v " + program + " > /dev/null 2>&1").c_str()) == 0; }

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A window picture as xwd writes it (ZPixmap, 24 or 32 bits a pixel), read back as RGB.
struct Capture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, rows from the top

  static Capture Read(const std::string& data) {
    Capture picture;
    const auto word = [&](std::size_t index) {
      const std::size_t at = index * 4;
      if (at + 4 > data.size()) return 0u;
      return static_cast<std::uint32_t>(static_cast<unsigned char>(data[at])) << 24 |
             static_cast<std::uint32_t>(static_cast<unsigned char>(data[at + 1])) << 16 |
             static_cast<std::uint32_t>(static_cast<unsigned char>(data[at + 2])) << 8 |
             static_cast<unsigned char>(data[at + 3]);
    };
    // Header words: size, version, format, depth, width, height, ..., byte order (7),
    // bits per pixel (11), bytes per line (12), ..., colour map entries (19).
    const std::uint32_t header = word(0), bitsPerPixel = word(11), bytesPerLine = word(12), colours = word(19);
    const bool littleEndian = word(7) == 0;
    if (word(2) != 2 || (bitsPerPixel != 32 && bitsPerPixel != 24)) return picture;
    const std::size_t start = header + colours * 12;
    const std::size_t step = bitsPerPixel / 8, width = word(4), height = word(5);
    if (start + height * bytesPerLine > data.size()) return picture;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    for (std::size_t y = 0; y < height; ++y)
      for (std::size_t x = 0; x < width; ++x) {
        const auto* p = reinterpret_cast<const unsigned char*>(data.data() + start + y * bytesPerLine + x * step);
        picture.pixels.push_back(littleEndian ? (p[2] << 16 | p[1] << 8 | p[0]) : (p[step - 3] << 16 | p[step - 2] << 8 | p[step - 1]));
      }
    return picture;
  }
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// The game as a person meets it: a real X server (Xvfb), the program's own window, clicks sent
// through the server and pictures taken of the window by the server. Skipped when Xvfb,
// xdotool or xwd is missing or the server does not start.
class XWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool", "xwd"})
      if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh installs it)";
    folder_ = fs::temp_directory_path() / ("webswing-x-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    server_ = Start("Xvfb -displayfd 3 -screen 0 800x1100x24 -nolisten tcp 3> '" + (folder_ / "display").string() + "'");
    for (int i = 0; i < 100 && ReadFile(folder_ / "display").find('\n') == std::string::npos; ++i) Wait(0.05);
    const std::string number = ReadFile(folder_ / "display");
    if (number.find('\n') == std::string::npos) GTEST_SKIP() << "Xvfb does not start here";
    display_ = ":" + number.substr(0, number.find('\n'));
  }
  void TearDown() override {
    if (game_ > 0) Stop(game_);
    if (server_ > 0) Stop(server_);
    if (!folder_.empty()) fs::remove_all(folder_);
  }

  // Starts a shell command in its own process group; its pid.
  static pid_t Start(const std::string& command) {
    const pid_t pid = fork();
    if (pid == 0) {
      setpgid(0, 0);
      execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    return pid;
  }
  static void Stop(pid_t pid) {
    kill(-pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 40 && waitpid(pid, &status, WNOHANG) == 0; ++i) Wait(0.05);
    kill(-pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  static void Wait(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }
  // A command run against the test's X server; its standard output.
  std::string X(const std::string& command) const {
    const fs::path out = folder_ / "x.out";
    std::system(("DISPLAY=" + display_ + " " + command + " > '" + out.string() + "' 2>/dev/null").c_str());
    return ReadFile(out);
  }
  // Whether the game's output shows the line within `seconds` (real time: the game may run slow).
  bool WaitForLine(const std::string& line, double seconds) const {
    for (double waited = 0.0; waited < seconds; waited += 0.1) {
      if (ReadFile(folder_ / "game.out").find(line) != std::string::npos) return true;
      Wait(0.1);
    }
    return false;
  }
  // Clicks at the point every half second until the game's output shows the line.
  bool ClickUntil(const std::string& window, int x, int y, const std::string& line) const {
    for (int i = 0; i < 60; ++i) {
      Click(window, x, y);
      if (WaitForLine(line, 0.5)) return true;
    }
    return false;
  }
  Capture Picture(const std::string& window) const {
    X("xwd -silent -id " + window + " -out '" + (folder_ / "window.xwd").string() + "'");
    return Capture::Read(ReadFile(folder_ / "window.xwd"));
  }
  void Click(const std::string& window, int x, int y) const {
    X("xdotool mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) + " click 1");
  }

  fs::path folder_;
  std::string display_;
  pid_t server_ = 0;
  pid_t game_ = 0;
};

// Where the hero of level 1 stands in the 540 x 960 window, from the top left (its head is at
// about (269, 533)).
struct Box {
  int x0, y0, x1, y1;
};
constexpr Box HeroBox{230, 450, 310, 570};

// Pixels of the box that stand out from its commonest colour.
int Marks(const Capture& picture, int x0, int y0, int x1, int y1) {
  std::map<std::uint32_t, int> counts;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) ++counts[picture.At(x, y)];
  std::uint32_t common = 0;
  int most = 0;
  for (const auto& [colour, count] : counts)
    if (count > most) std::tie(common, most) = std::tie(colour, count);
  int marks = 0;
  for (const auto& [colour, count] : counts) {
    int distance = 0;
    for (const int shift : {0, 8, 16}) distance += std::abs(static_cast<int>((colour >> shift) & 0xFF) - static_cast<int>((common >> shift) & 0xFF));
    if (distance > 90) marks += count;
  }
  return marks;
}

TEST_F(XWindowTest, APointerClickOnPlayThroughTheServerOpensLevelOneWithTheHeroDrawn) {
  game_ = Start("env DISPLAY=" + display_ + " SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software '" WEBSWING_GAME_PROGRAM
                "' --data-dir '" + (folder_ / "data").string() + "' > '" + (folder_ / "game.out").string() + "' 2>&1");
  std::string window;
  for (int i = 0; i < 100 && window.empty(); ++i) {
    window = X("xdotool search --name '^Web Swing$'");
    window = window.substr(0, window.find('\n'));
    if (window.empty()) Wait(0.1);
  }
  ASSERT_FALSE(window.empty()) << "no window came up\n" << ReadFile(folder_ / "game.out");
  ASSERT_TRUE(WaitForLine("LoadingManager: ShowPanel False", 120.0)) << "the loading screen never went";
  Wait(1.5);  // the home screen fades in
  const Capture home = Picture(window);
  ASSERT_EQ(home.width, 540) << ReadFile(folder_ / "game.out");
  ASSERT_EQ(home.height, 960);

  // Play covers the whole screen; the tutorial's close button comes 1.5 s of game time after it.
  ASSERT_TRUE(ClickUntil(window, 270, 480, "Show panel: Tutorial")) << "the click did not press Play";
  ASSERT_TRUE(ClickUntil(window, 270, 780, "Save game data")) << "the tutorial did not close";
  Wait(1.5);
  const Capture level = Picture(window);
  ASSERT_EQ(level.width, 540);
  EXPECT_GT(Marks(level, HeroBox.x0, HeroBox.y0, HeroBox.x1, HeroBox.y1), 150) << "the hero is drawn where it stands";
  int changed = 0;
  for (std::size_t i = 0; i < home.pixels.size(); ++i) changed += home.pixels[i] != level.pixels[i];
  EXPECT_GT(changed, static_cast<int>(home.pixels.size()) / 20) << "the home screen has gone";
}

}  // namespace
