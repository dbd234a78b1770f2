// The bindings file: saved bindings come back; a file that is no bindings file is set aside,
// not overwritten by the next save.
#include "platform/app/BindingsFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace engine;
namespace fs = std::filesystem;

TEST(BindingsFile, SavedBindingsComeBackAndADamagedFileIsSetAside) {
  const fs::path dir = fs::path(testing::TempDir()) / "bindings-file-test";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const BindingsFile file(dir / BindingsFile::FileName);
  EXPECT_EQ(file.Load(), InputBindings::Defaults()) << "no file yet";

  InputBindings mine = InputBindings::Defaults();
  mine.SetKey(Key::Space, 0, 'k');
  mine.SetPad(Key::Space, 0, PadControl::RightShoulder);
  ASSERT_TRUE(file.Save(mine));
  EXPECT_EQ(file.Load(), mine);

  std::ofstream(file.Path()) << "{\"keyboard\": oops";
  EXPECT_EQ(file.Load(), InputBindings::Defaults());
  EXPECT_FALSE(fs::exists(file.Path()));
  int setAside = 0;
  for (const auto& entry : fs::directory_iterator(dir))
    setAside += entry.path().filename().string().starts_with("bindings.json.corrupt-");
  EXPECT_EQ(setAside, 1);
  fs::remove_all(dir);
}
