#pragma once
// Helpers of the Win32 tests: real folders and files, a process that holds a
// file open, a watcher that reads and dismisses message boxes, and a bound
// for waits that take no time-out.
#include <windows.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/Handles.h"
#include "tests/support/TempFolder.h"  // TTempFolder: a fresh folder, removed afterwards

// Makes LangStore an empty store (every text is its identifier) whose
// language has the given default ANSI code page, e.g. "1250" or "65001".
void UseEmptyLangStore(const char* codePage);

// A file beside the test program, in its fixtures folder.
std::wstring FixturePath(const wchar_t* name);

std::string ReadBytes(const std::wstring& path);
void WriteBytes(const std::wstring& path, const std::string& bytes);  // creates the folders above
std::string ResourceBytes(int id);  // an RT_RCDATA resource of the test program

// The character set of the font a control uses, as the window reports it.
uint8_t FontCharset(HWND control);

// Another process that keeps a file open with the given access ("r", "rw")
// and sharing ("none", "r", "rw", "rwd") until this object ends it; program
// is a copy of fixtures\holder.exe under another name, or empty.
class THolder {
public:
  THolder(const std::wstring& path, const wchar_t* access, const wchar_t* share, std::wstring program = L"");
  ~THolder();
  THolder(const THolder&) = delete;
  THolder& operator=(const THolder&) = delete;
  HANDLE Process() const { return process_.get(); }
  DWORD Id() const { return GetProcessId(process_.get()); }

private:
  THandle process_;
};

// Points this program's import of a system function at a replacement until
// destroyed: how a test makes a system call fail, stall or raise.
class TImportPatch {
public:
  TImportPatch(const char* function, void* replacement);
  ~TImportPatch();
  TImportPatch(const TImportPatch&) = delete;
  TImportPatch& operator=(const TImportPatch&) = delete;
  void* Original() const { return original_; }

private:
  void** slot_ = nullptr;
  void* original_ = nullptr;
};

// Ends this test program as a failure, naming the test and what it waited
// for, when the object has not gone within the limit: the bound of a wait
// that takes no time-out itself (a thread's WaitFor, a join, a modal box),
// where returning early would leave an object in use.
class TWatchdog {
public:
  explicit TWatchdog(std::string what, DWORD limitMs = 30000);
  ~TWatchdog();
  TWatchdog(const TWatchdog&) = delete;
  TWatchdog& operator=(const TWatchdog&) = delete;

private:
  THandle done_;
  std::thread thread_;
};

// Dismisses every message box this process shows with the given caption and
// keeps its text, until it is destroyed.
class TBoxWatcher {
public:
  explicit TBoxWatcher(std::wstring caption);
  ~TBoxWatcher();
  TBoxWatcher(const TBoxWatcher&) = delete;
  TBoxWatcher& operator=(const TBoxWatcher&) = delete;
  std::vector<std::wstring> Texts();

private:
  std::wstring caption_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<std::wstring> texts_;
  std::thread thread_;
};
