#pragma once
// The fields of each record in store-image order, for the reader and the
// writer alike, so the two cannot disagree on the layout. A visitor takes
// uint32_t, uint8_t (a flag), TDateTime, TVersion, std::string (a u32 length
// and its bytes) and the header's reserved bytes.
#include "localization/LangStore.h"

// Works on TInfoHeader and const TInfoHeader. The three counts are not
// visited here: the reader reads them, the writer writes the list sizes.
template <typename Header, typename Visitor>
void VisitHeaderBeforeCounts(Header& h, Visitor& v) {
  v(h.RandomSeed);
  v(h.ApplicationName);
  v(h.ApplicationVersion);
  v(h.CreationTime);
  v(h.CreatedInLCID);
  v(h.CreatedOnToolVer);
  v(h.LastSavedTime);
  v(h.LastEditedInLCID);
  v(h.LastEditedOnToolVer);
  v(h.DesignedForMinToolVer);
  v(h.DesignedForMaxToolVer);
  v(h.MinEditDatePermission);
  v(h.MaxEditDatePermission);
  v(h.AllowUseInApp);
  v(h.MinVerOfApp);
  v(h.MaxVerOfApp);
}
// After the three counts (ItemsInAllowedLCIDList, ItemsDefsInStore, ItemsInStore).
template <typename Header, typename Visitor>
void VisitHeaderAfterCounts(Header& h, Visitor& v) {
  v(h.Reserved);
}

template <typename Definition, typename Visitor>
void VisitDefinition(Definition& d, Visitor& v) {
  v(d.RandomSeed);
  v(d.ID);
  v(d.CreationTime);
  v(d.ReadOnly);
  v(d.Hidden);
  v(d.Mask);
  v(d.ParentID);
  v(d.MaxLength);
  v(d.DescLCID);
  v(d.DescLangAnsiCP);
  v(d.DescIntComponentType);
  v(d.DescComponentType);
  v(d.DescComment);
  v(d.Reserved1);
  v(d.Reserved2);
}

template <typename Item, typename Visitor>
void VisitItem(Item& item, Visitor& v) {
  v(item.ItemID);
  v(item.ItemLCID);
  v(item.ItemAnsiCP);
  v(item.LocalText);
  v(item.ReadOnly);
  v(item.Hidden);
  v(item.LastEditTime);
  v(item.ClientLCID);
}
