#!/bin/sh
# cmake --install into an empty prefix puts every file where the desktop looks for it, and the
# installed program, started by name from another folder with an empty home folder, plays the
# demo novels through the links it makes.
#   install_into_prefix_test.sh BUILD_DIR APPSTREAM_ID [EMULATOR...]
# A build for another CPU names the emulator that starts its program (qemu-user, whose -0 gives
# the program its bare name).
set -eu
build=$1
appstream_id=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" > "$work/install.log"
for file in bin/hanashi \
            share/hanashi/novels/01-the-borrowed-umbrella/script/main.scr \
            share/applications/hanashi.desktop \
            "share/metainfo/$appstream_id.metainfo.xml" \
            share/icons/hicolor/16x16/apps/hanashi.png \
            share/icons/hicolor/48x48/apps/hanashi.png \
            share/icons/hicolor/256x256/apps/hanashi.png \
            share/man/man6/hanashi.6.gz \
            share/doc/hanashi/copyright; do
    if [ ! -s "$work/prefix/$file" ]; then
        echo "cmake --install left out $file"
        exit 1
    fi
done

mkdir "$work/home" "$work/elsewhere"
cd "$work/elsewhere"
if [ $# -gt 0 ]; then
    set -- "$@" -0 hanashi "$work/prefix/bin/hanashi"
else
    set -- hanashi
fi
printf 'wait 2\npress cross\n' |
    env -i HOME="$work/home" PATH="$work/prefix/bin:/usr/bin:/bin" "$@" --headless --input - > "$work/log"
for line in "Made $work/home/.local/share/hanashi/novels with a link to each demo novel in $work/prefix/share/hanashi/novels" \
            "Adding: novels/01-the-borrowed-umbrella" \
            "-- Executing Command 1 of "; do
    if ! grep -qF -- "$line" "$work/log"; then
        cat "$work/log"
        echo "the installed program's log lacks: $line"
        exit 1
    fi
done
