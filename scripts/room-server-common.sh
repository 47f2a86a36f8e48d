# Shared by ensure-room-server and stop-room-server (sourced, not run).
# Sets root, pidfile and port (the "room" port of assets/settings.default.json unless given, else 7777).
root="$(cd "$(dirname "$0")/.." && pwd)"
pidfile="$root/build/room-server.pid"
if [ -z "${port:-}" ]; then
  port="$(sed -n 's/.*"port"[[:space:]]*:[[:space:]]*\([0-9][0-9]*\).*/\1/p' "$root/assets/settings.default.json" | head -n 1)"
  port="${port:-7777}"
fi

proto=udp
program=kolvane-room-server
. "$root/scripts/server-common.sh"
