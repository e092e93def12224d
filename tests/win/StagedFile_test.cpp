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
}  // namespace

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
