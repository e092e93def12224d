#include "platform/win32/StagedFile.h"

#include <gtest/gtest.h>

#include "WinTestSupport.h"
#include "fixtures/FixtureResources.h"
#include "platform/Exceptions.h"
#include "platform/win32/Files.h"
#include "platform/win32/ResourceStream.h"

namespace {
// Writes a fixture block to path through a staged file.
void Stage(const std::wstring& path) {
  TResourceStream resource(GetModuleHandleW(nullptr), kResource131072, RT_RCDATA);
  TStagedFile file(path);
  file.Write(resource.Read(resource.Size()));
  file.Commit();
}

// System calls that fail, each with its own code, so that a caught code tells
// which of them it came from.
BOOL WINAPI MoveNotReady(LPCWSTR, LPCWSTR, DWORD) {
  SetLastError(ERROR_NOT_READY);
  return FALSE;
}
BOOL WINAPI DeleteDenied(LPCWSTR) {
  SetLastError(ERROR_ACCESS_DENIED);
  return FALSE;
}
BOOL WINAPI FlushFails(HANDLE) {
  SetLastError(ERROR_IO_DEVICE);
  return FALSE;
}
BOOL WINAPI WriteFails(HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED) {
  SetLastError(ERROR_HANDLE_EOF);
  return FALSE;
}
BOOL WINAPI WriteTakesHalf(HANDLE, LPCVOID, DWORD count, LPDWORD written, LPOVERLAPPED) {
  *written = count / 2;
  return TRUE;
}

// The code of what Stage raised, 0 when it raised nothing of ours.
uint32_t CodeOfStage(const std::wstring& path) {
  try {
    Stage(path);
  } catch (const Exception& e) {
    return e.Code();
  }
  return 0;
}
}  // namespace

// The temporary file is removed while the error unwinds; whether that removal
// fails or succeeds, the caught code is the move's own.
TEST(StagedFile, AFailedMoveKeepsItsCodeThroughTheCleanUp) {
  TTempFolder temp;
  const std::wstring path = temp.Path() + L"gfxlib.dll";
  const TImportPatch move("MoveFileExW", reinterpret_cast<void*>(&MoveNotReady));
  EXPECT_EQ(CodeOfStage(path), static_cast<uint32_t>(ERROR_NOT_READY));  // the removal succeeds
  EXPECT_FALSE(FileExists(TStagedFile::TemporaryName(path)));
  {
    const TImportPatch remove("DeleteFileW", reinterpret_cast<void*>(&DeleteDenied));
    EXPECT_EQ(CodeOfStage(temp.Path() + L"other.dll"), static_cast<uint32_t>(ERROR_NOT_READY));
  }
  EXPECT_FALSE(FileExists(path));
}

// A write or flush that fails says why, as the system's code.
TEST(StagedFile, AFailedWriteOrFlushCarriesItsCode) {
  const struct {
    const char* function;
    void* replacement;
    DWORD code;
  } cases[] = {
      {"FlushFileBuffers", reinterpret_cast<void*>(&FlushFails), ERROR_IO_DEVICE},
      {"WriteFile", reinterpret_cast<void*>(&WriteFails), ERROR_HANDLE_EOF},
      {"WriteFile", reinterpret_cast<void*>(&WriteTakesHalf), ERROR_DISK_FULL},  // a part taken: the disk is full
  };
  for (const auto& c : cases) {
    TTempFolder temp;
    const std::wstring path = temp.Path() + L"gfxlib.dll";
    const TImportPatch patch(c.function, c.replacement);
    try {
      Stage(path);
      ADD_FAILURE() << c.function << ": nothing was raised";
    } catch (const EWriteError& e) {
      EXPECT_EQ(e.Code(), static_cast<uint32_t>(c.code)) << c.function;
    }
    EXPECT_FALSE(FileExists(path)) << c.function;
  }
}

// What has the temporary name, a leftover of an earlier run or a link planted
// to a file elsewhere, is replaced, never written into.
TEST(StagedFile, WhatHasTheTemporaryNameIsReplacedNotWrittenThrough) {
  TTempFolder temp;
  const std::wstring path = temp.Path() + L"gfxlib.dll", temporary = TStagedFile::TemporaryName(path);
  const std::wstring notes = temp.Path() + L"elsewhere\\notes.txt";
  WriteBytes(notes, "the user's notes");
  ASSERT_TRUE(CreateHardLinkW(temporary.c_str(), notes.c_str(), nullptr));
  Stage(path);
  EXPECT_TRUE(ReadBytes(notes) == "the user's notes");  // not its bytes
  EXPECT_TRUE(ReadBytes(path) == ResourceBytes(kResource131072));
  EXPECT_FALSE(FileExists(temporary));

  WriteBytes(temporary, "half of an earlier run's file");
  Stage(path);
  EXPECT_TRUE(ReadBytes(path) == ResourceBytes(kResource131072));
  EXPECT_FALSE(FileExists(temporary));
}

// A temporary name that cannot be freed (another program holds it without
// delete sharing) fails the file, and what is there keeps its bytes.
TEST(StagedFile, ATemporaryNameThatCannotBeFreedFailsAndIsLeftAlone) {
  TTempFolder temp;
  const std::wstring path = temp.Path() + L"gfxlib.dll", temporary = TStagedFile::TemporaryName(path);
  WriteBytes(temporary, "held");
  {
    const THolder holder(temporary, L"r", L"rw");
    EXPECT_THROW(TStagedFile file(path), EFCreateError);
  }
  EXPECT_EQ(ReadBytes(temporary), "held");
  EXPECT_FALSE(FileExists(path));
}
