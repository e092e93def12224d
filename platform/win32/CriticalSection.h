#pragma once
// A lock for data two threads of this process share, and its scope.
#include <windows.h>

class TCriticalSection {
public:
  TCriticalSection() { InitializeCriticalSection(&section_); }
  ~TCriticalSection() { DeleteCriticalSection(&section_); }
  TCriticalSection(const TCriticalSection&) = delete;
  TCriticalSection& operator=(const TCriticalSection&) = delete;

  void Enter() { EnterCriticalSection(&section_); }
  void Leave() { LeaveCriticalSection(&section_); }

private:
  CRITICAL_SECTION section_;
};

// Holds the lock from its creation to the end of its scope.
class TLocked {
public:
  explicit TLocked(TCriticalSection& lock) : lock_(lock) { lock_.Enter(); }
  ~TLocked() { lock_.Leave(); }
  TLocked(const TLocked&) = delete;
  TLocked& operator=(const TLocked&) = delete;

private:
  TCriticalSection& lock_;
};
