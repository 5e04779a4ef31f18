#pragma once
// Bringing a backup back as the Store. The chosen copy is checked before
// anything is replaced, the current Store is kept as a safety copy, and the
// file is swapped only while no connection has it open.

#include "admin/backup.h"

namespace xmpos {
class AppContext;
}

namespace xmpos::admin {

inline constexpr int kRestoreSteps = 4;

struct RestoreResult : JobResult {
    QString safetyCopy; // where the Store as it was before the restore was kept
};

// Replaces the program's Store (ctx.storePath()) by the Store file source
// and reopens it. On any failure the Store stays as it was, open.
RestoreResult restoreStore(AppContext& ctx, const QString& source, const Progress& progress = {});

} // namespace xmpos::admin
