#!/usr/bin/env bash
# Gets everything the browser build needs and builds SDL2 and Box2D for WebAssembly:
#
#   scripts/web-deps.sh [--refresh]
#
# - installs emscripten (and the Debian tools it uses) with apt-get, skipping what is present;
# - installs the JavaScript parser emscripten's optimiser needs, into build-web/node (never
#   globally);
# - fetches Debian's source packages of SDL2 and Box2D through a private apt set-up kept in
#   build-web/apt (its own source list, copied from this machine's apt sources, and its own
#   lists and cache), so the machine's apt configuration is left as it was;
# - compiles both libraries with emcc into build-web/deps/<library>-<version>-..., one folder
#   per library version, compiler version and recipe, so a later run with nothing new only
#   checks and returns.
#
# The result is build-web/deps/prefix, laid out like an installed prefix (headers, libraries,
# lib/pkgconfig/sdl2.pc, lib/cmake/{SDL2,box2d}, and a link to Debian's stb headers), and
# build-web/web-env.sh, which sets NODE_PATH and FISHBONE_WEB_DEPS for the build.
# The private source lists are refreshed when older than a week, or with --refresh.
# FISHBONE_WEB_DIR moves build-web elsewhere.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=${FISHBONE_WEB_DIR:-$root/build-web}
refresh=0
for arg in "$@"; do
  case $arg in
    --refresh) refresh=1 ;;
    -h|--help) sed -n '2,20p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web-deps: unknown option $arg" >&2; exit 2 ;;
  esac
done

acorn_version=8.8.1
jobs=$(nproc)
say() { echo "web-deps: $*" >&2; }

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

# --- Debian packages: the compiler, CMake, what unpacks and checks source packages, the fonts
# and the header-only stb libraries the game draws text with, and fonttools, which cuts the fonts
# down to the characters the game shows. -----------------------------------------------------------
packages=(emscripten cmake dpkg-dev xz-utils gpgv python3 fonts-dejavu-core libstb-dev fonttools)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  say "installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

mkdir -p "$out"

# --- The optimiser's JavaScript parser, project-local. ---------------------------------------
node_dir=$out/node
acorn_json=$node_dir/node_modules/acorn/package.json
if ! grep -q "\"version\": \"$acorn_version\"" "$acorn_json" 2>/dev/null; then
  say "installing acorn $acorn_version into $node_dir"
  mkdir -p "$node_dir"
  npm install --prefix "$node_dir" --no-save --no-package-lock --no-audit --no-fund --loglevel=error \
    "acorn@$acorn_version" >/dev/null
fi
export NODE_PATH=$node_dir/node_modules

# --- A private apt set-up that sees only source packages. ------------------------------------
apt_dir=$out/apt
apt_opts=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
  -o "Dir::Cache::Archives=$apt_dir/cache/archives"
)
# As root, apt downloads as the unprivileged _apt user, who cannot write into our folders.
[ "$(id -u)" -eq 0 ] && apt_opts+=(-o "APT::Sandbox::User=root")

# Writes the machine's enabled binary sources again as source entries, in both apt formats.
write_source_lists() {
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  local list=$apt_dir/sources.list parts=$apt_dir/sources.list.d/machine.sources
  : >"$list"
  : >"$parts"
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n -E 's/^[[:space:]]*deb[[:space:]]+/deb-src /p' "$f" >>"$list"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    # deb822 stanzas: keep every field but Types (continuation lines included), skip comments
    # and stanzas that are switched off, and emit only those that listed binary packages.
    awk '
      function flush(  i) {
        if (n && deb && enabled) { print "Types: deb-src"; for (i = 1; i <= n; i++) print lines[i]; print "" }
        n = 0; deb = 0; enabled = 1; skip = 0
      }
      BEGIN { enabled = 1 }
      /^#/ { next }
      /^[ \t]*$/ { flush(); next }
      /^[ \t]/ { if (!skip) lines[++n] = $0; next }
      { skip = 0 }
      tolower($1) == "types:" { for (i = 2; i <= NF; i++) if ($i == "deb") deb = 1; skip = 1; next }
      tolower($1) == "enabled:" && tolower($2) == "no" { enabled = 0 }
      { lines[++n] = $0 }
      END { flush() }' "$f" >>"$parts"
  done
  if [ ! -s "$list" ] && [ ! -s "$parts" ]; then
    echo "web-deps: found no enabled Debian package source in /etc/apt to fetch source packages from" >&2
    exit 1
  fi
}

# apt dates the lists it fetches by the archive's own clock, so a stamp of ours tells their age.
lists_fresh() {
  [ -n "$(find "$apt_dir/updated" -mtime -7 -print 2>/dev/null)" ] && ls "$apt_dir/lists/"*Sources* >/dev/null 2>&1
}

if [ "$refresh" -eq 1 ] || ! lists_fresh; then
  write_source_lists
  say "reading the source package lists (private apt set-up in $apt_dir)"
  if apt-get "${apt_opts[@]}" update -qq; then
    touch "$apt_dir/updated"
  else
    # Offline with lists from before: carry on with what they say.
    if ls "$apt_dir/lists/"*Sources* >/dev/null 2>&1; then
      say "could not refresh the source package lists; using the ones from before"
    else
      echo "web-deps: could not read the source package lists" >&2
      exit 1
    fi
  fi
fi

# The newest version of a source package that the private lists know.
source_version() {
  local best="" v
  while read -r v; do
    if [ -z "$best" ] || dpkg --compare-versions "$v" gt "$best"; then best=$v; fi
  done < <(apt-cache "${apt_opts[@]}" showsrc --only-source "$1" 2>/dev/null | sed -n 's/^Version: //p')
  if [ -z "$best" ]; then
    echo "web-deps: the source package $1 is not in the source lists (try --refresh)" >&2
    exit 1
  fi
  echo "$best"
}

# Fetches and unpacks a source package once; prints the folder it was unpacked into.
fetch_source() {
  local pkg=$1 version=$2
  local dir=$out/src/$pkg-$version
  if [ ! -f "$dir/.unpacked" ]; then
    say "fetching the source package $pkg $version"
    rm -rf "$dir" "$out/src/download-$pkg"
    mkdir -p "$out/src/download-$pkg"
    (cd "$out/src/download-$pkg" && apt-get "${apt_opts[@]}" source -qq "$pkg=$version" >/dev/null)
    local unpacked
    unpacked=$(find "$out/src/download-$pkg" -mindepth 1 -maxdepth 1 -type d | head -n1)
    [ -n "$unpacked" ] || { echo "web-deps: apt-get source $pkg unpacked nothing" >&2; exit 1; }
    mv "$unpacked" "$dir"
    rm -rf "$out/src/download-$pkg"
    touch "$dir/.unpacked"
  fi
  echo "$dir"
}

# Compiles the C and C++ files directly in the folders named by the array `sources` (relative
# to $1) into objects under $2, in parallel; the compiler and its flags follow the two folders.
# Object names keep the source's path, so equal file names in different folders do not collide.
compile_all() {
  local src=$1 obj=$2
  shift 2
  mkdir -p "$obj"
  (cd "$src" && find "${sources[@]}" -maxdepth 1 -type f \( -name '*.c' -o -name '*.cpp' \) | sort) |
    (cd "$src" && xargs -P "$jobs" -I{} sh -c \
      'obj=$1 f=$2; shift 2; exec "$@" -c "$f" -o "$obj/$(printf %s "$f" | tr / _).o"' _ "$obj" {} "$@")
}

em_version=$(emcc --version | sed -n '1s/.* \([0-9][0-9.]*\) .*/\1/p')
[ -n "$em_version" ] || { echo "web-deps: could not read emcc's version" >&2; exit 1; }
# Changing this script changes how the libraries are built, so it is part of the cache key.
recipe=$(sha256sum "$0" | cut -c1-10)
deps=$out/deps
mkdir -p "$deps"

# --- SDL2 ------------------------------------------------------------------------------------
sdl_version=$(source_version libsdl2)
sdl_key="SDL2-${sdl_version}-emcc${em_version}-${recipe}"
if [ ! -f "$deps/$sdl_key/lib/libSDL2.a" ]; then
  sdl_src=$(fetch_source libsdl2 "$sdl_version")
  say "building SDL2 $sdl_version for WebAssembly"
  work=$deps/.work-$sdl_key
  rm -rf "$work"
  # The generic parts plus the drivers SDL_config_emscripten.h switches on: video, audio and
  # joystick for the browser, Unix timers, dlopen, single-threaded thread stubs, and dummy
  # sensor and haptic back ends. Renderers other than software and GLES2 compile to nothing.
  sources=(
    src src/atomic src/audio src/cpuinfo src/dynapi src/events src/file src/haptic src/hidapi
    src/joystick src/libm src/locale src/misc src/power src/render src/render/software
    src/render/opengles2 src/sensor src/stdlib src/thread src/timer src/video src/video/yuv2rgb
    src/audio/emscripten src/audio/disk src/audio/dummy src/video/emscripten src/joystick/emscripten
    src/sensor/dummy src/haptic/dummy src/loadso/dlopen src/timer/unix src/thread/generic
    src/power/emscripten src/filesystem/emscripten src/locale/emscripten src/misc/emscripten
  )
  # -sUSE_SDL=0 keeps the SDL 1 headers that emscripten carries off the include path.
  compile_all "$sdl_src" "$work/obj" emcc -sUSE_SDL=0 -O2 -DNDEBUG -w -fno-strict-aliasing -I"$sdl_src/include"
  mkdir -p "$work/prefix/include/SDL2" "$work/prefix/lib"
  emar rcs "$work/prefix/lib/libSDL2.a" "$work/obj"/*.o
  # SDL_config.h picks SDL_config_emscripten.h by itself when __EMSCRIPTEN__ is defined.
  find "$sdl_src/include" -maxdepth 1 -name '*.h' -exec cp {} "$work/prefix/include/SDL2/" \;
  cp "$sdl_src/LICENSE.txt" "$work/prefix/SDL2-LICENSE.txt"
  rm -rf "${deps:?}/$sdl_key"
  mv "$work/prefix" "$deps/$sdl_key"
  rm -rf "$work"
fi

# --- Box2D -----------------------------------------------------------------------------------
box2d_version=$(source_version box2d)
box2d_key="box2d-${box2d_version}-emcc${em_version}-${recipe}"
if [ ! -f "$deps/$box2d_key/lib/libbox2d.a" ]; then
  box2d_src=$(fetch_source box2d "$box2d_version")
  say "building Box2D $box2d_version for WebAssembly"
  work=$deps/.work-$box2d_key
  rm -rf "$work"
  sources=(src/collision src/common src/dynamics src/rope)
  compile_all "$box2d_src" "$work/obj" em++ -sUSE_SDL=0 -std=c++11 -O2 -DNDEBUG -w -I"$box2d_src/include" -I"$box2d_src/src"
  mkdir -p "$work/prefix/include" "$work/prefix/lib"
  emar rcs "$work/prefix/lib/libbox2d.a" "$work/obj"/*.o
  cp -r "$box2d_src/include/box2d" "$work/prefix/include/"
  cp "$box2d_src/LICENSE" "$work/prefix/box2d-LICENSE" 2>/dev/null || true
  rm -rf "${deps:?}/$box2d_key"
  mv "$work/prefix" "$deps/$box2d_key"
  rm -rf "$work"
fi

# Builds of other versions or recipes are not needed any more.
find "$deps" -mindepth 1 -maxdepth 1 -type d \( -name 'SDL2-*' -o -name 'box2d-*' \) \
  ! -name "$sdl_key" ! -name "$box2d_key" -exec rm -rf {} +

# --- One prefix for the build, laid out like an installed one. ------------------------------
# Headers and libraries are links into the cached folders; sdl2.pc and the CMake package files
# let the project find both libraries the way it does on the desktop.
prefix=$deps/prefix
rm -rf "$prefix"
mkdir -p "$prefix/include" "$prefix/lib/pkgconfig" "$prefix/lib/cmake/SDL2" "$prefix/lib/cmake/box2d"
ln -s "../../$sdl_key/include/SDL2" "$prefix/include/SDL2"
ln -s "../../$box2d_key/include/box2d" "$prefix/include/box2d"
ln -s "../../$sdl_key/lib/libSDL2.a" "$prefix/lib/libSDL2.a"
ln -s "../../$box2d_key/lib/libbox2d.a" "$prefix/lib/libbox2d.a"
# The stb headers hold only portable C; inside the prefix the browser build finds them the way
# the desktop build finds /usr/include/stb.
ln -s /usr/include/stb "$prefix/include/stb"
sdl_upstream=${sdl_version%%[+-]*}
box2d_upstream=${box2d_version%%[+-]*}
cat >"$prefix/lib/pkgconfig/sdl2.pc" <<EOF
# Written by scripts/web-deps.sh: SDL2 $sdl_version built for WebAssembly with emcc $em_version.
prefix=$prefix
includedir=\${prefix}/include
libdir=\${prefix}/lib

Name: sdl2
Description: Simple DirectMedia Layer, built for the browser
Version: $sdl_upstream
Libs: -L\${libdir} -lSDL2
Cflags: -I\${includedir} -I\${includedir}/SDL2
EOF
cat >"$prefix/lib/cmake/SDL2/SDL2Config.cmake" <<EOF
# Written by scripts/web-deps.sh: SDL2 $sdl_version built for WebAssembly with emcc $em_version.
set(SDL2_VERSION $sdl_upstream)
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 STATIC IMPORTED)
  set_target_properties(SDL2::SDL2 PROPERTIES
    IMPORTED_LOCATION "$prefix/lib/libSDL2.a"
    INTERFACE_INCLUDE_DIRECTORIES "$prefix/include;$prefix/include/SDL2")
endif()
EOF
cat >"$prefix/lib/cmake/box2d/box2dConfig.cmake" <<EOF
# Written by scripts/web-deps.sh: Box2D $box2d_version built for WebAssembly with emcc $em_version.
set(box2d_VERSION $box2d_upstream)
if(NOT TARGET box2d::box2d)
  add_library(box2d::box2d STATIC IMPORTED)
  set_target_properties(box2d::box2d PROPERTIES
    IMPORTED_LOCATION "$prefix/lib/libbox2d.a"
    INTERFACE_INCLUDE_DIRECTORIES "$prefix/include")
endif()
EOF
cat >"$out/web-env.sh" <<EOF
# Written by scripts/web-deps.sh: source it before building for the browser.
export NODE_PATH="$NODE_PATH"
export FISHBONE_WEB_DEPS="$prefix"
EOF
say "SDL2 $sdl_version and Box2D $box2d_version for emcc $em_version are in $prefix"
