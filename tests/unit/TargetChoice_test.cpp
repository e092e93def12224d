/*
 * Tests how the folder to unpack into is chosen. FindDeviceDriveIn looks for a removable drive
 * with a known label, FindConfiguratorFolderIn looks for an installed program on it, and
 * TargetByDetection turns both answers and the desktop into a folder. TargetFromCommandLine tidies
 * a folder the user typed, and ChooseTarget gives the answer for a whole request. TFakeDrives
 * answers their questions about drives and files from memory, so no real disk matters.
 */
#include "installer/TargetChoice.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {
// A row may leave out labelReadable; false makes VolumeLabel fail although the drive is there.
struct TFakeDrive {
  bool removable;
  std::string label;
  bool labelReadable = true;
};

// Drives by root, files that exist and a desktop; records every root the
// scan asked about.
class TFakeDrives : public ITargetQueries {
public:
  explicit TFakeDrives(std::map<std::string, TFakeDrive> drives, std::set<std::string> files = {})
      : drives_(std::move(drives)), files_(std::move(files)) {}
  bool IsRemovable(const std::string& root) const override {
    // Noted before the lookup, so roots without a drive are counted too.
    asked.push_back(root);
    auto it = drives_.find(root);
    // A root that is not in the map counts as not removable, which lets the scan ask about letters
    // that have no drive.
    return it != drives_.end() && it->second.removable;
  }
  bool VolumeLabel(const std::string& root, std::string& label) const override {
    // at() throws for a root that is not in the map, so a scan that asks for the label of a
    // missing drive fails the test.
    const auto& d = drives_.at(root);
    // The caller's label stays as it was when the read fails.
    if (!d.labelReadable) return false;
    label = d.label;
    return true;
  }
  bool SameLabel(const std::string& a, std::string_view b) const override {
    // Just a is lowered, so b has to be in lower case already: "KestrelBox3" matches
    // "kestrelbox3". The cast to unsigned char is needed because std::tolower is undefined for
    // negative values.
    std::string la, lb(b);
    for (char c : a) la += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return la == lb;
  }
  bool FileExists(const std::string& path) const override { return files_.count(path) > 0; }
  std::wstring DesktopFolder() const override { return L"C:\\Users\\u\\Desktop\\"; }
  // Mutable because IsRemovable is const and still has to record the root.
  mutable std::vector<std::string> asked;

private:
  std::map<std::string, TFakeDrive> drives_;
  std::set<std::string> files_;
};
}  // namespace

// A drive has to pass both checks, removable and a label that matches as a whole: "kestrelbox5"
// does, "kestrelbox 2" and "orvel" do not. With matches on e: and k:, the lower letter wins.
TEST(TargetChoice, DeviceScanPicksTheFirstRemovableDriveWithADeviceLabel) {
  const struct {
    const char* name;
    std::map<std::string, TFakeDrive> drives;
    const char* root;
    const char* label;
  } cases[] = {
      {"none", {}, "", "untouched"},
      {"upper case label", {{"e:\\", {true, "KestrelBox3"}}}, "e:\\", "KestrelBox3"},
      {"all labels", {{"f:\\", {true, "ORVEL ONE"}}}, "f:\\", "ORVEL ONE"},
      {"not removable", {{"e:\\", {false, "kestrelbox"}}}, "", "untouched"},
      {"wrong labels",
       {{"d:\\", {true, "kestrelbox6"}}, {"e:\\", {true, "kestrelbox 2"}}, {"f:\\", {true, "orvel"}},
        {"g:\\", {true, "kestrelbox1"}}, {"h:\\", {true, ""}}},
       "",
       "untouched"},
      {"unreadable label", {{"e:\\", {true, "kestrelbox", false}}}, "", "untouched"},
      {"earlier letter wins", {{"k:\\", {true, "kestrelbox"}}, {"e:\\", {true, "kestrelbox5"}}}, "e:\\", "kestrelbox5"},
      {"a and b never examined", {{"a:\\", {true, "kestrelbox"}}, {"b:\\", {true, "kestrelbox"}}}, "", "untouched"},
      {"z is examined", {{"z:\\", {true, "kestrelbox4"}}}, "z:\\", "kestrelbox4"},
  };
  for (const auto& c : cases) {
    TFakeDrives drives(c.drives);
    const std::optional<TDevice> device = FindDeviceDriveIn(drives);
    EXPECT_EQ(device ? device->Root : "", c.root) << c.name;
    // "untouched" marks the rows where no device may be found.
    EXPECT_EQ(device ? device->Label : "untouched", c.label) << c.name;
    EXPECT_NE(drives.asked.front(), "a:\\");
    // Without a match the scan has to go through all 24 letters. With one it may stop early, so
    // the count is not checked then.
    if (*c.root == '\0') {
      EXPECT_EQ(drives.asked.size(), 24u) << c.name;  // c to z
    }
  }
}

// A folder counts when the program's file exists in it. With both present the one under Setup
// wins, and a program lying in the root itself is not taken.
TEST(TargetChoice, ConfiguratorFolderPrefersSetup) {
  const struct {
    std::set<std::string> files;
    const char* folder;
  } cases[] = {
      {{}, ""},
      {{"e:\\Configurator\\Orvel Configurator.exe"}, "e:\\Configurator\\"},
      {{"e:\\Setup\\Configurator\\Orvel Configurator.exe"}, "e:\\Setup\\Configurator\\"},
      {{"e:\\Configurator\\Orvel Configurator.exe", "e:\\Setup\\Configurator\\Orvel Configurator.exe"},
       "e:\\Setup\\Configurator\\"},
      {{"e:\\Orvel Configurator.exe"}, ""},
  };
  for (const auto& c : cases) {
    // No drives are needed here, as the root is given and the answer depends on the files.
    EXPECT_EQ(FindConfiguratorFolderIn("e:\\", TFakeDrives({}, c.files)), c.folder);
  }
}

// The arguments are the device's root, the configurator folder found on it and the desktop. An
// empty folder with a root gives Configurator on that root; with no root either, the program's own
// folder on the desktop is used.
TEST(TargetChoice, DetectionFallsBackToTheDeviceRootThenTheDesktop) {
  EXPECT_EQ(TargetByDetection("", "", L"C:\\Users\\u\\Desktop\\"), L"C:\\Users\\u\\Desktop\\Orvel Configurator\\");
  EXPECT_EQ(TargetByDetection("e:\\", "", L"C:\\D\\"), L"e:\\Configurator\\");
  EXPECT_EQ(TargetByDetection("e:\\", "e:\\Setup\\Configurator\\", L"C:\\D\\"), L"e:\\Setup\\Configurator\\");
  // The desktop folder as the system gave it, whatever it holds.
  EXPECT_EQ(TargetByDetection("", "", L"C:\\\xD800\\"), L"C:\\\xD800\\Orvel Configurator\\");
}

// Slashes turn into backslashes wherever they stand, so //server/share becomes a network path. The
// closing backslash is added where it is lacking and not doubled where it is present.
TEST(TargetChoice, ACommandLineFolderGetsBackslashesAndOneClosingDelimiter) {
  const struct {
    const wchar_t* folder;
    const wchar_t* target;
  } cases[] = {
      {L"D:\\Tools", L"D:\\Tools\\"},
      {L"D:\\Tools\\", L"D:\\Tools\\"},
      {L"C:/Deep/a/b", L"C:\\Deep\\a\\b\\"},
      {L"C:/Deep/a/b/", L"C:\\Deep\\a\\b\\"},
      {L"x", L"x\\"},
      {L"//server/share", L"\\\\server\\share\\"},
      {L"C:/\xD800", L"C:\\\xD800\\"},  // a name UTF-8 cannot hold
  };
  for (const auto& c : cases) EXPECT_EQ(TargetFromCommandLine(c.folder), c.target) << c.folder;
}

// The device is present in the first three rows, which shows the order of precedence: an update
// that names a folder goes there in spite of it, while an interactive run disregards the folder in
// its request.
TEST(TargetChoice, ARunsTargetComesFromItsCommandLineThenADeviceThenTheDesktop) {
  const std::map<std::string, TFakeDrive> device{{"e:\\", {true, "ORVEL ONE"}}};
  const std::set<std::string> setup{"e:\\Setup\\Configurator\\Orvel Configurator.exe"};
  const struct {
    const char* name;
    TRunRequest request;
    std::map<std::string, TFakeDrive> drives;
    std::set<std::string> files;
    const wchar_t* folder;
    const char* label;
  } cases[] = {
      {"update names a folder", {TRunMode::Update, L"C:/Tools"}, device, setup, L"C:\\Tools\\", ""},
      {"update names none", {TRunMode::Update, L""}, device, setup, L"e:\\Setup\\Configurator\\", "ORVEL ONE"},
      {"interactive ignores a folder", {TRunMode::Interactive, L"C:/Tools"}, device, {}, L"e:\\Configurator\\",
       "ORVEL ONE"},
      {"no device", {TRunMode::Silent, L""}, {}, {}, L"C:\\Users\\u\\Desktop\\Orvel Configurator\\", ""},
  };
  for (const auto& c : cases) {
    const TTarget target = ChooseTarget(c.request, TFakeDrives(c.drives, c.files));
    EXPECT_EQ(target.Folder, c.folder) << c.name;
    // The label is filled in when the device decided the folder. A folder from the command line
    // leaves it empty even with a device plugged in.
    EXPECT_EQ(target.DeviceLabel, c.label) << c.name;
  }
}
