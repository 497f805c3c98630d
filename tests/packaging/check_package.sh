#!/usr/bin/env bash
# Makes the Debian package from a build folder, unpacks it into a scratch root and checks it as a
# user's machine would meet it: its control fields, the files it installs and where, the menu
# entry and software-centre metadata against their validators, the manual page against --help,
# and both programs started from the unpacked tree.
#
# Usage: check_package.sh BUILD_FOLDER VERSION
set -euo pipefail

build=$(realpath "$1")
version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root="$scratch/root"
failures=0
checks=0

check() { # DESCRIPTION COMMAND...
    local what=$1
    shift
    checks=$((checks + 1))
    if "$@" >"$scratch/check.out" 2>&1; then
        echo "ok: $what"
    else
        failures=$((failures + 1))
        echo "FAILED: $what"
        sed 's/^/    /' "$scratch/check.out"
    fi
}

cpack -G DEB -B "$scratch/package" --config "$build/CPackConfig.cmake" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log"; exit 1; }
deb=$(ls "$scratch"/package/*.deb)
echo "package: $(basename "$deb")"
dpkg-deb -x "$deb" "$root"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
check "version is the project's" test "$(dpkg-deb -f "$deb" Version)" = "$version"
check "depends on the Qt 6 run-time libraries" \
    bash -c '[[ $1 == *libqt6widgets6* && $1 == *libqt6webenginewidgets6* && $1 == *libqt6webenginecore6* ]]' _ "$depends"
# Each name of the Depends field, without its version: none may be a package only builds need.
dependency_names=$(tr ',|' '\n\n' <<<"$depends" | sed -E 's/\(.*\)//; s/[[:space:]]//g' | grep -v '^$')
check "depends on no build-only package" \
    bash -c '! grep -xE -- ".*-dev|cmake|gcc(-[0-9]+)?|g\+\+(-[0-9]+)?|build-essential|pkg-config" <<<"$1"' _ "$dependency_names"

for file in \
    usr/bin/scrivlet usr/bin/scrivlet-make \
    usr/share/scrivlet/Preview.txt \
    usr/share/scrivlet/ScrivletHelp/index.html usr/share/scrivlet/ScrivletHelpC/index.html \
    usr/share/applications/org.scrivlet.Scrivlet.desktop \
    usr/share/mime/packages/org.scrivlet.Scrivlet.xml \
    usr/share/metainfo/org.scrivlet.Scrivlet.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/org.scrivlet.Scrivlet.svg \
    usr/share/icons/hicolor/48x48/apps/org.scrivlet.Scrivlet.png \
    usr/share/icons/hicolor/256x256/apps/org.scrivlet.Scrivlet.png \
    usr/share/man/man1/scrivlet-make.1.gz usr/share/man/man1/scrivlet.1.gz; do
    check "installs /$file" test -s "$root/$file"
done
check "installs nothing outside /usr" bash -c '[ "$(ls "$1")" = usr ]' _ "$root"

check "menu entry is valid" desktop-file-validate "$root/usr/share/applications/org.scrivlet.Scrivlet.desktop"
# The project file type: the MIME database built from the package's file knows *.scrivlet, and the
# menu entry offers to open it.
mkdir -p "$scratch/mime/packages"
cp "$root/usr/share/mime/packages/org.scrivlet.Scrivlet.xml" "$scratch/mime/packages/"
check "MIME type of projects is valid and matches *.scrivlet" \
    bash -c 'update-mime-database "$1" && grep -q "^application/x-scrivlet-project:\*\.scrivlet$" "$1/globs"' _ "$scratch/mime"
check "menu entry opens projects" \
    grep -qx 'MimeType=application/x-scrivlet-project;' "$root/usr/share/applications/org.scrivlet.Scrivlet.desktop"
check "software-centre metadata is valid" \
    appstreamcli validate --no-net --strict "$root/usr/share/metainfo/org.scrivlet.Scrivlet.metainfo.xml"

manual="$scratch/scrivlet-make.txt"
MANWIDTH=100 man -l "$root/usr/share/man/man1/scrivlet-make.1.gz" >"$manual" 2>"$scratch/man.err"
check "manual page renders without warnings" test ! -s "$scratch/man.err"
for option in $("$root/usr/bin/scrivlet-make" --help | grep -oE -- '--[a-z][a-z-]+' | sort -u); do
    check "manual page explains $option" grep -qF -- "$option" "$manual"
done
for section in NAME SYNOPSIS DESCRIPTION "EXIT STATUS" EXAMPLES; do
    check "manual page has $section" grep -q "^$section" "$manual"
done

check "installed scrivlet-make tells its version" \
    bash -c '[ "$("$1" --version)" = "scrivlet-make (Scrivlet) $2" ]' _ "$root/usr/bin/scrivlet-make" "$version"
mkdir -p "$scratch/sources"
printf 'First\r\ntext\r\n' >"$scratch/sources/one.txt"
printf '<body>Second' >"$scratch/sources/two.htm"
check "installed scrivlet-make makes a book" \
    bash -c '"$1" -q -o "$2/book" "$2/sources/one.txt" "$2/sources/two.htm" && test -s "$2/book/index.htm" && test -s "$2/book/MyEBook1.HTM"' \
    _ "$root/usr/bin/scrivlet-make" "$scratch"

# The unpacked desktop program finds its sample text under its own prefix: its first preview is
# the sample page, written to its temporary folder.
mkdir -p "$scratch/tmp"
QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 TMPDIR="$scratch/tmp" "$root/usr/bin/scrivlet" \
    >"$scratch/app.log" 2>&1 &
app=$!
sample="$scratch/tmp/scrivlet-$(id -u)/TempHtml.htm"
for _ in $(seq 100); do
    grep -qs "Scrivlet Sample Page" "$sample" && break
    sleep 0.2
done
check "installed scrivlet starts and shows its sample page" grep -q "Scrivlet Sample Page" "$sample"
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true

echo "$((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
