/*
 * Pairs the embedded table with its module and joins target paths without adding a separator, so
 * unzipPath must already end with '\'.
 */
#include "Payload.h"

TPayload ProgramPayload() { return {PayloadFiles, TotalPayloadSize, GetModuleHandleW(nullptr)}; }

std::wstring PayloadPath(const TPayload& payload, const std::wstring& unzipPath, size_t index) {
  return index < payload.Files.size() ? unzipPath + payload.Files[index].FileName : unzipPath;
}
