# Shared by bench/idle-cpu and bench/shape-idle-cpu: the processes of this
# Wine prefix and the CPU time they spend.

# Whether process $1 runs in this WINEPREFIX (other Wine sessions may run on
# the machine).
of_prefix() { tr '\0' '\n' < "/proc/$1/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX"; }

# The process of this prefix whose name (15 characters at most) matches the
# pattern $1; nothing when there is none.
find_prefix_process() {
  local p
  for p in /proc/[0-9]*; do
    # shellcheck disable=SC2254
    case "$(cat "$p/comm" 2>/dev/null)" in
      $1) of_prefix "${p#/proc/}" && { echo "${p#/proc/}"; return 0; } ;;
    esac
  done
  return 0
}

# Nanoseconds on the CPU of all of process $1's threads: the scheduler's own
# count, finer than the clock ticks of /proc/PID/stat, so a minute of a
# program that spends 10 ms is read as such and not as 0 or 20.
cpu_ns() {
  local t s=0
  for t in /proc/"$1"/task/*/schedstat; do
    s=$((s + $(cut -d' ' -f1 "$t" 2>/dev/null || echo 0)))
  done
  echo "$s"
}

# Seconds between two cpu_ns readings.
cpu_seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", (b - a) / 1e9 }'; }
