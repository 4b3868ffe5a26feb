#!/usr/bin/env bash
# Runs the README's GNU parallel command for a tuning run over several hosts, for real, on three
# hosts made here: network namespaces on a bridge of their own (loopback and the bridge's private
# addresses only, nothing added to this machine's own network), each running Debian's sshd with a
# key made for this check, its own /tmp, and the game on its PATH. Checks that the merged shards
# give the report a single machine writes, byte for byte; then kills one host mid-run and checks
# that the merge names the shard it lost and takes it once that shard is played again.
#   tools/cluster-check.sh [PYRAMID]    (default: build/sanitize/src/pyramid)
# Passes over itself, saying so, where network namespaces cannot be made.
set -euo pipefail
cd "$(dirname "$0")/.."
# The whole check is bounded: past this, the trap below still takes every host down.
if [ -z "${CLUSTER_CHECK_BOUNDED:-}" ]; then
  CLUSTER_CHECK_BOUNDED=1 exec timeout 900 "$0" "$@"
fi

binary=$(realpath "${1:-build/sanitize/src/pyramid}")
# Small enough for a sanitizer build to play in a minute or two; the kill needs shards that play
# for a few seconds.
players=6 turns=30 shards=6
kill_players=3 kill_turns=120
hosts=(alpha beta gamma)
subnet=10.213.77
limit=240 # seconds for each run through parallel

say() { echo "cluster-check: $*"; }
fail() {
  say "FAILED: $*" >&2
  exit 1
}

if [ "$(id -u)" -ne 0 ]; then
  say "passed over: making network namespaces needs root"
  exit 0
fi
command -v ip >/dev/null || tools/install-deps.sh --with-cluster
probe="pyrcc-probe-$$"
if ! ip netns add "$probe" 2>/dev/null; then
  say "passed over: network namespaces cannot be made here"
  exit 0
fi
ip netns del "$probe"
tools/install-deps.sh --with-cluster
[ -x "$binary" ] || fail "no game binary at $binary"

run=$(mktemp -d /var/tmp/pyramid-cluster.XXXXXX)
head="pyrcc$$-head"
namespaces=()
cleanup() {
  local ns pid
  for ns in "${namespaces[@]}"; do
    for pid in $(ip netns pids "$ns" 2>/dev/null); do kill -9 "$pid" 2>/dev/null || true; done
  done
  for ns in "${namespaces[@]}"; do ip netns del "$ns" 2>/dev/null || true; done
  rm -rf "$run"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The head is the machine the user types on: the bridge and the client end of every link live in
# its namespace, so this machine's own namespace gets no device and no address.
ip netns add "$head"
namespaces+=("$head")
ip -n "$head" link set lo up
ip -n "$head" link add br0 type bridge
ip -n "$head" addr add "$subnet.1/24" dev br0
ip -n "$head" link set br0 up

ssh-keygen -q -t ed25519 -N '' -f "$run/user_key"
ssh-keygen -q -t ed25519 -N '' -f "$run/host_key"
cp "$run/user_key.pub" "$run/authorized_keys"
mkdir -p "$run/bin" "$run/client/.parallel"
# A copy, not a link: each host gets a /tmp of its own, and a clone under /tmp would vanish behind it.
cp "$binary" "$run/bin/pyramid"
touch "$run/client/.parallel/will-cite"
cat >"$run/ssh_config" <<EOF
Host *
  User root
  IdentityFile $run/user_key
  IdentitiesOnly yes
  StrictHostKeyChecking no
  UserKnownHostsFile /dev/null
  LogLevel ERROR
  ConnectTimeout 5
  ServerAliveInterval 2
  ServerAliveCountMax 3
EOF

start_host() { # name number
  local name=$1 number=$2 ns="pyrcc$$-$1" address="$subnet.$((10 + $2))"
  ip netns add "$ns"
  namespaces+=("$ns")
  ip -n "$head" link add "port$number" type veth peer name eth0 netns "$ns"
  ip -n "$head" link set "port$number" master br0 up
  ip -n "$ns" link set lo up
  ip -n "$ns" addr add "$address/24" dev eth0
  ip -n "$ns" link set eth0 up
  printf 'Host %s\n  HostName %s\n' "$name" "$address" >>"$run/ssh_config"
  cat >"$run/sshd_$name" <<EOF
ListenAddress $address
HostKey $run/host_key
PidFile none
AuthorizedKeysFile $run/authorized_keys
PermitRootLogin prohibit-password
PasswordAuthentication no
KbdInteractiveAuthentication no
UsePAM no
StrictModes no
LogLevel ERROR
EOF
  # A host of its own: a /tmp and a /run nobody else sees, the game first on its PATH.
  ip netns exec "$ns" unshare --mount --propagation private bash -c "
    mount -t tmpfs tmpfs /tmp && mount -t tmpfs tmpfs /run && mkdir -m 755 /run/sshd &&
    mount --bind '$run/bin' /usr/local/bin &&
    exec /usr/sbin/sshd -D -e -f '$run/sshd_$name'" 2>>"$run/sshd.log" &
  disown
}
for i in "${!hosts[@]}"; do start_host "${hosts[$i]}" "$((i + 1))"; done

in_head() { ip netns exec "$head" env HOME="$run/client" PATH="$run/bin:$PATH" \
  PARALLEL_SSH="ssh -F $run/ssh_config" "$@"; }
for host in "${hosts[@]}"; do
  for _ in $(seq 50); do
    in_head ssh -F "$run/ssh_config" "$host" true 2>/dev/null && continue 2
    sleep 0.2
  done
  fail "cannot reach $host over ssh: $(tail -3 "$run/sshd.log")"
done

# The README's command, every line of it as printed there.
command=$(sed -n '/^parallel --sshlogin/,/[^\\]$/p' README.md)
[ -n "$command" ] || fail "README.md has no 'parallel --sshlogin' command"
[[ $command == *--return* && $command == *--cleanup* ]] || fail "the README's command lost --return or --cleanup"
say "the README's command:"
sed 's/^/  /' <<<"$command"

work() { # folder players turns shards: a client folder with the configurations
  mkdir -p "$1"
  echo '{}' >"$1/default.json"
  echo '{"ball_count_start_price": 250}' >"$1/halved.json"
}
through_parallel() { # folder players turns shards joblog
  (cd "$1" && in_head env players="$2" turns="$3" shards="$4" PARALLEL="--joblog $5" \
    timeout "$limit" bash -c "$command" >/dev/null 2>"$1/parallel.log")
}
same_files() { # folder folder
  local file
  for file in report.html series.csv players.csv configs.json; do
    cmp -s "$1/$file" "$2/$file" || return 1
  done
}
seconds_since() { # date +%s%N
  local ms=$((($(date +%s%N) - $1) / 1000000))
  printf '%d.%d' $((ms / 1000)) $((ms % 1000 / 100))
}
sshd_of() { ip netns pids "pyrcc$$-$1" | head -1; }
# In the host's own mount namespace, where its /tmp is.
on_host() { # host command...
  local host=$1
  shift
  nsenter --target "$(sshd_of "$host")" --mount --net "$@"
}
plays() { # host: one of its processes is a player
  local pid
  for pid in $(ip netns pids "pyrcc$$-$1"); do
    tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline" | grep -q -- '--tune-worker' && return 0
  done
  return 1
}
per_host() { # joblog: shards played on each host
  awk -F'\t' 'NR > 1 { n[$2]++ } END { for (h in n) printf "%s %d shard(s), ", h, n[h] }' "$1" |
    sed 's/, $//'
}

# 1. Every host up: the merge is the single machine's report.
started=$(date +%s%N)
dir="$run/client/whole"
work "$dir"
through_parallel "$dir" "$players" "$turns" "$shards" "$run/jobs1.log" ||
  fail "parallel failed: $(tail -3 "$dir/parallel.log")"
(cd "$dir" && in_head pyramid --tune-merge shard* --out merged 2>/dev/null) ||
  fail "the merge of the returned shards was refused"
(cd "$dir" && "$binary" --tune default.json --against halved.json --players "$players" \
  --turns "$turns" --out single 2>/dev/null) || fail "the single-machine run failed"
same_files "$dir/merged" "$dir/single" || fail "the merged report differs from the single machine's"
# --cleanup takes back the configuration files it sent; GNU parallel leaves a returned folder's
# files in place, which the README says.
for host in "${hosts[@]}"; do
  left=$(on_host "$host" find /tmp/tune -maxdepth 1 -name "*.json" 2>/dev/null)
  [ -z "$left" ] ||
    fail "--cleanup left the configuration files on $host"
done
wall=$(seconds_since "$started")
say "hosts: ${hosts[*]}; $shards shards of $players players x $turns turns x 2 configurations"
say "shards per host: $(per_host "$run/jobs1.log")"
say "merged report equals the single-machine run byte for byte (report.html, series.csv," \
  "players.csv, configs.json); wall time $wall s"

# 2. One host killed while it plays its shard: the merge names the shard, a rerun completes it.
# The shard folders of the first run are still in each host's /tmp/tune, and --out refuses a
# folder that is not empty: a user clears them before a new run, as here.
for host in "${hosts[@]}"; do on_host "$host" rm -rf /tmp/tune; done
started=$(date +%s%N)
dir="$run/client/killed"
work "$dir"
through_parallel "$dir" "$kill_players" "$kill_turns" "${#hosts[@]}" "$run/jobs2.log" &
runner=$!
victim=gamma
for _ in $(seq 300); do
  plays "$victim" && break
  sleep 0.1
done
plays "$victim" || fail "$victim never started its shard"
for pid in $(ip netns pids "pyrcc$$-$victim"); do kill -9 "$pid" 2>/dev/null || true; done
ip -n "$head" link set port3 down
say "killed $victim (its sshd and everything it ran) mid-run"
if wait "$runner"; then fail "parallel said nothing of the host that died"; fi
merge=$(cd "$dir" && in_head pyramid --tune-merge shard* --out merged 2>&1) &&
  fail "the merge took the shards of a run short of one"
lost=$(sed -n 's|.*shard \([0-9]*\)/3 is missing.*|\1|p' <<<"$merge")
[ -n "$lost" ] || fail "the merge did not name the missing shard: $merge"
say "the merge refused: $merge"
awk -F'\t' -v host="$victim" -v shard="--shard $lost/3" \
  'NR > 1 && $2 == host && $7 != 0 && index($9, shard) { found = 1 } END { exit !found }' \
  "$run/jobs2.log" || fail "parallel's log has no failed job of shard $lost on $victim"
say "parallel's log: shard $lost failed on $victim; $(per_host "$run/jobs2.log")"
(cd "$dir" && rm -rf "shard$lost" && "$binary" --tune default.json --against halved.json \
  --players "$kill_players" --turns "$kill_turns" --shard "$lost/3" --out "shard$lost" 2>/dev/null) ||
  fail "the rerun of shard $lost failed"
(cd "$dir" && in_head pyramid --tune-merge shard* --out merged 2>/dev/null) ||
  fail "the merge after the rerun was refused"
(cd "$dir" && "$binary" --tune default.json --against halved.json --players "$kill_players" \
  --turns "$kill_turns" --out single 2>/dev/null) || fail "the single-machine run failed"
same_files "$dir/merged" "$dir/single" || fail "the merge after the rerun differs from a single machine's"
wall=$(seconds_since "$started")
say "shard $lost played again here; the merge took it and equals the single-machine run; wall time" \
  "$wall s"
say "passed"
