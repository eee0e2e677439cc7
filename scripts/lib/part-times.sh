#!/usr/bin/env bash
# Sourced by the test scripts: `part NAME` says on stderr how long the part that just ended
# took, in wall time and in processor time of the commands it ran; `all_parts NAME` ends the
# last part and says the same of the whole script.
pelko_part_ticks=$(getconf CLK_TCK 2>/dev/null || echo 100)
pelko_part_wall=$SECONDS
pelko_part_cpu=0

# Seconds of processor time, user and system, of every finished child of this shell: fields
# 16 and 17 of /proc/PID/stat ($$ names this shell even in a subshell).
pelko_children_cpu() {
  local stat fields
  read -r stat </proc/$$/stat
  read -r -a fields <<<"${stat##*) }"
  echo $(((fields[13] + fields[14]) / pelko_part_ticks))
}

part() {
  local cpu
  cpu=$(pelko_children_cpu)
  echo "== $1: $((SECONDS - pelko_part_wall)) s, processor $((cpu - pelko_part_cpu)) s" >&2
  pelko_part_wall=$SECONDS
  pelko_part_cpu=$cpu
}

all_parts() {
  part "$1"
  echo "== all: $SECONDS s, processor $pelko_part_cpu s" >&2
}
