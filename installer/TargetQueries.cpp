/*
 * Answers the target choice with Win32 calls. ChooseTargetHere is the way in: it silences the
 * system's disk prompts, then hands a stateless TWin32TargetQueries to ChooseTarget, which calls
 * back for drives, labels, files and the desktop. Drive paths and labels are widened for each
 * call, while the desktop folder stays UTF-16 from the system to the result.
 */
#include "TargetQueries.h"

#include <windows.h>
#include <shlobj.h>

#include "platform/TextUtils.h"
#include "platform/win32/Application.h"
#include "platform/win32/Files.h"
#include "platform/win32/SystemFunctions.h"

namespace {
// An empty card reader or floppy must not make the system ask for a disk.
class TNoCriticalErrorBoxes {
public:
  TNoCriticalErrorBoxes() { SetThreadErrorMode(SEM_FAILCRITICALERRORS, &previous_); }
  // Puts back the mode the thread had before, so nested uses unwind correctly as long as they end
  // in reverse order.
  ~TNoCriticalErrorBoxes() { SetThreadErrorMode(previous_, nullptr); }
  TNoCriticalErrorBoxes(const TNoCriticalErrorBoxes&) = delete;
  TNoCriticalErrorBoxes& operator=(const TNoCriticalErrorBoxes&) = delete;

private:
  DWORD previous_ = 0;
};
}  // namespace

std::wstring GetDesktopFolder() {
  wchar_t buffer[MAX_PATH + 1] = {};  // 261 characters
  if (FAILED(Shell32Functions().SHGetFolderPathW(Application.Handle(), CSIDL_DESKTOP, nullptr, SHGFP_TYPE_CURRENT,
                                                 buffer)) ||
      buffer[0] == 0)
    return ExtractFilePath(ExecutableFileName());
  return IncludeTrailingPathDelimiter(std::wstring_view(buffer, wcsnlen(buffer, MAX_PATH + 1)));
}

bool TWin32TargetQueries::IsRemovable(const std::string& root) const {
  return GetDriveTypeW(Widen(root).c_str()) == DRIVE_REMOVABLE;
}

bool TWin32TargetQueries::VolumeLabel(const std::string& root, std::string& label) const {
  wchar_t buffer[12] = {};  // 11 label characters and the terminator
  // The call fails when the label does not fit the buffer, so a longer label counts as unreadable
  // instead of being cut to a false match.
  if (!GetVolumeInformationW(Widen(root).c_str(), buffer, 12, nullptr, nullptr, nullptr, nullptr, 0))
    return false;
  label = Narrow(std::wstring_view(buffer, wcsnlen(buffer, 12)));
  return true;
}

bool TWin32TargetQueries::SameLabel(const std::string& a, std::string_view b) const {
  const std::wstring wa = Widen(a), wb = Widen(b);
  // A failed comparison returns 0, which differs from CSTR_EQUAL and so counts as no match.
  return CompareStringW(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, wa.c_str(), -1, wb.c_str(), -1) == CSTR_EQUAL;
}

// The leading :: reaches the free function; without it the name would resolve to this member,
// which takes no wide string.
bool TWin32TargetQueries::FileExists(const std::string& path) const { return ::FileExists(Widen(path)); }

std::wstring TWin32TargetQueries::DesktopFolder() const { return GetDesktopFolder(); }

TTarget ChooseTargetHere(const TRunRequest& request) {
  // Has to live until ChooseTarget returns, because the drives are probed inside that call.
  TNoCriticalErrorBoxes quiet;
  return ChooseTarget(request, TWin32TargetQueries());
}
