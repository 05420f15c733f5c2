// The preset notation for the reference model: the exact bytes the writer produces, and the tag
// reader with everything it accepts, over plain strings.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/ModelStore.h"

namespace model {

// The file text of records (only those of folderFilter when given; never the marker of
// defaultFolder), or nothing when no block would be written.
std::optional<std::string> PresetText(const std::vector<Record>& records,
                                      const std::string* folderFilter,
                                      const std::string& defaultFolder);

// Reads the favorites of text (up to its first NUL) into store; 1 when the whole text was read,
// 0 when a malformed tag stopped the reading.
int ReadPresetText(Store& store, const std::string& text, bool acceptDeleteRequests);

}  // namespace model
