#pragma once
// The identifiers of what patch.exe carries, shared by the resource scripts
// the build writes (resources/) and the code that finds the resources. Plain
// macros, since the resource compiler reads this file too; the payload's
// numbers are rows of installer/PayloadTable.txt.

// The language store: the enciphered image of resources/lang, RT_RCDATA.
#define LANG_STORE_RESOURCE 4000
// The progress window's picture: a PNG, RT_RCDATA, found by its name.
#define PICTURE_RESOURCE TFORM1_IMAGE1

#ifndef RC_INVOKED
#define PATCH_RESOURCE_TEXT_(name) #name
#define PATCH_RESOURCE_TEXT(name) PATCH_RESOURCE_TEXT_(name)
#define PATCH_RESOURCE_WIDE_(text) L##text
#define PATCH_RESOURCE_WIDE(text) PATCH_RESOURCE_WIDE_(text)

inline constexpr int kLangStoreResource = LANG_STORE_RESOURCE;
inline constexpr const wchar_t* kPictureResource = PATCH_RESOURCE_WIDE(PATCH_RESOURCE_TEXT(PICTURE_RESOURCE));
#endif
