#pragma once
#include <vector>

#include "radio/RadioListingRows.h"

class LargeList;

// The radio's renderers share these: the row settings of the moment, and copying rows into the list.
namespace RadioManager {

RadioListingRows::Options RowOptions();
void AddRows(LargeList* list, const std::vector<RadioListingRows::Row>& rows);

}  // namespace RadioManager
