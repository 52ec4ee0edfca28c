#pragma once

namespace lancers {

// Where a written file becomes lasting. On the desktop it is once written. In a browser page the
// data folder is a copy in memory of the page's IndexedDB store (web/pre.js mounts and loads it
// before main): Persist() sends what changed there back to IndexedDB, in the background, one
// transaction at a time, so a page closed meanwhile keeps the last whole copy.
class StorageSync {
 public:
  static void Persist();
  // SQLite's journal mode for lasting files: WAL needs shared memory, which a page lacks, so
  // there it keeps a rollback journal.
  static const char* JournalMode();
};

}  // namespace lancers
