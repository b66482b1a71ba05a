#!/usr/bin/env bash
# presented_window_test.sh TEST WIDTHxHEIGHT: runs the test program on an Xvfb of that size, with the X
# server's shared memory, on a display Xvfb picks. Exit 77 (skipped) without Xvfb.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=x11_session.sh
. "$here/x11_session.sh"
VORNAL_XVFB_SCREEN=$2 run_in_xvfb "$0" "$@"
env -u QT_XCB_NO_MITSHM QT_QPA_PLATFORM=xcb "$1"
