/*
 * Feeds one malformed asset file at a time to the asset database and checks how it is reported.
 * Each row of kBadFiles becomes one test: SetUp writes its text to a temporary asset root, the
 * test loads it by path, and TearDown removes the root. A report starts with the asset's path and
 * usually the key at fault. Some faults refuse the whole file, while others lose only the faulty
 * part, and the row's loads flag says which.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/data/data_test.h"
#include "engine/data/resources.h"

namespace {

using Engine::GameObject;

// One row of the table. The name serves three times, as the file name, as part of the temporary
// folder's name and as the test's name, so it must be unique and made of letters and digits.
struct BadFile {
  const char* name;
  const char* text;
  const char* error;  // the start of the one error line, after the file's path
  bool loads;         // whether the rest of the file still loads
};

// GoogleTest finds this by argument lookup, so it must stay in BadFile's namespace. It makes a
// failing test show the row's name in place of a dump of the struct's bytes.
void PrintTo(const BadFile& bad, std::ostream* out) { *out << bad.name; }

// A prefab whose root holds one TestHolder with the given fields.
#define HOLDER_WITH(fields) \
  R"({"type": "Prefab", "root": {"id": "root", "components": [{"type": "TestHolder", "fields": )" fields "}]}}"

// 300 arrays inside one another: deeper than any file may nest.
const std::string kDeepNesting =
    R"({"type": "Prefab", "root": {"components": [{"type": "TestHolder", "fields": {"waypoints": )" +
    std::string(300, '[') + std::string(300, ']') + "}}]}}";

// Keys in the expected errors are paths from the top of the file, with list positions counted from
// 0: waypoints/1/1 is the second number of the second point. Whole numbers past the 32-bit range
// must not wrap: 4294967303 is 2^32 + 7 and would turn into 7, and the layer 4294967297 would turn
// into 1. 1e12 has an exponent, so it is refused as no whole number, not as out of range.
// NestedTooDeep keeps a pointer into kDeepNesting, which therefore has to be defined above this
// table.
const BadFile kBadFiles[] = {
    {"Syntax", R"({"type": "Prefab", "root": {)", "malformed JSON", false},
    {"NotAnObject", "[1, 2]", "type: a file is an object", false},
    {"NoType", R"({"root": {}})", "type: a file is an object", false},
    {"UnknownType", R"({"type": "Nope"})", "type: unknown data type 'Nope'", false},
    {"TopLevelKey", R"({"type": "TestSkin", "feilds": {}})", "feilds: unknown key of a TestSkin file", true},
    {"NoRoot", R"({"type": "Prefab"})", "root: a prefab needs a root object", false},
    {"SceneWithoutRoots", R"({"type": "Scene", "roots": 3})", "roots: a scene needs an array", false},
    {"UnknownObjectKey", R"({"type": "Prefab", "root": {"nmae": "x"}})", "root/nmae: unknown key of an object", true},
    {"BadLayer", R"({"type": "Prefab", "root": {"layer": 40}})", "root/layer: expected a layer number", true},
    {"UnknownComponent", R"({"type": "Prefab", "root": {"components": [{"type": "Nope"}]}})",
     "root/components/0/type: unknown component type 'Nope'", true},
    {"TransformAdded", R"({"type": "Prefab", "root": {"components": [{"type": "Transform"}]}})",
     "root/components/0/type: a Transform cannot be added", true},
    {"UnknownField", HOLDER_WITH(R"({"speeed": 1})"),
     "root/components/0/fields/speeed: 'TestHolder' has no field 'speeed'", true},
    {"WrongKind", HOLDER_WITH(R"({"count": "three"})"), "root/components/0/fields/count: expected a whole number", true},
    {"BadEnum", HOLDER_WITH(R"({"mode": "Walk"})"),
     "root/components/0/fields/mode: 'Walk' is not a TestMode (Idle, Run, Fly)", true},
    {"BadVector", HOLDER_WITH(R"({"offset": [1, 2]})"),
     "root/components/0/fields/offset: expected an array of 3 numbers", true},
    {"BadColour", HOLDER_WITH(R"({"tint": "#12345"})"), "root/components/0/fields/tint: expected a colour", true},
    {"BadListElement", HOLDER_WITH(R"({"waypoints": [[0, 0, 0], [0, "x", 0]]})"),
     "root/components/0/fields/waypoints/1/1: expected a number", true},
    {"UnknownRef", HOLDER_WITH(R"({"target": {"ref": "nobody"}})"),
     "root/components/0/fields/target: no object has the id 'nobody'", true},
    {"WrongRefType", HOLDER_WITH(R"({"partner": {"ref": "root"}})"),
     "root/components/0/fields/partner: the reference does not point at a TestHolder", true},
    {"MissingComponentOfRef", HOLDER_WITH(R"({"partner": {"ref": "root", "component": "TestRecorder"}})"),
     "root/components/0/fields/partner: 'GameObject' has no TestRecorder", true},
    {"MissingAsset", HOLDER_WITH(R"({"skin": "Nope/Nothing"})"),
     "root/components/0/fields/skin: no asset at 'Nope/Nothing'", true},
    {"AssetOfWrongType", HOLDER_WITH(R"({"skin": "Tests/Prefabs/Bullet"})"),
     "root/components/0/fields/skin: the asset 'Tests/Prefabs/Bullet' is not a TestSkin", true},
    {"MissingPrefabRef", HOLDER_WITH(R"({"prefab": "Nope"})"), "root/components/0/fields/prefab: no prefab at 'Nope'", true},
    {"NestedRecordField", HOLDER_WITH(R"({"spawn": {"count": 1.5}})"),
     "root/components/0/fields/spawn/count: expected a whole number", true},
    {"DuplicateId", R"({"type": "Prefab", "root": {"id": "a", "children": [{"id": "a"}]}})",
     "root/id: the id 'a' is used twice", true},
    {"MissingNestedPrefab", R"({"type": "Prefab", "root": {"children": [{"prefab": "Nope"}]}})",
     "root/children/0/prefab: no prefab at \"Nope\"", true},
    {"OverridePath", R"({"type": "Prefab", "root": {"prefab": "Tests/Prefabs/Bullet", "overrides": [{"path": "X"}]}})",
     "root/overrides/0/path: the instance has no child \"X\"", true},
    {"OverrideComponent",
     R"({"type": "Prefab", "root": {"prefab": "Tests/Prefabs/Bullet", "overrides": [{"component": "TestRecorder", "fields": {}}]}})",
     "root/overrides/0/component: 'Bullet' has no TestRecorder", true},
    {"DataField", R"({"type": "TestSkin", "fields": {"price": true}})", "fields/price: expected a whole number", true},
    {"DataRef", R"({"type": "TestSkin", "fields": {"title": {"ref": "x"}}})", "fields/title: expected a string", true},
    // Numbers outside their field's range: reported, never wrapped or undefined.
    {"NumberOverflow", HOLDER_WITH(R"({"speed": 1e400})"), "malformed JSON", false},
    {"IntAboveRange", HOLDER_WITH(R"({"count": 4294967303})"),
     "root/components/0/fields/count: 4294967303 is out of range (-2147483648 to 2147483647)", true},
    {"IntBelowRange", HOLDER_WITH(R"({"count": -2147483649})"),
     "root/components/0/fields/count: -2147483649 is out of range (-2147483648 to 2147483647)", true},
    {"HugeUnsigned", HOLDER_WITH(R"({"count": 18446744073709551615})"),
     "root/components/0/fields/count: 18446744073709551615 is out of range", true},
    {"FloatAboveRange", HOLDER_WITH(R"({"speed": 1e300})"),
     "root/components/0/fields/speed: 1e+300 is out of range (-3.40282e+38 to 3.40282e+38)", true},
    {"FloatBelowRange", HOLDER_WITH(R"({"speed": -1e39})"), "root/components/0/fields/speed: -1e+39 is out of range", true},
    {"VectorElementOutOfRange", HOLDER_WITH(R"({"offset": [1, 1e39, 0]})"),
     "root/components/0/fields/offset/1: 1e+39 is out of range", true},
    {"LayerWraps", R"({"type": "Prefab", "root": {"layer": 4294967297}})", "root/layer: expected a layer number", true},
    {"DataFieldOutOfRange", R"({"type": "TestSkin", "fields": {"price": 1e12}})", "fields/price: expected a whole number",
     true},
    {"NestedTooDeep", kDeepNesting.c_str(), "malformed JSON: nested deeper than 256 levels", false},
    {"SelfReference", R"({"type": "Prefab", "root": {"children": [{"prefab": "Bad/SelfReference"}]}})",
     "root/children/0/prefab: no prefab at \"Bad/SelfReference\"", true},
};

// DataTest already brings the GoogleTest base class, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second copy of that base.
class MalformedTest : public Testing::DataTest, public ::testing::WithParamInterface<BadFile> {
 protected:
  void SetUp() override {
    // The process id and the row's name keep tests that run at the same time out of each other's
    // folders.
    folder_ = std::filesystem::temp_directory_path() /
              ("webswing-malformed-" + std::to_string(::getpid()) + "-" + GetParam().name);
    // An output file stream does not create folders, so Bad has to exist before the file is
    // written.
    std::filesystem::create_directories(folder_ / "Bad");
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before anything loads it.
    std::ofstream(folder_ / "Bad" / (std::string(GetParam().name) + ".json")) << GetParam().text;
    // Real assets stay reachable for the files that refer to them.
    std::filesystem::create_directory_symlink(WEBSWING_SOURCE_DIR "/assets/Tests", folder_ / "Tests");
    // From here on, asset paths are looked up under the temporary folder: Bad/ holds the row's
    // file and Tests/ leads to the real assets.
    Engine::AssetDatabase::Current().SetRoot(folder_);
  }
  // This override replaces the base's version, so it has to call that itself.
  void TearDown() override {
    DataTest::TearDown();
    // remove_all deletes the Tests link itself and does not follow it, so the real assets stay in
    // place.
    std::filesystem::remove_all(folder_);
  }

 private:
  std::filesystem::path folder_;
};

TEST_P(MalformedTest, IsReportedWithTheFileAndTheKey) {
  const BadFile& bad = GetParam();
  const std::string path = std::string("Bad/") + bad.name;
  const Engine::Asset* asset = Engine::AssetDatabase::Current().Load(path);
  // A reported error does not by itself mean a null asset: BadLayer still gives a prefab, while
  // NoRoot gives nothing.
  EXPECT_EQ(asset != nullptr, bad.loads);
  const std::vector<std::string> errors = Errors();
  // This has to stop the test, because back() on an empty list below is undefined.
  ASSERT_FALSE(errors.empty());
  // For the NoRoot row this makes "Bad/NoRoot: root: a prefab needs a root object".
  const std::string expected = path + ": " + bad.error;
  // Only the start is compared, so a row may leave out the end of a message, such as the range
  // after "is out of range". A message shorter than expected still fails, since substr then
  // returns all of it. The last error is the one judged: in SelfReference that is the outer file's
  // complaint about its child.
  EXPECT_EQ(errors.back().substr(0, expected.size()), expected) << errors.back();
}

// The generator names each test after its row, so a failure names the bad file and not just an
// index.
INSTANTIATE_TEST_SUITE_P(Files, MalformedTest, ::testing::ValuesIn(kBadFiles),
                         [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

}  // namespace
