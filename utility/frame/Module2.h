#pragma once

namespace db {
class RecordSource;
}

namespace utility {

// Deletes the current record after a Yes to "Delete the record ? ", then reads the
// records again. An empty record source asks nothing; a delete that fails says why.
void DeleteCurrentRecord(db::RecordSource &data);

}  // namespace utility
