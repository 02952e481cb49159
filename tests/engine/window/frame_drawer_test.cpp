/*
 * Draws small known scenes into an offscreen frame and checks single pixels for position, colour,
 * depth order, outlines, figures, gradients, masks and saved screenshots. The base fixture sets up
 * the camera and the screen size, tests add objects and call Draw, and then read the frame.
 * Derived fixtures add a figure on a rig or a mask with a cover. Expected pixels follow from the
 * 96 pixels to a world unit and from the canvas being drawn at half scale.
 */
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/object_functions.h"
#include "engine/core/transform.h"
#include "engine/rendering/line_renderer.h"
#include "engine/rendering/material.h"
#include "engine/rendering/mesh_filter.h"
#include "engine/rendering/mesh_renderer.h"
#include "engine/rendering/outline.h"
#include "engine/rendering/skinned_mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/stencil.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_scene.h"
#include "engine/window/frame_drawer.h"
#include "engine/window/offscreen_frame.h"
#include "support/engine_fixture.h"

namespace {

using Engine::Color;
using Engine::PrimitiveType;
using Engine::Vector3;
using Pixel = std::array<Uint8, 4>;

// Half of the canvas reference of 1080 x 1920 in both directions, so two canvas units make one
// pixel.
constexpr int Width = 540;
constexpr int Height = 960;

// The known scene: an orthographic camera 10 units tall (96 pixels a unit) looking along +z
// at the origin, which is the frame's centre (270, 480 from the top).
class FrameDrawerTest : public Testing::EngineTest {
 protected:
  FrameDrawerTest() {
    auto* camera = Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Camera>();
    camera->gameObject().SetTag("MainCamera");
    camera->SetOrthographic(true);
    // The camera looks along +z from z -10, so of two meshes the one with the smaller z is nearer.
    camera->transform().SetPosition({0, 0, -10});
    Engine::FrameDrawer::UseScreenSize(Width, Height);
  }

  // Returns the top-left pixel as the background, which holds only while nothing in the scene
  // reaches that corner. Tests that fill the whole frame ignore the result.
  Pixel Draw() {
    Engine::FrameDrawer(*frame_.renderer()).Draw();
    return frame_.PixelAt(0, 0);
  }

  // The scenes paint several meshes in different colours at once, so they count on material()
  // giving each renderer one of its own.
  static Engine::Material* Paint(Engine::Renderer& renderer, Color color) {
    renderer.material()->SetColor(color);
    return renderer.material();
  }

  static void MakeMesh(PrimitiveType type, Vector3 position, float size, Color color) {
    auto* object = Engine::GameObject::Create("mesh");
    object->AddComponent<Engine::MeshFilter>()->SetMesh(type);
    Paint(*object->AddComponent<Engine::MeshRenderer>(), color);
    object->transform().SetPosition(position);
    // The primitives are scaled evenly: a cube of size 2 is 192 pixels wide and spans 174..366
    // around the centre.
    object->transform().SetLocalScale(Vector3::one() * size);
  }

  // Pixels in the box (top-left origin) that differ from `background`.
  int CountPainted(int x0, int y0, int x1, int y1, Pixel background) const {
    // The right and lower bounds are left out, so the box holds (x1 - x0) * (y1 - y0) pixels.
    int painted = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) painted += frame_.PixelAt(x, y) != background;
    return painted;
  }

  Engine::OffscreenFrame frame_{Width, Height};
};

// True when the channel exceeds both other colour channels by at least 60: red 200 with green 140
// passes, with green 141 it fails. White and grey fail for every channel, and alpha is ignored.
// The sums are computed as int, so they do not wrap at 255.
bool Mostly(Pixel pixel, int channel) {
  for (int c = 0; c < 3; ++c)
    if (c != channel && pixel[c] + 60 > pixel[channel]) return false;
  return true;
}

TEST_F(FrameDrawerTest, KnownSceneLandsWhereTheCameraSeesIt) {
  // World y maps to the row 480 - 96 * y: the cube at 2 is centred on row 288, the sphere at -1 on
  // 576 and the line at -3.5 on 816.
  MakeMesh(PrimitiveType::Cube, {0, 2, 0}, 1.5f, Color::red());
  MakeMesh(PrimitiveType::Sphere, {0, -1, 0}, 1.5f, Color::green());
  auto* line = Engine::GameObject::Create("line")->AddComponent<Engine::LineRenderer>();
  line->SetPositions({{-2.5f, -3.5f, 0}, {2.5f, -3.5f, 0}});
  // Half of 0.2 units is 9.6 pixels, so the line covers about rows 806 to 826 and leaves row 830
  // free.
  line->SetStartWidth(0.2f);
  line->SetEndWidth(0.2f);
  Paint(*line, Color::blue());
  auto* canvas = Testing::UiScene::MakeCanvas("Canvas");  // 1080 x 1920 at half scale
  // At half scale this covers x 20..120 and, counted from the top, rows 60..110, so (70, 85) is
  // its middle.
  Testing::UiScene::MakeImage("image", canvas->transform(), 40, 1700, 200, 100)->color = Color::yellow();
  Engine::Image* bar = Testing::UiScene::MakeImage("bar", canvas->transform(), 600, 1700, 400, 100);
  bar->type = Engine::ImageType::Filled;
  // The bar spans x 300..500 in pixels and half of it ends at 400, which puts 350 in the filled
  // part and 450 in the empty one.
  bar->SetFillAmount(0.5f);
  auto* labelObject = Engine::GameObject::Create("label", &canvas->transform());
  auto* label = labelObject->AddComponent<Engine::Text>();
  label->rectTransform().sizeDelta = {1000, 200};
  label->rectTransform().anchoredPosition = {0, 500};  // canvas y 1360..1560: pixels 180..280 from the top
  label->fontSize = 120;
  label->SetText("关卡 1");

  const Pixel background = Draw();
  const Pixel box = frame_.PixelAt(270, 288);
  EXPECT_TRUE(Mostly(box, 0)) << int(box[0]) << "," << int(box[1]) << "," << int(box[2]);
  EXPECT_LT(box[0], 255) << "the box is shaded, not flat";
  EXPECT_TRUE(Mostly(frame_.PixelAt(270, 576), 1));
  EXPECT_TRUE(Mostly(frame_.PixelAt(100, 816), 2));
  EXPECT_EQ(frame_.PixelAt(100, 830), background) << "the line is 0.2 units wide";
  const Pixel image = frame_.PixelAt(70, 85);
  EXPECT_GT(image[0], 200);
  EXPECT_GT(image[1], 200);
  EXPECT_LT(image[2], 60);
  EXPECT_EQ(frame_.PixelAt(350, 85), (Pixel{255, 255, 255, 255})) << "the bar's filled half";
  EXPECT_EQ(frame_.PixelAt(450, 85), background) << "the bar's empty half";
  // Only a number of painted pixels is asked for, so the test does not depend on the exact shape
  // of the glyphs.
  EXPECT_GT(CountPainted(20, 180, 520, 280, background), 500) << "the label's area is not empty";
}

// The same two cubes are created in both orders, and the blue one at z -2 must win each time.
TEST_F(FrameDrawerTest, NearerMeshesCoverFartherOnesWhateverTheirOrder) {
  for (const bool nearFirst : {true, false}) {
    SCOPED_TRACE(nearFirst);
    const auto make = [](float z, Color color) { MakeMesh(PrimitiveType::Cube, {0, 0, z}, 2.0f, color); };
    if (nearFirst) make(-2.0f, Color::blue());
    make(0.0f, Color::red());
    if (!nearFirst) make(-2.0f, Color::blue());
    Draw();
    EXPECT_TRUE(Mostly(frame_.PixelAt(270, 480), 2));
    // The first pass's cubes have to be gone before the second pass, which would otherwise draw
    // them along with its own.
    for (Engine::MeshRenderer* renderer : Engine::FindObjectsOfType<Engine::MeshRenderer>())
      Engine::DestroyImmediate(&renderer->gameObject());
  }
}

// A cube turned 45 degrees about y pokes its front edge through a plate: every triangle of its
// front faces has its centre in front of the plate, so painting whole triangles far to near
// put the cube over all of the plate; each pixel shows what is nearest there.
TEST_F(FrameDrawerTest, ShapesThatPassThroughEachOtherShowWhatIsNearestAtEachPixel) {
  MakeMesh(PrimitiveType::Cube, {0, 0, 0}, 1.0f, Color::red());
  // Must come before the second mesh is made: the plate is the only mesh renderer now, so the
  // search cannot return another one.
  Engine::FindObjectOfType<Engine::MeshRenderer>()->transform().SetLocalScale({4, 4, 0.2f});  // its face at z -0.1
  MakeMesh(PrimitiveType::Cube, {0, 0, 0.3f}, 2.0f, Color::blue());  // its front edge at z -1.11, its sides at 0.3
  // Two renderers exist by now, so the cube to turn is picked by its colour.
  for (Engine::MeshRenderer* renderer : Engine::FindObjectsOfType<Engine::MeshRenderer>())
    if (renderer->sharedMaterial()->color() == Color::blue())
      renderer->transform().SetRotation(Engine::Quaternion::Euler(0, 45, 0));
  // On the cube's front faces z is about -1.11 + |x|. At pixel 347, x is 77 / 96 = 0.80 and z is
  // -0.31, nearer than the plate's -0.1. At pixel 385, x is 1.20 and z is 0.08, which is behind
  // it.
  Draw();
  // The cube's faces run from its front edge (x 0) back to its sides (x ±1.41), through the
  // plate at x ±1.01: 96 pixels a unit from the centre at 270.
  for (const int x : {280, 347, 193})
    EXPECT_TRUE(Mostly(frame_.PixelAt(x, 480), 2)) << x << ": the cube's edge in front of the plate";
  for (const int x : {385, 155})
    EXPECT_TRUE(Mostly(frame_.PixelAt(x, 480), 0)) << x << ": the cube behind the plate";
}

TEST_F(FrameDrawerTest, OutlineIsARimOfItsWidthAroundTheMesh) {
  MakeMesh(PrimitiveType::Cube, {0, 0, 0}, 2.0f, Color::red());  // pixels 174..366 across
  auto* outline = Engine::FindObjectOfType<Engine::MeshRenderer>()->gameObject().AddComponent<Engine::Outline>();
  outline->SetColor(Color::green());
  // The rim reaches from the mesh's edge at 174 out to 166, so pixel 168 is in it and 163 is
  // beyond it.
  outline->SetWidth(8.0f);
  const Pixel background = Draw();
  EXPECT_TRUE(Mostly(frame_.PixelAt(270, 480), 0)) << "the mesh stays in front of its outline";
  EXPECT_TRUE(Mostly(frame_.PixelAt(168, 480), 1)) << "the rim, 8 pixels wide";
  EXPECT_EQ(frame_.PixelAt(163, 480), background);
  // With the outline switched off the same pixel falls back to the background, which shows that
  // the mesh itself does not reach it.
  outline->SetEnabled(false);
  Draw();
  EXPECT_EQ(frame_.PixelAt(168, 480), background);
}

// A figure of two limbs on a rig of a hip (at the origin), a knee 2 units up and a foot bone
// that the figure names but the rig lacks.
class FigureDrawingTest : public FrameDrawerTest {
 protected:
  FigureDrawingTest() {
    const Color white = Color::white();
    // The number before each colour is the index of the material: the thigh takes 0, red, and the
    // box takes 1, green. The thigh ends at a second bone, while the box ends 2 units along x from
    // the knee.
    figure.SetLimbs({{"Hip", "Knee", {}, Engine::FigureShape::Capsule, 0.5f, 0.0f, 0, white},
                     {"Knee", "", {2, 0, 0}, Engine::FigureShape::Box, 0.5f, 0.0f, 1, white},
                     {"Foot", "", {0, -1, 0}, Engine::FigureShape::Capsule, 0.5f, 0.0f, 0, white}});
    auto* character = Engine::GameObject::Create("Character");
    renderer = Engine::GameObject::Create("Body", &character->transform())->AddComponent<Engine::SkinnedMeshRenderer>();
    // The rig's bone names carry a prefix that the figure's names lack, and the limbs must find
    // their bones all the same.
    auto* hip = Engine::GameObject::Create("rig:Hip", &character->transform());
    Engine::GameObject::Create("rig:Knee", &hip->transform())->transform().SetLocalPosition({0, 2, 0});
    red.SetColor(Color::red());
    green.SetColor(Color::green());
    // The order matters, since the limbs choose their material by its place in this list.
    renderer->SetSharedMaterials({&red, &green});
    renderer->SetFigure(&figure);
    renderer->SetRootBone(&hip->transform());
  }

  // The renderer is handed the addresses of the figure and the materials, so they are members and
  // not locals of the constructor.
  Engine::Figure figure;
  Engine::Material red, green;
  Engine::SkinnedMeshRenderer* renderer = nullptr;
};

TEST_F(FigureDrawingTest, EachLimbIsASolidAlongItsBonesInItsMaterialsColour) {
  const Pixel background = Draw();
  EXPECT_EQ(renderer->limbs().size(), 2u) << "the limb of a bone the rig lacks is left out";
  // One unit, or 96 pixels, above the hip.
  const Pixel thigh = frame_.PixelAt(270, 384);  // halfway up from the hip (480) to the knee (288)
  EXPECT_TRUE(Mostly(thigh, 0)) << int(thigh[0]) << "," << int(thigh[1]) << "," << int(thigh[2]);
  // 60 pixels from the bone is outside the radius of 48.
  EXPECT_EQ(frame_.PixelAt(270 + 60, 384), background) << "the capsule is 0.5 units (48 pixels) round";
  // 150 pixels is about 1.56 units along the box's 2, at the height of the knee.
  const Pixel box = frame_.PixelAt(270 + 150, 288);
  EXPECT_TRUE(Mostly(box, 1)) << "the box from the knee, in the second material: " << int(box[0]) << "," << int(box[1]) << "," << int(box[2]);
  // The round end reaches 48 pixels below the hip, so 40 is still inside it.
  const Pixel end = frame_.PixelAt(270, 480 + 40);
  EXPECT_TRUE(Mostly(end, 0)) << "the capsule round end below the hip: " << int(end[0]) << "," << int(end[1]) << "," << int(end[2]);
  renderer->SetEnabled(false);
  Draw();
  // A disabled renderer leaves its limbs out of the frame.
  EXPECT_EQ(frame_.PixelAt(270, 384), background);
}

TEST_F(FigureDrawingTest, TheFigureFollowsItsBonesAsTheyMove) {
  // The knee is the hip's only child, so index 0 finds it.
  Engine::Transform& knee = *renderer->rootBone()->GetChild(0);
  knee.SetLocalPosition({2, 0, 0});  // the thigh now lies along x
  const Pixel background = Draw();
  // The limbs now lie on row 480 and reach 48 pixels up at most, so row 384 is empty.
  EXPECT_EQ(frame_.PixelAt(270, 384), background);
  // One unit along x, the middle of the thigh in its new place.
  EXPECT_TRUE(Mostly(frame_.PixelAt(270 + 96, 480), 0));
}

// A boss's figure turns with its model (the object its facing turns), about the body's place,
// while the bones stay put.
TEST_F(FigureDrawingTest, TheFigureTurnsWithItsModel) {
  Engine::Transform& character = *renderer->transform().parent();
  auto* model = Engine::GameObject::Create("Model", &character);
  // From here the drawn figure takes its turn from the model, which is a sibling of the rig and so
  // does not move the bones.
  renderer->SetTurnWith(&model->transform());
  model->transform().SetLocalRotation(Engine::Quaternion::Euler(0, 0, 90));  // the thigh now points to -x
  const Pixel background = Draw();
  EXPECT_EQ(frame_.PixelAt(270, 384), background);
  EXPECT_TRUE(Mostly(frame_.PixelAt(270 - 96, 480), 0));
  EXPECT_EQ(renderer->rootBone()->GetChild(0)->position(), Vector3(0, 2, 0)) << "the knee itself stays";
  // The parent's turn carries the knee from above the hip to +x, and the model's own 90 degrees
  // bring the drawn thigh back upright. Had the model's world rotation been used, which is now
  // zero, the thigh would lie along x.
  character.SetRotation(Engine::Quaternion::Euler(0, 0, -90));  // the model's turn is against its parent
  Draw();
  EXPECT_TRUE(Mostly(frame_.PixelAt(270, 384), 0));
}

TEST_F(FrameDrawerTest, AQuadOfTwoMaterialsIsAGradientFromTopToBottom) {
  auto* sky = Engine::GameObject::Create("Sky");
  sky->AddComponent<Engine::MeshFilter>()->SetMesh(PrimitiveType::Quad);
  // The first material colours the top of the quad and the second the bottom. Both are locals and
  // last until the frame below has been drawn.
  Engine::Material top("Top", Color::blue()), bottom("Bottom", Color::red());
  sky->AddComponent<Engine::MeshRenderer>()->SetSharedMaterials({&top, &bottom});
  // A height of 10 units fills the frame from top to bottom, so rows 60 and 900 lie close to the
  // two ends of the gradient.
  sky->transform().SetLocalScale({10, 10, 1});
  Draw();
  const Pixel high = frame_.PixelAt(270, 60), middle = frame_.PixelAt(270, 480), low = frame_.PixelAt(270, 900);
  EXPECT_TRUE(Mostly(high, 2));
  EXPECT_TRUE(Mostly(low, 0));
  // Halfway down, both colours must be clearly present, which two flat halves would not give.
  EXPECT_GT(middle[0], 60);
  EXPECT_GT(middle[2], 60);
}

TEST_F(FrameDrawerTest, BlocksShowDarkerEdges) {
  MakeMesh(PrimitiveType::Cube, {0, 0, 0}, 2.0f, Color::red());  // pixels 174..366 across
  Draw();
  // Column 174 is the first one of the cube, since 270 - 96 = 174, so it falls on the darker edge.
  const Pixel face = frame_.PixelAt(270, 480), edge = frame_.PixelAt(174, 480);
  EXPECT_TRUE(Mostly(edge, 0));
  // The margin of 30 keeps a mere rounding difference from passing as an edge.
  EXPECT_LT(edge[0] + 30, face[0]) << "the edge is darker than the face";
}

TEST_F(FrameDrawerTest, ScreenshotIsAReadablePng) {
  MakeMesh(PrimitiveType::Cube, {0, 0, 0}, 2.0f, Color::red());
  Draw();
  // The folder has to exist first, because a screenshot into a missing folder is refused, as the
  // next test shows.
  std::filesystem::create_directories(dataFolder());
  const std::filesystem::path file = std::filesystem::path(dataFolder()) / "frame.png";
  ASSERT_TRUE(frame_.SavePng(file.string()));
  // The surface is freed on every way out, also when an assertion below ends the test early.
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> read(IMG_Load(file.string().c_str()), SDL_FreeSurface);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->w, Width);
  EXPECT_EQ(read->h, Height);
}

TEST_F(FrameDrawerTest, ScreenshotToAMissingFolderIsReported) {
  Draw();
  // A failed save is reported by the return value and by an error in the log, and both are
  // checked.
  EXPECT_FALSE(frame_.SavePng("/nonexistent-folder/frame.png"));
  EXPECT_TRUE(log().ContainsSubstring("Screenshot /nonexistent-folder/frame.png not written", Engine::LogType::Error));
}

}  // namespace

namespace {

// An image that asks to be drawn only outside the mask above it.
class OutsideMaskImage : public Engine::Image {
 public:
  Engine::Material* GetMaterialForRendering() override {
    // The base class is named explicitly, as a plain call would come back to this override without
    // end. It prepares the material for the masks above.
    Engine::Material* material = Image::GetMaterialForRendering();
    // Only the comparison changes and the reference stays, so the image is drawn exactly where the
    // mask has not marked the stencil.
    material->SetInt(Engine::Stencil::Comparison, Engine::Stencil::CompareNotEqual);
    return material;
  }
};

// A hidden mask over the middle of the screen with a full-screen red image below it.
class MaskedDrawingTest : public FrameDrawerTest {
 protected:
  // The type of the cover is a parameter, so the same scene serves for a plain image and for one
  // drawn outside the mask.
  template <class CoverImage>
  void Build() {
    Engine::Canvas* canvas = Testing::UiScene::MakeCanvas("Canvas");
    // In pixels the mask spans 170..370 across and 380..580 from the top, around the frame's
    // centre.
    Engine::Image* mask = Testing::UiScene::MakeImage("Mask", canvas->transform(), 340, 760, 400, 400);
    // The mask paints no colour itself, so red in the frame can come from the cover alone.
    mask->gameObject().AddComponent<Engine::Mask>()->showMaskGraphic = false;
    auto* cover = Engine::GameObject::Create("Cover", &mask->transform());
    auto* rect = cover->AddComponent<Engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = Engine::Vector2(0.5f, 0.5f);
    // The cover is centred on the mask and larger than the canvas of 1080 x 1920, so without the
    // mask the whole frame would be red.
    rect->sizeDelta = Engine::Vector2(4000, 4000);
    cover->AddComponent<CoverImage>()->color = Color::red();
  }
};

TEST_F(MaskedDrawingTest, AGraphicUnderAMaskIsDrawnOnlyInsideIt) {
  Build<Engine::Image>();
  Draw();
  EXPECT_TRUE(Mostly(frame_.PixelAt(270, 480), 0)) << "inside the mask";
  // The corner lies under the cover but outside the mask, so it must stay free of red.
  EXPECT_FALSE(Mostly(frame_.PixelAt(20, 20), 0)) << "outside the mask";
}

TEST_F(MaskedDrawingTest, AnOutsideImageIsCutOpenWhereTheMaskIs) {
  Build<OutsideMaskImage>();
  Draw();
  EXPECT_FALSE(Mostly(frame_.PixelAt(270, 480), 0)) << "the hole";
  EXPECT_TRUE(Mostly(frame_.PixelAt(20, 20), 0)) << "the cover around it";
  // This pixel is in the mask's columns but below its last row, so the hole must also end
  // downwards.
  EXPECT_TRUE(Mostly(frame_.PixelAt(270, 900), 0));
}

}  // namespace
