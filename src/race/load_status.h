#pragma once
// What one loader found. The run goes on whatever it is; a caller may report it.

namespace pelko {

enum class LoadStatus {
    loaded,      // record 1 was read into the working set
    skipped,     // nothing to look up: no horse in the row, or no jockey code
    no_record,   // the file is missing or holds no record
    bad_name,    // a name part could name a file outside the store: nothing was read
    unreadable,  // the file is there but could not be read: its values stay empty, as for
                 // no_record, and the run reports it
};

}  // namespace pelko
