/*
 * Declares the test types to the engine, so that asset files can name them, set their fields and
 * call their methods by text. The declarations are constants that nothing here reads; building
 * them during static initialisation is what makes the types known. They are built from top to
 * bottom, with the enum, the skin and the records ahead of the holder that has fields of those
 * types. The end of the code holds the few method bodies: one that throws, and the recorder's
 * callbacks, which share one journal.
 */
#include "engine/data/declaration.h"

#include <stdexcept>

#include "engine/data/test_types.h"
#include "engine/events/event_declaration.h"

namespace Testing {

using Engine::Declaration;

namespace {

// Files give the mode by one of these names. Any other text is an error that lists them in this
// order, as in "'Walk' is not a TestMode (Idle, Run, Fly)".
const Engine::EnumDeclaration<TestMode> modeDeclaration("TestMode",
                                                        {{"Idle", TestMode::Idle}, {"Run", TestMode::Run}, {"Fly", TestMode::Fly}});

// Each string is the key used in asset files and in error paths, and the member pointer supplies
// the type to read. Renaming a key here breaks the files that use it, while renaming the member
// does not.
const Declaration<TestSkin> skinDeclaration = Declaration<TestSkin>("TestSkin")
                                                  .Field("title", &TestSkin::title)
                                                  .Field("price", &TestSkin::price)
                                                  .Field("tint", &TestSkin::tint)
                                                  .Field("curve", &TestSkin::curve)
                                                  .Field("levels", &TestSkin::levels);

// Base takes over the fields declared for TestSkin, so a file of this type can set title and price
// as well as sparkles, and the asset can be loaded as either type.
const Declaration<TestRareSkin> rareSkinDeclaration =
    Declaration<TestRareSkin>("TestRareSkin").Base<TestSkin>().Field("sparkles", &TestRareSkin::sparkles);

// A record, not a component: the holder uses it both as a single field and as a list. Its keys
// extend the path in an error, as in spawn/count.
const Declaration<TestSpawn> spawnDeclaration =
    Declaration<TestSpawn>("TestSpawn").Field("object", &TestSpawn::object).Field("count", &TestSpawn::count);

const Declaration<TestPayload> payloadDeclaration = Declaration<TestPayload>("TestPayload").Field("value", &TestPayload::value);
// A record event, declared as the game declares its own.
const Engine::EventDeclaration<TestPayload> payloadEvent("TestPayloadEvent");

// A member can be used by text only if it is listed here. A field left out is an unknown key to a
// file that sets it, and calling a method left out is an error when the call is due, as with
// 'Fly', which is a mode but not a method.
const Declaration<TestHolder> holderDeclaration = Declaration<TestHolder>("TestHolder")
                                                      .Field("flag", &TestHolder::flag)
                                                      .Field("count", &TestHolder::count)
                                                      .Field("speed", &TestHolder::speed)
                                                      .Field("weight", &TestHolder::weight)
                                                      .Field("label", &TestHolder::label)
                                                      .Field("mode", &TestHolder::mode)
                                                      .Field("size", &TestHolder::size)
                                                      .Field("offset", &TestHolder::offset)
                                                      .Field("turn", &TestHolder::turn)
                                                      .Field("tint", &TestHolder::tint)
                                                      .Field("curve", &TestHolder::curve)
                                                      .Field("target", &TestHolder::target)
                                                      .Field("partner", &TestHolder::partner)
                                                      .Field("skin", &TestHolder::skin)
                                                      .Field("prefab", &TestHolder::prefab)
                                                      .Field("waypoints", &TestHolder::waypoints)
                                                      .Field("links", &TestHolder::links)
                                                      .Field("switches", &TestHolder::switches)
                                                      .Field("spawn", &TestHolder::spawn)
                                                      .Field("spawns", &TestHolder::spawns)
                                                      .Field("onFire", &TestHolder::onFire)
                                                      .Field("lives", &TestHolder::lives)
                                                      .Field("sound", &TestHolder::sound)
                                                      .Method("Jump", &TestHolder::Jump)
                                                      .Method("SetFlag", &TestHolder::SetFlag)
                                                      .Method("AddCount", &TestHolder::AddCount)
                                                      .Method("SetSpeed", &TestHolder::SetSpeed)
                                                      .Method("SetLabel", &TestHolder::SetLabel)
                                                      .Method("TakePayload", &TestHolder::TakePayload)
                                                      .Method("Aim", &TestHolder::Aim)
                                                      .Method("Explode", &TestHolder::Explode);

// Inherits the holder's fields through Base and adds one of its own.
const Declaration<TestSpecialHolder> specialDeclaration =
    Declaration<TestSpecialHolder>("TestSpecialHolder").Base<TestHolder>().Field("bonus", &TestSpecialHolder::bonus);

// It has no fields or methods to offer, but the declaration still lets files name the type, for
// example as the component part of a reference.
const Declaration<TestRecorder> recorderDeclaration = Declaration<TestRecorder>("TestRecorder");

}  // namespace

// Throws on each call, so a caller that reaches it by name meets an exception from inside a
// declared method.
void TestHolder::Explode() { throw std::runtime_error("boom"); }

// One list shared by all recorders, created on the first call, so it does not depend on the order
// of static initialisation. It is returned by reference and not emptied here, so entries stay
// until a caller clears them.
std::vector<std::string>& TestRecorder::Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// The three callbacks add the event, a space and the object's name, for example "Awake Body", so
// the journal shows both which objects were woken and in what order.
void TestRecorder::Awake() { Journal().push_back("Awake " + name()); }
void TestRecorder::OnEnable() { Journal().push_back("OnEnable " + name()); }
void TestRecorder::Start() { Journal().push_back("Start " + name()); }

}  // namespace Testing
