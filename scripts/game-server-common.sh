# Shared by ensure-game-server and stop-game-server (sourced, not run).
# Sets root, pidfile and port (the port of the loopback address in slot 0 of services.gameServer.baseUrl
# in assets/settings.default.json unless given, else 7780).
root="$(cd "$(dirname "$0")/.." && pwd)"
pidfile="$root/build/game-server.pid"
if [ -z "${port:-}" ]; then
  port="$(sed -n 's#.*"http://127\.0\.0\.1:\([0-9][0-9]*\)/".*#\1#p' "$root/assets/settings.default.json" | head -n 1)"
  port="${port:-7780}"
fi

proto=tcp
program=kolvane-game-server
. "$root/scripts/server-common.sh"
