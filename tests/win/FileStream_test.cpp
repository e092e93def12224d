/*
 * Checks TFileStream against real files in a fresh temporary folder: what each mode does to old
 * content, what a second opener may do meanwhile, and which exception a failed open raises.
 */
#include "platform/win32/FileStream.h"

#include <gtest/gtest.h>

#include "WinTestSupport.h"
#include "platform/Exceptions.h"

namespace {
bool CanOpen(const std::wstring& path, DWORD access) {
  // The probe itself shares reading and writing, so a refusal comes from the share mode of the
  // handle already open.
  const TFileHandle file(CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  return file.valid();
}
}  // namespace

TEST(FileStream, CreateEmptiesAndLetsOthersOnlyRead) {
  TTempFolder temp;
  const std::wstring path = temp.Path() + L"f.bin";
  WriteBytes(path, "old content");
  {
    TFileStream file(path, TFileMode::Create);
    EXPECT_TRUE(CanOpen(path, GENERIC_READ));
    EXPECT_FALSE(CanOpen(path, GENERIC_WRITE));
    file.WriteBuffer("new", 3);
  }
  EXPECT_EQ(ReadBytes(path), "new");
}

TEST(FileStream, OpenExistingKeepsTheContent) {
  TTempFolder temp;
  const std::wstring path = temp.Path() + L"f.bin";
  WriteBytes(path, "old content");
  { TFileStream file(path, TFileMode::OpenExisting); }
  EXPECT_EQ(ReadBytes(path), "old content");
}

TEST(FileStream, FailuresCarryTheNameAndTheReason) {
  TTempFolder temp;
  // The folder "no" is never made, so the system reports a missing path and not a missing file.
  const std::wstring missing = temp.Path() + L"no\\f.bin";
  try {
    TFileStream file(missing, TFileMode::Create);
    FAIL() << "created in a missing folder";
  } catch (const EFCreateError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Cannot create file \"", 0), 0u) << e.what();
    EXPECT_EQ(e.Code(), static_cast<uint32_t>(ERROR_PATH_NOT_FOUND));
  }
  EXPECT_THROW(TFileStream(temp.Path() + L"none.bin", TFileMode::OpenExisting), EFOpenError);
}
