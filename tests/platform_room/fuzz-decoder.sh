#!/bin/sh
# fuzz-decoder.sh SOURCE_DIR BUILD_DIR SECONDS: configures a clang build with KR_FUZZ, builds the
# room decoder fuzz target and runs it for SECONDS seconds.
set -eu
src="$1"; build="$2"; secs="$3"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKR_FUZZ=ON \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DKR_TESTS=OFF -DKR_BENCH=OFF > "$build.configure.log" 2>&1 \
    || { cat "$build.configure.log"; exit 1; }
fi
cmake --build "$build" --target kolvane-fuzz-room-decoder > "$build.build.log" 2>&1 || { tail -40 "$build.build.log"; exit 1; }
mkdir -p "$build/room-corpus"
"$build/bin/kolvane-fuzz-room-decoder" -max_total_time="$secs" -max_len=4096 -rss_limit_mb=2048 \
  -artifact_prefix="$build/" "$build/room-corpus" 2>&1 | tail -5
