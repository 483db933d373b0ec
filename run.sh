#!/usr/bin/env bash
# Builds if needed, then converts the shipped sample drawing with its script.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
kx_install_missing
kx_build kxcad kestrane
cd "$KX_ROOT/samples"
# Every run starts from a new project, so that the script meets the dialogs
# as a first conversion does and the result is the same each time.
rm -rf sample_floor.kxproj
exec "$KX_BUILD/bin/kxcad" --save sample_floor.out.dxf sample_floor.dxf sample_floor.scr
