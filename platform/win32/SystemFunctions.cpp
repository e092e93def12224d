/*
 * Makes each table of looked-up functions when its accessor is first called, and returns that same
 * object afterwards.
 */
#include "SystemFunctions.h"

namespace {
template <typename TGroup>
const TGroup& Group() {
  // One static per TGroup; threads that arrive during its construction wait for it to finish.
  static const TGroup group;
  return group;
}
}  // namespace

const TKernel32Functions& Kernel32Functions() { return Group<TKernel32Functions>(); }
const TUser32Functions& User32Functions() { return Group<TUser32Functions>(); }
const TShell32Functions& Shell32Functions() { return Group<TShell32Functions>(); }
const TVersionFunctions& VersionFunctions() { return Group<TVersionFunctions>(); }
const TShlwapiFunctions& ShlwapiFunctions() { return Group<TShlwapiFunctions>(); }
const TGdiplusFunctions& GdiplusFunctions() { return Group<TGdiplusFunctions>(); }
