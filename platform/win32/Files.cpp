/*
 * Answers questions about files and folders, and creates or deletes them, with paths passed
 * through LongPath before a call touches the disk. The two existence tests share one attribute
 * look-up that sees through links, while NameIsFree asks about the name itself. ForceDirectories
 * relies on DirectoryExists both to find where to start and to judge a failed create.
 */
#include "Files.h"

#include <vector>

#include "platform/TextUtils.h"
#include "platform/win32/Handles.h"

namespace {
// Attributes of what the path names, a link followed to its target.
DWORD TargetAttributes(const std::wstring& path) {
  const std::wstring longPath = LongPath(path);
  const DWORD attributes = GetFileAttributesW(longPath.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return attributes;
  // Opening without FILE_FLAG_OPEN_REPARSE_POINT follows the link, and backup semantics lets the
  // target be a folder. A link whose target is gone fails here and counts as nothing.
  const TFileHandle target(CreateFileW(longPath.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION info;
  if (!target || !GetFileInformationByHandle(target.get(), &info)) return INVALID_FILE_ATTRIBUTES;
  return info.dwFileAttributes;
}
}  // namespace

std::wstring LongPath(const std::wstring& path) {
  // Asked with no buffer, the call returns the length with its terminator; the second call returns
  // it without. For "C:\a" that is 5, then 4, so a result not below the buffer size means failure.
  std::wstring full(GetFullPathNameW(path.c_str(), 0, nullptr, nullptr), L'\0');
  const DWORD length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  if (length == 0 || length >= full.size()) return path;
  full.resize(length);
  return ExtendedLengthPath(full);
}

std::wstring ExecutableFileName() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    // A cut path returns the full buffer size: 260 from the first buffer leads to a retry with
    // 520.
    if (n < path.size()) return path.substr(0, n);
    path.resize(path.size() * 2);  // cut short: ask again with room for more
  }
}

bool FileExists(const std::wstring& fileName) {
  const DWORD attributes = TargetAttributes(fileName);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(const std::wstring& directory) {
  const DWORD attributes = TargetAttributes(directory);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool RemoveFile(const std::wstring& fileName) { return DeleteFileW(LongPath(fileName).c_str()) != 0; }

bool NameIsFree(const std::wstring& path) {
  const std::wstring longPath = LongPath(path);
  // A missing parent folder gives ERROR_PATH_NOT_FOUND instead, so a name in it does not count as
  // free.
  return GetFileAttributesW(longPath.c_str()) == INVALID_FILE_ATTRIBUTES && GetLastError() == ERROR_FILE_NOT_FOUND;
}

bool ForceDirectories(const std::wstring& directory) {
  // Walk up to the first folder that exists, then create downwards: no
  // recursion, however deep the path.
  std::vector<std::wstring> missing;
  std::wstring folder = ExcludeTrailingPathDelimiter(directory);
  while (!folder.empty() && !DirectoryExists(folder)) {
    missing.push_back(folder);
    std::wstring parent = ExcludeTrailingPathDelimiter(ExtractFilePath(folder));
    if (parent.size() >= folder.size()) break;  // a drive ("x:"): nothing above it
    folder = std::move(parent);
  }
  // The deepest folder was stored first, so the list is read backwards: with only C:\a present,
  // C:\a\b is made before C:\a\b\c. A failed create is accepted if the folder exists by now, as
  // when another process made it.
  for (auto it = missing.rbegin(); it != missing.rend(); ++it)
    if (!CreateDirectoryW(LongPath(*it).c_str(), nullptr) && !DirectoryExists(*it)) return false;
  return !missing.empty() || DirectoryExists(ExcludeTrailingPathDelimiter(directory));
}
