# Shared by ensure-game-server and stop-game-server (sourced, not run).
# Sets root, pidfile and port (the port of the loopback address in slot 0 of services.gameServer.baseUrl
# in assets/settings.default.json unless given, else 7780).
root="$(cd "$(dirname "$0")/.." && pwd)"
pidfile="$root/build/game-server.pid"
if [ -z "${port:-}" ]; then
  port="$(sed -n 's#.*"http://127\.0\.0\.1:\([0-9][0-9]*\)/".*#\1#p' "$root/assets/settings.default.json" | head -n 1)"
  port="${port:-7780}"
fi

listening() {
  if command -v ss > /dev/null 2>&1; then
    ss -Hltn "sport = :$1" 2>/dev/null | grep -q .
  else
    awk -v p=":$(printf '%04X' "$1")" 'toupper($2) ~ p"$" && $4 == "0A" { found = 1 } END { exit !found }' /proc/net/tcp /proc/net/tcp6 2>/dev/null
  fi
}

# The pid of the process that listens on TCP port $1, when this user may see it; empty otherwise.
port_owner() {
  if command -v ss > /dev/null 2>&1; then
    ss -Hltnp "sport = :$1" 2>/dev/null | sed -n 's/.*pid=\([0-9][0-9]*\).*/\1/p' | head -n 1
    return
  fi
  inode="$(awk -v p=":$(printf '%04X' "$1")" 'toupper($2) ~ p"$" && $4 == "0A" { print $10; exit }' /proc/net/tcp /proc/net/tcp6 2>/dev/null)"
  [ -n "$inode" ] || return 0
  for fd in /proc/[0-9]*/fd/*; do
    if [ "$(readlink "$fd" 2>/dev/null)" = "socket:[$inode]" ]; then
      echo "$fd" | cut -d/ -f3
      return
    fi
  done
}

# The program a process runs ("" when it is gone or not ours to see), also after a rebuild
# replaced the file it started from.
exe_of() { readlink "/proc/$1/exe" 2>/dev/null | sed 's/ (deleted)$//' || true; }

# The pid make play recorded, when that process still runs the game server.
started_pid() {
  [ -f "$pidfile" ] || return 0
  pid="$(cat "$pidfile" 2>/dev/null)"
  case "$(exe_of "$pid")" in
    */kolvane-game-server) echo "$pid" ;;
  esac
}
