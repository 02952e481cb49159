/*
 * Paints placeholder ads and keeps the pointer from the game while a full-screen one is up. Draw
 * times that ad and, after the delay, records its close control in close_; TakesPointer tests
 * presses against that rectangle, so a press can only hit a control the last Draw put there. With
 * another ad service nothing is drawn and no pointer is taken.
 */
#include "engine/window/ad_overlay.h"

#include <algorithm>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/services/service_system.h"
#include "engine/services/simulated_ad_mediation.h"
#include "engine/window/draw_list.h"

namespace Engine {
namespace {

constexpr Color Backdrop{0.08f, 0.08f, 0.1f, 0.96f};
constexpr Color Box{0.85f, 0.85f, 0.8f, 1.0f};
// The banner and the medium rectangle sit over the bottom of the screens, where real ads would
// cover them; the stand-ins are see-through so the controls under them stay visible.
constexpr Color BannerBox{0.85f, 0.85f, 0.8f, 0.35f};
constexpr Color Ink{0.2f, 0.2f, 0.2f, 1.0f};
constexpr float DensityPoint = 160.0f;  // dots per inch of one density-independent point

void AddBox(DrawList& list, Rect rect, Color color) {
  list.AddQuad(rect.min(), {rect.xMax(), rect.y}, {rect.xMax(), rect.yMax()}, {rect.x, rect.yMax()}, color);
}

SimulatedAdMediation* SimulatedAds() {
  // The cast gives null when another ad service is in use; both callers check for it.
  return dynamic_cast<SimulatedAdMediation*>(&Runtime::Current().GetSystem<ServiceSystem>().ads());
}

}  // namespace

bool AdOverlay::TakesPointer(const PointerInput& input) {
  SimulatedAdMediation* ads = SimulatedAds();
  if (!ads || !ads->showingFormat()) return false;
  if (input.action == PointerAction::Press && close_ && close_->Contains(input.position)) {
    ads->CloseFullscreenAd();
    // Cleared at once, so a second press before the next Draw finds no control.
    close_.reset();
  }
  // Moves, releases and presses elsewhere are swallowed too.
  return true;
}

void AdOverlay::Draw(SDL_Renderer& renderer, TextPainter& text, int width, int height) {
  close_.reset();
  const SimulatedAdMediation* ads = SimulatedAds();
  if (!ads) return;
  // At 320 dpi a point is 2 pixels, so the medium rectangle measures 600 x 500.
  const float points = Screen::dpi() / DensityPoint;  // pixels per point
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  DrawList list(height);
  struct Label {
    Rect rect;
    std::string text;
    float size;  // pixels
  };
  // Text goes straight to the renderer while boxes wait in the list, so labels are held back until
  // the boxes are submitted.
  std::vector<Label> labels;
  float bottom = 0.0f;
  for (const AdFormat format : ads->shownBannerFormats()) {
    const bool banner = format == AdFormat::Banner;
    const float boxWidth = banner ? w : 300.0f * points, boxHeight = banner ? ads->GetAdaptiveBannerHeight() * points : 250.0f * points;
    const Rect rect((w - boxWidth) / 2.0f, bottom, boxWidth, boxHeight);
    AddBox(list, rect, BannerBox);
    // The medium rectangle's label is sized by its width, so it stays inside its box.
    labels.push_back({rect, banner ? "Ad (banner)" : "Ad (medium rectangle)",
                      std::min(boxHeight * 0.4f, boxWidth * 0.08f)});
    bottom += boxHeight;
  }
  const std::optional<AdFormat> fullscreen = ads->showingFormat();
  // The first frame with an ad starts the clock and later frames keep it; a frame without one
  // clears it for the next ad.
  if (!fullscreen) shownSince_.reset();
  else if (!shownSince_) shownSince_ = Time::unscaledTime();
  if (fullscreen) {
    AddBox(list, Rect(0, 0, w, h), Backdrop);
    labels.push_back({Rect(0, h * 0.4f, w, h * 0.2f), std::string(AdFormatName(*fullscreen)) + " ad", h * 0.08f});
    if (Time::unscaledTime() - *shownSince_ >= CloseDelay) {
      const float side = 40.0f * points;
      // Leaves half a side free to the right and above: with side 80 on a 1080 wide screen the
      // control spans x 960 to 1040.
      close_ = Rect(w - side * 1.5f, h - side * 1.5f, side, side);
      AddBox(list, *close_, Box);
      labels.push_back({*close_, "×", side * 0.4f});
    }
  }
  list.Submit(renderer);
  for (const Label& label : labels)
    text.Draw(label.text, static_cast<int>(label.size), fullscreen && label.text.ends_with(" ad") ? Box : Ink, label.rect,
              height);
}

}  // namespace Engine
