#pragma once
// The payload table: the files the installer carries, each stored unchanged
// as a raw-data resource of its own module, and their byte total. Its rows
// are generated from installer/PayloadTable.txt, so a file more is a line
// more there and nothing here.
#include <cstdint>
#include <span>

// Size and Digest are generated at build time from the very file that is
// embedded; the worker checks the resource against both before it writes.
struct TPayloadFile {
  const wchar_t* FileName;  // relative to the target folder, '\' between folders
  int32_t ResID;            // RT_RCDATA resource of the own module
  uint32_t Size = 0;        // the resource's bytes
  uint64_t Digest = 0;      // the resource's PayloadDigest
};
// scripts/inspect finds the program's table by its rows of this size, on
// both the 32-bit and the 64-bit program.
static_assert(sizeof(TPayloadFile) == 24);

// Written strictly in this order: the progress and the stop at the first
// error follow the table, not the resource identifiers.
extern const std::span<const TPayloadFile> PayloadFiles;

// The sum of the sizes of the table's resources, generated at build time
// from the very files that are embedded.
extern const uint32_t TotalPayloadSize;
