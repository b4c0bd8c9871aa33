// Gallery samples of the validated edit field and the editable table.
#pragma once

#include <vector>

#include "gallery.h"

// A focused (red) edit beside a right-aligned amount and a date; a table with titles on two
// lines, date columns and a number column with a range; the same table with its pick list open.
void AddWidgetSamples(std::vector<GallerySample>& samples);
