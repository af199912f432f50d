# install-missing.sh: sourced by scripts/setup and scripts/qt-static.sh.
# install_missing PACKAGE...: installs, through apt-get, those of the Debian
# packages named that are not installed yet: as root directly, otherwise
# through sudo. It waits for another apt-get to finish rather than failing.
install_missing() {
  local missing=() p sudo=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "not root and no sudo: as root, apt-get install ${missing[*]}" >&2
      return 1
    fi
    sudo=(sudo)
  fi
  local apt=(apt-get -o DPkg::Lock::Timeout=900)
  "${sudo[@]}" "${apt[@]}" update -qq
  # sudo resets the environment: the frontend is set on apt-get's side of it.
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y -qq "${missing[@]}"
}
