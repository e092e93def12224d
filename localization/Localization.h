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
//   LangStoreFiles.cpp     the loaders that start from a file name
//   LangStoreResource.cpp  the loader from the program's resource
//   LangBesideProgram.cpp  what is kept beside the running program: the
//                          language file in its folder, the INI choice
//   LangStoreServices.h    the seams of the store's files and the program's
//                          resources; win32/ and posix/ answer them
//                          (SystemLangStoreFiles, SystemProgramResources)
//   LocaleTable.cpp        the locale seam answered from a table
//   LocalInfo.cpp          TLocalInfo: time-zone names and UTC now, over the
//                          seam in LocalTimeSource.h that win32/ answers
//                          (Win32LocalTimeSource.h)
// The image layout is in LangImageLayout.h, its fixed values in
// LangImageConstants.h.
#include "localization/LangDateTime.h"
#include "localization/LangStore.h"
#include "localization/LangTextForm.h"
#include "localization/LocalInfo.h"
