/*
 * Loads assets from JSON files and checks that their values reach the live components. The rig
 * tests each get a fresh copy of one prefab from the fixture and look at its parts: the cameras,
 * the renderers and materials, the particles, the animator and the sound. The later tests write
 * small files of their own into a temporary folder and make it the asset root, to see how bad
 * values are reported and what still loads. Reported problems are read back through Errors().
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_noise.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/data/asset_check.h"
#include "engine/data/data_test.h"
#include "engine/data/declaration.h"
#include "engine/data/instantiate.h"
#include "engine/data/method_call.h"
#include "engine/data/resources.h"
#include "engine/platform/temp_folder.h"
#include "engine/rendering/line_renderer.h"
#include "engine/rendering/look_at_solver.h"
#include "engine/rendering/mesh_filter.h"
#include "engine/rendering/mesh_renderer.h"
#include "engine/rendering/outline.h"
#include "engine/rendering/particle_system.h"
#include "engine/rendering/skinned_mesh_renderer.h"
#include "engine/rendering/trail_renderer.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;

// Notes the door's animation events.
struct DoorEvents : Engine::Behaviour {
  // Kept in the order of arrival, which the animator test relies on.
  std::vector<std::string> calls;
  void OnOpened() { calls.push_back("OnOpened"); }
  void OnClosing() { calls.push_back("OnClosing"); }
};

// Makes the type and its two methods known by name, which is how the animation events in the
// door's controller reach them.
const Engine::Declaration<DoorEvents> doorEventsDeclaration = Engine::Declaration<DoorEvents>("DoorEvents")
                                                                  .Method("OnOpened", &DoorEvents::OnOpened)
                                                                  .Method("OnClosing", &DoorEvents::OnClosing);

// Compares by component, so a failure names the axis that is off.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A camera rig and an animated, sounding door, built from the prefab Tests/Prefabs/Rig.
class RigPrefabTest : public Testing::DataTest {
 protected:
  RigPrefabTest() {
    GameObject* prefab = Engine::Resources::Load<GameObject>("Tests/Prefabs/Rig");
    EXPECT_NE(prefab, nullptr);
    // A prefab that doesn't load has already failed the check above; the empty object stands in so
    // that the lookups below have something to search.
    rig = prefab ? Engine::Instantiate(prefab) : GameObject::Create("Missing");
    door = Find("Door");
    hinge = Find("Door/Hinge");
  }

  // Reports a missing path as a failure but returns the rig instead of null, so callers may use
  // the result directly. A later failure on a component can thus follow from a path that wasn't
  // found.
  GameObject* Find(const std::string& path) const {
    Engine::Transform* found = rig->transform().Find(path);
    EXPECT_NE(found, nullptr) << path;
    return found ? &found->gameObject() : rig;
  }

  GameObject* rig = nullptr;
  GameObject* door = nullptr;
  GameObject* hinge = nullptr;
};

TEST_F(RigPrefabTest, CameraRigFollowsTheDoor) {
  auto* camera = Find("Main Camera")->GetComponent<Engine::Camera>();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(Engine::Camera::main(), camera);
  EXPECT_TRUE(camera->orthographic());
  // The size from the camera's own data. It holds until the first step, when the virtual camera's
  // settings take over.
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 7.0f);
  EXPECT_FLOAT_EQ(camera->nearClipPlane(), 0.5f);
  EXPECT_FLOAT_EQ(camera->farClipPlane(), 200.0f);
  auto* brain = camera->GetComponent<Engine::CameraBrain>();
  ASSERT_NE(brain, nullptr);
  EXPECT_FLOAT_EQ(brain->defaultBlendDuration(), 0.5f);
  // The middle of the blend curve is checked because a curve missing from the file or read wrongly
  // could still have the right ends.
  EXPECT_FLOAT_EQ(brain->blendCurve().Evaluate(0.5f), 0.5f);

  GameObject* follow = Find("Follow Camera");
  auto* virtualCamera = follow->GetComponent<Engine::VirtualCamera>();
  ASSERT_NE(virtualCamera, nullptr);
  EXPECT_EQ(virtualCamera->follow().get(), &door->transform());  // the copy's own door
  auto* noise = follow->GetComponent<Engine::CameraNoise>();
  ASSERT_NE(noise, nullptr);
  EXPECT_FLOAT_EQ(noise->amplitudeGain(), 0.0f);
  EXPECT_FLOAT_EQ(noise->frequencyGain(), 2.0f);
  EXPECT_EQ(noise->seed(), 7u);

  // One frame lets the brain apply the virtual camera: the camera moves to its place and the
  // orthographic size goes from 7 to 6.
  runtime().Step(1.0f / 60.0f);
  ExpectNear(camera->transform().position(), Vector3(3, 2, -20));
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 6.0f);
}

TEST_F(RigPrefabTest, RenderersUseTheMaterialAsset) {
  const Engine::Material* red = Engine::Resources::Load<Engine::Material>("Tests/Materials/Red");
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->name(), "Red");
  EXPECT_EQ(red->mainTexture(), "Bricks");
  EXPECT_FLOAT_EQ(red->mainTextureScale().x, 2.0f);
  EXPECT_FLOAT_EQ(red->mainTextureOffset().y, 0.5f);
  EXPECT_FLOAT_EQ(red->color().r, 1.0f);
  EXPECT_FLOAT_EQ(red->color().g, 0.0f);

  EXPECT_EQ(door->GetComponent<Engine::MeshFilter>()->mesh(), Engine::PrimitiveType::Capsule);
  auto* renderer = door->GetComponent<Engine::MeshRenderer>();
  // Compares pointers: the renderer must refer to the loaded asset itself, not to an equal copy.
  EXPECT_EQ(renderer->sharedMaterial(), red);
  renderer->material()->SetColor(Engine::Color::white());  // the object's own copy
  // White has a green of 1, so this would no longer be 0 if the renderer had changed the shared
  // asset.
  EXPECT_FLOAT_EQ(red->color().g, 0.0f);

  auto* skinned = hinge->GetComponent<Engine::SkinnedMeshRenderer>();
  // The empty second slot stays in the list as null, since dropping it would shift the slots
  // behind it.
  EXPECT_THAT(skinned->sharedMaterials(), ::testing::ElementsAre(red, nullptr));

  auto* outline = door->GetComponent<Engine::Outline>();
  EXPECT_EQ(outline->mode(), Engine::OutlineMode::OutlineVisible);
  EXPECT_FLOAT_EQ(outline->color().g, 1.0f);
  EXPECT_FLOAT_EQ(outline->width(), 3.0f);
  auto* lookAt = door->GetComponent<Engine::LookAtSolver>();
  // The reference in the prefab must lead to the hinge of this copy, not to the prefab's own.
  EXPECT_EQ(lookAt->target().get(), &hinge->transform());
  EXPECT_FLOAT_EQ(lookAt->weight(), 0.5f);

  auto* line = hinge->GetComponent<Engine::LineRenderer>();
  EXPECT_EQ(line->positionCount(), 2);
  // Point 1 is the last of the two, so this also shows that the list of points was read to its
  // end.
  ExpectNear(line->GetPosition(1), Vector3(0, 1, 0));
  EXPECT_FALSE(line->useWorldSpace());
  EXPECT_FLOAT_EQ(line->startWidth(), 0.2f);
  EXPECT_FLOAT_EQ(line->endWidth(), 0.1f);
  auto* trail = hinge->GetComponent<Engine::TrailRenderer>();
  EXPECT_FALSE(trail->emitting());
  EXPECT_FLOAT_EQ(trail->time(), 2.0f);
  EXPECT_FLOAT_EQ(trail->minVertexDistance(), 0.5f);
}

TEST_F(RigPrefabTest, ParticleModulesComeFromTheFile) {
  auto* particles = hinge->GetComponent<Engine::ParticleSystem>();
  ASSERT_NE(particles, nullptr);
  // With this off, the system stays idle until Play is called below, which keeps the moment of the
  // burst under the test's control.
  EXPECT_FALSE(particles->main().playOnAwake);
  EXPECT_FALSE(particles->isPlaying());
  EXPECT_FLOAT_EQ(particles->main().duration, 1.0f);
  EXPECT_FALSE(particles->main().loop);
  ASSERT_EQ(particles->emission().bursts.size(), 1u);
  EXPECT_EQ(particles->emission().bursts[0].count, 5);
  EXPECT_TRUE(particles->sizeOverLifetime().enabled);
  particles->Play();
  runtime().Step(0.25f);  // the burst comes, at age 0
  // The particles were born in the step before, so they are now 0.25 s old.
  runtime().Step(0.25f);
  // The burst's count of 5 and no more: the system doesn't loop, and nothing else has emitted by
  // now. The check must stop the test here, because the next line reads the first particle.
  ASSERT_EQ(particles->particleCount(), 5);
  // startSize 2 × size(half its life) 0.5 × multiplier 3.
  EXPECT_NEAR(particles->particles()[0].size, 3.0f, 1e-3f);
}

TEST_F(RigPrefabTest, AnimatorPlaysTheControllerAndItsEventsCallDeclaredMethods) {
  const auto* controller = Engine::Resources::Load<Engine::AnimatorController>("Tests/Animations/Door");
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->name(), "Door");
  ASSERT_EQ(controller->animationClips().size(), 2u);
  EXPECT_TRUE(controller->FindClip("Closed")->isLooping());
  auto* animator = door->GetComponent<Engine::Animator>();
  // The animator shares the loaded controller, as the renderer shares its material.
  EXPECT_EQ(animator->runtimeAnimatorController(), controller);
  EXPECT_EQ(animator->currentStateName(), "Open");
  auto* events = door->GetComponent<DoorEvents>();
  // Long enough for both events of the state the door starts in.
  runtime().RunFor(0.5f);
  // The file lists the events out of order; they fire by time.
  EXPECT_EQ(events->calls, (std::vector<std::string>{"OnOpened", "OnClosing"}));
  EXPECT_FALSE(log().Contains("has no receiver"));
}

TEST_F(RigPrefabTest, AudioSourcePlaysTheClipAsset) {
  auto* source = door->GetComponent<Engine::AudioSource>();
  ASSERT_NE(source, nullptr);
  ASSERT_NE(source->clip(), nullptr);
  // Loading the path again gives the very object the source holds.
  EXPECT_EQ(source->clip(), Engine::Resources::Load<Engine::AudioClip>("Tests/Sounds/Creak"));
  EXPECT_EQ(source->clip()->name(), "Creak");
  EXPECT_FLOAT_EQ(source->clip()->length(), 1.5f);
  EXPECT_EQ(source->clip()->path(), "Sounds/creak.ogg");
  EXPECT_TRUE(source->loop());
  EXPECT_FLOAT_EQ(source->volume(), 0.5f);
  EXPECT_FALSE(source->isPlaying());
  // Calls Play by its declared name, the way calls stored in data do; the result tells whether the
  // method was found.
  EXPECT_TRUE(Engine::CallMethod(*source, "Play"));
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(RigPrefabTest, LoadsWithoutErrorsAndSoDoesEveryAsset) {
  // Covers what the fixture's own loading reported, before the check below loads more.
  EXPECT_THAT(Errors(), ::testing::IsEmpty());
  // A superset is enough, so assets added to the folder later don't break the test.
  EXPECT_THAT(Engine::AssetCheck::Run(), ::testing::IsSupersetOf({"Tests/Prefabs/Rig", "Tests/Materials/Red",
                                                                    "Tests/Animations/Door", "Tests/Sounds/Creak"}));
  // Asked again because the run above may have reported errors of its own.
  EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

struct BadController {
  const char* name;
  // Raw JSON, placed unchanged as the value of the controller's "states" field.
  const char* states;
  const char* error;  // the error line after the file's path
  int loadedStates;
};

// GoogleTest finds this overload when it prints a parameter; without it a failure would show the
// struct's raw bytes.
void PrintTo(const BadController& bad, std::ostream* out) { *out << bad.name; }

// Damage stays local. A repeated name costs one of the two clips, an unknown key or a bad event
// time leaves its clip in the list, and a value that isn't an array yields no clips. The
// misspelled key is intended, and each error gives the path down to the faulty element, with list
// positions counted from 0.
const BadController kBadControllers[] = {
    {"DuplicateState", R"([{"name": "A", "length": 1}, {"name": "A", "length": 2}])",
     "fields/states/1/name: a second state named \"A\"", 1},
    {"UnknownClipKey", R"([{"name": "A", "lenght": 1}])", "fields/states/0/lenght: 'AnimationClip' has no field 'lenght'", 1},
    {"EventTime", R"([{"name": "A", "events": [{"time": "soon", "method": "Go"}]}])",
     "fields/states/0/events/0/time: expected a number", 1},
    {"NotAList", R"({"name": "A"})", "fields/states: expected an array of clips", 0},
};

class BadControllerTest : public Testing::DataTest, public ::testing::WithParamInterface<BadController> {};

TEST_P(BadControllerTest, IsReportedAndTheRestLoads) {
  const BadController& bad = GetParam();
  const Testing::TempFolder folder;
  // The stream is a temporary, so it is closed and its text written out at the end of this
  // statement, before the load reads the file.
  std::ofstream(folder.File("Controller.json"))
      << R"({"type": "AnimatorController", "fields": {"states": )" << bad.states << "}}";
  // From here on "Controller" names the file just written. The folder object must live until the
  // load is done.
  Engine::AssetDatabase::Current().SetRoot(folder.path());
  const auto* controller = Engine::Resources::Load<Engine::AnimatorController>("Controller");
  // Even with bad states the controller itself is created, so a null here means that the file as a
  // whole was refused.
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(static_cast<int>(controller->animationClips().size()), bad.loadedStates);
  // Matches the complete list, so a second message caused by the same mistake would fail the test
  // too.
  EXPECT_THAT(Errors(), ::testing::ElementsAre(std::string("Controller: ") + bad.error));
}

// The table's names become part of the test names, so they have to be unique and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(Files, BadControllerTest, ::testing::ValuesIn(kBadControllers),
                         [](const ::testing::TestParamInfo<BadController>& info) { return std::string(info.param.name); });

class AudioClipFileTest : public Testing::DataTest {};

TEST_F(AudioClipFileTest, NegativeLengthIsTakenAsZero) {
  // Declared first so that the folder outlasts the load that reads from it.
  const Testing::TempFolder folder;
  std::ofstream(folder.File("Clip.json")) << R"({"type": "AudioClip", "fields": {"name": "Bad", "length": -2}})";
  Engine::AssetDatabase::Current().SetRoot(folder.path());
  const auto* clip = Engine::Resources::Load<Engine::AudioClip>("Clip");
  ASSERT_NE(clip, nullptr);
  // The file's -2 becomes 0, and the clip is still created.
  EXPECT_FLOAT_EQ(clip->length(), 0.0f);
}

}  // namespace
