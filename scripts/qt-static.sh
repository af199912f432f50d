# qt-static.sh: sourced by windows-qt and web-qt, which differ only in the
# toolchain, the configure options and the packages they need. Debian's own qtbase
# source (the version the Linux build uses) is fetched with apt-get source through
# a private sources list made from the machine's own apt sources, so nothing under
# /etc changes. The install folder is keyed by Qt's version and a hash of the
# configure options and of what else names the toolchain, so a change builds anew.
qt_version=6.4.2
qt_cache=${XDG_CACHE_HOME:-$HOME/.cache}/toro

# qt_install_packages PACKAGE...: installs those of them that are missing.
qt_install_packages() {
  local missing=() p sudo=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq >&2
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -qq "${missing[@]}" >&2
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

# qt_fetch_source WORK: fetches Debian's qtbase source under WORK/src, prints its folder.
qt_fetch_source() {
  local work=$1 f
  mkdir -p "$work/apt/sources.list.d" "$work/apt/lists/partial" "$work/src"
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
  local debian_version
  debian_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
  case $debian_version in "$qt_version"+*) ;; *) echo "qt6-base-dev is $debian_version, not Qt $qt_version" >&2; return 1;; esac
  (cd "$work/src" && "${apt[@]}" source -qq "qt6-base=$debian_version" >&2)
  find "$work/src" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n1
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
    source=$(qt_fetch_source "$work")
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
