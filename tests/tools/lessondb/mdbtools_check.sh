#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# mdbtools_check.sh LESSONDB DATA_DIR WORK_DIR
# Writes DATA_DIR/tricky.tsv with the lessondb tool and reads the file back with the mdbtools
# commands: the version, the table list, the schema and every row must be as expected.
# Then checks that a bad source fails, names its line and writes nothing; that a source with
# lesson titles gives the table "lessons" as well; that "lessondb read" gives a source that
# writes back the same file; and the tool's command line.
set -euo pipefail
lessondb=$1 data=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

"$lessondb" write "$data/tricky.tsv" "$work/shuju.dat"
[ "$(mdb-ver "$work/shuju.dat")" = "JET4" ] || fail "mdb-ver: $(mdb-ver "$work/shuju.dat")"
[ "$(mdb-tables -1 "$work/shuju.dat")" = "study" ] || fail "mdb-tables: $(mdb-tables -1 "$work/shuju.dat")"
[ "$(mdb-count "$work/shuju.dat" study)" = "6" ] || fail "mdb-count: $(mdb-count "$work/shuju.dat" study)"

mdb-schema "$work/shuju.dat" | sed -n '/^CREATE TABLE/,/^);/p' > "$work/schema.txt"
printf 'CREATE TABLE [study]\n (\n\t[id]\t\t\tText (255), \n\t[jp]\t\t\tText (255), \n\t[cn]\t\t\tText (255), \n\t[sound]\t\t\tText (255), \n\t[fy]\t\t\tText (255)\n);\n' > "$work/schema.expected"
diff "$work/schema.expected" "$work/schema.txt" || fail "mdb-schema differs"

# tricky.csv holds the rows of tricky.tsv as CSV: every text quoted, quotes doubled, escapes resolved.
mdb-export "$work/shuju.dat" study > "$work/export.csv"
cmp "$data/tricky.csv" "$work/export.csv" || { diff "$data/tricky.csv" "$work/export.csv" || true; fail "mdb-export differs"; }

printf 'id\tjp\tcn\tsound\tfy\nA\tb\tc\td\te\nB\tb\tc\n' > "$work/bad.tsv"
if "$lessondb" write "$work/bad.tsv" "$work/bad.dat" 2> "$work/bad.err"; then fail "bad source accepted"; fi
grep -qF "$work/bad.tsv:3: the line has 3 fields; the header names 5" "$work/bad.err" || fail "message: $(cat "$work/bad.err")"
[ "$(ls "$work" | grep -c '^bad\.dat')" = "0" ] || fail "bad source left a file: $(ls "$work")"

# Lesson titles: a second table, read back by mdbtools and by "lessondb read".
export SOURCE_DATE_EPOCH=1700000000
{ cat "$data/tricky.tsv"; printf '\ncode\ttitle\ndext1\tLesson1  家庭问候\nx,y\t"quoted" \\t tab\n'; } > "$work/titled.tsv"
"$lessondb" write "$work/titled.tsv" "$work/titled.dat"
[ "$(mdb-tables -1 "$work/titled.dat" | tr '\n' ' ')" = "study lessons " ] || fail "mdb-tables: $(mdb-tables -1 "$work/titled.dat")"
mdb-export "$work/titled.dat" lessons > "$work/lessons.csv"
printf 'code,title\n"dext1","Lesson1  家庭问候"\n"x,y","""quoted"" \t tab"\n' > "$work/lessons.expected"
cmp "$work/lessons.expected" "$work/lessons.csv" || { diff "$work/lessons.expected" "$work/lessons.csv" || true; fail "mdb-export lessons differs"; }

# Read as a source and written again: the same bytes, with and without titles.
for name in titled plain; do
    [ "$name" = plain ] && "$lessondb" write "$data/tricky.tsv" "$work/plain.dat"
    "$lessondb" read "$work/$name.dat" > "$work/$name.read.tsv" || fail "lessondb read $name.dat"
    "$lessondb" write "$work/$name.read.tsv" "$work/$name.again.dat"
    cmp "$work/$name.dat" "$work/$name.again.dat" || fail "$name.dat read and written again differs"
    mdb-export "$work/$name.again.dat" study | cmp - "$data/tricky.csv" || fail "$name.again.dat: mdb-export study differs"
done
grep -q '^code	title$' "$work/titled.read.tsv" || fail "lessondb read wrote no titles"
if grep -q '^code	title$' "$work/plain.read.tsv"; then fail "lessondb read wrote titles for a file without them"; fi

# The command line: help for each verb, usage errors with status 2, a bad file with status 1.
for verb in write read check; do "$lessondb" "$verb" --help | grep -q "^usage: lessondb $verb" || fail "$verb --help"; done
set +e
"$lessondb" read 2>/dev/null; [ $? = 2 ] || fail "read without a file: not status 2"
"$lessondb" frobnicate x 2>/dev/null; [ $? = 2 ] || fail "unknown verb: not status 2"
"$lessondb" read "$work/bad.tsv" 2> "$work/read.err"; [ $? = 1 ] || fail "reading a text file: not status 1"
set -e
grep -qF "$work/bad.tsv" "$work/read.err" || fail "reading a text file: $(cat "$work/read.err")"
echo "mdbtools read the lesson file back exactly"
