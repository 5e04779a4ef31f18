#pragma once
// Bringing a backup back as the Store. The chosen copy is checked against
// the whole schema before anything is changed; then, while this program
// alone has the Store open, the Store as it is is kept as a safety copy and
// its contents are replaced by the copy's in one change.

#include "admin/backup.h"

namespace xmpos {
class AppContext;
}

namespace xmpos::admin {

inline constexpr int kRestoreSteps = 5;

struct RestoreResult : JobResult {
    QString safetyCopy; // where the Store as it was before the restore was kept
};

// Replaces the contents of the program's Store (ctx.storePath()) by those of
// the Store file source and reopens it; the record of the last backup stays.
// The file work runs off the calling thread (see runOffThread). On any
// failure the Store stays as it was, open. The Store object of ctx is a new
// one afterwards, whatever the outcome.
RestoreResult restoreStore(AppContext& ctx, const QString& source, const Progress& progress = {});

} // namespace xmpos::admin
