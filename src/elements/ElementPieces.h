#pragma once
// An element file read on a pool of threads: its bytes cut into pieces at line
// ends, each piece read apart, and the pieces joined in file order, so that the
// sets, the records passed over and their places are the ones ParseElements
// gives, for any number of threads.

#include <cstddef>
#include <string_view>

#include "core/WorkPool.h"
#include "elements/ElementParser.h"

namespace tav {

// ParseElements(bytes, limit, strict) on the pool. A JSON OMM file, a file too
// small to share and a read with a limit are read on the calling thread.
// pieces 0 chooses their number from the pool and the file's size.
ParsedElements ParseElementsOn(std::string_view bytes, WorkPool& pool,
                               std::size_t limit = kEverySet, bool strict = false,
                               std::size_t pieces = 0);

}  // namespace tav
