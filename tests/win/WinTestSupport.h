#pragma once
// Helpers of the Win32 tests: real folders and files, a process that holds a
// file open, and a watcher that reads and dismisses message boxes.
#include <windows.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/Handles.h"

// Makes LangStore an empty store (every text is its identifier) whose
// language has the given default ANSI code page, e.g. "1250" or "65001".
void UseEmptyLangStore(const char* codePage);

// A file beside the test program, in its fixtures folder.
std::wstring FixturePath(const wchar_t* name);

// A fresh folder under the temporary folder, removed with everything in it.
class TTempFolder {
public:
  TTempFolder();
  ~TTempFolder();
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;
  // The folder's path with a trailing '\'.
  const std::wstring& Path() const { return path_; }

private:
  std::wstring path_;
};

std::string ReadBytes(const std::wstring& path);
void WriteBytes(const std::wstring& path, const std::string& bytes);  // creates the folders above
std::string ResourceBytes(int id);  // an RT_RCDATA resource of the test program

// The character set of the font a control uses, as the window reports it.
uint8_t FontCharset(HWND control);

// Another process that keeps a file open with the given access ("r", "rw")
// and sharing ("none", "r", "rw", "rwd") until this object ends it.
class THolder {
public:
  THolder(const std::wstring& path, const wchar_t* access, const wchar_t* share);
  ~THolder();
  THolder(const THolder&) = delete;
  THolder& operator=(const THolder&) = delete;

private:
  THandle process_;
};

// Dismisses every message box the process shows with the given caption and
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
