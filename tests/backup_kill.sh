#!/usr/bin/env bash
# Kills a backup and a restore (SIGKILL) at each of their stages, before and after the
# rename, and checks that the database opens afterwards with all committed rows and
# passes the integrity check.
#   backup_kill.sh BACKUP_DRIVER [SQLCIPHER_SHELL]
set -euo pipefail

driver=$1
shell=${2:-sqlcipher}
work=$(mktemp -d)
trap 'kill -9 "${pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

program=$work/program
database=$program/data1/Nutrition.mdb
archives=$work/archives
mkdir -p "$archives"
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Runs the driver until it reports the stage, then kills it.
kill_at() {
    local stage=$1
    shift
    local log=$work/driver.log
    : >"$log"
    "$driver" "$@" "$stage" >"$log" 2>"$work/driver.err" &
    pid=$!
    local waited=0
    until grep -q '^PAUSED' "$log"; do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid" || true
            fail "$1 ended before reaching $stage: $(cat "$work/driver.err")"
            pid=
            return
        fi
        sleep 0.05
        waited=$((waited + 1))
        if [ "$waited" -gt 600 ]; then
            fail "$1 did not reach $stage within 30 s"
            break
        fi
    done
    kill -9 "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
}

# The database opens with the program's own check and with the engine's shell, is intact
# and holds the expected children.
expect_database() {
    local children=$1 when=$2 out
    if [ ! -f "$database" ]; then
        fail "$when: no database file"
        return
    fi
    if ! out=$("$driver" check "$program" 2>"$work/check.err"); then
        fail "$when: the program's check: $out $(cat "$work/check.err")"
    elif [ "$out" != "ok damaged=0 children=$children" ]; then
        fail "$when: expected $children children, the check says: $out"
    fi
    out=$("$shell" "$database" "PRAGMA key='林qzt5836';" "PRAGMA integrity_check;" "select count(*) from StudentInfo;" 2>&1 | tr '\n' ' ' || true)
    if [ "$out" != "ok $children " ]; then
        fail "$when: sqlcipher says: $out"
    fi
}

"$driver" init "$program" 3000 2>/dev/null
"$driver" backup "$program" "$archives/full" 2>/dev/null
"$driver" add "$program" 500 2>/dev/null
expect_database 3500 "before any kill"
last_backup=$(cat "$program/data1/backuppath.dat")

# Backup: while copying, while zipping, with the archive in place.
for stage in copying:mid zipping:mid placed; do
    rm -f "$archives/new"
    kill_at "$stage" backup "$program" "$archives/new"
    expect_database 3500 "backup killed at $stage"
    [ "$(cat "$program/data1/backuppath.dat")" = "$last_backup" ] || fail "backup killed at $stage: backuppath.dat changed"
    if [ "$stage" = placed ]; then
        unzip -tq "$archives/new" >/dev/null || fail "backup killed at $stage: the archive in place is not complete"
    elif [ -e "$archives/new" ]; then
        fail "backup killed at $stage: an archive appeared under its name"
    fi
done

# Restore before the rename: the old database with every committed row.
for stage in extracting:mid checking verified kept; do
    kill_at "$stage" restore "$program" "$archives/full"
    expect_database 3500 "restore killed at $stage"
done

# Restore after the rename: the restored database.
kill_at replaced restore "$program" "$archives/full"
expect_database 3000 "restore killed at replaced"

# What the kills left behind does not stand in the way of a complete backup and restore.
"$driver" add "$program" 20 2>/dev/null
"$driver" backup "$program" "$archives/again" 2>/dev/null || fail "backup after the kills"
"$driver" restore "$program" "$archives/full" 2>/dev/null || fail "restore after the kills"
expect_database 3000 "restore after the kills"
"$driver" restore "$program" "$archives/again" 2>/dev/null || fail "second restore after the kills"
expect_database 3020 "second restore after the kills"

if [ "$failures" -gt 0 ]; then
    echo "$failures failure(s)" >&2
    exit 1
fi
echo "backup and restore survive SIGKILL at every stage"
