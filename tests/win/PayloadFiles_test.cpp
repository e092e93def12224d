#include "installer/PayloadFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <span>

#include "WinTestSupport.h"
#include "installer/PayloadDigest.h"
#include "installer/ProgramNames.h"
#include "platform/TextUtils.h"

// The build embeds exactly the files of the table, and the sizes, the total
// and the digests the host tool computed are theirs as the program computes them.
TEST(PayloadFiles, TheTableMatchesTheEmbeddedResources) {
  uint64_t total = 0;
  std::set<int32_t> ids;
  for (const TPayloadFile& entry : PayloadFiles) {
    const std::string bytes = ResourceBytes(entry.ResID);
    EXPECT_FALSE(bytes.empty()) << entry.ResID;
    EXPECT_EQ(bytes.size(), entry.Size) << entry.ResID;
    EXPECT_EQ(PayloadDigest(std::as_bytes(std::span(bytes))), entry.Digest) << entry.ResID;
    total += bytes.size();
    ids.insert(entry.ResID);
  }
  EXPECT_EQ(total, TotalPayloadSize);
  // Against installer/PayloadTable.txt as the build read it: one row a line,
  // each resource number once.
  EXPECT_EQ(PayloadFiles.size(), size_t{PATCH_PAYLOAD_ROWS});
  EXPECT_EQ(ids.size(), size_t{PATCH_PAYLOAD_ROWS});
  EXPECT_EQ(*ids.begin(), PATCH_PAYLOAD_LOWEST_ID);
  EXPECT_EQ(*ids.rbegin(), PATCH_PAYLOAD_HIGHEST_ID);
}

// The programs the run ends and starts by name are files it writes, at the
// top of the target folder.
TEST(PayloadFiles, HoldsTheProgramsTheRunMeetsByName) {
  for (const std::string_view program : {ConfiguratorExe, MoveFilesExe}) {
    const std::wstring name = Widen(program);
    EXPECT_TRUE(std::any_of(PayloadFiles.begin(), PayloadFiles.end(),
                            [&name](const TPayloadFile& entry) { return name == entry.FileName; }))
        << program;
  }
}

// The demo programs run where the installer runs; both drivers are in every build.
TEST(PayloadFiles, TheDemoImagesAreForTheirArchitectures) {
  if (!PATCH_DEMO_PAYLOAD) GTEST_SKIP() << "built with PAYLOAD_DIR";
  const WORD own = sizeof(void*) == 8 ? IMAGE_FILE_MACHINE_AMD64 : IMAGE_FILE_MACHINE_I386;
  const struct {
    int id;
    WORD machine, subsystem;
  } cases[] = {
      {5000, own, IMAGE_SUBSYSTEM_WINDOWS_GUI}, {5001, own, IMAGE_SUBSYSTEM_WINDOWS_GUI},
      {5002, own, IMAGE_SUBSYSTEM_WINDOWS_GUI}, {5003, own, IMAGE_SUBSYSTEM_WINDOWS_GUI},
      {5004, own, IMAGE_SUBSYSTEM_WINDOWS_GUI}, {5010, IMAGE_FILE_MACHINE_I386, IMAGE_SUBSYSTEM_NATIVE},
      {5011, IMAGE_FILE_MACHINE_AMD64, IMAGE_SUBSYSTEM_NATIVE},
  };
  for (const auto& c : cases) {
    const std::string bytes = ResourceBytes(c.id);
    ASSERT_GT(bytes.size(), 0x40u) << c.id;
    uint32_t pe;
    memcpy(&pe, bytes.data() + 0x3C, 4);
    // Signature, file header, then the optional header, whose subsystem sits at 68 in both forms.
    ASSERT_LT(pe + 24 + 70, bytes.size()) << c.id;
    WORD machine, subsystem;
    memcpy(&machine, bytes.data() + pe + 4, 2);
    memcpy(&subsystem, bytes.data() + pe + 24 + 68, 2);
    EXPECT_EQ(machine, c.machine) << c.id;
    EXPECT_EQ(subsystem, c.subsystem) << c.id;
  }
}
