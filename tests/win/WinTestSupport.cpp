/*
 * Gives the Windows tests their fixtures and their control over the process: byte access to files
 * and resources, a language store with fixed answers, and objects that change something for as
 * long as they live. Such an object holds a file open from another process, redirects an imported
 * function, answers message boxes or limits a wait, and its destructor ends the effect. The box
 * watcher and the watchdog each run a thread, which their destructors join.
 */
#include "WinTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "installer/Global.h"
#include "localization/Localization.h"
#include "platform/LocaleInfo.h"

namespace fs = std::filesystem;

namespace {
// Makes tests independent of the machine's locale: the thread locale is fixed, the code page is
// the one field answered, and both conversions pass bytes through unchanged.
class TFixedLocale : public ILocaleQueries {
public:
  std::string codePage;
  uint32_t ThreadLocale() const override { return 0x0415; }
  std::string LocaleInfo(uint32_t, TLocaleField field, int) const override {
    return field == TLocaleField::DefaultAnsiCodePage ? codePage : std::string();
  }
  std::string Utf8ToAnsi(std::string_view utf8) const override { return std::string(utf8); }
  std::string AnsiToUtf8(std::string_view ansi) const override { return std::string(ansi); }
};
}  // namespace

void UseEmptyLangStore(const char* codePage) {
  // Static, so that the locale outlives the global store built on it. Each call deletes the store
  // before, so pointers into that one must not be kept.
  static TFixedLocale locale;
  locale.codePage = codePage;
  delete LangStore;
  LangStore = new TLangStore(locale);
  LangStore->CurrentLCID = 0x0415;
}

std::wstring FixturePath(const wchar_t* name) {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  const std::wstring dir(self);
  return dir.substr(0, dir.find_last_of(L'\\') + 1) + L"fixtures\\" + name;
}

// A file that cannot be opened reads as empty, just like an empty file; a test that must tell them
// apart has to check that the file exists.
std::string ReadBytes(const std::wstring& path) {
  std::ifstream in(fs::path(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(fs::path(path), std::ios::binary | std::ios::trunc) << bytes;
}

std::string ResourceBytes(int id) {
  const HMODULE self = GetModuleHandleW(nullptr);
  const HRSRC info = FindResourceW(self, MAKEINTRESOURCEW(id), RT_RCDATA);
  if (!info) return {};
  return {static_cast<const char*>(LockResource(LoadResource(self, info))), SizeofResource(self, info)};
}

// A control without a font of its own answers WM_GETFONT with null; the structure then stays
// zeroed and the result is 0.
uint8_t FontCharset(HWND control) {
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof(font), &font);
  return font.lfCharSet;
}

THolder::THolder(const std::wstring& path, const wchar_t* access, const wchar_t* share, std::wstring program) {
  if (program.empty()) program = FixturePath(L"holder.exe");
  static std::atomic<int> counter{0};
  // The process id and the counter keep the event's name unique among holders, also when test
  // programs run side by side.
  const std::wstring event = L"patch-holder-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                             std::to_wstring(++counter);
  const THandle ready(CreateEventW(nullptr, TRUE, FALSE, event.c_str()));
  std::wstring commandLine = L"\"" + program + L"\" \"" + path + L"\" " + access + L" " +
                             share + L" " + event;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
    ADD_FAILURE() << "holder.exe did not start";
    return;
  }
  CloseHandle(info.hThread);
  process_.reset(info.hProcess);
  // The process is waited for too: a holder that exits before it signals ends the wait at once, as
  // a failure, instead of after 30 s.
  const HANDLE waits[] = {ready.get(), process_.get()};
  if (WaitForMultipleObjects(2, waits, FALSE, 30000) != WAIT_OBJECT_0) ADD_FAILURE() << "holder.exe did not open the file";
}

THolder::~THolder() {
  if (!process_) return;
  TerminateProcess(process_.get(), 0);
  // Termination only starts the end of the process. The file is free for the next step of the test
  // once the process has gone.
  WaitForSingleObject(process_.get(), 30000);
}

namespace {
// A message box of this process with the caption, once it is visible: that is
// after its text is set (a box has its caption first), and no longer once it
// has been answered, so each box is read once and with its text.
HWND ShownBox(const std::wstring& caption) {
  for (HWND box = nullptr; (box = FindWindowExW(nullptr, box, L"#32770", caption.c_str()));) {
    DWORD process = 0;
    GetWindowThreadProcessId(box, &process);
    if (process == GetCurrentProcessId() && IsWindowVisible(box)) return box;
  }
  return nullptr;
}

// Finds where this program keeps the address of an imported function. Two arrays run in parallel
// for each library: the loader overwrites the FirstThunk one with addresses, so names are looked
// up in the OriginalFirstThunk one and the slot is taken at the same index.
void** ImportSlot(const char* function) {
  auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
  const auto& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  for (auto* module = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); module->Name;
       ++module) {
    auto* name = reinterpret_cast<IMAGE_THUNK_DATA*>(base + module->OriginalFirstThunk);
    auto* slot = reinterpret_cast<IMAGE_THUNK_DATA*>(base + module->FirstThunk);
    for (; name->u1.AddressOfData; ++name, ++slot) {
      // An import by ordinal has no name to compare, and its value is not an offset to one.
      if (IMAGE_SNAP_BY_ORDINAL(name->u1.Ordinal)) continue;
      const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + name->u1.AddressOfData);
      if (strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0)
        return reinterpret_cast<void**>(&slot->u1.Function);
    }
  }
  return nullptr;
}

void WriteSlot(void** slot, void* value) {
  DWORD protection = 0;
  // The import table can lie in a read-only page, where a plain store would fault; the old
  // protection is put back afterwards.
  VirtualProtect(slot, sizeof(*slot), PAGE_READWRITE, &protection);
  *slot = value;
  VirtualProtect(slot, sizeof(*slot), protection, &protection);
}
}  // namespace

// Redirects only calls that go through this program's own import table; calls made inside other
// libraries still reach the real function.
TImportPatch::TImportPatch(const char* function, void* replacement) : slot_(ImportSlot(function)) {
  if (!slot_) {
    ADD_FAILURE() << "this program does not import " << function;
    return;
  }
  original_ = *slot_;
  WriteSlot(slot_, replacement);
}

// Patches of the same function must go in reverse order, since a later one has saved the earlier
// one's replacement as its original.
TImportPatch::~TImportPatch() {
  if (slot_) WriteSlot(slot_, original_);
}

TWatchdog::TWatchdog(std::string what, DWORD limitMs) : done_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "(no test)";
  thread_ = std::thread([this, what = std::move(what), name = std::move(name), limitMs] {
    if (WaitForSingleObject(done_.get(), limitMs) == WAIT_OBJECT_0) return;
    // TerminateProcess does not flush the C streams, so without this the output of the stuck test
    // could be lost.
    std::fflush(stdout);
    std::fprintf(stderr, "[  FAILED  ] %s: %s did not end within %lu ms\n", name.c_str(), what.c_str(),
                 static_cast<unsigned long>(limitMs));
    std::fflush(stderr);
    // A thread that hangs cannot be unwound from here, so the whole process ends, with a nonzero
    // exit code.
    TerminateProcess(GetCurrentProcess(), 3);
  });
}

TWatchdog::~TWatchdog() {
  // Signalled before the join, or the join would last until the limit and the process would be
  // ended.
  SetEvent(done_.get());
  thread_.join();
}

TBoxWatcher::TBoxWatcher(std::wstring caption) : caption_(std::move(caption)) {
  thread_ = std::thread([this] {
    while (!stop_) {
      if (const HWND box = ShownBox(caption_)) {
        wchar_t text[4096] = L"";
        GetDlgItemTextW(box, 0xFFFF, text, 4096);  // the text of a message box
        {
          // The text is stored before the box is answered, so a test that goes on after its box
          // finds it in Texts().
          std::lock_guard lock(mutex_);
          texts_.push_back(text);
        }
        SendMessageW(box, WM_COMMAND, IDOK, 0);
      }
      Sleep(10);
    }
  });
}

TBoxWatcher::~TBoxWatcher() {
  stop_ = true;
  thread_.join();
}

std::vector<std::wstring> TBoxWatcher::Texts() {
  std::lock_guard lock(mutex_);
  return texts_;
}
