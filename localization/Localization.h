#pragma once
// The language store's module, one header for all of it: the store and its
// records (LangStore.h), the text form (LangTextForm.h), date-times
// (LangDateTime.h) and the local time information (LocalInfo.h).
//
// The sources, one concept each:
//   LangStore.cpp          creation, header defaults, list upkeep
//   LangItemIndex.cpp      the lookup index behind FindItemIndexByIDLCID
//   LangCipher.cpp         the running-key cipher and ReadEnc
//   LangImageReader.cpp    the enciphered store image, read field by field
//   LangImageWriter.cpp    the same image, written (langtool, tests, fuzzers)
//   LangTextReader.cpp     the line-oriented text form
//   LangTextWriter.cpp     the text form, written (langtool decompile)
//   LangTextForm.cpp       lines, keys and values of the text form
//   LangDateTime.cpp       date-times of the text form
//   LangChoice.cpp         language choice, language list, text lookup and
//                          what an INI value chooses
//   LangComponentText.cpp  SetText: a store text on a component
//   Charset.cpp            code page to font charset
//   LangStoreFiles.cpp     the loaders that start from a file name and the
//                          language file beside a program, over the file
//                          source of the host or of Win32 (win32/), which also
//                          holds the resource loader and what is kept beside
//                          the running executable (LangBesideExe.cpp)
//   LocaleTable.cpp        the locale seam answered from a table
//   LocalInfo.cpp          TLocalInfo: time-zone names and UTC now, over the
//                          seam in LocalTimeSource.h that win32/ answers
// The image layout is in LangImageLayout.h, its fixed values in
// LangImageConstants.h.
#include "localization/LangDateTime.h"
#include "localization/LangStore.h"
#include "localization/LangTextForm.h"
#include "localization/LocalInfo.h"
