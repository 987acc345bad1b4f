# Sourced by run-session and play: a loopback port and a logon key made
# for one run.

# Prints a loopback port nothing answers on, below the range the system
# gives outgoing connections their own ports from (another program's
# connection could otherwise hold it while the host program starts).
free_loopback_port() {
  local low=32768 p try
  read -r low _ </proc/sys/net/ipv4/ip_local_port_range 2>/dev/null || true
  [[ "$low" =~ ^[0-9]+$ ]] && [ "$low" -gt 12000 ] || low=32768
  for ((try = 0; try < 50; try++)); do
    p=$((10000 + RANDOM % (low - 10000)))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then echo "$p"; return 0; fi
  done
  return 1
}

# Writes a fresh random key (48 hex digits) into the file, readable by
# this user alone.
make_logon_key() {
  local hex
  hex=$(od -An -tx1 -N24 /dev/urandom)
  hex=${hex//[[:space:]]/}
  [ ${#hex} -eq 48 ] || return 1
  (umask 077 && printf '%s\n' "$hex" >"$1")
}
