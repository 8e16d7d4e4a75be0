#define SQLITE_HAS_CODEC 1
#include "DatabaseCopy.h"

#include "data/Database.h"

#include <sqlite3.h>

namespace {

// Pages per step: small enough for a moving progress bar, large enough to be fast.
constexpr int kPagesPerStep = 512;
// Another connection holding a lock is waited for up to about five seconds.
constexpr int kMaxWaits = 250;

}  // namespace

void CopyDatabase(Database &source, const QString &target, const QString &key,
                  const std::function<void(int)> &percent)
{
    auto copy = Database::open(target, key);
    sqlite3_backup *backup = sqlite3_backup_init(copy->handle(), "main", source.handle(), "main");
    if (!backup)
        throw DbError(sqlite3_errcode(copy->handle()), QString::fromUtf8(sqlite3_errmsg(copy->handle())));
    int rc = SQLITE_OK;
    int waits = 0;
    while (rc == SQLITE_OK || ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && ++waits < kMaxWaits)) {
        rc = sqlite3_backup_step(backup, kPagesPerStep);
        const int total = sqlite3_backup_pagecount(backup);
        const int remaining = sqlite3_backup_remaining(backup);
        if (percent && total > 0)
            percent(int(qint64(total - remaining) * 100 / total));
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            sqlite3_sleep(20);
    }
    const int finished = sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        throw DbError(rc, QString::fromUtf8(sqlite3_errstr(rc)));
    if (finished != SQLITE_OK)
        throw DbError(finished, QString::fromUtf8(sqlite3_errmsg(copy->handle())));
}
