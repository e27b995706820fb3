#!/usr/bin/env bash
# What `make test` needs, said plainly before anything runs, and the
# ISO-8859-1 locale of the tests of terminals without UTF-8, made in the
# build tree where the system lacks it (no root needed, the system is left
# as it is). Writes BUILD/test.env: the environment the tests run in.
#   tests/prepare.sh BUILD [OTHER_BUILD...]
set -euo pipefail
build=$1
missing=()
command -v tmux >/dev/null || missing+=("tmux (package tmux)")
command -v python3 >/dev/null || missing+=("Python 3 (package python3)")
for tree in "$@"; do
  if [ ! -f "$tree/tests/CTestTestfile.cmake" ]; then
    # Configured before GoogleTest was installed: look for it (and libsword) again.
    cmake -S . -B "$tree" >/dev/null
    if [ ! -f "$tree/tests/CTestTestfile.cmake" ]; then
      missing+=("GoogleTest (package libgtest-dev)")
      break
    fi
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "make test needs what is not here:" >&2
  printf '  %s\n' "${missing[@]}" >&2
  echo "On Debian or Ubuntu: apt-get install -y libgtest-dev tmux python3 (see README, Requirements)" >&2
  exit 1
fi

latin1=en_US.ISO-8859-1
: >"$build/test.env"
if [ "$(LC_ALL=$latin1 locale charmap 2>/dev/null)" != ISO-8859-1 ]; then
  mkdir -p "$build/locale"
  [ -f "$build/locale/$latin1/LC_CTYPE" ] ||
    localedef -i en_US -f ISO-8859-1 "$build/locale/$latin1" >/dev/null 2>&1 || true
  if [ -f "$build/locale/$latin1/LC_CTYPE" ]; then
    echo "LOCPATH=$(cd "$build/locale" && pwd)" >"$build/test.env"  # glibc looks in its own folder after it
  else
    rm -rf "${build:?}/locale/$latin1"
    echo "make test: no $latin1 locale, and none can be made here (it takes localedef and" \
      "the locale sources of the locales package): the tests of terminals without UTF-8" \
      "(KeyDecoder.ASingleByteLocaleNamesTheLettersTyped," \
      "TerminalBackend.DrawsCodePage437InTheLocalesOwnCharacterSet, the Latin-1 case of" \
      "DosNames.ANameIsSpeltInTheLocalesCharacterSet and of e2e_locales) are skipped" >&2
  fi
fi
