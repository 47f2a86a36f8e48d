# Shared by the room and game servers' common scripts (sourced, not run), after they set proto
# ("udp" or "tcp"), program (the server's file name) and pidfile.
ss_flag="$( [ "$proto" = tcp ] && echo t || echo u )"

# The inode of the socket bound to local port $1 (for TCP, a listening one); empty when none.
socket_inode() {
  want="$( [ "$proto" = tcp ] && echo 0A || true )"
  awk -v p=":$(printf '%04X' "$1")" -v want="$want" 'toupper($2) ~ p"$" && (want == "" || $4 == want) { print $10; exit }' \
    "/proc/net/$proto" "/proc/net/${proto}6" 2>/dev/null
}

listening() {
  if command -v ss > /dev/null 2>&1; then
    ss -Hl"${ss_flag}"n "sport = :$1" 2>/dev/null | grep -q .
  else
    [ -n "$(socket_inode "$1")" ]
  fi
}

# The pid of the process that holds port $1, when this user may see it; empty otherwise.
port_owner() {
  if command -v ss > /dev/null 2>&1; then
    ss -Hl"${ss_flag}"np "sport = :$1" 2>/dev/null | sed -n 's/.*pid=\([0-9][0-9]*\).*/\1/p' | head -n 1
    return
  fi
  inode="$(socket_inode "$1")"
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

# The pid make play recorded, when that process still runs the server.
started_pid() {
  [ -f "$pidfile" ] || return 0
  pid="$(cat "$pidfile" 2>/dev/null)"
  case "$(exe_of "$pid")" in
    */"$program") echo "$pid" ;;
  esac
}
