# qt-static.sh: sourced by windows-qt and web-qt, which differ only in the
# toolchain, the configure options and the packages they need. Debian's own qtbase
# source (the version the Linux build uses) is fetched with apt-get source through
# a private sources list made from the machine's own apt sources, so nothing under
# /etc changes. The install folder is keyed by Qt's version and a hash of the
# configure options and of what else names the toolchain, so a change builds anew.
qt_version=6.4.2
qt_cache=${XDG_CACHE_HOME:-$HOME/.cache}/toro

source "$(dirname "${BASH_SOURCE[0]}")/install-missing.sh"

# qt_install_packages PACKAGE...: installs those of them that are missing,
# saying so on standard error, since the scripts print the Qt folder alone.
qt_install_packages() {
  install_missing "$@" >&2
}

# qt_prefix TARGET KEY-TEXT OPTION...: the install folder for these options,
# KEY-TEXT standing for the toolchain.
qt_prefix() {
  local target=$1 key=$2
  shift 2
  local hash
  hash=$( { printf '%s\n' "$qt_version" "$@"; printf '%s\n' "$key"; } | sha256sum | cut -c1-12)
  echo "$qt_cache/qt-$qt_version-$hash-$target"
}

# qt_system_matches: whether the machine's Qt (Debian's qt6-base-dev), whose
# source and host tools the static Qt is built from, is Qt $qt_version; if
# not, says so on standard error.
qt_system_matches() {
  local debian_version
  debian_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev 2>/dev/null) || debian_version=none
  case $debian_version in
    "$qt_version"+*) return 0;;
    *) echo "qt6-base-dev is $debian_version, not Qt $qt_version: Qt for Windows and the web are built on Debian 12" >&2
       return 1;;
  esac
}

# qt_fetch_source WORK: fetches Debian's qtbase source under WORK/src, prints its
# folder; fails, saying which step did, when it cannot.
qt_fetch_source() {
  local work=$1 f
  qt_system_matches || return 1
  mkdir -p "$work/apt/sources.list.d" "$work/apt/lists/partial" "$work/src" || return 1
  # deb-src entries for the very archives the machine's apt uses.
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] && sed -E 's/^Types:.*/Types: deb-src/' "$f"
    echo
  done > "$work/apt/sources.list.d/src.sources"
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -e "$f" ] && sed -nE 's/^deb[[:space:]]/deb-src /p' "$f"
  done > "$work/apt/sources.list.d/src.list"
  local apt=(apt-get -o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$work/apt/sources.list.d"
             -o "Dir::State::Lists=$work/apt/lists" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=
             -o APT::Sandbox::User=root)
  # Another repository the machine uses may publish no sources; Debian's own do.
  "${apt[@]}" update -qq >&2 || echo "qt-static: some source indexes could not be fetched" >&2
  # The very source of the Qt the Linux build links with.
  local debian_version folder
  debian_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
  if ! (cd "$work/src" && "${apt[@]}" source -qq "qt6-base=$debian_version" >&2); then
    echo "qt-static: apt-get source qt6-base=$debian_version failed" >&2
    return 1
  fi
  folder=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)
  if [ -z "$folder" ]; then
    echo "qt-static: apt-get source qt6-base=$debian_version left no qt6-base-* folder in $work/src" >&2
    return 1
  fi
  echo "$folder"
}

# Patches to Debian's source, applied before it is configured.
qt_patches=()

# qt_build PREFIX CONFIGURE-OPTION...: builds and installs Qt into PREFIX unless
# it is there already; prints PREFIX.
qt_build() {
  local prefix=$1
  shift
  if [ ! -f "$prefix/.complete" ]; then
    local work=$prefix-work source
    rm -rf "$work"
    # A failure inside the command substitution does not stop the script by itself.
    source=$(qt_fetch_source "$work") || { echo "qt-static: Qt's source could not be fetched" >&2; exit 1; }
    local p
    for p in "${qt_patches[@]}"; do
      patch -d "$source" -p1 --quiet < "$p" >&2
    done
    cmake -S "$source" -B "$work/build" -G Ninja -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >&2
    cmake --build "$work/build" --parallel "$(nproc)" >&2
    cmake --install "$work/build" >&2
    touch "$prefix/.complete"
    rm -rf "$work"
  fi
  echo "$prefix"
}
