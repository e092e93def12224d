#pragma once
// The payload as the worker writes it: a table of files (installer/PayloadFiles.h,
// generated from installer/PayloadTable.txt) whose bytes are RT_RCDATA
// resources of a module, each checked against its row's PayloadDigest.
#include <windows.h>

#include <cstdint>
#include <span>
#include <string>

#include "installer/PayloadDigest.h"
#include "installer/PayloadFiles.h"

// What the worker writes: the table (each row with its resource's size and
// PayloadDigest), its byte total, and the module whose RT_RCDATA resources
// hold the files.
struct TPayload {
  std::span<const TPayloadFile> Files;
  uint64_t TotalSize;
  HMODULE Module;
};

// PayloadFiles and TotalPayloadSize in the running program's own module.
TPayload ProgramPayload();

// Where the entry at index lands below unzipPath (unzipPath itself past the
// table's end).
std::wstring PayloadPath(const TPayload& payload, const std::wstring& unzipPath, size_t index);
