#pragma once
// The payload table: the files the installer carries, each stored unchanged
// as a raw-data resource of its own module, and their byte total.
#include <array>
#include <cstdint>

struct TPayloadFile {
  const wchar_t* FileName;  // relative to the target folder, '\' between folders
  int32_t ResID;            // RT_RCDATA resource of the own module
};

// Written strictly in this order: the progress and the stop at the first
// error follow the table, not the resource identifiers.
extern const std::array<TPayloadFile, 16> PayloadFiles;

// The sum of the sizes of the sixteen resources, generated at build time from
// the very files that are embedded.
extern const uint32_t TotalPayloadSize;

// The PayloadDigest of each of the sixteen resources, in table order,
// generated at build time from the very files that are embedded.
extern const std::array<uint64_t, 16> PayloadDigests;
