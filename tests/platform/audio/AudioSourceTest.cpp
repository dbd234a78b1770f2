// AudioSource on scene objects: authored fields, playing on enable, and objects that are
// switched off or removed falling silent.
#include "AudioTestSupport.h"

#include "platform/audio/AudioClipCache.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

#include <gtest/gtest.h>

#include <map>
#include <variant>

using namespace engine;
using namespace audiotest;

namespace {

// Assigns authored fields from a table, as a scene file would.
class TableReader : public FieldVisitor {
public:
  using Entry = std::variant<bool, float, std::string>;
  // Keys are authored field names. A number must be given as a float and a clip name as a
  // std::string, because Read asks for exactly the field's type.
  explicit TableReader(std::map<std::string, Entry> values) : _values(std::move(values)) {}
  bool IsReading() const override { return true; }
  void Value(const char* name, bool& v) override { Read(name, v); }
  void Value(const char* name, float& v) override { Read(name, v); }
  void Value(const char* name, std::string& v) override { Read(name, v); }
  // Field types the table cannot hold are passed over, so such fields keep the component's own
  // defaults.
  void Value(const char*, int&) override {}
  void Value(const char*, Vec2&) override {}
  void Value(const char*, Vec3&) override {}
  void Value(const char*, Vec4&) override {}
  void Value(const char*, Quat&) override {}
  void Value(const char*, Color&) override {}
  void Value(const char*, Curve&) override {}
  void Value(const char*, Gradient&) override {}
  void Value(const char*, Ref<Object>&) override {}
  void Value(const char*, ComponentSlot&) override {}
  bool BeginRecord(const char*) override { return false; }
  void EndRecord() override {}
  bool BeginList(const char*, std::size_t&) override { return false; }
  void EndList() override {}

private:
  template <class T>
  void Read(const char* name, T& field) {
    // A name missing from the table leaves the field untouched. An entry of another type than the
    // field makes std::get throw, so a mistyped table fails loudly.
    if (auto it = _values.find(name); it != _values.end()) field = std::get<T>(it->second);
  }
  std::map<std::string, Entry> _values;
};

// The mixer comes from the base class, so it is built before the members and destroyed after them.
// The scene is declared last and goes first, while the runtime, clips and mixer its sources use
// still exist.
struct SourceFixture : ::testing::Test, CapturedMixer {
  Runtime runtime;
  // The content folder does not exist, so only clips put in with Add can be found.
  AudioClipCache clips{"/nonexistent", kRate};
  std::unique_ptr<Scene> scene;

  SourceFixture() {
    runtime.Provide(&mixer);
    runtime.Provide(&clips);
    clips.Add("sfx/Hum", ConstantClip(0.4f, 100));
    scene = std::make_unique<Scene>(runtime);
  }

  // An object with an AudioSource made by its authored name, built as a scene would build it.
  AudioSource* Speaker(std::map<std::string, TableReader::Entry> fields) {
    // The scope stays open until return, so the authored fields are filled in while the object is
    // still under construction; _clip and _playOnEnable must be known when the source is enabled.
    Scene::ConstructionScope scope(*scene);
    Object* object = scene->CreateObject("speaker");
    Component* source = object->AdoptComponent(ComponentRegistry::Instance().Create("AudioSource"));
    TableReader reader(std::move(fields));
    source->DescribeFields(reader);
    return dynamic_cast<AudioSource*>(source);
  }
  void Frame() { runtime.Frame(*scene, 1.0 / 60); }
  // Renders four frames and returns the first left sample, so each call also moves the mix on. The
  // clips are constant, so the position does not change the level.
  float Level() { return Mix(4)[0]; }
};

}  // namespace

TEST_F(SourceFixture, AuthoredSourcePlaysOnEnableAndStopsWhenSwitchedOff) {
  AudioSource* source =
      Speaker({{"_clip", std::string("sfx/Hum")}, {"_volume", 0.5f}, {"_loop", true}, {"_playOnEnable", true}});
  ASSERT_NE(source, nullptr);
  ASSERT_NE(source->Clip(), nullptr);
  EXPECT_TRUE(source->IsPlaying());
  // The clip's 0.4 times the authored volume 0.5.
  EXPECT_NEAR(Level(), 0.2f, 1e-6f);

  // No frame is run between the switch and the checks: silence and restart must follow at once.
  source->GetObject().SetActive(false);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(Level(), 0.0f);
  source->GetObject().SetActive(true);
  EXPECT_NEAR(Level(), 0.2f, 1e-6f) << "playing again on enable";
}

TEST_F(SourceFixture, RemovingTheObjectStopsEveryVoice) {
  AudioSource* source = Speaker({{"_clip", std::string("sfx/Hum")}, {"_loop", true}});
  EXPECT_FALSE(source->IsPlaying()) << "_playOnEnable is off by default";
  source->Play();
  source->PlayOneShot(ConstantClip(0.1f, 1000));
  // Both voices sound together: 0.4 from the looping clip plus 0.1 from the one-shot.
  EXPECT_NEAR(Level(), 0.5f, 1e-6f);
  source->GetObject().Destroy();
  // The removal is judged after one frame has run, not straight after Destroy.
  Frame();
  EXPECT_EQ(Level(), 0.0f);
  // Silence alone could also come from a voice still held at no volume; the count shows that both
  // were given up.
  EXPECT_EQ(mixer.ActiveVoiceCount(), 0);
}

TEST_F(SourceFixture, MissingClipOrMixerLeavesTheSourceSilentWithoutFailing) {
  AudioSource* missing = Speaker({{"_clip", std::string("sfx/Nothing")}, {"_playOnEnable", true}});
  EXPECT_EQ(missing->Clip(), nullptr);
  EXPECT_FALSE(missing->IsPlaying());

  // Declared before the scene that uses it, so it outlives it. The source has a clip here, which
  // leaves the absent mixer as the reason it does not play.
  Runtime bare;  // no services at all
  Scene quiet(bare);
  auto* source = quiet.CreateObject("speaker")->AddComponent<AudioSource>();
  source->SetClip(ConstantClip(0.3f));
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
}

TEST(AudioListener, IsAvailableByItsAuthoredName) {
  // Creating it from the text name, as Speaker does for AudioSource, shows the component is
  // registered.
  EXPECT_NE(ComponentRegistry::Instance().Create("AudioListener"), nullptr);
}
