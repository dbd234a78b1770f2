#!/usr/bin/env bash
# Regenerates every sound of the game in content/sounds: builds sound_synth (Release) and runs
# it. Extra arguments go to the tool (--only <name>, --seed <n>, --no-music).
# Needs oggenc (Debian package vorbis-tools) for the music.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${SOUND_SYNTH_BUILD:-$root/build/sound-synth}"
command -v oggenc >/dev/null || { echo "oggenc is missing: apt-get install vorbis-tools" >&2; exit 1; }
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target sound_synth
"$build/tools/sound_synth" --out "$root/content/sounds" "$@"
